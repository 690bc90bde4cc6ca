/*
 * Loads the game settings from the shipped file, from text and from a missing path, and checks the
 * value read or the exact wording of the error. Load and Parse return a result that holds either
 * settings or an error, so ok is tested before either is used. Apply then copies the address into
 * PrefsManager, whose state is static and outlasts a single test.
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

// The fallback is a path set by the build, so the test also runs without the variable.
std::filesystem::path DataDir() {
  const char* data = std::getenv("QORVAN_DATA");
  return data ? data : QORVAN_SOURCE_DATA;
}

TEST(GameSettings, TheShippedFileLoadsAndIsApplied) {
  // A different address is set first; otherwise the check after Apply could pass on a value that
  // was already there.
  PrefsManager::SetPrivacyPolicyUrl("https://example.org/before");
  auto result = GameSettings::Load(DataDir() / GameSettings::kFileName);
  ASSERT_TRUE(result.ok()) << result.error().Text();
  // The shipped file and the built-in default have to agree, so a change to one needs the same
  // change in the other.
  EXPECT_EQ(result->privacyPolicyUrl, GameSettings::kDefaultPrivacyPolicyUrl);
  result->Apply();
  EXPECT_EQ(PrefsManager::PrivacyPolicyUrl(), GameSettings::kDefaultPrivacyPolicyUrl);
}

TEST(GameSettings, ReadsTheAddress) {
  auto result =
      GameSettings::Parse(R"({"privacyPolicyUrl": "https://example.org/p?x=1"})", "s.json");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->privacyPolicyUrl, "https://example.org/p?x=1");
}

TEST(GameSettings, ErrorsNameTheFileAndThePath) {
  struct Case {
    const char* text;
    const char* described;
  };
  const Case cases[] = {
      {"{", "s.json:1:2: not valid JSON: syntax error"},
      {"[]", "s.json: (document): expected an object"},
      {"{}", "s.json: /privacyPolicyUrl: missing field"},
      {R"({"privacyPolicyUrl": 3})", "s.json: /privacyPolicyUrl: expected a text"},
      {R"({"privacyPolicyUrl": "ftp://x.org"})", "s.json: /privacyPolicyUrl: must be an http"},
      {R"({"privacyPolicyUrl": "https://x.org/a b"})", "s.json: /privacyPolicyUrl: must be an"},
      {R"({"privacyPolicyUrl": "https://"})", "s.json: /privacyPolicyUrl: must be an"},
  };
  for (const Case& c : cases) {
    auto result = GameSettings::Parse(c.text, "s.json");
    // Stops at the first text that is accepted, since there is then no error to read.
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_TRUE(result.error().Text().starts_with(c.described))
        << c.text << " gave: " << result.error().Text();
  }
}

TEST(GameSettings, AMissingFileIsAnErrorNamingIt) {
  auto result = GameSettings::Load("/nonexistent/qorvan-data/settings.json");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().Text(),
            "/nonexistent/qorvan-data/settings.json: (document): cannot be read");
}

}  // namespace
}  // namespace qorvan
