#pragma once

#include "platform/engine/Component.h"

namespace qorvan::platform::ui {

// The root of a tree of widgets drawn over the screen. Canvases draw in ascending sort order
// (ties in the order they were enabled), each tree parents first, children in sibling order;
// what is drawn last is on top and gets the pointer first. A canvas under another UI object is
// part of that object's tree and lays out like any rect.
class Canvas : public engine::Component {
 public:
  int sortOrder = 0;

  // No rect above it: it covers the screen and sorts on its own.
  bool isRoot() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qorvan::platform::ui
