/*
 * Checks which connectivity settings texts are accepted and that a refusal names the file, the
 * place and the reason. Table cases go through Parse with a fixed file name, so the expected
 * messages do not depend on a real path. A separate test sends the real file through Load.
 */
#include "services/connectivity/ConnectivitySettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"

namespace qorvan {
namespace {

struct SettingsCase {
  const char* name;
  const char* text;
  const char* error;  // empty: accepted
};

class ConnectivitySettingsParse : public testing::TestWithParam<SettingsCase> {};

TEST_P(ConnectivitySettingsParse, NamesTheFileAndPathOfAMistake) {
  const auto result = ConnectivitySettings::Parse(GetParam().text, "connectivity.json");
  // An accepted text becomes an empty string, so one comparison covers both outcomes: a wrongly
  // accepted text fails here as surely as a wrongly worded message.
  EXPECT_EQ(result ? "" : result.error().Text(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectivitySettingsParse,
    testing::Values(
        SettingsCase{"host_name", R"({"pingHost": "ping.example.org"})", ""},
        SettingsCase{"empty_object_keeps_defaults", "{}", ""},
        SettingsCase{"not_json", "{",
                     "connectivity.json:1:2: not valid JSON: syntax error while parsing object key "
                     "- unexpected end of input; expected string literal"},
        SettingsCase{"not_object", "[]", "connectivity.json: (document): expected an object"},
        SettingsCase{"host_not_text", R"({"pingHost": 8})",
                     "connectivity.json: /pingHost: expected a text"},
        SettingsCase{"host_with_command", R"({"pingHost": "8.8.8.8;reboot"})",
                     "connectivity.json: /pingHost: must be a host name or an IP address, got "
                     "\"8.8.8.8;reboot\""},
        SettingsCase{"host_like_an_option", R"({"pingHost": "-f"})",
                     "connectivity.json: /pingHost: must be a host name or an IP address, got "
                     "\"-f\""},
        SettingsCase{"misspelt", R"({"pingHots": "x"})",
                     "connectivity.json: /pingHots: unknown key; did you mean \"pingHost\"?"},
        SettingsCase{"message_not_text", R"({"noInternetMessage": null})",
                     "connectivity.json: /noInternetMessage: expected a text"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(ConnectivitySettingsLoad, TheShippedFileLoads) {
  const char* data = std::getenv("QORVAN_DATA");
  // The test needs this variable to name the data directory; the assertion stops it before a null
  // pointer reaches the path.
  ASSERT_TRUE(data);
  const auto result = ConnectivitySettings::Load(std::filesystem::path(data) / "connectivity.json");
  EXPECT_TRUE(result) << result.error().Text();
}

}  // namespace
}  // namespace qorvan
