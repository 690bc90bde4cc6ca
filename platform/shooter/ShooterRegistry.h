#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {

class Actor;
class Cover;
class Grenade;

// A list of live things of one kind, in registration order; each registers itself when enabled
// and leaves when disabled, so a search never meets a switched-off or destroyed one.
template <class T>
class Registry {
 public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) {
      items_.push_back(&item);
      ++version_;
    }
  }
  void Remove(T& item) {
    if (std::erase(items_, &item) > 0) ++version_;
  }
  const std::vector<T*>& All() const { return items_; }
  size_t Count() const { return items_.size(); }
  // Goes up with every change, so a cache built from the list can tell it is out of date.
  unsigned version() const { return version_; }

 private:
  std::vector<T*> items_;
  unsigned version_ = 0;
};

// A sound characters may hear: where it rang out, how far it carries and what made it.
struct ShooterSound {
  enum class Kind { Gunshot, Explosion };
  Kind kind = Kind::Gunshot;
  engine::Vec3 position{0};
  float range = 0;
  // The object that made it (the shooter, the grenade's thrower); may be null.
  engine::GameObject* source = nullptr;
};

// The character package's registries: the characters, covers and live grenades of the running
// scenes. Reach it with Engine::Current().System<ShooterRegistry>().
class ShooterRegistry final : public engine::EngineSystem {
 public:
  Registry<Actor> Actors;
  Registry<Cover> Covers;
  Registry<Grenade> Grenades;
  // Every gunshot and explosion, for whoever listens (the AI's hearing).
  engine::Event<const ShooterSound&> Sounds;

  // Tells the listeners of a sound; a range that is not above 0 carries nowhere.
  void RaiseSound(const ShooterSound& sound) {
    if (sound.range > 0 && std::isfinite(sound.range)) Sounds.Invoke(sound);
  }

  // The registry of the running engine; null when no engine runs.
  static ShooterRegistry* Find();
};

}  // namespace qorvan::platform::shooter
