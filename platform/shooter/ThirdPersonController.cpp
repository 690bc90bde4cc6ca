/*
 * Each frame turns the player's input into orders for the actor on the same object. Crouching and
 * taking cover come first and need no input component; aiming, turning and firing follow and need
 * an enabled one. Both components are looked up once, on creation, and a dead or missing actor
 * gets no orders.
 */
#include "platform/shooter/ThirdPersonController.h"

#include "platform/engine/GameObject.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/ThirdPersonInput.h"

namespace qorvan::platform::shooter {

void ThirdPersonController::OnCreate() {
  actor_ = gameObject().GetComponent<Actor>();
  input_ = gameObject().GetComponent<ThirdPersonInput>();
}

void ThirdPersonController::CheckCover() {
  Actor* actor = actor_.get();
  // Called each frame, so the order is repeated until the actor is in a cover.
  if (coverMode_ && actor && actor->IsAlive() && !actor->Cover()) actor->InputTakeCover();
}

void ThirdPersonController::OnFrame() {
  Actor* actor = actor_.get();
  if (!actor || !actor->IsAlive()) return;
  if (WantsToCrouch) actor->InputCrouch();
  CheckCover();
  const ThirdPersonInput* input = input_.get();
  if (!input || !input->isActiveAndEnabled()) return;
  const engine::Vec3 target = actor->EyePosition() + input->AimDirection() * AimDistance;
  actor->InputAim(target);
  // In a cover the body keeps the cover's facing; out of one it may follow the aim.
  if (input->RotateWhenUnlocked && !actor->Cover()) actor->InputLook(target);
  if (input->WantsFire()) actor->InputFire();
}

}  // namespace qorvan::platform::shooter
