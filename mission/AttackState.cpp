#include "mission/AttackState.h"

#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/weapons/GunController.h"

namespace qorvan {

using platform::engine::WaitForSeconds;

const int32_t AttackState::Reload1 = platform::animation::AnimatorHash("Reload");

namespace {
// How far a soldier's shot is heard, as far as a character's gun carries.
constexpr float kGunshotRange = 40;
// Between running dry and the reload animation.
constexpr float kReloadDelay = 3.0f;
}  // namespace

void AttackState::OnEnable() {
  Player = PlayerReturner();
  // Switching the enemy off (the pause panel does) ends a running reload without its last step:
  // take it up again from the start, or the enemy would never fire again.
  if (isReloading && reload_ == 0) isReloading = false;
}

void AttackState::OnDisable() {
  if (!gameObject().activeInHierarchy()) reload_ = 0;  // routines stop with the object
}

void AttackState::OnStateEntry() {
  State::OnStateEntry();
  SetAnimBool(AnimationState::Shoot, true);
  SetAnimFloat(AnimationState::Run, 0);
  isInitialized = true;
  if (auto* agent = MyEnemyAgent.get()) agent->SetEnabled(false);
}

State* AttackState::RunCurrentState() {
  const auto* gun = myWeapon.get();
  if (!isReloading && gun && gun->CurrentAmmunition() > 0) {
    SetAnimBool(Reload1, false);
    SetAnimFloat(AnimationState::Run, 0);
    SetAnimBool(AnimationState::Shoot, true);
    FaceTarget();
    return this;
  }
  SetAnimBool(AnimationState::Shoot, false);
  // Without a gun there is nothing to reload.
  if (gun && !isReloading) reload_ = StartRoutine(ReloadRoutine());
  return this;
}

void AttackState::FaceTarget() {
  if (!Player) Player = PlayerReturner();
  platform::engine::GameObject* root = MyParentRoot.get();
  if (!root || !Player) return;
  positionVec = Player->transform().position();
  root->transform().LookAt(positionVec + lookOffset);
}

void AttackState::Shoot() {
  auto* gun = myWeapon.get();
  if (!gun || !gun->Fire()) return;
  // A gunshot carries: whoever listens (the battle's sound, characters in earshot) hears it.
  if (auto* registry = platform::shooter::ShooterRegistry::Find())
    registry->RaiseSound({platform::shooter::ShooterSound::Kind::Gunshot,
                          gun->transform().position(), kGunshotRange, MyParentRoot.get()});
  if (auto* flash = gun->gameObject().GetComponent<platform::render::ParticleEffect>())
    flash->Play();
}

bool AttackState::EnemyDead() const {
  const StateManager* enemy = gameObject().GetComponentInParent<StateManager>();
  if (!enemy && MyParentRoot) enemy = MyParentRoot->GetComponentInChildren<StateManager>(true);
  return enemy && enemy->isDead;
}

platform::engine::Routine AttackState::ReloadRoutine() {
  isReloading = true;
  co_await WaitForSeconds(kReloadDelay);
  SetAnimBool(Reload1, true);
  co_await WaitForSeconds(static_cast<float>(reloadTime));
  isReloading = false;
  reload_ = 0;
  // A dead enemy's shapes stay off.
  if (EnemyDead()) co_return;
  if (auto* shape = mycol.get()) shape->SetEnabled(true);
  // The gun's own magazine, or it would come back empty and reload for ever.
  if (auto* gun = myWeapon.get()) gun->Refill();
}

}  // namespace qorvan
