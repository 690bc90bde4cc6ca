#include "mission/CashCollectionControll.h"

#include "feedback/SoundManager.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/SaveCoinStartingPos.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "progress/GameCoinsHandler.h"

namespace qorvan {

using platform::engine::Transform;
using platform::engine::Vec3;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Tweens;

namespace {

constexpr float kLaunchGap = 0.025f;
const Vec3 kRestingScale{3.413662f, 3.139f, 3.139f};

}  // namespace

CashCollectionControll::CashCollectionControll() {
  RegisterOperation("NextCashFloat", [this] { NextCashFloat(); });
}

int CashCollectionControll::CoinCount() const {
  return transform().childCount();
}

Transform* CashCollectionControll::Coin(int i) const {
  return i >= 0 && i < CoinCount() ? transform().GetChild(i) : nullptr;
}

void CashCollectionControll::OnEnable() {
  if (Transform* first = Coin(0)) tempScale = first->localScale();
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::SoundName::CoinCollection);
  index = index1 = index2 = 0;
  Invoke("NextCashFloat", 0.01f);
  pricepercash = CoinCount() > 0 ? totalCash / static_cast<float>(CoinCount()) : 0;
}

void CashCollectionControll::NextCashFloat() {
  // The coins fly on real time: a payout must not crawl when the game is slowed or paused.
  for (int i = 0; i < CoinCount(); ++i) {
    Transform& coin = *Coin(i);
    coin.gameObject().SetActive(true);
    mySequence = Tweens::Sequence();
    mySequence.SetClock(Clock::Unscaled).SetTarget(transform());
    mySequence.AppendInterval(static_cast<float>(i) * kLaunchGap)
        .Append(Tweens::Move(coin, coin.position(), 0.35f).SetEase(Ease::InSine))
        .AppendCallback([this] { MoveToTarget(); });
    ++index;
  }
}

void CashCollectionControll::MoveToTarget() {
  Transform* coin = Coin(index1);
  Transform* target = TargetPosition ? &TargetPosition->transform() : nullptr;
  if (!coin || !target) return;
  mySequence = Tweens::Sequence();
  mySequence.SetClock(Clock::Unscaled).SetTarget(transform());
  mySequence.AppendInterval(static_cast<float>(index1) * kLaunchGap)
      .Append(Tweens::Move(*coin, target->position(), 1).SetEase(Ease::InSine))
      .AppendCallback([this] { AnimateCashs(); })
      .Append(Tweens::Scale(*coin, 1, 1));
  ++index1;
}

void CashCollectionControll::AnimateCashs() {
  if (Transform* counter = TargetPosition ? TargetPosition->transform().parent() : nullptr) {
    counter->SetLocalScale(Vec3(1.1f));
    Tweens::Scale(*counter, 1, 0.02f).SetClock(Clock::Unscaled);
  }
  if (Transform* coin = Coin(index2)) {
    coin->gameObject().SetActive(false);
    if (auto* start = coin->gameObject().GetComponent<SaveCoinStartingPos>())
      coin->SetLocalPosition(start->StaringPos);
  }
  ++index2;
  // The group ends with the last landing, not one before it: ending early would let the last
  // coin land on a hidden group and credit the payout a second time.
  if (index2 < CoinCount()) return;
  gameObject().SetActive(false);
  OnAnimationEnd();
  Reset();
}

void CashCollectionControll::OnAnimationEnd() {
  // The win screen is built on top of the mission code, so it is reached by its operations'
  // names on the win panel the hub's panel switcher shows.
  ReferenceManager* hub = ReferenceManager::Instance.get();
  const MainCanvasManager* panels = hub ? hub->mainCanvasManager.get() : nullptr;
  if (panels && static_cast<int>(panels->AllPanels.size()) > MainCanvasManager::WinPanel) {
    if (auto* win = panels->AllPanels[MainCanvasManager::WinPanel].get()) {
      win->SendMessage("CashUpdate");
      win->SendMessage("InvokeableNextScene");
    }
  }
  GameCoinsHandler::RefreshCoinDisplays();
}

void CashCollectionControll::Reset() {
  for (int i = 0; i < CoinCount(); ++i) Coin(i)->SetLocalScale(kRestingScale);
}

void CashCollectionControll::OnDisable() {
  for (int i = 0; i < CoinCount(); ++i) {
    Tweens::KillTarget(*Coin(i));
    Coin(i)->SetLocalScale(tempScale);
  }
  Tweens::KillTarget(transform());
}

}  // namespace qorvan
