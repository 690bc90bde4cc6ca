#pragma once

namespace qorvan::platform::engine {

class Scene;

// A service that lives beside the scenes for the engine's lifetime (physics world, tweens,
// input, UI, audio...). The engine calls the hooks at their places in the frame, in the order the
// systems were created.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameBegin() {}                    // before physics: input is read here
  virtual void OnPhysicsStep(float /*seconds*/) {}  // before the components' physics step
  virtual void OnAfterUpdate() {}                   // after frame updates, calls and routines
  virtual void OnGui() {}                           // after the components' GUI pass
  virtual void OnDraw() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace qorvan::platform::engine
