/*
 * Launches the scene's single bullet once IsPlay is set. The frame callback polls for the request
 * and starts a routine that places and activates the bullet, plays the shot, and turns the main
 * camera off. The routine then waits briefly and spawns the muzzle smoke.
 */
#include "mission/ActionCamera.h"

#include "mission/BulletTravel.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"

namespace qorvan {

namespace {
// Lets the launch show for a moment before the muzzle smoke appears.
constexpr float kParticlesDelay = 0.0015f;
// The muzzle smoke clears itself away.
constexpr float kParticlesLifetime = 3.0f;
}  // namespace

void ActionCamera::OnCreate() {
  TargetHitPoint = TargetPoint;
  audioSource = gameObject().GetComponent<platform::audio::AudioSource>();
}

void ActionCamera::OnFrame() {
  if (IsPlay && !currentBullet && Bullet) StartRoutine(Spawnbullet());
}

platform::engine::Routine ActionCamera::Spawnbullet() {
  platform::engine::GameObject* bullet = Bullet.get();
  // From here on the frame callback starts no second routine and CanLaunch() is false.
  currentBullet = bullet;
  // Placed before it is activated, so the bullet is never active at its old position.
  const platform::engine::GameObject* start = BulletStartPoint.get();
  if (start)
    bullet->transform().SetPositionAndRotation(start->transform().position(),
                                               start->transform().rotation());
  bullet->SetActive(true);
  if (auto* source = audioSource.get(); source && !fireSound.empty())
    source->PlayOneShot(fireSound);
  bulletTravel = bullet->GetComponent<qorvan::BulletTravel>();
  if (auto* camera = MainCamera.get()) camera->SetEnabled(false);

  co_await platform::engine::WaitForSeconds(kParticlesDelay);
  // The start point is read again through its reference, as it may have changed during the wait.
  if (BulletParticles.build && BulletStartPoint)
    platform::render::Effects::Spawn(BulletParticles, BulletStartPoint->transform().position(),
                                     platform::engine::Quat(1, 0, 0, 0), nullptr,
                                     kParticlesLifetime);
}

}  // namespace qorvan
