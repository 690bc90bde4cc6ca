#pragma once

#include "platform/sdk/analytics/DesignAnalytics.h"
#include "platform/sdk/analytics/JsonLinesJournal.h"
#include "platform/sdk/analytics/LocalAnalyticsSettings.h"

namespace qorvan::platform::sdk {

// The second analytics service on this machine: design, progression and ad events go to
// "analytics_design.jsonl" in the data folder.
class LocalDesignAnalytics final : public DesignAnalytics {
 public:
  static constexpr const char* kJournalName = "analytics_design.jsonl";

  explicit LocalDesignAnalytics(const LocalAnalyticsSettings& settings);

  bool Initialize() override;
  bool SubscribeToMediationImpressions() override;
  bool DesignEvent(std::string_view name) override;
  bool ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
  bool AdEvent(AdAction action, AdType type, std::string_view network,
               std::string_view placement) override;

  const JsonLinesJournal& journal() const { return journal_; }

 private:
  JsonLinesJournal journal_;
};

}  // namespace qorvan::platform::sdk
