#pragma once

#include "platform/sdk/analytics/JsonLinesJournal.h"
#include "platform/sdk/analytics/LocalAnalyticsSettings.h"
#include "platform/sdk/analytics/RevenueAttribution.h"

namespace qorvan::platform::sdk {

// The attribution service on this machine: ad-revenue records go to "analytics_attribution.jsonl"
// in the data folder.
class LocalRevenueAttribution final : public RevenueAttribution {
 public:
  static constexpr const char* kJournalName = "analytics_attribution.jsonl";

  explicit LocalRevenueAttribution(const LocalAnalyticsSettings& settings);

  bool TrackAdRevenue(const AdRevenueRecord& record) override;

  const JsonLinesJournal& journal() const { return journal_; }

 private:
  JsonLinesJournal journal_;
};

}  // namespace qorvan::platform::sdk
