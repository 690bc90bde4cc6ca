#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"

namespace qorvan::platform::engine {
namespace {

// A small class tree: lookups by a base class, by the exact class, by an interface that is no
// component, and by the component base itself.
class Weapon : public Component {};
class Pistol : public Weapon {};
class Rifle : public Copyable<Rifle, Weapon> {};
class Label : public Component {};
struct Loud {
  virtual ~Loud() = default;
  virtual int volume() const = 0;
};
class Horn : public Component, public Loud {
 public:
  int volume() const override { return 3; }
};

TEST(ComponentLookup, FindsTheFirstOfAClassBaseOrInterfaceEveryTimeItIsAsked) {
  Engine engine;
  GameObject& truck = engine.CreateObject("truck");
  Label& label = truck.AddComponent<Label>();
  Pistol& pistol = truck.AddComponent<Pistol>();
  Rifle& rifle = truck.AddComponent<Rifle>();
  Horn& horn = truck.AddComponent<Horn>();
  GameObject& trailer = engine.CreateObject("trailer", &truck.transform());
  Pistol& spare = trailer.AddComponent<Pistol>();

  // Asked twice: the second answer comes from what the first learnt.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(truck.GetComponent<Weapon>(), &pistol);
    EXPECT_EQ(truck.GetComponent<Rifle>(), &rifle);
    EXPECT_EQ(truck.GetComponent<Component>(), &label);
    ASSERT_NE(truck.GetComponent<Loud>(), nullptr);
    EXPECT_EQ(truck.GetComponent<Loud>()->volume(), 3);
    EXPECT_EQ(dynamic_cast<Horn*>(truck.GetComponent<Loud>()), &horn);
    EXPECT_EQ(trailer.GetComponent<Rifle>(), nullptr);
    EXPECT_EQ(trailer.GetComponentInParent<Label>(), &label);
    std::vector<Weapon*> weapons;
    truck.GetComponentsInChildren(weapons);
    EXPECT_EQ(weapons, (std::vector<Weapon*>{&pistol, &rifle, &spare}));
  }

  engine.Destroy(pistol);
  engine.Step(0.016f);
  EXPECT_EQ(truck.GetComponent<Weapon>(), &rifle);

  // A copy's components answer as the originals do.
  GameObject& copy = engine.Instantiate(truck);
  Rifle* copied = copy.GetComponent<Rifle>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &rifle);
  EXPECT_EQ(copy.GetComponent<Weapon>(), copied);
  EXPECT_EQ(copy.GetComponent<Loud>(), nullptr);  // a horn is not copyable
}

}  // namespace
}  // namespace qorvan::platform::engine
