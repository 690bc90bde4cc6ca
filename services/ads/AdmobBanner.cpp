/*
 * Runs one banner slot from request to display. A request drops the slot's current views, creates
 * one for a single tier and starts its load; the network answers later through callbacks, which
 * either show the view or move on to the next lower tier. View ids, loaded flags and the
 * generation counter are the state these steps share. Slots that are not big also report shows and
 * hides through the manager's events.
 */
#include "services/ads/AdmobBanner.h"

#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdServices.h"
#include "services/ads/AdText.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Log;
using platform::engine::Ref;
using platform::sdk::AdId;
using platform::sdk::AdServices;
using platform::sdk::BannerSize;

namespace {

// AdaptiveBanner leaves the switch and shares the final return, so a value outside the enum gets
// the adaptive size too.
BannerSize SizeOf(BannerType type) {
  switch (type) {
    case BannerType::NormalBanner:
      return BannerSize::Standard;
    case BannerType::SmartBanner:
      return BannerSize::Smart;
    case BannerType::MediumRectangle:
      return BannerSize::MediumRectangle;
    case BannerType::AdaptiveBanner:
      break;
  }
  return BannerSize::Adaptive;
}

}  // namespace

// Big banners pass without a manager; the others need one with UseAdmobBanner on, or their
// requests, shows and hides do nothing.
bool AdmobBanner::Usable() const {
  return IsBig() ||
         (AdmobAdsManager::Instance.get() && AdmobAdsManager::Instance.get()->UseAdmobBanner);
}

AdId& AdmobBanner::View(Tier tier) {
  return tier == Tier::High ? bannerViewHigh : tier == Tier::Medium ? bannerViewMedium : bannerView;
}

bool& AdmobBanner::LoadedFlag(Tier tier) {
  return tier == Tier::High     ? HighBannerLoaded
         : tier == Tier::Medium ? MediumBannerLoaded
                                : LowBannerLoaded;
}

void AdmobBanner::RequestHighBanner() {
  if (!Usable()) return;
  // With Use3Ids off the chain starts at its last step, so a single failure ends it.
  Request(Use3Ids ? Tier::High : Tier::Low);
}

void AdmobBanner::RequestBannerMedium() {
  if (Usable()) Request(Tier::Medium);
}

void AdmobBanner::RequestLowBanner() {
  if (Usable()) Request(Tier::Low);
}

void AdmobBanner::Request(Tier tier) {
  if (!IsValidSDK()) return;
  DestoryBanner();
  const std::string& unit = tier == Tier::High     ? BannerIdHigh
                            : tier == Tier::Medium ? BannerIdMedium
                                                   : BannerId;
  // A later request or a destroy replaces the views; answers for the old ones are dropped.
  const int generation = ++generation_;
  Ref<AdmobBanner> self(this);
  auto live = [self, generation]() -> AdmobBanner* {
    AdmobBanner* slot = self.get();
    return slot && slot->generation_ == generation ? slot : nullptr;
  };
  platform::sdk::BannerEvents events;
  // The view id is looked up when the answer arrives, because CreateBanner has not yet returned it
  // when this callback is built.
  events.loaded = [live, tier] {
    if (auto* slot = live()) slot->Loaded(tier, slot->View(tier));
  };
  events.loadFailed = [live, tier](const platform::sdk::AdError&) {
    if (auto* slot = live()) slot->Failed(tier);
  };
  events.opened = [] { Log::Info("HandleAdOpened event received"); };
  events.closed = [] { Log::Info("HandleAdClosed event received"); };
  events.paid = [](const platform::sdk::PaidAdValue& value) {
    Log::Info("Received paid event.");
    // The value comes in millionths: 2500000 micros become 2.5.
    Log::Info("Ad Value: " + adtext::Decimal(static_cast<double>(value.valueMicros) / 1e6));
    if (AnalyticsManager::instance)
      AnalyticsManager::instance->Revenue_ReportAdmob(value, "Banner");
  };
  auto& network = AdServices::Network();
  AdId& view = View(tier);
  view = network.CreateBanner(unit, SizeOf(BannerType), BannerPosition, std::move(events));
  platform::sdk::AdRequest request;
  if (AdmobAdsManager::Instance.get() && AdmobAdsManager::Instance.get()->FamilyAds)
    request.AddExtra("npa", "1");
  network.LoadBanner(view, request);
}

void AdmobBanner::Loaded(Tier tier, AdId view) {
  if (tier == Tier::High) Log::Info("HandleAdLoaded event received");
  LoadedFlag(tier) = true;
  // Hiding comes before showing, so listeners get OnBannerHide first and end on OnBannerShow.
  HideBanner();
  // A false ShowBannerOnLoad holds back one load only: it turns true again here, and the loaded
  // view waits for a ShowBanner call.
  if (!ShowBannerOnLoad) {
    ShowBannerOnLoad = true;
    return;
  }
  AdServices::Network().ShowBanner(view);
  Shown(view);
  if (!IsBig() && AdmobAdsManager::Instance.get())
    AdmobAdsManager::Instance.get()->OnBannerLoaded.Invoke(BannerPosition);
}

// Each further request destroys the failed view before creating the next. High failing and then
// Medium failing leads to Low; a Low failure ends the chain until someone requests again.
void AdmobBanner::Failed(Tier tier) {
  LoadedFlag(tier) = false;
  if (tier == Tier::High) RequestBannerMedium();
  if (tier == Tier::Medium) RequestLowBanner();
}

void AdmobBanner::Shown(AdId) {
  if (!IsBig() && AdmobAdsManager::Instance.get())
    AdmobAdsManager::Instance.get()->OnBannerShow.Invoke();
  isShowing = true;
}

void AdmobBanner::ShowBanner() {
  if (!Usable() || !IsValidSDK()) return;
  if (!IsBig()) HideBanner();
  AdId view = 0;
  // If High failed and Medium loaded, the flags are false, true, false and bannerViewMedium is
  // chosen. With no flag set, view stays 0 and nothing is shown.
  if (Use3Ids && HighBannerLoaded)
    view = bannerViewHigh;
  else if (Use3Ids && MediumBannerLoaded)
    view = bannerViewMedium;
  else if (LowBannerLoaded)
    view = bannerView;
  if (!view) return;
  AdServices::Network().ShowBanner(view);
  Shown(view);
}

void AdmobBanner::ShowBanner(int adpos) {
  auto& network = AdServices::Network();
  for (AdId view : {bannerViewHigh, bannerViewMedium, bannerView})
    if (view) network.SetBannerPosition(view, adpos);
  ShowBanner();
}

void AdmobBanner::HideBanner() {
  if (!Usable()) return;
  auto& network = AdServices::Network();
  for (AdId view : {bannerView, bannerViewMedium, bannerViewHigh})
    if (view) network.HideBanner(view);
  if (!IsBig() && AdmobAdsManager::Instance.get())
    AdmobAdsManager::Instance.get()->OnBannerHide.Invoke();
  isShowing = false;
}

void AdmobBanner::DestoryBanner() {
  if (!Usable()) return;
  auto& network = AdServices::Network();
  for (AdId* view : {&bannerViewHigh, &bannerViewMedium, &bannerView}) {
    if (*view) network.DestroyBanner(*view);
    *view = 0;
  }
  // Flags and ids are reset together, so ShowBanner cannot pick a tier whose view is gone.
  HighBannerLoaded = MediumBannerLoaded = LowBannerLoaded = false;
  ++generation_;
  if (!IsBig() && AdmobAdsManager::Instance.get())
    AdmobAdsManager::Instance.get()->OnBannerHide.Invoke();
}

void AdmobBanner::OnDestroy() {
  // The views belong to the network; a slot that goes takes its views with it.
  auto& network = AdServices::Network();
  for (AdId view : {bannerViewHigh, bannerViewMedium, bannerView})
    if (view) network.DestroyBanner(view);
}

}  // namespace qorvan
