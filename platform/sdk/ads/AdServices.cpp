#include "platform/sdk/ads/AdServices.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/sdk/ads/AdCallbackQueue.h"

namespace qorvan::platform::sdk {

namespace {

// Drops the callbacks it is given without calling them, so code that waits for a load result or
// for start-up to complete must cope with silence.
class NoAdNetwork final : public AdNetwork {
 public:
  void SetPauseAppOnBackground(bool) override {}
  void Initialize(std::function<void()>) override {}
  void Load(AdFormat, std::string_view, const AdRequest&, AdLoadCallback) override {}
  void SetEvents(AdId, FullScreenAdEvents) override {}
  bool CanShow(AdId) const override { return false; }
  void Show(AdId, std::function<void(const AdReward&)>) override {}
  void Destroy(AdId) override {}
  std::string ResponseInfo(AdId) const override { return {}; }
  // 0 is the "none" id.
  AdId CreateBanner(std::string_view, BannerSize, int, BannerEvents) override { return 0; }
  void LoadBanner(AdId, const AdRequest&) override {}
  void ShowBanner(AdId) override {}
  void HideBanner(AdId) override {}
  void SetBannerPosition(AdId, int) override {}
  void DestroyBanner(AdId) override {}
};

class NoMediation final : public MediationNetwork {
 public:
  bool HasAgent() const override { return false; }
  void ValidateIntegration() override {}
  std::string Version() const override { return {}; }
  void SetConsent(bool) override {}
  void Init(std::string_view) override {}
  void SetPauseGame(bool) override {}
  void OnApplicationPause(bool) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo() override {}
  void LoadBanner(BannerSize, bool, int) override {}
  void DisplayBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
};

// Never reports done, so a caller needs its own time limit; the round trip of -1 marks that there
// is no measurement.
class NoPing final : public Ping {
 public:
  void Start(std::string_view) override {}
  bool IsDone() const override { return false; }
  int RoundTripMilliseconds() const override { return -1; }
};

class AdCallbackPump final : public engine::EngineSystem {
 public:
  void OnFrameBegin() override { AdServices::Pump(); }
};

}  // namespace

AdNetwork& AdServices::Network() {
  static NoAdNetwork standIn;
  // The pointer is read on each call, so a later Install takes effect at once for callers that do
  // not hold on to the reference.
  return network_ ? *network_ : standIn;
}

MediationNetwork& AdServices::Mediation() {
  static NoMediation standIn;
  return mediation_ ? *mediation_ : standIn;
}

Ping& AdServices::PingService() {
  static NoPing standIn;
  return ping_ ? *ping_ : standIn;
}

void AdServices::Install(AdNetwork* network, MediationNetwork* mediation, Ping* ping) {
  network_ = network;
  mediation_ = mediation;
  ping_ = ping;
}

void AdServices::EnsureFrameHook() {
  // Does nothing before an engine exists, so a call made that early has to be repeated.
  if (engine::Engine::Exists()) engine::Engine::Current().System<AdCallbackPump>();
}

void AdServices::Pump() {
  // Updates run before the drain, so callbacks they post from this thread are heard in the same
  // frame.
  Network().Update();
  Mediation().Update();
  AdCallbackQueue::Drain();
}

// The initializers read the old pointers before Install replaces them. Nested scopes must end in
// reverse order for the right services to return.
AdServices::Scope::Scope(AdNetwork* network, MediationNetwork* mediation, Ping* ping)
    : previousNetwork_(network_), previousMediation_(mediation_), previousPing_(ping_) {
  Install(network, mediation, ping);
}

AdServices::Scope::~Scope() {
  // Emptied first, so that no later Pump runs a callback belonging to services that may be gone by
  // then.
  AdCallbackQueue::Clear();
  Install(previousNetwork_, previousMediation_, previousPing_);
}

}  // namespace qorvan::platform::sdk
