#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace qorvan {

// Tells every coin display to show the stored balance again. Kept across scene loads; the most
// recently created handler is the one callers reach.
class GameCoinsHandler : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<GameCoinsHandler> Instance;

  platform::engine::Event<> UpdateCurrency;

  void UpdateCurrencyText();
  // The guarded refresh every caller uses: nothing without a handler or without displays.
  static void RefreshCoinDisplays();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  platform::engine::Ref<GameCoinsHandler> previous_;
};

}  // namespace qorvan
