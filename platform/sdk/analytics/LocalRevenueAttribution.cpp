/*
 * Writes each ad-revenue record as one JSON object to the journal it owns, with the amount kept as
 * a number and not as text.
 */
#include "platform/sdk/analytics/LocalRevenueAttribution.h"

namespace qorvan::platform::sdk {

LocalRevenueAttribution::LocalRevenueAttribution(const LocalAnalyticsSettings& settings)
    : journal_({settings.dataDir / kJournalName, settings.journalMaxBytes, settings.sessionId}) {}

bool LocalRevenueAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  // No field is checked or left out; an empty network or unit is written as an empty string.
  journal_.Append({{"kind", "ad_revenue"},
                   {"source", record.source},
                   {"amount", record.amount},
                   {"currency", record.currency},
                   {"network", record.network},
                   {"unit", record.unit}});
  return true;
}

}  // namespace qorvan::platform::sdk
