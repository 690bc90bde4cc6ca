/*
 * Builds a map of ten level panels and checks which looks show as the map opens on the level just
 * played, stamps it and pages on to the current one. Build wires the snap, the scroll view, the
 * handler and the stamps together, then wakes them. After that the tests let time pass with Run,
 * and call EliminatedEvent by hand where the stamp's animation would end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ui/ScrollView.h"
#include "progress/LevelPlayed.h"
#include "progress/LevelProgressionHandler.h"
#include "progress/ScrollSnap.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

// Ten level panels, each written as one letter per look that is on: C current, P played stamp,
// I idle, E completed.
class LevelMap : public ProgressFixture {
 protected:
  void Build(int level) {
    PrefsManager::SetCurrentLevel(level);
    // The root starts inactive, so the handler does not wake until its panels are in place and the
    // root is switched on below.
    auto& root = Object("Map", false);
    snap = &root.AddComponent<ScrollSnap>();
    snap->panelCount = 10;
    scroll = &Object("Scroll").AddComponent<platform::ui::ScrollView>();
    map = &root.AddComponent<LevelProgressionHandler>();
    map->snap = snap;
    map->scroll = scroll;
    for (int i = 0; i < 10; ++i) {
      LevelPanelHandler h;
      const std::string n = std::to_string(i);
      h.currentLevel = &Object("Current" + n);
      h.idleImage = &Object("Idle" + n);
      h.elimanated = &Object("Done" + n, false);
      h.levelPlayed = &Object("Stamp" + n, false);
      auto& stamp = h.levelPlayed->AddComponent<LevelPlayed>();
      stamp.levelProgressionHandler = map;
      stamp.simpleScroll = snap;
      // The stamp's index is also its place in stamps and in allHandler, so stamps[2] belongs to
      // panel 2.
      stamp.myIndex = i;
      stamps.push_back(&stamp);
      map->allHandler.push_back(h);
    }
    // The current markers were created active; they are cleared so that a C can come from the
    // handler alone.
    for (auto& h : map->allHandler) h.currentLevel->SetActive(false);
    root.SetActive(true);
    engine.Step(1.0f / 60);
  }

  // The letters are added in the fixed order C, P, I, E, so expected strings have to keep it: CI,
  // never IC.
  std::string Looks(int i) const {
    const LevelPanelHandler& h = map->allHandler[static_cast<size_t>(i)];
    std::string s;
    if (h.currentLevel->activeSelf()) s += 'C';
    if (h.levelPlayed->activeSelf()) s += 'P';
    if (h.idleImage->activeSelf()) s += 'I';
    if (h.elimanated->activeSelf()) s += 'E';
    return s;
  }

  ScrollSnap* snap = nullptr;
  platform::ui::ScrollView* scroll = nullptr;
  // A view counts as draggable only when it is enabled and at least one axis is free.
  bool Draggable() const { return scroll->enabled() && (scroll->horizontal || scroll->vertical); }
  LevelProgressionHandler* map = nullptr;
  std::vector<LevelPlayed*> stamps;
};

// At level 0 there is no earlier level to stamp, so the map opens on panel 0 and stays unchanged
// after two seconds.
TEST_F(LevelMap, TheFirstLevelIsCurrentAtOnceWithNoStamp) {
  Build(0);
  EXPECT_EQ(snap->currentPanel(), 0);
  EXPECT_EQ(Looks(0), "C");
  EXPECT_EQ(Looks(1), "I");
  EXPECT_FALSE(Draggable());
  Run(2);
  EXPECT_EQ(Looks(0), "C");
}

TEST_F(LevelMap, TheLevelJustPlayedIsStampedThenTheMapPagesOn) {
  // Level 3 is current, so level 2 was just played: the map opens there, with 0 and 1 already
  // completed.
  Build(3);
  EXPECT_EQ(snap->currentPanel(), 2);
  EXPECT_EQ(Looks(0), "IE");
  EXPECT_EQ(Looks(1), "IE");
  EXPECT_EQ(Looks(2), "CI");
  EXPECT_TRUE(Draggable());
  // By now the stamp has replaced the current marker on panel 2.
  Run(1.05f);
  EXPECT_EQ(Looks(2), "PI");
  // The capture must exist before the event, which is what writes the index to the log.
  platform::engine::LogCapture log;
  stamps[2]->EliminatedEvent();  // the stamp animation ends
  // Paging waits a little after the event: still on panel 2 after 0.1 s, on panel 3 by 0.25 s.
  Run(0.1f);
  EXPECT_EQ(snap->currentPanel(), 2);
  Run(0.15f);
  EXPECT_EQ(snap->currentPanel(), 3);
  EXPECT_EQ(Looks(3), "C");
  EXPECT_FALSE(Draggable());
  EXPECT_TRUE(log.Contains("My Index2"));
}

// Panel 9 is the last of the ten, so this checks that the step from 8 to 9 is not cut off at the
// end.
TEST_F(LevelMap, TheLastLevelOfTheCycleIsReachedFromTheOneBefore) {
  Build(9);
  Run(1.05f);
  EXPECT_EQ(Looks(8), "PI");
  stamps[8]->EliminatedEvent();
  Run(0.3f);
  EXPECT_EQ(snap->currentPanel(), 9);
  EXPECT_EQ(Looks(9), "C");
}

}  // namespace
}  // namespace qorvan
