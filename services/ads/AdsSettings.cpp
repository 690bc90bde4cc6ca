/*
 * Turns the ads JSON into one settings value and copies that value into the ad components.
 * LoadAndInstall reads the file, Parse fills a fresh AdsSettings through a Reader for each JSON
 * object, and Install overwrites the one shared copy that Current hands out. Parsing gives either
 * complete settings or an error, not a half-read mixture. Components receive copies through the
 * ApplyTo overloads, so installing has to come before they are created: a later Install does not
 * reach a component that has already taken its values.
 */
#include "services/ads/AdsSettings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InternetConnectivity.h"
#include "services/ads/MediationInitialization.h"

namespace qorvan {

namespace {

using nlohmann::json;

// to_chars writes the shortest text that reads back as the same double, so limits show up in
// messages as 0.05 or 86400. It adds no terminator, which is why the string ends at result.ptr; 32
// characters are enough for a double in this form.
std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Built on first use with the member defaults, so Current works before anything has been
// installed.
AdsSettings& Installed() {
  static AdsSettings settings;
  return settings;
}

// Reads optional values of one JSON object; the first problem is kept with its JSON path.
class Reader {
 public:
  // The object and the error string are held by reference and must outlive the Reader. Readers
  // made during one parse share the same error string, which is how a problem in one section
  // silences the reads after it.
  Reader(const json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  void Bool(const char* key, bool& out) {
    if (const json* v = Find(key, &json::is_boolean, "true or false")) out = v->get<bool>();
  }
  void Text(const char* key, std::string& out) {
    if (const json* v = Find(key, &json::is_string, "a string")) out = v->get<std::string>();
  }
  // Both limits are inclusive. The range is tested on the double before the cast, so an oversized
  // number is rejected instead of overflowing an int. For an int target the fraction is cut off:
  // 250.7 is stored as 250. A rejected value leaves out unchanged.
  template <class T>
  void Number(const char* key, T& out, double low, double high) {
    const json* v = Find(key, &json::is_number, "a number");
    if (!v) return;
    const double value = v->get<double>();
    if (value < low || value > high)
      Fail(key, "must be between " + NumberText(low) + " and " + NumberText(high));
    else
      out = static_cast<T>(value);
  }
  // The pointer leads into the parsed document and is valid only as long as that document lives.
  const json* Object(const char* key) { return Find(key, &json::is_object, "an object"); }
  const json* Array(const char* key) { return Find(key, &json::is_array, "an array"); }
  // The root path is empty, so nesting gives /admob, then /admob/Banners, then
  // /admob/Banners/0/BannerType.
  std::string Path(const char* key) const { return path_ + "/" + key; }

 private:
  // A missing key gives null without an error, so the caller's default stays. A key that is
  // present with the wrong type is an error, and that includes an explicit JSON null. Once an
  // error is set, every lookup gives null.
  const json* Find(const char* key, bool (json::*is)() const noexcept, const char* what) {
    if (!error_.empty()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    if (!((*it).*is)()) {
      Fail(key, std::string("must be ") + what);
      return nullptr;
    }
    return &*it;
  }
  void Fail(const char* key, const std::string& message) {
    if (error_.empty()) error_ = Path(key) + ": " + message;
  }

  const json& object_;
  std::string path_;
  std::string& error_;
};

void ReadSlots(Reader& parent, const char* key, std::vector<BannerSlotSettings>& out,
               std::string& error) {
  const json* list = parent.Array(key);
  if (!list) return;
  // The list from the file replaces what out held; without the key, out is left alone.
  out.clear();
  for (size_t i = 0; i < list->size() && error.empty(); ++i) {
    const std::string path = parent.Path(key) + "/" + std::to_string(i);
    if (!(*list)[i].is_object()) {
      error = path + ": must be an object";
      return;
    }
    Reader r((*list)[i], path, error);
    BannerSlotSettings slot;
    int type = 0;
    r.Number("BannerPosition", slot.BannerPosition, 0, 6);
    r.Bool("ShowBannerOnLoad", slot.ShowBannerOnLoad);
    r.Bool("Use3Ids", slot.Use3Ids);
    r.Number("BannerType", type, 0, 3);
    r.Text("BannerIdHigh", slot.BannerIdHigh);
    r.Text("BannerIdMedium", slot.BannerIdMedium);
    r.Text("BannerId", slot.BannerId);
    slot.BannerType = static_cast<BannerType>(type);
    // A slot with a bad value is still added, but the loop then ends on the error and Parse drops
    // the whole settings value.
    out.push_back(std::move(slot));
  }
}

}  // namespace

AdsSettings::Result AdsSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot be read"};
  std::ostringstream text;
  // An empty file leaves the text empty, and Parse then reports it as invalid JSON.
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

AdsSettings::Result AdsSettings::Parse(std::string_view text, const std::string& file) {
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {std::nullopt, file + ": is not valid JSON"};
  if (!doc.is_object()) return {std::nullopt, file + ": must be a JSON object"};
  // Sections and keys that are absent keep the defaults of s, and keys that no read asks for are
  // ignored, so a file holding just {} is valid.
  AdsSettings s;
  std::string error;
  Reader root(doc, "", error);
  if (const json* a = root.Object("admob")) {
    Reader r(*a, "/admob", error);
    Admob& m = s.admob;
    r.Bool("UseInterstitial3Ids", m.UseInterstitial3Ids);
    r.Bool("UseRewarded3Ids", m.UseRewarded3Ids);
    r.Bool("UseRewardedInterstitial3Ids", m.UseRewardedInterstitial3Ids);
    r.Bool("UseAppOpen", m.UseAppOpen);
    r.Bool("UseRewardedVideo", m.UseRewardedVideo);
    r.Bool("UseBigBanner", m.UseBigBanner);
    r.Bool("UseMediationBanner", m.UseMediationBanner);
    r.Bool("UseAdmobBanner", m.UseAdmobBanner);
    r.Bool("FamilyAds", m.FamilyAds);
    r.Bool("UseDeviceCheck", m.UseDeviceCheck);
    r.Bool("isAppOpenShowOnStart", m.isAppOpenShowOnStart);
    r.Text("AppOpenId", m.AppOpenId);
    r.Text("InterstitialHighId", m.InterstitialHighId);
    r.Text("InterstitialMediumId", m.InterstitialMediumId);
    r.Text("InterstitialLowId", m.InterstitialLowId);
    r.Text("RewardedAdIDHigh", m.RewardedAdIDHigh);
    r.Text("RewardedAdIDMedium", m.RewardedAdIDMedium);
    r.Text("RewardedAdIDLow", m.RewardedAdIDLow);
    r.Text("Rewarded_Interstitial_High", m.Rewarded_Interstitial_High);
    r.Text("Rewarded_Interstitial_Medium", m.Rewarded_Interstitial_Medium);
    r.Text("Rewarded_Interstitial_Default", m.Rewarded_Interstitial_Default);
    ReadSlots(r, "Banners", m.Banners, error);
    ReadSlots(r, "BigBanners", m.BigBanners, error);
  }
  if (const json* f = root.Object("facade")) {
    Reader r(*f, "/facade", error);
    r.Number("AdsTimerThreshold", s.AdsTimerThreshold, 1, 86400);
  }
  if (const json* m = root.Object("mediation")) {
    Reader r(*m, "/mediation", error);
    r.Text("appKey", s.mediation.appKey);
    r.Number("position", s.mediation.position, 1, 2);
    r.Bool("ShowBannerOnStart", s.mediation.ShowBannerOnStart);
  }
  if (const json* c = root.Object("connectivity")) {
    Reader r(*c, "/connectivity", error);
    r.Number("timeOut", s.connectivity.timeOut, 0.05, 60);
    r.Number("ping", s.connectivity.ping, 1, 60000);
    r.Text("address", s.connectivity.address);
  }
  // One check at the end is enough, because reads after the first problem do nothing. An
  // AdsTimerThreshold of 0 gives the file name followed by "/facade/AdsTimerThreshold: must be
  // between 1 and 86400".
  if (!error.empty()) return {std::nullopt, file + ": " + error};
  return {std::move(s), {}};
}

// On failure Install is not called, so whatever was installed before stays in force. The caller
// gets the error text as well as the log.
AdsSettings::Result AdsSettings::LoadAndInstall(const std::filesystem::path& dataDir) {
  Result result = Load(dataDir / kFileName);
  if (result.settings)
    Install(*result.settings);
  else
    platform::engine::Log::Error("Ad settings: " + result.error + "; the game runs without ads");
  return result;
}

const AdsSettings& AdsSettings::Current() {
  return Installed();
}

void AdsSettings::Install(const AdsSettings& settings) {
  Installed() = settings;
}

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
  // Each slot becomes a child object with its own AdmobBanner, and the manager's list gets a
  // pointer to that component, not a copy. Slots are appended, so applying the settings twice to
  // one manager would give it a second set of banners.
  auto build = [&m](const std::vector<BannerSlotSettings>& slots,
                    std::vector<AdmobAdsManager::MyBanner>& list, const char* name) {
    for (const BannerSlotSettings& s : slots) {
      auto& object = platform::engine::Engine::Current().CreateObject(name, &m.transform());
      auto& banner = object.AddComponent<AdmobBanner>();
      banner.BannerPosition = s.BannerPosition;
      banner.ShowBannerOnLoad = s.ShowBannerOnLoad;
      banner.Use3Ids = s.Use3Ids;
      banner.BannerType = s.BannerType;
      banner.BannerIdHigh = s.BannerIdHigh;
      banner.BannerIdMedium = s.BannerIdMedium;
      banner.BannerId = s.BannerId;
      list.push_back({static_cast<AdmobAdsManager::BannerPos>(s.BannerPosition), &banner});
    }
  };
  build(a.Banners, m.Banners, "Banner");
  build(a.BigBanners, m.BigBanners, "BigBanner");
}

void AdsSettings::ApplyTo(AdsManager& facade) const {
  facade.AdsTimerThreshold = AdsTimerThreshold;
}

void AdsSettings::ApplyTo(MediationInitialization& m) const {
  m.appKey = mediation.appKey;
  // Any value but 1 means bottom. Parse admits 1 to 2 and cuts fractions, so 1.5 has already
  // become 1 here.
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
