/*
 * Sets up an engine with an 800 x 600 screen and one canvas for the UI tests to build on. Box and
 * NewCanvas create objects, the input feed queues touches, and Frame steps the engine so that they
 * take effect. A Recorder attached to an object writes the events it receives into a log that a
 * test can compare in order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qorvan::platform::ui::testing {

using engine::GameObject;
using engine::Vec2;

// Seconds per step, at sixty frames a second.
inline constexpr float kFrame = 1.0f / 60;

// Writes every pointer event it hears as "<name>.<event>" and keeps the drag deltas.
class Recorder : public engine::Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  // Keeps a pointer to the caller's vector, which must stay alive while events can still arrive.
  // Several recorders may share one log, which then shows the order across objects.
  explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
  std::vector<Vec2> drags;

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent& e) override {
    Note("drag");
    drags.push_back(e.delta);
  }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }

 private:
  void Note(const char* what) { log_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* log_;
};

// An 800 x 600 screen with one canvas; widgets are placed by their bottom-left corner.
class UiFixture : public ::testing::Test {
 public:
  UiFixture() {
    engine.screen().width = 800;
    engine.screen().height = 600;
  }

  // Anchors and pivot are zero, so r is relative to the parent's bottom-left corner: {10, 10, 30,
  // 30} in a parent at (100, 100) lands at (110, 110). A null parent means the fixture's canvas.
  // Pass image = false for a rect that draws nothing itself.
  GameObject& Box(std::string name, const Rect& r, GameObject* parent = nullptr,
                  bool image = true) {
    GameObject& o =
        engine.CreateObject(std::move(name), &(parent ? *parent : canvasObject).transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = r.min();
    rt.size = r.size();
    if (image) o.AddComponent<Image>();
    return o;
  }

  GameObject& NewCanvas(std::string name, int sortOrder) {
    GameObject& o = engine.CreateObject(std::move(name));
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }

  void Frame() { engine.Step(kFrame); }
  input::InputFeed& feed() { return input.feed(); }
  // Down and up between two frames: the press lands on the first frame, the release on the next.
  void Tap(Vec2 at, int finger = 0) {
    feed().TouchDown(finger, at);
    feed().TouchUp(finger, at);
    Frame();
    Frame();
  }

  // Must stay the first member: the references below are taken from it, and NewCanvas creates an
  // object in it while the members are still being initialised. The constructor body sets the
  // screen size only after that.
  engine::Engine engine;
  UiSystem& ui = engine.System<UiSystem>();
  input::InputSystem& input = engine.System<input::InputSystem>();
  GameObject& canvasObject = NewCanvas("Canvas", 0);
  std::vector<std::string> log;
};

}  // namespace qorvan::platform::ui::testing
