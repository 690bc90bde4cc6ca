#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Sequence.h"

namespace qorvan {

namespace platform::engine {
class Transform;
}

// The coins of a payout flying one after another from where they lie to the coin counter. When
// the last one has landed the group hides and the win panel credits the coins and moves on; the
// end runs once, however the landings fall.
class CashCollectionControll : public platform::engine::Component {
 public:
  int index = 0;
  int index1 = 0;
  int index2 = 0;
  float pricepercash = 0;
  float totalCash = 0;
  // The coin counter icon; its parent is the counter that pulses at each landing.
  platform::engine::Ref<platform::engine::GameObject> TargetPosition;
  platform::engine::Vec3 Position2d{0};
  platform::tween::Sequence mySequence;
  platform::engine::Vec3 temppos{0};
  platform::engine::Vec3 tempScale{1};

  CashCollectionControll();

  void NextCashFloat();
  void MoveToTarget();
  void AnimateCashs();
  void OnAnimationEnd();
  void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::engine::Transform* Coin(int i) const;
  int CoinCount() const;
};

}  // namespace qorvan
