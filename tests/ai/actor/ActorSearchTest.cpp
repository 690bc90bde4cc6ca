#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/actor/ActorWorld.h"
#include "ai/actor/BaseActor.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {
namespace {

namespace engine = platform::engine;
using engine::Vec3;

// Every search through the world's spatial index finds exactly what a scan of all characters
// finds, in registration order, while characters move, join, leave and stray off the map.
TEST(ActorSearch, IndexAnswersAsAFullScanWhileCharactersMoveJoinAndLeave) {
  engine::Engine engine;
  ActorWorld& world = engine.System<ActorWorld>();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-60, 60);
  std::vector<BaseActor*> actors;
  auto spawn = [&] {
    engine::GameObject& o = engine.CreateObject("actor");
    o.transform().SetPosition({coordinate(random), coordinate(random) / 20, coordinate(random)});
    actors.push_back(&o.AddComponent<BaseActor>());
  };
  for (int i = 0; i < 300; ++i) spawn();

  auto scan = [&](const Vec3& p, float radius, const BaseActor* ignore) {
    std::vector<BaseActor*> out;
    for (BaseActor* a : world.Actors())
      if (a != ignore && a->IsAlive() && glm::distance(a->transform().position(), p) <= radius)
        out.push_back(a);
    return out;
  };
  std::vector<BaseActor*> found;
  size_t seen = 0;
  const float radii[] = {0, 3, 8, 20, 200, 1e6f};
  for (int round = 0; round < 40; ++round) {
    // A few move (some a long way, one off the map), one joins, one leaves.
    for (int m = 0; m < 5 + round % 90; ++m) {
      BaseActor* a = actors[random() % actors.size()];
      a->transform().Translate({coordinate(random) / 10, 0, coordinate(random) / 10}, true);
    }
    if (round == 10) actors[3]->transform().SetPosition({1e30f, 0, 0});
    spawn();
    // Outside a frame an object goes at once: forget it before it is destroyed.
    const size_t leaving = random() % actors.size();
    BaseActor* gone = actors[leaving];
    actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(leaving));
    engine.Destroy(gone->gameObject());
    engine.Step(1.0f / 60);

    for (float radius : radii) {
      const Vec3 at = actors[round % actors.size()]->transform().position();
      world.FindActors(at, radius, actors[round % actors.size()], false, found);
      EXPECT_EQ(found, scan(at, radius, actors[round % actors.size()]))
          << "round " << round << ", radius " << radius;
      seen += found.size();
    }
  }
  EXPECT_GT(seen, 40u * 300) << "the searches had characters to find";
}

}  // namespace
}  // namespace qorvan::ai
