/*
 * Forwards each query to the InputSystem of the current engine, looked up afresh through system()
 * on every call, so no pointer is kept here that could outlive an engine. system() yields null
 * when no engine exists, and the accessors test for that before they dereference. Code that calls
 * system() or feed() itself has to make the same test.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace qorvan::platform::input {

InputSystem* Input::system() {
  if (!engine::Engine::Exists()) return nullptr;
  return &engine::Engine::Current().System<InputSystem>();
}

InputFeed* Input::feed() {
  InputSystem* s = system();
  // The feed is a member of the input system, so this pointer is good only as long as that system
  // lives.
  return s ? &s->feed() : nullptr;
}

int Input::touchCount() {
  const InputSystem* s = system();
  return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = system();
  // The touch is returned by value, so the caller's copy stays as it is when the system rebuilds
  // its list at the next frame.
  return s ? s->GetTouch(index) : Touch{};
}

bool Input::mousePresent() {
  const InputSystem* s = system();
  return s && s->mousePresent();
}

engine::Vec2 Input::mousePosition() {
  const InputSystem* s = system();
  return s ? s->mousePosition() : engine::Vec2(0);
}

engine::Vec2 Input::mouseScrollDelta() {
  const InputSystem* s = system();
  return s ? s->mouseScrollDelta() : engine::Vec2(0);
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = system();
  return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = system();
  return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = system();
  return s && s->GetMouseButtonUp(button);
}

bool Input::GetKey(Key key) {
  const InputSystem* s = system();
  return s && s->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
  const InputSystem* s = system();
  return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
  const InputSystem* s = system();
  return s && s->GetKeyUp(key);
}

bool Input::GetButton(std::string_view name) {
  const InputSystem* s = system();
  return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
  const InputSystem* s = system();
  return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
  const InputSystem* s = system();
  return s && s->GetButtonUp(name);
}

float Input::GetAxis(std::string_view name) {
  const InputSystem* s = system();
  return s ? s->GetAxis(name) : 0.0f;
}

}  // namespace qorvan::platform::input
