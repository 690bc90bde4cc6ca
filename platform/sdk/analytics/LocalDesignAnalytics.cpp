/*
 * Records design analytics calls as lines in a local journal, told apart by their kind field. Each
 * call hands one object to journal_ and returns true whether or not the line was written: the
 * journal logs its own failures, and the result means only that the call was accepted.
 */
#include "platform/sdk/analytics/LocalDesignAnalytics.h"

namespace qorvan::platform::sdk {

LocalDesignAnalytics::LocalDesignAnalytics(const LocalAnalyticsSettings& settings)
    : journal_({settings.dataDir / kJournalName, settings.journalMaxBytes, settings.sessionId}) {}

bool LocalDesignAnalytics::Initialize() {
  journal_.Append({{"kind", "initialize"}});
  return true;
}

bool LocalDesignAnalytics::SubscribeToMediationImpressions() {
  journal_.Append({{"kind", "impression_subscription"}});
  return true;
}

bool LocalDesignAnalytics::DesignEvent(std::string_view name) {
  journal_.Append({{"kind", "design"}, {"event", name}});
  return true;
}

bool LocalDesignAnalytics::ProgressionEvent(ProgressionStatus status,
                                            std::string_view progression) {
  // The status is written as its number, so values without an enum name, such as 4, are kept as
  // they are.
  journal_.Append({{"kind", "progression"},
                   {"status", static_cast<int>(status)},
                   {"progression", progression}});
  return true;
}

bool LocalDesignAnalytics::AdEvent(AdAction action, AdType type, std::string_view network,
                                   std::string_view placement) {
  journal_.Append({{"kind", "ad"},
                   {"action", ToString(action)},
                   {"adType", ToString(type)},
                   {"network", network},
                   {"placement", placement}});
  return true;
}

}  // namespace qorvan::platform::sdk
