#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The star-rating panel: four or five stars lead to the store's own review dialog; any rating
// goes on to the win panel half a second later.
class RateUsPanelEventListener : public platform::engine::Component {
 public:
  std::vector<platform::engine::Ref<platform::engine::GameObject>> stars;

  RateUsPanelEventListener();

  void EnableStars(int i);
  void OnRateUs();
  void OnCrossClick();

 protected:
  void OnEnable() override;

 private:
  void LightStars(int upTo);
};

}  // namespace qorvan
