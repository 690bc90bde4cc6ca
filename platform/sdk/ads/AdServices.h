#pragma once

#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/ads/MediationNetwork.h"
#include "platform/sdk/ads/Ping.h"

namespace qorvan::platform::sdk {

// Where the game reaches the ad SDKs. The program installs them at start-up (tests install
// fakes); until then, and for any left out, a stand-in has no ads to give: the network never
// finishes starting, the mediation network has no agent and the ping never answers in time.
// Installed services must outlive their installation: use a Scope.
class AdServices {
 public:
  static AdNetwork& Network();
  static MediationNetwork& Mediation();
  static Ping& PingService();

  static void Install(AdNetwork* network, MediationNetwork* mediation, Ping* ping);

  // Makes the running engine drain AdCallbackQueue (and update the SDKs) at the start of every
  // frame. Safe to call again.
  static void EnsureFrameHook();

  // Installs services for its lifetime and puts the previous ones back afterwards; callbacks
  // still queued for the services it installed are dropped with them.
  class Scope {
   public:
    Scope(AdNetwork* network, MediationNetwork* mediation, Ping* ping);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AdNetwork* previousNetwork_;
    MediationNetwork* previousMediation_;
    Ping* previousPing_;
  };

  // The frame hook's work: SDK updates, then the queued callbacks.
  static void Pump();

 private:
  static inline AdNetwork* network_ = nullptr;
  static inline MediationNetwork* mediation_ = nullptr;
  static inline Ping* ping_ = nullptr;
};

}  // namespace qorvan::platform::sdk
