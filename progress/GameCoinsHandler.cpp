#include "progress/GameCoinsHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

void GameCoinsHandler::UpdateCurrencyText() {
  if (!UpdateCurrency.Empty()) UpdateCurrency.Invoke();
}

void GameCoinsHandler::RefreshCoinDisplays() {
  if (Instance) Instance->UpdateCurrencyText();
}

void GameCoinsHandler::OnCreate() {
  // A newer handler takes over; if it goes, the one before it is reachable again.
  previous_ = Instance;
  Instance = this;
  platform::engine::Engine::Current().KeepAcrossLoads(gameObject());
}

void GameCoinsHandler::OnDestroy() {
  if (Instance == this) Instance = previous_.get();
}

}  // namespace qorvan
