#pragma once

namespace qorvan::platform::shooter {

// A component on a character's object that wants to hear when the character dies.
class HealthListener {
 public:
  virtual ~HealthListener() = default;
  virtual void OnDead() = 0;
};

}  // namespace qorvan::platform::shooter
