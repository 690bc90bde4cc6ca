/*
 * Runs the life of scenes, game objects and components, and the frame that drives them. Step()
 * moves the clock, starts new components, takes the physics steps, then runs the frame pass,
 * delayed calls, routines, late and GUI passes, drawing and the end-of-frame work. While inFrame_
 * is set, destroys and scene loads are only noted; the end of Step() carries them out, destroys
 * first. Hooks may change the lists being walked, so entries are mostly marked or nulled in place
 * and swept out later, and loops go by index.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::engine {
namespace {
// Frame times add up in floating point; a deadline this close counts as reached, so that three
// 0.1 s frames satisfy a 0.3 s wait.
constexpr double kTimeSlack = 1e-5;
constexpr uint8_t kEveryPass = 0xF;  // one bit for each Engine::Pass
}  // namespace

Engine::Engine()
    : persistent_(std::make_unique<Scene>("KeptAcrossLoads")),
      active_(std::make_unique<Scene>("Empty")) {
  // Engines nest: the newest is the current one, and its destructor gives the place back to the
  // one before.
  previous_ = current_;
  current_ = this;
}

Engine::~Engine() {
  // Scenes go while the systems still exist and before leftover routines, as OnDisable and
  // OnDestroy hooks run here and may use both.
  DestroyScene(active_);
  DestroyScene(persistent_);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Systems go last, newest first: components unregister from them while being destroyed.
  while (!systems_.empty()) {
    // The slot is cleared before the system is deleted, so a lookup by slot during its destructor
    // does not find a half-destroyed system.
    std::replace(systemsBySlot_.begin(), systemsBySlot_.end(), systems_.back().get(),
                 static_cast<EngineSystem*>(nullptr));
    systems_.pop_back();
  }
  if (current_ == this) current_ = previous_;
}

// Needs a living engine; callers that may run without one ask Exists() first, as the Time
// functions do.
Engine& Engine::Current() {
  return *current_;
}
bool Engine::Exists() {
  return current_ != nullptr;
}

// --- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // A name registered again gets the new builder in place, so names stay unique in the list.
  for (auto& [n, b] : sceneBuilders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
  return std::any_of(sceneBuilders_.begin(), sceneBuilders_.end(),
                     [&](const auto& e) { return e.first == name; });
}

// Outside a frame the new scene is in place on return. During a frame only the name is kept, a
// later call replaces it, and Step() loads after the flush; true then means accepted, not loaded.
bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  if (inFrame_)
    pendingLoad_ = name;
  else
    DoLoad(std::string(name));
  return true;
}

AsyncLoad* Engine::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return nullptr;
  }
  // The engine owns the request, and this assignment frees the previous one, so a returned pointer
  // holds only until the next call.
  asyncLoad_ = std::make_unique<AsyncLoad>();
  asyncLoad_->sceneName = name;
  return asyncLoad_.get();
}

// Progress counts frames; nothing is loaded meanwhile. With asyncLoadFrames_ at 2, two frames take
// it from 0 to 0.45 and 0.9, and a third, once activation is allowed, asks for the real load at
// the end of that frame. The cap is the same 0.9f that DoLoad compares with.
void Engine::AdvanceAsyncLoad() {
  if (!asyncLoad_ || asyncLoad_->isDone) return;
  AsyncLoad& load = *asyncLoad_;
  if (load.progress < 0.9f) {
    load.progress = std::min(0.9f, load.progress + 0.9f / static_cast<float>(asyncLoadFrames_));
  } else if (load.allowSceneActivation && pendingLoad_.empty()) {
    pendingLoad_ = load.sceneName;
  }
}

void Engine::DoLoad(const std::string& name) {
  DeferDestroys defer;
  // A copy, because the builder may itself register scenes, which can replace or move the entry it
  // came from.
  SceneBuilder builder;
  for (auto& [n, b] : sceneBuilders_)
    if (n == name) builder = b;
  // Systems are told while the old scene's objects still exist.
  ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*active_); });
  DestroyScene(active_);
  active_ = std::make_unique<Scene>(name);
  active_->building_ = true;
  if (builder) builder(*active_);
  active_->building_ = false;
  clock_.levelLoadTime = clock_.time;
  ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(*active_); });
  // Comes after the builder and the systems' notice, so hooks set off by activation find the whole
  // scene built.
  ActivateScene(*active_);
  // Any load of the requested scene completes the request once its progress is at the cap, whether
  // or not the request itself caused it.
  if (asyncLoad_ && asyncLoad_->sceneName == name && asyncLoad_->progress >= 0.9f) {
    asyncLoad_->progress = 1;
    asyncLoad_->isDone = true;
  }
}

void Engine::ActivateScene(Scene& scene) {
  std::vector<GameObject*> roots;
  scene.Roots(roots);
  for (GameObject* root : roots) root->RefreshActivation();
}

// Empties the scene but leaves the Scene itself to the caller. The roots are copied out first,
// because destroying them changes the scene's own records.
void Engine::DestroyScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  std::vector<GameObject*> roots;
  scene->Roots(roots);
  // Makes DestroyNow leave each object in the list, to be freed together by clear() instead of
  // being searched for and erased one at a time.
  scene->tearingDown_ = true;
  for (GameObject* root : roots) DestroyNow(*root);
  scene->objects_.clear();
  scene->tearingDown_ = false;
}

// Moves the whole tree the object belongs to, from its root down, so that parents and children
// stay in one scene. Given a child, it keeps the parent and the siblings too.
void Engine::KeepAcrossLoads(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  Scene& from = root.scene();
  if (&from == persistent_.get()) return;
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  for (GameObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [o](const auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    // Only ownership moves; the object's address stays the same, so pointers to it remain good.
    // The entry erased next is already empty.
    persistent_->objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = persistent_.get();
  }
}

// --- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  // A child joins its parent's scene, so what is created under a kept object is kept with it.
  Scene& scene = parent ? parent->gameObject().scene() : *active_;
  return scene.CreateObject(std::move(name), parent);
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  GameObject& object = CreateObject(prefab.name, parent);
  // Inactive while it is built and placed, so that hooks set off by the last SetActive see all
  // components and the final position.
  object.SetActive(false);
  if (prefab.build) prefab.build(object);
  object.transform().SetPositionAndRotation(position, rotation);
  object.SetActive(prefab.active);
  return object;
}

GameObject& Engine::Instantiate(const GameObject& original) {
  // Copying may run OnCreate hooks that destroy objects, the original among them.
  const DeferDestroys wait;
  // The copy becomes a sibling of the original and stays inactive until its whole tree is
  // complete.
  GameObject& copy = CopyTree(original, original.transform().parent());
  copy.SetActive(original.activeSelf());
  return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, const Vec3& position,
                                const Quat& rotation) {
  const DeferDestroys wait;
  GameObject& copy = CopyTree(original, original.transform().parent());
  copy.transform().SetPositionAndRotation(position, rotation);
  copy.SetActive(original.activeSelf());
  return copy;
}

// Returns the copy inactive; the caller restores the active flag. In the recursion that happens
// under a parent copy that is still inactive, so nothing wakes before the top one is switched on.
GameObject& Engine::CopyTree(const GameObject& original, Transform* parent) {
  GameObject& copy = CreateObject(original.name(), parent);
  copy.SetActive(false);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  const Transform& from = original.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  for (const auto& component : original.components_) {
    if (component->destroyed_) continue;
    // Null for a class that does not allow copying; the copy then goes without that component.
    if (std::unique_ptr<Component> clone = component->Clone()) {
      // A clone of the same class answers type lookups from the same table.
      if (typeid(*clone) == typeid(*component)) clone->classIndex_ = component->classIndex_;
      copy.Attach(std::move(clone));
    }
  }
  // Children first listed, then copied: the copies must not join the list being walked.
  std::vector<const GameObject*> children;
  children.reserve(static_cast<size_t>(from.childCount()));
  for (int i = 0; i < from.childCount(); ++i) children.push_back(&from.GetChild(i)->gameObject());
  for (const GameObject* child : children) {
    if (child->destroyPending_) continue;
    GameObject& childCopy = CopyTree(*child, &copy.transform());
    childCopy.SetActive(child->activeSelf());
  }
  return copy;
}

// Outside a frame, with nothing deferring, the object is gone on return and the reference must not
// be used again. Otherwise it lives on, hooks included, until the flush. Queued twice, it is
// destroyed once, as the second reference then gives null.
void Engine::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  if (!inFrame_ && deferDepth_ == 0) {
    DestroyNow(object);
    return;
  }
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyed_) return;
  if (!inFrame_ && deferDepth_ == 0) {
    DestroyComponentNow(component);
    return;
  }
  destroyComponents_.emplace_back(component);
}

// The active scene is searched first, so its object hides a kept one with the same path.
GameObject* Engine::FindObject(std::string_view path) const {
  if (GameObject* o = active_->Find(path)) return o;
  return persistent_->Find(path);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.StopAllRoutines();
  // Set before the hooks run, so a Destroy call from inside them returns at once, and RefreshLive
  // sees the component as no longer live.
  c.destroyed_ = true;
  c.RefreshLive();
  if (c.created_) c.OnDestroy();
  // Released after OnDestroy, so references to the component still resolve during its own hook.
  c.ReleaseHandle();
  GameObject& owner = c.gameObject();
  // Deletes the component, so `c` must not be touched after this; the owner was fetched beforehand
  // for that reason.
  std::erase_if(owner.components_, [&c](const auto& p) { return p.get() == &c; });
}

// Takes the tree down from the leaves, last child first. The child count is read anew each time
// because hooks may change it, and it falls because each destroyed child detaches itself below.
void Engine::DestroyNow(GameObject& object) {
  if (!object.alive()) return;
  // Children first, so a parent's OnDestroy still finds its own components intact.
  while (object.transform().childCount() > 0) {
    GameObject& child =
        object.transform().GetChild(object.transform().childCount() - 1)->gameObject();
    DestroyNow(child);
  }
  object.destroyPending_ = true;
  object.RefreshActivation();  // OnDisable for whatever was live
  // By index with the size read each time, since an OnDestroy hook may alter the list. The
  // components stay in it and are freed with the object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    c.StopAllRoutines();
    c.destroyed_ = true;
    if (c.created_) c.OnDestroy();
    c.ReleaseHandle();
  }
  object.ReleaseHandle();
  // Detaching shortens the parent's child list, which is what ends the loop in the parent's own
  // DestroyNow.
  object.transform().SetParent(nullptr, false);
  Scene& scene = *object.scene_;
  if (scene.tearingDown_) return;  // freed with the rest of the scene
  // From the back: what a running scene destroys is mostly what it made last (shots, effects).
  auto& owned = scene.objects_;
  auto it = std::find_if(owned.rbegin(), owned.rend(),
                         [&object](const auto& p) { return p.get() == &object; });
  // base() of a reverse iterator points one element further on, hence the step with next() to
  // reach the one found.
  if (it != owned.rend()) owned.erase(std::next(it).base());  // deletes the object
}

void Engine::FlushDestroys() {
  // Destroy calls made by OnDestroy hooks are handled in the same flush.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Each list is moved out before it is walked, as hooks add to the members meanwhile. Objects
    // go first; a queued component that went with its object then resolves to null.
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
  }
}

// --- live components and the passes

void Engine::AddLive(Component& c) {
  // The slot number ties live_, livePasses_ and the passes' slot lists together, so they must grow
  // in step. A component that becomes live again starts with every pass, whatever it was dropped
  // from before.
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  livePasses_.push_back(kEveryPass);
  for (auto& slots : passSlots_) slots.push_back(static_cast<uint32_t>(c.liveIndex_));
}

void Engine::RemoveLive(Component& c) {
  if (c.liveIndex_ < 0) return;
  // Leaves a hole instead of erasing, so the slot numbers of the others hold for loops in
  // progress; CompactLive closes it after the frame.
  live_[static_cast<size_t>(c.liveIndex_)] = nullptr;
  c.liveIndex_ = -1;
  ++liveHoles_;
}

// Must not run during a pass, as it renumbers slots. The order is kept: with A, a hole, B, a hole
// and C, the new slots are A 0, B 1, C 2.
void Engine::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]) {
      c->liveIndex_ = static_cast<int>(out);
      livePasses_[out] = livePasses_[i];
      live_[out++] = c;
    }
  live_.resize(out);
  livePasses_.resize(out);
  liveHoles_ = 0;
  for (bool& stale : passStale_) stale = true;  // the slots were renumbered
}

// The flag keeps a component from being queued twice when it is switched off and on before its
// start.
void Engine::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Engine::RunStarts() {
  // Components that become live during a start are started in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;  // re-queued when it next becomes live
    // Set before the hook, so that if OnStart causes the component to be queued again, the second
    // entry is skipped.
    c->started_ = true;
    c->OnStart();
  }
  startQueue_.clear();
}

void Engine::RunPass(Pass pass) {
  const auto index = static_cast<size_t>(pass);
  const auto bit = static_cast<uint8_t>(1u << index);
  std::vector<uint32_t>& slots = passSlots_[index];
  if (passStale_[index]) {
    // Rebuilt only when a component dropped out of this pass or slots were renumbered; additions
    // in between are appended by AddLive.
    slots.clear();
    for (size_t i = 0; i < livePasses_.size(); ++i)
      if (livePasses_[i] & bit) slots.push_back(static_cast<uint32_t>(i));
    passStale_[index] = false;
  }
  // Components that become live now are listed after these, and wait for their start.
  const size_t count = slots.size();
  for (size_t k = 0; k < count; ++k) {
    const size_t i = slots[k];
    if (!(livePasses_[i] & bit)) continue;
    Component* c = live_[i];
    // A null slot was vacated since the last compaction. A component not yet started waits for
    // RunStarts, so OnStart precedes its first pass hook.
    if (!c || !c->started_) continue;
    switch (pass) {
      case Pass::Physics:
        c->OnPhysicsStep();
        break;
      case Pass::Frame:
        c->OnFrame();
        break;
      case Pass::Late:
        c->OnLateFrame();
        break;
      case Pass::Gui:
        c->OnGui();
        break;
    }
    // Still in its slot means still alive: the hook may have destroyed its own component.
    if (live_[i] == c && c->passUnused_) {
      // The four hooks share this flag, so it is cleared for the next pass to judge by its own
      // call. A class that overrides only OnFrame loses the physics, late and GUI bits after one
      // call each and keeps the frame bit.
      c->passUnused_ = false;
      livePasses_[i] &= static_cast<uint8_t>(~bit);
      passStale_[index] = true;
    }
  }
}

void Engine::Step(float frameSeconds) {
  // A hook that calls Step() from within a frame gets no nested frame.
  if (inFrame_) return;
  inFrame_ = true;
  Clock& k = clock_;
  const float real = std::max(0.0f, frameSeconds);
  k.unscaledDeltaTime = real;
  // Game time is capped, then scaled; real time is neither. With a maximum of 0.1 and a scale of
  // 0.5, a frame of 0.25 s adds 0.05 s to game time and 0.25 s to real time.
  k.deltaTime = std::min(real, k.maximumDeltaTime) * k.timeScale;
  k.unscaledTime += real;
  k.time += k.deltaTime;
  ++k.frameCount;
  AdvanceAsyncLoad();

  ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
  RunStarts();

  // Fixed physics steps out of the scaled time; none while time is paused.
  k.physicsAccumulator += k.deltaTime;
  // fixedDeltaTime is the divisor and must be above zero. With a maximum of 0.1 and steps of 0.03
  // at most 4 run per frame. Below the limit a remainder carries over: 0.05 s at steps of 0.02
  // gives two steps and leaves 0.01 for the next frame.
  const int maxSteps = static_cast<int>(std::ceil(k.maximumDeltaTime / k.fixedDeltaTime));
  for (int n = 0; k.physicsAccumulator >= k.fixedDeltaTime && n < maxSteps; ++n) {
    k.physicsAccumulator -= k.fixedDeltaTime;
    // While this is set, Time::deltaTime() answers with the fixed step, so code shared by OnFrame
    // and OnPhysicsStep gets the right one.
    k.inPhysicsStep = true;
    ForEachSystem([&](EngineSystem& s) { s.OnPhysicsStep(k.fixedDeltaTime); });
    RunPass(Pass::Physics);
    k.inPhysicsStep = false;
    RunStarts();
  }
  // Reached when the time scale asks for more steps than the limit allows. At scale 3 a 0.1 s
  // frame is 0.3 s of game time, 15 steps of 0.02, of which a maximum of 0.1 lets 5 run.
  if (k.physicsAccumulator >= k.fixedDeltaTime) k.physicsAccumulator = 0;  // dropped, not queued

  RunStarts();
  RunPass(Pass::Frame);
  RunInvokes();
  RunRoutines(false);
  ForEachSystem([&](EngineSystem& s) { s.OnAfterUpdate(); });
  RunPass(Pass::Late);
  RunPass(Pass::Gui);
  ForEachSystem([&](EngineSystem& s) { s.OnGui(); });
  ForEachSystem([&](EngineSystem& s) { s.OnDraw(); });

  RunRoutines(true);
  for (size_t i = 0; i < endOfFrameHooks_.size(); ++i)
    if (endOfFrameHooks_[i].token) endOfFrameHooks_[i].call();
  std::erase_if(endOfFrameHooks_, [](const Hook& h) { return h.token == 0; });
  ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });

  // Still inside the frame, so Destroy calls from OnDestroy hooks join the queues and this same
  // flush.
  FlushDestroys();
  inFrame_ = false;
  if (!pendingLoad_.empty()) {
    const std::string name = std::move(pendingLoad_);
    // A moved-from string may hold anything, so it is emptied before DoLoad runs code that may
    // look at it.
    pendingLoad_.clear();
    DoLoad(name);
  }
  CompactLive();
}

void Engine::SetApplicationPaused(bool paused) {
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]) c->OnPause(paused);
}

int Engine::AddEndOfFrameHook(std::function<void()> hook) {
  endOfFrameHooks_.push_back({nextHookToken_, std::move(hook)});
  return nextHookToken_++;
}

void Engine::RemoveEndOfFrameHook(int token) {
  // Only marks the hook, because Step() may be walking the list; it skips token 0 and erases those
  // entries after its loop.
  for (Hook& h : endOfFrameHooks_)
    if (h.token == token) h.token = 0;
}

// --- delayed calls

void Engine::ScheduleInvoke(Component& c, std::string_view op, float delay, float repeat) {
  if (!c.HasOperation(op)) {
    Log::Warning("Invoke: " + c.gameObject().name() + " has no operation '" + std::string(op) +
                 "'");
    return;
  }
  invokes_.push_back(
      {Ref<Component>(c), std::string(op), clock_.time + std::max(0.0f, delay), repeat});
}

// Marks the calls and leaves them in the list, as an operation may cancel while RunInvokes is
// walking it.
void Engine::CancelInvokes(const Component& c, std::string_view op, bool all) {
  for (PendingInvoke& p : invokes_)
    if (p.target.get() == &c && (all || p.operation == op)) p.cancelled = true;
}

bool Engine::HasInvoke(const Component& c, std::string_view op, bool all) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return !p.cancelled && p.target.get() == &c && (all || p.operation == op);
  });
}

void Engine::RunInvokes() {
  // Calls scheduled while these run wait for the next frame.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > clock_.time + kTimeSlack) continue;
    Component* target = invokes_[i].target.get();
    if (!target) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Settled before the call, so an operation can cancel its own repetition. The next time is
    // counted from the due time, not from now: due at 1.0 and repeating every 0.5, a call that ran
    // at 1.03 is due again at 1.5. A backlog is worked off one call per frame.
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    // Copied, because the operation may schedule further calls and so move the list's entries.
    const std::string op = invokes_[i].operation;
    target->CallOperation(op);
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

// --- routines

RoutineId Engine::AddRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({id, Ref<Component>(owner), h});
  // Runs at once up to its first wait.
  if (!ResumeRoutine(routines_.size() - 1)) return 0;
  return id;
}

void Engine::ArmWait(Routine::promise_type& p) const {
  if (p.waitArmed) return;
  p.waitArmed = true;
  // The frame number makes even a wait of 0 seconds last until the next frame. The deadline is
  // taken from the game clock or the real one, so only real waits pass while time is paused.
  p.frame = clock_.frameCount;
  switch (p.wait.kind) {
    case RoutineWait::Kind::GameSeconds:
      p.deadline = clock_.time + p.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      p.deadline = clock_.unscaledTime + p.wait.seconds;
      break;
    default:
      break;
  }
}

// RunRoutines is called twice a frame, and this decides which call a wait belongs to: EndOfFrame
// waits end in the second, all others in the first. An Until wait without a condition ends on the
// next frame.
bool Engine::WaitOver(const Routine::promise_type& p, bool endOfFrame) const {
  using Kind = RoutineWait::Kind;
  if (p.wait.kind == Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame || clock_.frameCount <= p.frame) return false;  // every wait spans a frame
  switch (p.wait.kind) {
    case Kind::GameSeconds:
      return clock_.time + kTimeSlack >= p.deadline;
    case Kind::RealSeconds:
      return clock_.unscaledTime + kTimeSlack >= p.deadline;
    case Kind::Until:
      return !p.wait.condition || p.wait.condition();
    default:
      return true;
  }
}

bool Engine::ResumeRoutine(size_t index) {
  RunningRoutine& r = routines_[index];
  // Id and handle are copied out first: the routine may start others, which can move the list and
  // leave `r` dangling.
  const RoutineId id = r.id;
  Routine::Handle h = r.handle;
  // Remembered because starting a routine from inside another one resumes it here, nested in the
  // outer resume.
  const RoutineId outer = runningRoutine_;
  runningRoutine_ = id;
  h.resume();
  runningRoutine_ = outer;
  // The list may have grown while the routine ran; find it again.
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [id](const RunningRoutine& x) { return x.id == id; });
  // Either it ran to its end or it was stopped during its own run, in which case StopRoutines left
  // the handle for this place to destroy.
  if (h.done() || it->stopped) {
    h.destroy();
    it->handle = nullptr;
    it->stopped = true;
    return false;
  }
  ArmWait(h.promise());
  return true;
}

// An id of 0 stops all routines of this owner. Stopped entries stay in the list until RunRoutines
// sweeps them, so the indices in use there remain right.
void Engine::StopRoutines(const Component* owner, RoutineId id) {
  for (RunningRoutine& r : routines_) {
    if (r.stopped || r.owner.get() != owner || (id != 0 && r.id != id)) continue;
    r.stopped = true;
    // A routine cannot be torn down while it is running; ResumeRoutine finishes the job.
    if (r.id != runningRoutine_ && r.handle) {
      r.handle.destroy();
      r.handle = nullptr;
    }
  }
}

void Engine::RunRoutines(bool endOfFrame) {
  // Fixed beforehand: routines started meanwhile have already run to their first wait.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines_[i];
    if (r.stopped) continue;
    if (!r.owner) {  // its component is gone
      r.stopped = true;
      r.handle.destroy();
      r.handle = nullptr;
      continue;
    }
    if (WaitOver(r.handle.promise(), endOfFrame)) ResumeRoutine(i);
  }
  if (runningRoutine_ == 0)
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped; });
}

// --- clocks

float Time::deltaTime() {
  if (!Engine::Exists()) return 0;
  const auto& k = Engine::Current().clock_;
  return k.inPhysicsStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Exists() ? Engine::Current().clock_.unscaledDeltaTime : 0;
}
float Time::fixedDeltaTime() {
  return Engine::Exists() ? Engine::Current().clock_.fixedDeltaTime : 0.02f;
}
float Time::timeScale() {
  return Engine::Exists() ? Engine::Current().clock_.timeScale : 1;
}
// A negative scale counts as 0, which pauses game time, physics steps, delayed calls and game-time
// waits. Set during a frame, it shows in deltaTime from the next Step() on.
void Time::SetTimeScale(float scale) {
  if (Engine::Exists()) Engine::Current().clock_.timeScale = std::max(0.0f, scale);
}
float Time::time() {
  return Engine::Exists() ? static_cast<float>(Engine::Current().clock_.time) : 0;
}
float Time::unscaledTime() {
  return Engine::Exists() ? static_cast<float>(Engine::Current().clock_.unscaledTime) : 0;
}
float Time::timeSinceLevelLoad() {
  if (!Engine::Exists()) return 0;
  const auto& k = Engine::Current().clock_;
  // Subtracted before narrowing to float, so the result does not lose precision as total game time
  // grows.
  return static_cast<float>(k.time - k.levelLoadTime);
}
int64_t Time::frameCount() {
  return Engine::Exists() ? Engine::Current().clock_.frameCount : 0;
}
bool Time::inPhysicsStep() {
  return Engine::Exists() && Engine::Current().clock_.inPhysicsStep;
}

}  // namespace qorvan::platform::engine
