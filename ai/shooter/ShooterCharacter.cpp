/*
 * Carries the package actor's events into the actor base and the object's AIController, and copies
 * the AI's side back the other way. Creation connects the wiring, looks up the package actor and
 * subscribes to its events; from then on events arrive through the callbacks, while the frame step
 * refreshes the side and the cover registration. Destruction takes the subscriptions back. The
 * package actor may be missing, so each step that uses it checks first.
 */
#include "ai/shooter/ShooterCharacter.h"

#include "ai/runtime/AIController.h"
#include "ai/shooter/ShooterCover.h"
#include "ai/shooter/ShooterHealth.h"
#include "ai/shooter/ShooterWiring.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;

// Answers null both for an actor of another class and for a ShooterCharacter that holds no package
// actor, so callers need just one test.
platform::shooter::Actor* ShooterCharacter::PackageActor(const BaseActor& actor) {
  const auto* character = dynamic_cast<const ShooterCharacter*>(&actor);
  return character ? character->Package() : nullptr;
}

void ShooterCharacter::OnCreate() {
  ShooterWiring::Connect(engine::Engine::Current());
  actor_ = gameObject().GetComponent<shooter::Actor>();
  if (!actor_)
    engine::Log::Warning("ShooterCharacter: " + gameObject().name() +
                         " has no shooter Actor; its brain sees and does nothing");
  // The health view is added ahead of the base's OnCreate, so it is already on the object when the
  // base starts. An ActorHealth already present is kept.
  if (gameObject().GetComponent<shooter::CharacterHealth>() &&
      !gameObject().GetComponent<ActorHealth>())
    gameObject().AddComponent<ShooterHealth>();
  BaseActor::OnCreate();
  Listen();
}

// The callbacks capture this, so they must not outlive the character; OnDestroy removes them
// through Unlisten. Each slot of tokens_ belongs to one event, and Unlisten has to use the same
// slots.
void ShooterCharacter::Listen() {
  shooter::Actor* actor = actor_.get();
  if (!actor) return;
  // The actor base handles the death before the controller hears of it. The controller is looked
  // up when the event fires, so it may be added after this component or be absent.
  tokens_[0] = actor->Died.Subscribe([this] {
    OnDead();
    if (AIController* controller = AIController::Get(&gameObject())) controller->OnDead();
  });
  tokens_[1] = actor->Resurrected.Subscribe([this] {
    OnResurrect();
    if (AIController* controller = AIController::Get(&gameObject())) controller->OnResurrect();
  });
  tokens_[2] = actor->Hit.Subscribe([this](const platform::weapons::ProjectileHit& hit) {
    if (AIController* controller = AIController::Get(&gameObject()))
      controller->OnHit(hit.point, hit.normal, engine::Ref<engine::GameObject>(hit.shooter));
  });
  tokens_[3] = actor->EnteredCover.Subscribe(
      [this](shooter::Cover& cover) { OnEnterCover(&ShooterCover::Of(cover)); });
  tokens_[4] = actor->LeftCover.Subscribe([this] { OnLeaveCover(); });
  // True marks a newly ordered destination; OnFrame passes false for one the motor already has.
  tokens_[5] = actor->MoveOrdered.Subscribe(
      [this](const engine::Vec3& destination) { updatePotentialFutureCover(destination, true); });
}

void ShooterCharacter::Unlisten() {
  shooter::Actor* actor = actor_.get();
  if (!actor) return;
  actor->Died.Unsubscribe(tokens_[0]);
  actor->Resurrected.Unsubscribe(tokens_[1]);
  actor->Hit.Unsubscribe(tokens_[2]);
  actor->EnteredCover.Unsubscribe(tokens_[3]);
  actor->LeftCover.Unsubscribe(tokens_[4]);
  actor->MoveOrdered.Unsubscribe(tokens_[5]);
}

void ShooterCharacter::OnEnable() {
  // Set before the base is enabled, so the package does not keep an old side until the first
  // frame.
  if (shooter::Actor* actor = actor_.get()) actor->Side = Side;
  BaseActor::OnEnable();
}

void ShooterCharacter::OnDestroy() {
  Unlisten();
  BaseActor::OnDestroy();
}

void ShooterCharacter::OnFrame() {
  BaseActor::OnFrame();
  shooter::Actor* actor = actor_.get();
  if (!actor) return;
  // The side is the AI's to set; the package reads it for its own friend tests.
  actor->Side = Side;
  if (const shooter::CharacterMotor* motor = actor->Motor(); motor && motor->HasDestination())
    updatePotentialFutureCover(motor->Destination(), false);
  // Runs after the future cover is updated, and whether or not the motor has a destination.
  updateRegisteredCover(transform().position());
}

}  // namespace qorvan::ai
