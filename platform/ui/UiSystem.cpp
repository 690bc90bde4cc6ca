/*
 * Finds the UI object under a point, turns touches, the mouse and clicks by path into handler
 * calls, and lists the widgets to draw. Collect walks the root canvases, laying out rects and
 * filling entries_ in draw order; raycasts read that list backwards, and OnDraw turns it into
 * widgets_. The stale_ flag ties these together: whatever may have changed the scene sets it, and
 * the next raycast gathers again. Real and scripted pointers share Press and Release, so both
 * follow the same rules for up, click and drag.
 */
#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace qorvan::platform::ui {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using input::TouchPhase;

template <class Handler>
bool HasLive(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    engine::Component& c = object.componentAt(i);
    if (c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c)) return true;
  }
  return false;
}

// The object itself or its nearest parent with a live component handling the event.
template <class Handler>
GameObject* Nearest(GameObject* from) {
  // A hit on a label inside a button thus resolves to the button. A null start gives null, so
  // callers can pass a missed raycast straight in.
  for (engine::Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    if (HasLive<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  // Each step puts the slash in front first and then the parent's name: "Play" becomes "/Play",
  // then "Menu/Play".
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path.insert(0, 1, '/').insert(0, t->gameObject().name());
  return path;
}

// 0: no match; 1: the path names the object's nearest ancestors; 2: it names them up to a root.
int MatchPath(const GameObject& object, std::string_view path) {
  // Compares whole names from the last one backwards. For an object at Canvas/Menu/Play,
  // "Menu/Play" gives 1, "Canvas/Menu/Play" gives 2 and "Other/Play" gives 0. A path longer than
  // the chain of parents runs out of transforms and gives 0.
  const engine::Transform* t = &object.transform();
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t->gameObject().name() != last) return 0;
    if (slash == std::string_view::npos) return t->parent() ? 1 : 2;
    path = path.substr(0, slash);
    t = t->parent();
  }
}

// An enabled button decides alone; a toggle on the same object counts only when there is no
// enabled button.
bool Interactable(const GameObject& object) {
  if (const auto* b = object.GetComponent<Button>(); b && b->isActiveAndEnabled())
    return b->interactable;
  if (const auto* t = object.GetComponent<Toggle>(); t && t->isActiveAndEnabled())
    return t->interactable;
  return false;
}

ClickResult Fail(std::string error) {
  engine::Log::Error("UI click: " + error);
  return {false, std::move(error)};
}

}  // namespace

UiSystem::UiSystem() : input_(&engine::Engine::Current().System<input::InputSystem>()) {
  canvases_.reserve(8);
  order_.reserve(8);
  entries_.reserve(256);
  widgets_.reserve(256);
}

// --- canvases and widgets

void UiSystem::AddCanvas(Canvas& canvas) {
  for (const auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(canvas);
  stale_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Also drops references whose canvas is already gone.
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  stale_ = true;
}

void UiSystem::Collect(bool gather) {
  order_.clear();
  for (const auto& ref : canvases_)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRoot()) order_.push_back(c);
  // Insertion sort: a handful of canvases, and ties keep the order they were enabled in.
  for (size_t i = 1; i < order_.size(); ++i)
    for (size_t j = i; j > 0 && order_[j - 1]->sortOrder > order_[j]->sortOrder; --j)
      std::swap(order_[j - 1], order_[j]);
  entries_.clear();
  // A root canvas has no rect above it.
  for (Canvas* c : order_) Visit(c->gameObject(), nullptr, false, {}, gather);
  // A pass that only lays out leaves entries_ empty, so the list has to count as stale or raycasts
  // would find nothing.
  stale_ = !gather;
}

// Goes parent first, then children in order, so a later entry lies on top of an earlier one. An
// inactive object ends the walk for everything below it.
void UiSystem::Visit(GameObject& object, RectTransform* parentRect, bool clipped, const Rect& clip,
                     bool gather) {
  if (!object.activeInHierarchy()) return;
  // Keeps the transform's position current for game code that reads it directly. The parent's
  // rect was laid out just before, on the way down.
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect) rect->LayoutIn(parentRect);
  Rect inner = clip;
  bool innerClipped = clipped;
  for (int i = 0; gather && i < object.componentCount(); ++i) {
    engine::Component& c = object.componentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    const uint8_t role = RoleOf(c);
    // Stores the clip handed down, not inner: a scroll view's own drawable is cut by the views
    // above it, while its own viewport cuts only its descendants.
    if (role & kDrawable) entries_.push_back({object, static_cast<Drawable*>(&c), clipped, clip});
    if (role & kScrollView) {
      auto* view = static_cast<ScrollView*>(&c);
      // The viewport may be a child this walk has not reached yet; screenRect works out its layout
      // on reading, so the order does no harm.
      const Rect viewport = view->viewRect().screenRect();
      // Nested views narrow the area: a descendant shows only where all the viewports above it
      // overlap.
      inner = innerClipped ? Intersect(inner, viewport) : viewport;
      innerClipped = true;
    }
  }
  for (int i = 0; i < object.transform().childCount(); ++i)
    Visit(object.transform().GetChild(i)->gameObject(), rect, innerClipped, inner, gather);
}

// Remembers the result of the dynamic casts per handle slot, as the walk asks for every enabled
// component each time it gathers. A slot can be reused by another component, so the generation
// must match too. kKnown tells a component without any role from a slot not yet examined.
uint8_t UiSystem::RoleOf(engine::Component& c) {
  const engine::HandleId id = c.id();
  if (id.slot >= roles_.size()) roles_.resize(id.slot + 1);
  Role& known = roles_[id.slot];
  if (known.generation != id.generation || !(known.role & kKnown)) {
    known.generation = id.generation;
    known.role = kKnown | (dynamic_cast<Drawable*>(&c) ? kDrawable : 0) |
                 (dynamic_cast<ScrollView*>(&c) ? kScrollView : 0);
  }
  return known.role;
}

GameObject* UiSystem::RaycastCollected(Vec2 point) {
  // NaN or infinite coordinates hit nothing.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  if (stale_) Collect();
  for (size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    Drawable* d = e.widget.get();
    GameObject* o = e.object.get();
    // The entries may be older than the latest changes, so whether the widget still exists, is
    // enabled and takes pointers is asked again here.
    if (!d || !o || !d->raycastTarget || !d->isActiveAndEnabled()) continue;
    if (e.clipped && !e.clip.Contains(point)) continue;
    if (d->rectTransform().Contains(point)) return o;
  }
  return nullptr;
}

GameObject* UiSystem::FreshRaycast(Vec2 point) {
  stale_ = true;
  return RaycastCollected(point);
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) {
  return FreshRaycast(screenPoint);
}

void UiSystem::OnDraw() {
  // The layout runs painted or not: game code reads it. Without a painter nothing reads the
  // list, and a raycast before the next frame gathers it afresh.
  Collect(painted_);
  // Cleared before the check below, so a frame without a painter does not keep the widgets of an
  // earlier one.
  widgets_.clear();
  if (!painted_) return;
  for (const Entry& e : entries_) {
    Drawable* d = e.widget.get();
    GameObject* o = e.object.get();
    if (!d || !o) continue;
    WidgetDraw w;
    w.kind = dynamic_cast<Image*>(d)  ? WidgetDraw::Kind::Image
             : dynamic_cast<Text*>(d) ? WidgetDraw::Kind::Text
                                      : WidgetDraw::Kind::Other;
    w.widget = d;
    w.corners = d->rectTransform().screenCorners();
    w.color = d->color;
    // Only a button on the drawable's own object tints it; a button further up does not.
    if (const auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled())
      w.color *= b->tint();
    w.clipped = e.clipped;
    w.clip = e.clip;
    widgets_.push_back(w);
  }
}

// --- pointers

void UiSystem::OnFrameBegin() {
  gui_.Clear();
  // Game code may have changed the scene since the last gathering, so the first raycast of the
  // frame starts afresh.
  stale_ = true;
  RouteTouches();
  RouteMouse();
  if (pendingClicks_.empty()) return;
  std::vector<std::string> clicks;
  // Swapped out before running: a click queued by a handler goes into the emptied member and waits
  // for the next frame instead of growing the vector being looped over.
  clicks.swap(pendingClicks_);
  for (const std::string& path : clicks) ClickNow(path);
}

UiSystem::Pointer* UiSystem::FindActive(int pointerId) {
  for (Pointer& p : pointers_)
    if (p.active && p.event.pointerId == pointerId) return &p;
  return nullptr;
}

const PointerEvent* UiSystem::FindPointer(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.active && p.event.pointerId == pointerId) return &p.event;
  return nullptr;
}

// Null when all slots are taken. That press is then ignored, and its later moves and release find
// no pointer.
UiSystem::Pointer* UiSystem::FreeSlot() {
  for (Pointer& p : pointers_)
    if (!p.active) return &p;
  return nullptr;
}

void UiSystem::RouteTouches() {
  for (int i = 0; i < input_->touchCount(); ++i) {
    const input::Touch& t = input_->GetTouch(i);
    Pointer* p = FindActive(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        // A new touch under an id still held means the old one's end was not seen, so it is let go
        // of without a click.
        if (p) Release(*p, p->event.position, true);
        if (Pointer* slot = FreeSlot()) Press(*slot, t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (p) Move(*p, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (p) Release(*p, t.position, t.phase == TouchPhase::Canceled);
        break;
    }
  }
  // A finger the input system no longer knows is let go of without a click.
  for (Pointer& p : pointers_)
    if (p.active && p.event.pointerId >= 0 && !input_->FindTouch(p.event.pointerId))
      Release(p, p.event.position, true);
}

void UiSystem::RouteMouse() {
  if (!input_->mousePresent()) return;
  const Vec2 position = input_->mousePosition();
  Pointer* p = FindActive(kMousePointerId);
  if (input_->GetMouseButtonDown(0)) {
    if (p) Release(*p, p->event.position, true);
    if (Pointer* slot = FreeSlot()) Press(*slot, kMousePointerId, position);
  } else if (p && input_->GetMouseButton(0)) {
    Move(*p, position);
  } else if (p) {
    Release(*p, position, false);
  }
  // Looked up after the press or release above, so it reflects what their handlers changed.
  hover_ = RaycastCollected(position);
  // The wheel scrolls the scroll view under the mouse.
  const Vec2 wheel = input_->mouseScrollDelta();
  if (GameObject* hovered = hover_.get(); hovered && (wheel.x != 0 || wheel.y != 0))
    if (ScrollView* view = hovered->GetComponentInParent<ScrollView>()) view->Scroll(wheel);
}

bool UiSystem::IsUnderMouse(const GameObject& object) const {
  // Uses the hit stored by the last RouteMouse and does not raycast again.
  const GameObject* hovered = hover_.get();
  return hovered && hovered->transform().IsChildOf(object.transform());
}

template <class Handler>
void UiSystem::Send(const Ref<GameObject>& target, void (Handler::*call)(const PointerEvent&),
                    const PointerEvent& e) {
  // Index loop with fresh lookups: a handler may add or destroy components, or the object.
  for (int i = 0;; ++i) {
    GameObject* o = target.get();
    if (!o || i >= o->componentCount()) break;
    engine::Component& c = o->componentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(&c)) (h->*call)(e);
  }
  stale_ = true;  // handlers may have changed anything
}

void UiSystem::Press(Pointer& p, int pointerId, Vec2 position) {
  GameObject* hit = RaycastCollected(position);
  // Resets the whole slot, including upSent and clickCanceled from its previous use.
  p = Pointer{};
  p.active = true;
  p.event = {pointerId, position, {0, 0}, position, hit, false};
  // The targets are settled before any handler runs, so a down handler that rearranges the UI does
  // not change who gets the later events.
  p.upTarget = Nearest<PointerUpHandler>(hit);
  p.clickTarget = Nearest<PointerClickHandler>(hit);
  p.dragTarget = Nearest<DragHandler>(hit);
  Send(Ref<GameObject>(Nearest<PointerDownHandler>(hit)), &PointerDownHandler::OnPointerDown,
       p.event);
}

void UiSystem::Move(Pointer& p, Vec2 position) {
  // The delta covers one move, while the threshold is measured from the press point. With a
  // threshold of 10 and moves of 4 pixels in one direction, the drag begins on the third, at 12,
  // and its first OnDrag carries 4.
  p.event.delta = position - p.event.position;
  p.event.position = position;
  if (!p.event.dragging && p.dragTarget &&
      glm::length(position - p.event.pressPosition) >= dragThreshold) {
    p.event.dragging = true;
    // Another object takes the pointer over (a list scrolling under a button): the pressed one
    // is let go of now and will not be clicked.
    if (p.upTarget && p.upTarget != p.dragTarget && !p.upSent) {
      p.upSent = true;
      Send(p.upTarget, &PointerUpHandler::OnPointerUp, p.event);
    }
    // An object that takes both drags and clicks keeps its click; Release decides whether it
    // lands.
    if (p.clickTarget != p.dragTarget) p.clickCanceled = true;
    // The target was chosen for handling drags, so this reaches only those of its components that
    // handle the beginning as well.
    Send(p.dragTarget, &BeginDragHandler::OnBeginDrag, p.event);
  }
  if (p.event.dragging && p.event.delta != Vec2(0, 0))
    Send(p.dragTarget, &DragHandler::OnDrag, p.event);
}

// Sends the last drag step, up, click and end of drag in that order. It does not start a drag, so
// a jump that arrives together with the release can still be a click. A canceled release skips the
// last drag step and the click, but still sends up and end of drag, so handlers can drop their
// pressed or dragging state.
void UiSystem::Release(Pointer& p, Vec2 position, bool canceled) {
  p.event.delta = position - p.event.position;
  p.event.position = position;
  if (p.event.dragging && !canceled && p.event.delta != Vec2(0, 0))
    Send(p.dragTarget, &DragHandler::OnDrag, p.event);
  if (!p.upSent) {
    p.upSent = true;
    Send(p.upTarget, &PointerUpHandler::OnPointerUp, p.event);
  }
  if (!canceled && !p.clickCanceled && p.clickTarget) {
    // The click counts only if the release point resolves to the same click handler as the press:
    // pressing a button's label and letting go on its icon is a click, letting go outside is not.
    GameObject* hit = RaycastCollected(position);
    if (hit && Nearest<PointerClickHandler>(hit) == p.clickTarget.get())
      Send(p.clickTarget, &PointerClickHandler::OnPointerClick, p.event);
  }
  if (p.event.dragging) Send(p.dragTarget, &EndDragHandler::OnEndDrag, p.event);
  // Freed only after the handlers have run, so the pointer can still be found from inside them,
  // and ClickNow can tell that a scripted click is under way.
  p.active = false;
  p.event.delta = {0, 0};
  p.event.dragging = false;
}

// --- presses by name

GameObject* UiSystem::FindTarget(std::string_view path, std::string& error) const {
  const std::string quoted = "'" + std::string(path) + "'";
  if (path.empty()) {
    error = "no object named ''";
    return nullptr;
  }
  std::vector<GameObject*> exact, partial;
  engine::Engine& engine = engine::Engine::Current();
  for (const engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& object : scene->objects()) {
      const int match = MatchPath(*object, path);
      if (match == 2) exact.push_back(object.get());
      if (match == 1) partial.push_back(object.get());
    }
  // A path that reaches a root beats partial ones: "Play" picks a root object of that name even if
  // Menu/Play exists too.
  std::vector<GameObject*>& found = exact.empty() ? partial : exact;
  if (found.empty()) {
    error = "no object named " + quoted;
    return nullptr;
  }
  if (found.size() == 1) return found.front();
  // Several objects share the name: the one that can be clicked is meant.
  std::vector<GameObject*> usable;
  for (GameObject* o : found)
    if (o->activeInHierarchy() && Interactable(*o)) usable.push_back(o);
  if (usable.size() == 1) return usable.front();
  error = quoted + " names " + std::to_string(found.size()) + " objects; give a longer path";
  return nullptr;
}

// The checks run in order and the first that fails supplies the error. The raycast comes last, on
// a fresh list, because a hit tells something only about an object that is active, enabled and
// interactable.
GameObject* UiSystem::Clickable(std::string_view path, std::string& error) {
  GameObject* object = FindTarget(path, error);
  if (!object) return nullptr;
  const std::string quoted = "'" + std::string(path) + "'";
  const auto* button = object->GetComponent<Button>();
  const auto* toggle = object->GetComponent<Toggle>();
  if (!button && !toggle) {
    error = quoted + " has no button";
  } else if (!object->activeInHierarchy()) {
    error = quoted + " is inactive";
  } else if (!(button ? button->isActiveAndEnabled() : toggle->isActiveAndEnabled())) {
    error = quoted + " has its button disabled";
  } else if (!Interactable(*object)) {
    error = quoted + " is not interactable";
  } else if (GameObject* hit = FreshRaycast(RectTransform::Of(*object).screenCenter()); !hit) {
    error = quoted + " has nothing at its centre that takes pointers";
  } else if (Nearest<PointerClickHandler>(hit) != object) {
    // Names the object actually hit, which may be a plain image with no click handler of its own.
    // A hit on the button's own label resolves to the button and passes.
    error = quoted + " is covered by '" + PathOf(*hit) + "'";
  } else {
    return object;
  }
  return nullptr;
}

ClickResult UiSystem::ClickNow(std::string_view path) {
  std::string error;
  GameObject* object = Clickable(path, error);
  if (!object) return Fail(error);
  // There is one scripted pointer, so a click made from a handler of another scripted click would
  // overwrite its state.
  if (script_.active)
    return Fail("'" + std::string(path) + "' clicked while another click is being handled");
  // Taken before the press, since a down handler may destroy the object.
  const Vec2 centre = RectTransform::Of(*object).screenCenter();
  Press(script_, kScriptPointerId, centre);
  // Press and release share one point, so no drag begins. Release raycasts again, so a down
  // handler that hides the button prevents its click, although the result is still ok.
  Release(script_, centre, false);
  return {true, {}};
}

bool UiSystem::ClickFirstReachable(std::initializer_list<std::string_view> names) {
  std::vector<std::string> clickable;
  ClickableButtons(clickable);
  for (const std::string_view name : names)
    for (const std::string& path : clickable) {
      const std::string_view p(path);
      // The name must match whole path parts: "Play" fits "Menu/Play" but not "Menu/AutoPlay".
      // Equal lengths are tested first, which keeps the index from going below zero. Earlier names
      // win, and the first match settles the result even if its click fails.
      if (p.ends_with(name) && (p.size() == name.size() || p[p.size() - name.size() - 1] == '/'))
        return Click(path).ok;
    }
  return false;
}

ClickResult UiSystem::Click(std::string_view path) {
  if (engine::Engine::Current().inFrame()) return ClickNow(path);
  std::string error;
  // Outside a frame the click is checked now, so the caller learns of errors at once, but it is
  // only queued. OnFrameBegin checks it again, as the scene may have changed by then.
  if (!Clickable(path, error)) return Fail(error);
  pendingClicks_.emplace_back(path);
  return {true, {}};
}

void UiSystem::FindClickable(GameObject& object, std::vector<std::string>& out) {
  if (!object.activeInHierarchy()) return;
  if (Interactable(object)) {
    // Reuses the gathered list, so one walk serves all the buttons; the test is the one Clickable
    // applies at the centre.
    GameObject* hit = RaycastCollected(RectTransform::Of(object).screenCenter());
    if (hit && Nearest<PointerClickHandler>(hit) == &object) out.push_back(PathOf(object));
  }
  for (int i = 0; i < object.transform().childCount(); ++i)
    FindClickable(object.transform().GetChild(i)->gameObject(), out);
}

void UiSystem::ClickableButtons(std::vector<std::string>& out) {
  out.clear();
  Collect();
  // order_ is a snapshot: keep it, since raycasts below may gather again.
  const std::vector<Canvas*> canvases = order_;
  for (Canvas* c : canvases) FindClickable(c->gameObject(), out);
}

}  // namespace qorvan::platform::ui
