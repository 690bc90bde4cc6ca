/*
 * Plays tween sequences in an engine stepped in frames of 0.1 s and checks when their parts run,
 * how long they last and what is left once they end or are killed. Callbacks write the frame
 * number and the mover's rounded position to a shared log, so one comparison covers order, timing
 * and place. A sequence is built first and plays when the engine steps, so a test can still move
 * the object or add parts in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace qorvan::platform::tween {
namespace {

using engine::Engine;
using engine::Time;
using engine::Transform;
using engine::Vec3;

class TweenSequence : public ::testing::Test {
 protected:
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  // "what@frame (x, y)" with the mover's local position.
  void Note(const std::string& what) {
    // Rounding keeps float error out of the log: 0.99999 is written as 1, where a bare cast would
    // give 0.
    const Vec3 p = t.localPosition();
    log.push_back(what + "@" + std::to_string(Time::frameCount()) + " (" +
                  std::to_string(static_cast<int>(std::round(p.x))) + "," +
                  std::to_string(static_cast<int>(std::round(p.y))) + ")");
  }
  // Has to stay above t, whose initializer creates an object in this engine; members are built in
  // the order they are declared.
  Engine engine;
  Transform& t = engine.CreateObject("mover").transform();
  std::vector<std::string> log;
};

TEST_F(TweenSequence, PlaysPartsInOrderWithIntervalsAndCallbacks) {
  const Sequence seq = Tweens::Sequence();
  seq.AppendCallback([&] { Note("begin"); })
      .Append(Tweens::MoveLocal(t, {1, 0, 0}, 0.2f).OnComplete([&] { Note("first"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { Note("callback"); })
      .Append(Tweens::MoveLocal(t, {1, 2, 0}, 0.2f).OnComplete([&] { Note("second"); }))
      .OnComplete([&] { Note("done"); });
  // 0.2 + 0.5 + 0.2 s; callbacks take no time.
  EXPECT_NEAR(seq.Duration(), 0.9f, 1e-6f);
  t.SetLocalPosition({0, 0, 0});
  // 1.2 s, past the end at 0.9 s, so a callback that came late or twice would show up in the log.
  Run(12);
  // 0.1 s frames: the first move ends at 0.2 s, the callback runs at 0.7 s and the second move
  // starts from where the first one left the mover.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1 (0,0)", "first@2 (1,0)", "callback@7 (1,0)",
                                           "second@9 (1,2)", "done@9 (1,2)"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, JoinAndInsertOverlapParts) {
  float value = 0;
  // Join starts with the part before it, at 0 s, while Insert gives its own start time. The
  // inserted call fires at 0.1 + 0.2 = 0.3 s, on frame 3, when the mover has covered 3 of its 4
  // units.
  const Sequence seq =
      Tweens::Sequence()
          .Append(Tweens::MoveLocal(t, {4, 0, 0}, 0.4f).SetEase(Ease::Linear))
          .Join(Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f)
                    .SetEase(Ease::Linear))
          .Insert(0.1f, Tweens::DelayedCall(0.2f, [&] { Note("inserted"); }));
  // The part that ends last sets the length: the move ends at 0.4 s, the joined float at 0.2 s and
  // the inserted call at 0.3 s.
  EXPECT_NEAR(seq.Duration(), 0.4f, 1e-6f);
  Run(1);
  // After 0.1 s the float is halfway through its 0.2 s and the move a quarter through its 0.4 s.
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_NEAR(t.localPosition().x, 1, 1e-5f);
  Run(3);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"inserted@3 (3,0)"});
  EXPECT_EQ(t.localPosition(), Vec3(4, 0, 0));
}

TEST_F(TweenSequence, LoopsReplayTheTimelineFromItsStartValues) {
  int callbacks = 0;
  int completions = 0;
  Tweens::Sequence()
      .Append(Tweens::MoveLocal(t, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  t.SetLocalPosition({0, 0, 0});
  Run(3);  // 0.3 s: the second loop is halfway
  EXPECT_EQ(callbacks, 1);
  EXPECT_NEAR(t.localPosition().x, 1, 1e-4f);
  // 0.6 s is three loops of 0.2 s: the callback has run once in each, the completion once for the
  // whole sequence.
  Run(3);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.localPosition(), Vec3(2, 0, 0));
}

TEST_F(TweenSequence, AYoyoSequencePlaysItsPartsBackward) {
  Tweens::Sequence()
      .Append(Tweens::MoveLocal(t, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .Append(Tweens::MoveLocal(t, {2, 2, 0}, 0.2f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The way out takes 0.4 s, and the way back starts with the second part, from (2,2) down to
  // (2,1) by now.
  Run(5);  // 0.1 s into the way back
  EXPECT_NEAR(t.localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 1, 1e-4f);
  // 0.7 s: the second part was undone at 0.6 s and the first is halfway back.
  Run(2);
  EXPECT_NEAR(t.localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 0, 1e-4f);
  Run(2);
  EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenSequence, KillingASequenceStopsItsPartsAndKillTargetReachesParts) {
  const Tween move = Tweens::MoveLocal(t, {5, 0, 0}, 1);
  const Sequence seq = Tweens::Sequence().Append(move).AppendCallback([&] { Note("never"); });
  Run(2);
  EXPECT_TRUE(move.IsActive());
  // Killing the sequence also ends the part it holds, and its callback, due at 1 s, is dropped.
  EXPECT_EQ(seq.Kill(), true);
  EXPECT_FALSE(move.IsActive());

  // The sequence plays on without the part whose target was killed.
  Transform& other = engine.CreateObject("other").transform();
  const Sequence second = Tweens::Sequence()
                              .Append(Tweens::MoveLocal(t, {0, 3, 0}, 0.3f))
                              .Join(Tweens::MoveLocal(other, {0, 0, 3}, 0.3f))
                              .AppendCallback([&] { Note("end"); });
  Run(1);
  // The count includes a part held by a sequence, not just tweens that stand alone.
  EXPECT_EQ(Tweens::KillTarget(other), 1);
  Run(3);
  EXPECT_LT(other.localPosition().z, 3.0f);
  EXPECT_EQ(t.localPosition().y, 3.0f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(second.IsActive());
  // Two frames ran before this sequence and its parts last 0.3 s, so it ends on frame 5. The
  // position is cut off because it isn't what is tested.
  EXPECT_EQ(log.back().substr(0, 5), "end@5");
}

TEST_F(TweenSequence, RefusesPartsOnceStartedOrTakenAndLoopsForeverOnce) {
  engine::LogCapture capture;
  const Tween taken = Tweens::DelayedCall(0.1f, [] {});
  const Sequence a = Tweens::Sequence().Append(taken);
  // The tween already belongs to a, so it is refused here, but a itself is accepted as a nested
  // part of 0.1 s.
  const Sequence b = Tweens::Sequence().Append(taken).Append(a);
  EXPECT_TRUE(capture.AnyContaining("one sequence only"));
  int forever = 0;
  // An endless part would give the sequence no end, so it is cut to one play.
  b.Append(Tweens::DelayedCall(0.1f, [&] { ++forever; }).SetLoops(-1));
  EXPECT_TRUE(capture.AnyContaining("plays once"));
  Run(1);
  capture.Clear();
  b.AppendInterval(1);
  EXPECT_TRUE(capture.AnyContaining("before the sequence starts"));
  // Still 0.1 s of a plus 0.1 s of the single play; the late interval of 1 s was not added.
  EXPECT_NEAR(b.Duration(), 0.2f, 1e-6f);
  Run(5);
  EXPECT_EQ(forever, 1);
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenSequence, AnEmptySequenceCompletesAtItsFirstUpdate) {
  int completions = 0;
  Tweens::Sequence().OnComplete([&] { ++completions; });
  // Even with nothing to play, completion waits for a step, which leaves time to attach the
  // callback after the sequence was made.
  EXPECT_EQ(completions, 0);
  Run(1);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qorvan::platform::tween
