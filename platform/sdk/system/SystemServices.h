#pragma once

#include "platform/sdk/system/EchoPing.h"
#include "platform/sdk/system/Reachability.h"
#include "platform/sdk/system/StoreReview.h"
#include "platform/sdk/system/SystemBridge.h"
#include "platform/sdk/system/Toast.h"

namespace qorvan::platform::sdk {

// The services to install; any left empty gets the stand-in.
struct SystemServiceSet {
  Reachability* reachability = nullptr;
  EchoPing* ping = nullptr;
  SystemBridge* bridge = nullptr;
  Toast* toast = nullptr;
  StoreReview* review = nullptr;
};

// Where the game reaches the phone's system services. The program installs them at start-up
// (tests install fakes); until then, and for any left out, a stand-in does nothing: the network
// reads as reachable (a run that installed nothing has nothing to watch), pings get no answer,
// the bridge opens nothing, toasts go nowhere and review requests fail.
// Installed services must outlive their installation: use a Scope.
class SystemServices {
 public:
  using Set = SystemServiceSet;

  static sdk::Reachability& Reachability();
  static sdk::EchoPing& Ping();
  static sdk::SystemBridge& Bridge();
  static sdk::Toast& Toast();
  static sdk::StoreReview& Review();

  static void Install(const Set& services) { installed_ = services; }

  // Installs services for its lifetime and puts the previous ones back afterwards.
  class Scope {
   public:
    explicit Scope(const Set& services) : previous_(installed_) { Install(services); }
    ~Scope() { Install(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Set previous_;
  };

 private:
  static inline Set installed_;
};

}  // namespace qorvan::platform::sdk
