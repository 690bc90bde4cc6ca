/*
 * Fills the empty function slots of ActorWorld and CharacterLink with lambdas that answer from the
 * physics world and the shooter package, and passes the package's sounds on to the AI controllers.
 * A slot that already holds a function is kept, and the sound subscription is made once, so
 * connecting again changes nothing. Most link functions look up the package actor afresh on each
 * call and fall back to a neutral answer when there is none. The physics lambdas hold a reference
 * to the physics world, which must therefore outlive the slots.
 */
#include "ai/shooter/ShooterWiring.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "ai/actor/ActorWorld.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/SoundAlert.h"
#include "ai/shooter/ShooterCharacter.h"
#include "ai/shooter/ShooterCover.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace physics = platform::physics;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// GetGun turns a package kind into a WeaponType by number alone, so both enumerations must keep
// the same order. This stops the build when the numbers of Machete drift apart.
static_assert(static_cast<int>(shooter::WeaponKind::Machete) ==
              static_cast<int>(WeaponType::Machete));

// Shared by every overlap the actors make; queries run one at a time on the main thread.
std::vector<physics::Shape*>& ShapeBuffer() {
  static std::vector<physics::Shape*> shapes = [] {
    std::vector<physics::Shape*> buffer;
    buffer.reserve(256);
    return buffer;
  }();
  return shapes;
}

// Null without a package actor, and also while the weapon is not equipped, so a holstered gun
// counts as no gun.
shooter::Gun* GunOf(const BaseActor& actor) {
  const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
  return package && package->IsEquipped() ? package->CurrentGun() : nullptr;
}

void ConnectWorld(ActorWorld& world, physics::PhysicsWorld& physics) {
  if (!world.OverlapSphere)
    world.OverlapSphere = [&physics](const Vec3& center, float radius, uint32_t mask,
                                     bool includeTriggers, std::span<engine::GameObject*> found) {
      auto& shapes = ShapeBuffer();
      const int count = physics.OverlapSphere(center, radius, mask, includeTriggers, shapes);
      // The caller's span sets the limit: with 300 shapes found and room for 64, 64 are written
      // and returned, and the rest are dropped without a cover view being made. Entries are per
      // shape; nothing here merges two shapes of one object. The loop reads the shared buffer, so
      // nothing it calls may start another overlap through it.
      const int written = std::min<int>(count, static_cast<int>(found.size()));
      for (int i = 0; i < written; ++i) {
        engine::GameObject& object = shapes[static_cast<size_t>(i)]->gameObject();
        // The AI finds covers by their view; the first look at a package cover makes it.
        if (shooter::Cover* cover = object.GetComponent<shooter::Cover>()) ShooterCover::Of(*cover);
        found[static_cast<size_t>(i)] = &object;
      }
      return written;
    };
  if (!world.FindCollider)
    world.FindCollider = [](engine::GameObject& object) -> engine::Component* {
      return object.GetComponent<physics::Shape>();
    };
  if (!world.FindBody)
    world.FindBody = [](engine::GameObject& object) -> engine::Component* {
      return object.GetComponent<physics::RigidBody>();
    };
  if (!world.ColliderHeight)
    world.ColliderHeight = [&physics](const engine::Component& collider) {
      // The cast is valid only for a Shape, which is what FindCollider above hands out. Whoever
      // supplies another FindCollider must supply a matching ColliderHeight.
      auto& shape = const_cast<physics::Shape&>(static_cast<const physics::Shape&>(collider));
      return physics.Bounds(shape).size().y;
    };
}

void ConnectLink(CharacterLink& link) {
  if (!link.CanSee)
    link.CanSee = [](const BaseActor& observer, const Vec3& point, float range, float fieldOfView,
                     float tolerance) {
      // An actor of another kind still sees, from its top position along its forward direction.
      if (const shooter::Actor* actor = ShooterCharacter::PackageActor(observer))
        return shooter::Sight::CanSee(*actor, point, range, fieldOfView, tolerance);
      return shooter::Sight::CanSee(observer.TopPosition(), observer.transform().forward(), point,
                                    range, fieldOfView, tolerance);
    };
  if (!link.GetGun)
    link.GetGun = [](const BaseActor& actor, HeldGun& held) {
      const shooter::Gun* gun = GunOf(actor);
      if (!gun) return false;
      held.Type = static_cast<WeaponType>(gun->Kind);
      held.LoadedBullets = gun->LoadedBullets;
      // A gun that never runs out has as many as the AI could ever count.
      held.TotalBullets = gun->SpareBullets < 0 ? 1000000 : gun->LoadedBullets + gun->SpareBullets;
      return true;
    };
  if (!link.AddAimError)
    link.AddAimError = [](BaseActor& actor, float aimError) {
      if (shooter::Gun* gun = GunOf(actor)) gun->AddAimError(aimError);
    };
  if (!link.HasMelee)
    link.HasMelee = [](const BaseActor& actor) {
      const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
      return package && package->IsEquipped() && static_cast<bool>(package->CurrentWeapon().melee);
    };
  if (!link.PerformCustomAction)
    link.PerformCustomAction = [](BaseActor& actor, std::string_view name) {
      if (shooter::Actor* package = ShooterCharacter::PackageActor(actor))
        package->InputCustomAction(name);
    };
  if (!link.IsPerformingCustomAction)
    link.IsPerformingCustomAction = [](const BaseActor& actor) {
      const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
      return package && package->IsPerformingCustomAction();
    };
  if (!link.ViewDistance)
    link.ViewDistance = [](const BaseActor& actor, float viewDistance) {
      const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
      // Alertness affects the distance only through the package; other actors keep the distance
      // they were given.
      return package ? package->ViewDistance(viewDistance, actor.IsAlerted()) : viewDistance;
    };
}

// The package's gunshots and explosions reach every thinking character within their range as a
// sound alert; the brain's hearing rules decide what it makes of it. A shot is not heard by the
// one who fired it.
class ShooterHearing final : public engine::EngineSystem {
 public:
  void Connect(shooter::ShooterRegistry& registry) {
    // A second subscription would deliver every sound twice, so a non-zero token ends the call
    // here.
    if (token_ != 0) return;
    token_ = registry.Sounds.Subscribe([](const shooter::ShooterSound& sound) { Hear(sound); });
  }

 private:
  static void Hear(const shooter::ShooterSound& sound) {
    SoundAlert alert;
    alert.Position = sound.position;
    alert.Range = sound.range;
    alert.Object = sound.source;
    if (sound.source) alert.Actor = sound.source->GetComponent<BaseActor>();
    // Hearing may switch a controller off and change the list: walk it by index.
    const std::vector<AIController*>& all = AIController::All();
    // The size is read again on each pass, so a list that shrinks during OnHear is not read past
    // its end.
    for (size_t i = 0; i < all.size(); ++i) {
      AIController* listener = all[i];
      const engine::GameObject& object = listener->gameObject();
      if (&object == sound.source) continue;
      // The limit is inclusive: at a range of 20, a listener exactly 20 away still hears.
      if (glm::distance(object.transform().position(), sound.position) > sound.range) continue;
      // Set anew for each listener because one alert serves them all. A sound without a source, or
      // whose source has no actor, is never hostile.
      alert.IsHostile =
          alert.Actor && listener->Actor() && alert.Actor->Side != listener->Actor()->Side;
      listener->OnHear(alert);
    }
  }

  int token_ = 0;
};

}  // namespace

void ShooterWiring::Connect(engine::Engine& engine) {
  ConnectWorld(engine.System<ActorWorld>(), engine.System<physics::PhysicsWorld>());
  ConnectLink(engine.System<CharacterLink>());
  engine.System<ShooterHearing>().Connect(engine.System<shooter::ShooterRegistry>());
}

}  // namespace qorvan::ai
