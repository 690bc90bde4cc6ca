/*
 * Checks that settings text turns into either a settings value or an error that names the file and
 * the JSON path, and that loading puts the address into PrefsManager. Two tests go through
 * LoadAndApply, which changes an address shared by the whole process, so they first set another
 * address to make the change visible. The other two hand literal text to Parse, where the file
 * name serves only for messages.
 */
#include "progress/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "progress/PrefsManager.h"

namespace qorvan {
namespace {

// An environment variable that is set wins over the directory compiled in, even when it is empty,
// because only a null pointer selects the fallback.
std::filesystem::path DataDir() {
  const char* data = std::getenv("QORVAN_DATA");
  return data ? data : QORVAN_SOURCE_DATA;
}

TEST(GameSettings, TheShippedFileLoadsAndIsApplied) {
  PrefsManager::SetPrivacyPolicyUrl("https://example.org/before");
  GameSettingsResult result = GameSettings::LoadAndApply(DataDir());
  ASSERT_TRUE(result.ok()) << result.error.Describe();
  EXPECT_EQ(result.settings->privacyPolicyUrl, GameSettings::kDefaultPrivacyPolicyUrl);
  EXPECT_EQ(PrefsManager::PrivacyPolicyUrl(), GameSettings::kDefaultPrivacyPolicyUrl);
}

TEST(GameSettings, ReadsTheAddress) {
  GameSettingsResult result =
      GameSettings::Parse(R"({"privacyPolicyUrl": "https://example.org/p?x=1"})", "s.json");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.settings->privacyPolicyUrl, "https://example.org/p?x=1");
}

TEST(GameSettings, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* text;
    const char* described;
  };
  const Case cases[] = {
      {"{", "s.json: is not valid JSON (parse error at line 1, column 2"},
      {"[]", "s.json: must be a JSON object"},
      {"{}", "s.json: /privacyPolicyUrl: is missing"},
      {R"({"privacyPolicyUrl": 3})", "s.json: /privacyPolicyUrl: must be a string"},
      {R"({"privacyPolicyUrl": "ftp://x.org"})", "s.json: /privacyPolicyUrl: must be an http"},
      {R"({"privacyPolicyUrl": "https://x.org/a b"})", "s.json: /privacyPolicyUrl: must be an"},
      {R"({"privacyPolicyUrl": "https://"})", "s.json: /privacyPolicyUrl: must be an"},
  };
  for (const Case& c : cases) {
    GameSettingsResult result = GameSettings::Parse(c.text, "s.json");
    ASSERT_FALSE(result.ok()) << c.text;
    // Only the start is compared, so the wording that follows, such as the JSON parser's own
    // detail after "column 2", may change freely.
    EXPECT_TRUE(result.error.Describe().starts_with(c.described))
        << c.text << " gave: " << result.error.Describe();
  }
}

TEST(GameSettings, AMissingFileIsLoggedAndTheDefaultStays) {
  PrefsManager::SetPrivacyPolicyUrl("https://example.org/before");
  platform::engine::LogCapture log;
  GameSettingsResult result = GameSettings::LoadAndApply("/nonexistent/qorvan-data");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error.file, "/nonexistent/qorvan-data/settings.json");
  EXPECT_TRUE(log.AnyContaining("/nonexistent/qorvan-data/settings.json: cannot be read"));
  // The address set at the top is gone: a failed load puts the default in place instead of keeping
  // the earlier value.
  EXPECT_EQ(PrefsManager::PrivacyPolicyUrl(), GameSettings::kDefaultPrivacyPolicyUrl);
}

}  // namespace
}  // namespace qorvan
