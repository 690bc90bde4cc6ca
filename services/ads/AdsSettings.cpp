/*
 * Ad settings are read from JSON into one plain AdsSettings value, kept as the installed copy and
 * written into the ad components. Load and Parse both go through ReadAds, which starts from the
 * defaults, overrides what the document names and returns either complete settings or an error.
 * Install replaces the shared copy, and each ApplyTo overload copies its own section into a
 * component. Because components hold copies, Install has to come before they apply their settings.
 */
#include "services/ads/AdsSettings.h"

#include "platform/data/JsonReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InternetConnectivity.h"
#include "services/ads/MediationInitialization.h"

namespace qorvan {

namespace {

// The shared copy is created on first use, so Current gives plain defaults until Install is
// called. The reference stays valid for the whole run, but a later Install changes what is seen
// through it.
AdsSettings& Installed() {
  static AdsSettings settings;
  return settings;
}

using platform::data::DataResult;
using platform::data::JsonReader;

std::vector<BannerSlotSettings> ReadSlots(const JsonReader& admob, std::string_view key,
                                          std::vector<BannerSlotSettings> slots) {
  // A missing key keeps the slots passed in, whereas a list that is present replaces them
  // entirely, so an empty list means no banners.
  if (!admob.Has(key)) return slots;
  const JsonReader list = admob.Field(key);
  slots.clear();
  for (size_t i = 0; i < list.Size(); ++i) {
    const JsonReader r = list.At(i);
    // Each entry starts from a fresh slot, so a field left out takes the slot default and not the
    // value of the entry before it.
    BannerSlotSettings slot;
    // The limits are the BannerPos codes, Top at 0 to Center at 6; ApplyTo later casts this number
    // straight to that enum.
    slot.BannerPosition = r.IntIn("BannerPosition", 0, 6, slot.BannerPosition);
    slot.ShowBannerOnLoad = r.Bool("ShowBannerOnLoad", slot.ShowBannerOnLoad);
    slot.Use3Ids = r.Bool("Use3Ids", slot.Use3Ids);
    // The upper limit is the last BannerType code, so a new type needs it raised. For example, 3
    // gives MediumRectangle.
    slot.BannerType = static_cast<BannerType>(r.IntIn("BannerType", 0, 3, 0));
    slot.BannerIdHigh = r.String("BannerIdHigh", slot.BannerIdHigh);
    slot.BannerIdMedium = r.String("BannerIdMedium", slot.BannerIdMedium);
    slot.BannerId = r.String("BannerId", slot.BannerId);
    slots.push_back(std::move(slot));
  }
  return slots;
}

// Every section and field is optional and keeps the components' default when left out.
DataResult<AdsSettings> ReadAds(const JsonReader& root) {
  AdsSettings s;
  if (root.Has("admob")) {
    const JsonReader r = root.Field("admob");
    AdsSettings::Admob& m = s.admob;
    // Each row ties a JSON key to the address of the field it fills, and the field's present value
    // is passed as the fallback. The first row spells out std::pair because the element type is
    // deduced from it; the bare braces after it convert to that type.
    for (auto [key, flag] : {std::pair{"UseInterstitial3Ids", &m.UseInterstitial3Ids},
                             {"UseRewarded3Ids", &m.UseRewarded3Ids},
                             {"UseRewardedInterstitial3Ids", &m.UseRewardedInterstitial3Ids},
                             {"UseAppOpen", &m.UseAppOpen},
                             {"UseRewardedVideo", &m.UseRewardedVideo},
                             {"UseBigBanner", &m.UseBigBanner},
                             {"UseMediationBanner", &m.UseMediationBanner},
                             {"UseAdmobBanner", &m.UseAdmobBanner},
                             {"FamilyAds", &m.FamilyAds},
                             {"UseDeviceCheck", &m.UseDeviceCheck},
                             {"isAppOpenShowOnStart", &m.isAppOpenShowOnStart}})
      *flag = r.Bool(key, *flag);
    for (auto [key, id] : {std::pair{"AppOpenId", &m.AppOpenId},
                           {"InterstitialHighId", &m.InterstitialHighId},
                           {"InterstitialMediumId", &m.InterstitialMediumId},
                           {"InterstitialLowId", &m.InterstitialLowId},
                           {"RewardedAdIDHigh", &m.RewardedAdIDHigh},
                           {"RewardedAdIDMedium", &m.RewardedAdIDMedium},
                           {"RewardedAdIDLow", &m.RewardedAdIDLow},
                           {"Rewarded_Interstitial_High", &m.Rewarded_Interstitial_High},
                           {"Rewarded_Interstitial_Medium", &m.Rewarded_Interstitial_Medium},
                           {"Rewarded_Interstitial_Default", &m.Rewarded_Interstitial_Default}})
      *id = r.String(key, *id);
    // The list is moved in and assigned back, so a missing key returns the same slots without
    // copying them.
    m.Banners = ReadSlots(r, "Banners", std::move(m.Banners));
    m.BigBanners = ReadSlots(r, "BigBanners", std::move(m.BigBanners));
  }
  if (root.Has("facade"))
    s.AdsTimerThreshold =
        root.Field("facade").IntIn("AdsTimerThreshold", 1, 86400, s.AdsTimerThreshold);
  if (root.Has("mediation")) {
    const JsonReader r = root.Field("mediation");
    s.mediation.appKey = r.String("appKey", s.mediation.appKey);
    // Here 1 means top and 2 means bottom; this is a different code from the BannerPosition of the
    // slots, where top is 0.
    s.mediation.position = r.IntIn("position", 1, 2, s.mediation.position);
    s.mediation.ShowBannerOnStart = r.Bool("ShowBannerOnStart", s.mediation.ShowBannerOnStart);
  }
  if (root.Has("connectivity")) {
    const JsonReader r = root.Field("connectivity");
    s.connectivity.timeOut = r.FloatIn("timeOut", 0.05f, 60, s.connectivity.timeOut);
    s.connectivity.ping = r.IntIn("ping", 1, 60000, s.connectivity.ping);
    s.connectivity.address = r.String("address", s.connectivity.address);
  }
  s.local = platform::sdk::LocalAdsSettings::Read(root);
  // Errors are looked at once, after all sections have been read, so a failure anywhere returns
  // the error and drops the partly filled settings.
  if (!root.Finish()) return root.error();
  return s;
}

}  // namespace

// Reading alone changes nothing for the game; the result takes effect only once the caller hands
// it to Install.
DataResult<AdsSettings> AdsSettings::Load(const std::filesystem::path& file) {
  return ReadAds(JsonReader::FromFile(file));
}

DataResult<AdsSettings> AdsSettings::Parse(std::string_view text, const std::string& file) {
  return ReadAds(JsonReader::FromText(text, file));
}

const AdsSettings& AdsSettings::Current() {
  return Installed();
}

// Replaces every section at once without merging. Components that have already applied their
// settings keep the old values.
void AdsSettings::Install(const AdsSettings& settings) {
  Installed() = settings;
}

// Copies the switches and ad unit ids, then creates the banner objects. The banner lists are
// appended to, so a second call on the same manager would add every slot again.
void AdsSettings::ApplyTo(AdmobAdsManager& m) const {
  const Admob& a = admob;
  m.UseInterstitial3Ids = a.UseInterstitial3Ids;
  m.UseRewarded3Ids = a.UseRewarded3Ids;
  m.UseRewardedInterstitial3Ids = a.UseRewardedInterstitial3Ids;
  m.UseAppOpen = a.UseAppOpen;
  m.UseRewardedVideo = a.UseRewardedVideo;
  m.UseBigBanner = a.UseBigBanner;
  m.UseMediationBanner = a.UseMediationBanner;
  m.UseAdmobBanner = a.UseAdmobBanner;
  m.FamilyAds = a.FamilyAds;
  m.UseDeviceCheck = a.UseDeviceCheck;
  m.isAppOpenShowOnStart = a.isAppOpenShowOnStart;
  m.AppOpenId = a.AppOpenId;
  m.InterstitialHighId = a.InterstitialHighId;
  m.InterstitialMediumId = a.InterstitialMediumId;
  m.InterstitialLowId = a.InterstitialLowId;
  m.RewardedAdIDHigh = a.RewardedAdIDHigh;
  m.RewardedAdIDMedium = a.RewardedAdIDMedium;
  m.RewardedAdIDLow = a.RewardedAdIDLow;
  m.Rewarded_Interstitial_High = a.Rewarded_Interstitial_High;
  m.Rewarded_Interstitial_Medium = a.Rewarded_Interstitial_Medium;
  m.Rewarded_Interstitial_Default = a.Rewarded_Interstitial_Default;
  auto build = [&m](const std::vector<BannerSlotSettings>& slots,
                    std::vector<AdmobAdsManager::MyBanner>& list, const char* name) {
    for (const BannerSlotSettings& s : slots) {
      // Each slot gets an object of its own, placed under the manager's transform.
      auto& object = platform::engine::Engine::Current().CreateObject(name, &m.transform());
      auto& banner = object.AddComponent<AdmobBanner>();
      // The fields are filled after the component has been added, so a creation hook in
      // AdmobBanner could not count on finding them set.
      banner.BannerPosition = s.BannerPosition;
      banner.ShowBannerOnLoad = s.ShowBannerOnLoad;
      banner.Use3Ids = s.Use3Ids;
      banner.BannerType = s.BannerType;
      banner.BannerIdHigh = s.BannerIdHigh;
      banner.BannerIdMedium = s.BannerIdMedium;
      banner.BannerId = s.BannerId;
      // The position is held twice, as a number in the banner and as an enum in the list; the
      // facade picks slots by the list's copy. A value of 5 becomes BottomRight. File order is
      // kept, and it decides which slot SideBanner finds first.
      list.push_back({static_cast<AdmobAdsManager::BannerPos>(s.BannerPosition), &banner});
    }
  };
  build(a.Banners, m.Banners, "Banner");
  build(a.BigBanners, m.BigBanners, "BigBanner");
}

void AdsSettings::ApplyTo(AdsManager& facade) const {
  // AdTimer compares against this field on each tick, so a new value also affects a count already
  // running.
  facade.AdsTimerThreshold = AdsTimerThreshold;
}

void AdsSettings::ApplyTo(MediationInitialization& m) const {
  m.appKey = mediation.appKey;
  // Only 1 selects the top; any other number falls to the bottom, including the 2 that ReadAds
  // accepts.
  m.position = mediation.position == 1 ? MediationInitialization::Position::TOP
                                       : MediationInitialization::Position::BOTTOM;
  m.ShowBannerOnStart = mediation.ShowBannerOnStart;
}

void AdsSettings::ApplyTo(InternetConnectivity& c) const {
  c.timeOut = connectivity.timeOut;
  c.ping = connectivity.ping;
  c.address = connectivity.address;
}

}  // namespace qorvan
