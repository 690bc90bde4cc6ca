#include "platform/sdk/analytics/AnalyticsServices.h"

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

namespace {

// Stands in for services the program did not install. Dropping is what a build without analytics
// should do, so calls are accepted; the first use says once that nothing is being kept.
class DroppingAnalytics final : public EventAnalytics,
                                public DesignAnalytics,
                                public RevenueAttribution {
 public:
  DependencyStatus CheckDependencies() override {
    Note();
    return DependencyStatus::Missing;
  }
  // Reports acceptance so that callers, which log a refusal, do not log one for each dropped
  // event.
  bool LogEvent(std::string_view) override { return Note(); }
  bool LogEvent(std::string_view, std::span<const AnalyticsParameter>) override { return Note(); }
  bool SetUserProperty(std::string_view, std::string_view) override { return Note(); }
  void SetAnalyticsCollectionEnabled(bool) override { Note(); }
  bool SetDefaults(std::span<const RemoteBoolDefault>) override { return Note(); }
  bool Fetch(std::chrono::seconds) override {
    Note();
    return false;
  }
  bool Activate() override {
    Note();
    return false;
  }
  // SetDefaults stores nothing, so a switch given a default of true still reads false here.
  bool GetBool(std::string_view) override {
    Note();
    return false;
  }

  bool Initialize() override { return Note(); }
  bool SubscribeToMediationImpressions() override { return Note(); }
  bool DesignEvent(std::string_view) override { return Note(); }
  bool ProgressionEvent(ProgressionStatus, std::string_view) override { return Note(); }
  bool AdEvent(AdAction, AdType, std::string_view, std::string_view) override { return Note(); }

  bool TrackAdRevenue(const AdRevenueRecord&) override { return Note(); }

 private:
  // StandIn hands out a single object, so one flag serves all three interfaces: a LogEvent
  // followed by a DesignEvent logs one warning, not two.
  bool Note() {
    if (!noted_) {
      noted_ = true;
      engine::Log::Warning("Analytics services are not installed; analytics calls are dropped");
    }
    return true;
  }

  bool noted_ = false;
};

DroppingAnalytics& StandIn() {
  static DroppingAnalytics standIn;
  return standIn;
}

}  // namespace

// A reference kept by the caller does not follow a later Install, so ask again for each use.
EventAnalytics& AnalyticsServices::Events() {
  return events_ ? *events_ : StandIn();
}
DesignAnalytics& AnalyticsServices::Design() {
  return design_ ? *design_ : StandIn();
}
RevenueAttribution& AnalyticsServices::Attribution() {
  return attribution_ ? *attribution_ : StandIn();
}

void AnalyticsServices::Install(EventAnalytics* events, DesignAnalytics* design,
                                RevenueAttribution* attribution) {
  events_ = events;
  design_ = design;
  attribution_ = attribution;
}

// The initialisers read the static pointers before the body replaces them; saved after Install,
// they would be the new ones.
AnalyticsServices::Scope::Scope(EventAnalytics* events, DesignAnalytics* design,
                                RevenueAttribution* attribution)
    : previousEvents_(events_), previousDesign_(design_), previousAttribution_(attribution_) {
  Install(events, design, attribution);
}

// Restores all three pointers as saved, so nested scopes must end in reverse order of creation.
AnalyticsServices::Scope::~Scope() {
  Install(previousEvents_, previousDesign_, previousAttribution_);
}

}  // namespace qorvan::platform::sdk
