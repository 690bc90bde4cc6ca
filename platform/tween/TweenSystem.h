#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace qorvan::platform::tween {

// Runs every tween of the engine, once a frame after the frame updates, delayed calls and
// routines. Reach it with Engine::Current().System<TweenSystem>(), or use the Tweens facade.
//
// A tween does nothing until the first update after it was made: there it waits out its delay,
// reads its start value from the target, and moves. At the end it writes the exact end value and
// then runs its completion. Tweens made during an update (from a callback) wait for the next one.
class TweenSystem : public engine::EngineSystem {
 public:
  using Transform = engine::Transform;
  using Object = engine::Object;
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;
  using Vec4 = engine::Vec4;
  using Quat = engine::Quat;

  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of the running engine, or nullptr when there is none yet (no engine, or no tween
  // was ever made); never creates one.
  static TweenSystem* Find();

  Tween Move(Transform& target, const Vec3& worldPosition, float seconds);
  Tween MoveLocal(Transform& target, const Vec3& localPosition, float seconds);
  Tween Rotate(Transform& target, const Quat& worldRotation, float seconds);
  Tween Rotate(Transform& target, const Vec3& worldEulerDegrees, float seconds);
  Tween RotateLocal(Transform& target, const Quat& localRotation, float seconds);
  Tween RotateLocal(Transform& target, const Vec3& localEulerDegrees, float seconds);
  Tween Scale(Transform& target, const Vec3& localScale, float seconds);
  // Shakes the local rotation around the one it has when the shake starts, and ends on it.
  // strength: degrees per axis (pitch, yaw, roll); vibrato: swings per second; randomness:
  // 0 (regular back and forth) to 180 (any swing); fadeOut: swings shrink toward the end.
  Tween ShakeRotation(Transform& target, float seconds, const Vec3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end,
              float seconds, engine::Ref<Object> target = {});
  Tween Vector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                const Vec2& end, float seconds, engine::Ref<Object> target = {});
  Tween Vector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                const Vec3& end, float seconds, engine::Ref<Object> target = {});
  // Also colours (red, green, blue, alpha).
  Tween Vector4(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                const Vec4& end, float seconds, engine::Ref<Object> target = {});

  // Calls `call` once `seconds` have passed on the tween's clock; 0 s means the next update.
  // With loops it calls at the end of every loop.
  Tween DelayedCall(float seconds, std::function<void()> call);
  Sequence MakeSequence();

  // Each returns how many tweens it stopped.
  int Kill(const Tween& tween, bool complete = false);
  // Tweens whose target is `target`, including the parts of sequences; a sequence stopped this way
  // counts once, with its parts.
  int KillTarget(const Object& target, bool complete = false);
  int KillAll(bool complete = false);

  // Tweens made and not yet over, parts of sequences included.
  int ActiveCount() const;

  void OnAfterUpdate() override;

 private:
  friend class Tween;
  friend class Sequence;

  enum class Kind : uint8_t {
    Move,
    MoveLocal,
    Rotate,
    RotateLocal,
    Scale,
    Shake,
    Value,
    Call,
    Sequence,
  };

  // A part of a sequence: a tween (slot and serial) or a callback, at a time on its timeline.
  struct Part {
    float start = 0;
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: a callback
    std::function<void()> callback;
  };

  struct Slot {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0: free
    uint64_t parent = 0;  // serial of the sequence that plays this tween
    Kind kind = Kind::Call;
    Ease ease = Ease::OutQuad;
    Clock clock = Clock::Scaled;
    LoopType loopType = LoopType::Restart;
    bool dead = false;     // over; the slot is freed by the next update
    bool started = false;  // start value read
    bool paused = false;
    bool madeInUpdate = false;
    bool hasTarget = false;
    int loops = 1;
    int loop = 0;  // current loop, from 0
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    float elapsed = 0;  // inside the current loop
    engine::Ref<Object> target;
    engine::Ref<engine::GameObject> owner;  // holds `transform`
    Transform* transform = nullptr;
    Vec4 from{0};
    Vec4 to{0};
    Quat rotationFrom{1, 0, 0, 0};
    Quat rotationTo{1, 0, 0, 0};
    // shakes
    Vec3 strength{0};
    int swings = 0;
    float randomness = 0;
    bool fadeOut = false;
    uint32_t seed = 0;
    // value tweens
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    std::function<void()> call;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // sequences, sorted by start
    std::vector<Part> parts;
    float lastAppendStart = 0;
    float head = -1;  // play head; below 0 before the first seek so parts at 0 fire
  };

  Slot* Get(uint32_t slot, uint64_t serial);
  Slot* Get(const Tween& tween) { return Get(tween.slot_, tween.serial_); }
  Slot* Get(const Part& part) { return Get(part.slot, part.serial); }
  // The slot of a live tween of the running engine's system, for the handles.
  static Slot* Live(const Tween& tween) {
    TweenSystem* system = Find();
    return system ? system->Get(tween) : nullptr;
  }
  Slot& Make(Kind kind, float seconds);
  Slot& MakeOn(Kind kind, Transform& target, float seconds);
  Tween MakeValue(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                  const Vec4& end, float seconds, engine::Ref<Object> target);
  static Tween HandleOf(const Slot& s) { return Tween(s.index, s.serial); }

  // Moves a free-standing tween by `seconds` of its clock.
  void Advance(Slot& s, float seconds);
  void Start(Slot& s);
  // Writes the value `elapsed` seconds into the current loop (yoyo loops run backward).
  void Apply(Slot& s, float elapsed);
  // Writes the end value and runs OnUpdate; false if that killed the tween.
  bool Land(Slot& s);
  // Lands a free-standing tween, ends it and runs its completion.
  void Finish(Slot& s);
  void CompleteNow(Slot& s);
  void Write(Slot& s, float eased);
  void Put(Slot& s, const Vec4& value, const Quat& rotation);
  void MarkDead(Slot& s);
  void Release(Slot& s);
  static bool EndsBackward(const Slot& s);
  static float Span(const Slot& s);  // delay plus every loop
  static bool TargetAlive(const Slot& s);

  // Sequences.
  void Seek(Slot& sequence, float head);
  void Rewind(Slot& sequence);
  void SeekPart(Slot& part, float before, float now);
  bool AddPart(Slot& sequence, float start, const Tween& tween);
  void AddCallback(Slot& sequence, float start, std::function<void()> callback);
  static bool Editable(const Slot& sequence);

  // A deque keeps every tween in place when a callback makes new ones mid-update.
  std::deque<Slot> slots_;
  std::vector<uint32_t> free_;
  bool updating_ = false;
  bool madeInUpdate_ = false;
};

}  // namespace qorvan::platform::tween
