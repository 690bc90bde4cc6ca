#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Device.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace qorvan::platform::engine {

// Builds a new object's components and children; the engine places and activates it after.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  bool active = true;
};

// A scene loading in the background: progress climbs to 0.9 and holds there until activation is
// allowed; the scene then replaces the active one at the end of that frame.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

// The frame loop and everything that lives for the whole run: the active scene, the scene kept
// across loads, clocks, delayed calls, routines and the engine systems. One engine exists at a
// time; components reach it through Engine::Current().
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces the active scene at the end of the current frame, or at once outside a frame.
  bool LoadScene(std::string_view name);
  AsyncLoad* LoadSceneAsync(std::string_view name);
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Moves the object's root, with all its children, to the scene that is never unloaded.
  void KeepAcrossLoads(GameObject& object);
  // Frames for a background load to reach 0.9.
  void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

  // --- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // A copy of a live object and its children, next to it (same parent): name, tag, layer, local
  // pose and every component that can be copied (Copyable) with its field values; the others are
  // left out. The copy goes through the lifecycle of any new object (created and enabled now if
  // active, started before its first frame). Safe while the scene runs a frame.
  GameObject& Instantiate(const GameObject& original);
  // The same, placed at a world position and rotation.
  GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
  // Destruction happens at the end of the frame (at once outside a frame).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  GameObject* FindObject(std::string_view path) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const Scene* s : {persistent_.get(), active_.get()})
      for (const auto& o : s->objects())
        if (includeInactive || o->activeInHierarchy())
          for (int i = 0; i < o->componentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&o->componentAt(i))) out.push_back(t);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  // While one lives, destruction waits: hooks that run during activation, attachment or a scene
  // load may destroy objects that are still being set up. The last one to end runs the queue
  // (outside a frame; inside one, the frame's end does).
  class DeferDestroys {
   public:
    DeferDestroys() { ++Current().deferDepth_; }
    ~DeferDestroys() {
      Engine& e = Current();
      if (--e.deferDepth_ == 0 && !e.inFrame_) e.FlushDestroys();
    }
    DeferDestroys(const DeferDestroys&) = delete;
    DeferDestroys& operator=(const DeferDestroys&) = delete;
  };

  // --- the frame
  void Step(float frameSeconds);
  bool inFrame() const { return inFrame_; }
  void SetApplicationPaused(bool paused);
  // The game asks to end, as a phone app closes itself; whoever runs the frames stops.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs after every frame's drawing; returns a token for RemoveEndOfFrameHook.
  int AddEndOfFrameHook(std::function<void()> hook);
  void RemoveEndOfFrameHook(int token);

  // --- systems: created on first use, destroyed with the engine. Found by a slot number per
  // system type, as per-frame code asks for them all the time.
  template <class T>
  T& System() {
    const size_t slot = SystemSlot<T>();
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot])
      return static_cast<T&>(*systemsBySlot_[slot]);
    auto owned = std::make_unique<T>();
    T& system = *owned;
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = owned.get();
    systems_.push_back(std::move(owned));
    return system;
  }
  template <class T>
  T* FindSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  ScreenInfo& screen() { return screen_; }
  DeviceInfo& device() { return device_; }
  QualitySettings& quality() { return quality_; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Time;

  // The object's subtree copied under parent, every object inactive until the caller decides.
  GameObject& CopyTree(const GameObject& original, Transform* parent);

  struct Clock {
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    double physicsAccumulator = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
  };
  struct PendingInvoke {
    Ref<Component> target;
    std::string operation;
    double due;
    float repeat;  // <= 0: once
    bool cancelled = false;
  };
  struct RunningRoutine {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct Hook {
    int token;
    std::function<void()> call;
  };
  enum class Pass { Physics, Frame, Late, Gui };

  // Live components: enabled, created and on an active object. Slots of components that stop
  // being live are nulled and compacted between passes.
  void AddLive(Component& c);
  void RemoveLive(Component& c);
  void CompactLive();
  void QueueStart(Component& c);
  void RunStarts();
  void RunPass(Pass pass);

  void ScheduleInvoke(Component& c, std::string_view op, float delay, float repeat);
  void CancelInvokes(const Component& c, std::string_view op, bool all);
  bool HasInvoke(const Component& c, std::string_view op, bool all) const;
  void RunInvokes();

  RoutineId AddRoutine(Component* owner, Routine routine);
  void StopRoutines(const Component* owner, RoutineId id);
  void RunRoutines(bool endOfFrame);
  bool ResumeRoutine(size_t index);  // false when the routine is over
  void ArmWait(Routine::promise_type& p) const;
  bool WaitOver(const Routine::promise_type& p, bool endOfFrame) const;

  // By index: a hook may create the first instance of another system.
  template <class F>
  void ForEachSystem(F&& call) {
    for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }
  // One number per system type, the same in every engine of the process.
  static size_t NextSystemSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void FlushDestroys();
  void DoLoad(const std::string& name);
  void AdvanceAsyncLoad();
  void ActivateScene(Scene& scene);
  void DestroyScene(std::unique_ptr<Scene>& scene);

  static inline Engine* current_ = nullptr;
  Engine* previous_ = nullptr;  // current again once this one is gone (nested test engines)

  Clock clock_;
  std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::unique_ptr<AsyncLoad> asyncLoad_;
  int asyncLoadFrames_ = 10;

  std::vector<Component*> live_;
  // Beside each slot of live_, one bit per Pass: whether the component still takes part in it.
  std::vector<uint8_t> livePasses_;
  // Per Pass, the slots of live_ that may take part, in order: a pass walks only these. A slot
  // that has left the pass stays listed until the list is next rebuilt (stale).
  static constexpr int kPassCount = 4;
  std::vector<uint32_t> passSlots_[kPassCount];
  bool passStale_[kPassCount] = {};
  size_t liveHoles_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<PendingInvoke> invokes_;
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  RoutineId runningRoutine_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Hook> endOfFrameHooks_;
  int nextHookToken_ = 1;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in the order they were created
  std::vector<EngineSystem*> systemsBySlot_;

  ScreenInfo screen_;
  DeviceInfo device_;
  QualitySettings quality_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  int deferDepth_ = 0;
};

}  // namespace qorvan::platform::engine
