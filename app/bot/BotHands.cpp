/*
 * Turns aiming moves and fire presses into touch events, at most one per Drag call. Until Setup
 * has supplied the feed, calls do nothing. A fresh drag spends three calls on landing, going out
 * and coming back, and the fourth is the first to move the aim.
 */
#include "app/bot/BotHands.h"

#include "platform/input/InputFeed.h"

namespace qorvan {

void BotHands::Setup(platform::input::InputFeed& feed, Vec2 rest, Vec2 reachMin, Vec2 reachMax) {
  feed_ = &feed;
  rest_ = rest;
  reachMin_ = reachMin;
  reachMax_ = reachMax;
}

bool BotHands::Drag(Vec2 pixels) {
  if (!feed_) return false;
  const Vec2 next = aimAt_ + pixels;
  const bool outOfReach =
      next.x < reachMin_.x || next.y < reachMin_.y || next.x > reachMax_.x || next.y > reachMax_.y;
  // The move is dropped, not stored, so the caller must ask for it again. The next call lands the
  // finger at the rest point.
  if (aimDown_ && wiggleStep_ == 0 && outOfReach) {
    LiftAim();
    return false;
  }
  if (!aimDown_) {
    aimAt_ = rest_;
    feed_->TouchDown(kAimFinger, aimAt_);
    aimDown_ = true;
    wiggleStep_ = 1;
    return false;
  }
  if (wiggleStep_ == 1) {
    feed_->TouchMove(kAimFinger, aimAt_ + Vec2(kWiggle, 0));
    wiggleStep_ = 2;
    return false;
  }
  if (wiggleStep_ == 2) {
    feed_->TouchMove(kAimFinger, aimAt_);
    wiggleStep_ = 0;
    return false;
  }
  aimAt_ = next;
  feed_->TouchMove(kAimFinger, aimAt_);
  return true;
}

void BotHands::LiftAim() {
  if (!aimDown_ || !feed_) return;
  feed_->TouchUp(kAimFinger, aimAt_);
  aimDown_ = false;
  wiggleStep_ = 0;
}

void BotHands::PressFire(Vec2 at) {
  if (fireDown_ || !feed_) return;
  fireAt_ = at;
  feed_->TouchDown(kFireFinger, at);
  fireDown_ = true;
}

void BotHands::ReleaseFire() {
  if (!fireDown_ || !feed_) return;
  feed_->TouchUp(kFireFinger, fireAt_);
  fireDown_ = false;
}

void BotHands::LiftAll() {
  LiftAim();
  ReleaseFire();
}

}  // namespace qorvan
