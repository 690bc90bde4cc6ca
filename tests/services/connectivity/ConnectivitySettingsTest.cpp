/*
 * Checks how connectivity settings are parsed from text and loaded from a directory. A table of
 * inputs pins the exact error messages, and the load tests show that a failed load leaves the
 * previously installed settings in force. Installed settings are shared by the whole process, so
 * each load test puts the defaults back at its end.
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
  // The second argument only labels the errors, so no file is needed here.
  const auto result = ConnectivitySettings::Parse(GetParam().text, "connectivity.json");
  EXPECT_EQ(result.error, GetParam().error);
  // Settings are present exactly when the error is empty; callers can test either one.
  EXPECT_EQ(result.settings.has_value(), result.error.empty());
}

// Host values are checked for form as well as type: a semicolon or a leading dash is refused, and
// the message quotes the refused value. An empty object is accepted, so pingHost is optional.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectivitySettingsParse,
    testing::Values(
        SettingsCase{"host_name", R"({"pingHost": "ping.example.org"})", ""},
        SettingsCase{"empty_object_keeps_defaults", "{}", ""},
        SettingsCase{"not_json", "{", "connectivity.json: is not valid JSON"},
        SettingsCase{"not_object", "[]", "connectivity.json: must be a JSON object"},
        SettingsCase{"host_not_text", R"({"pingHost": 8})",
                     "connectivity.json: /pingHost: must be a string"},
        SettingsCase{"host_with_command", R"({"pingHost": "8.8.8.8;reboot"})",
                     "connectivity.json: /pingHost: must be a host name or an IP address, got "
                     "\"8.8.8.8;reboot\""},
        SettingsCase{"host_like_an_option", R"({"pingHost": "-f"})",
                     "connectivity.json: /pingHost: must be a host name or an IP address, got "
                     "\"-f\""},
        SettingsCase{"message_not_text", R"({"noInternetMessage": null})",
                     "connectivity.json: /noInternetMessage: must be a string"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(ConnectivitySettingsLoad, AMissingOrDamagedFileKeepsTheSettingsInForce) {
  platform::engine::Log::SetConsole(false);
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("qorvan_connectivity_settings_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load reads it.
  std::ofstream(dir / "connectivity.json") << R"({"pingHost": "one.example.org"})";
  ASSERT_TRUE(ConnectivitySettings::LoadAndInstall(dir).settings);
  EXPECT_EQ(ConnectivitySettings::Current().pingHost, "one.example.org");

  // Overwrites the good file with a host containing a space, which is refused. The file is then
  // removed to cover the unreadable case.
  std::ofstream(dir / "connectivity.json") << R"({"pingHost": "a b"})";
  EXPECT_FALSE(ConnectivitySettings::LoadAndInstall(dir).settings);
  std::filesystem::remove(dir / "connectivity.json");
  const auto missing = ConnectivitySettings::LoadAndInstall(dir);
  EXPECT_NE(missing.error.find("cannot be read"), std::string::npos);
  EXPECT_EQ(ConnectivitySettings::Current().pingHost, "one.example.org");

  ConnectivitySettings::Install({});
  std::filesystem::remove_all(dir);
  platform::engine::Log::SetConsole(true);
}

TEST(ConnectivitySettingsLoad, TheShippedFileLoads) {
  const char* data = std::getenv("QORVAN_DATA");
  // Needs QORVAN_DATA to name the data directory. The assertion ends the test before a null
  // pointer could reach the load.
  ASSERT_TRUE(data);
  const auto result = ConnectivitySettings::LoadAndInstall(data);
  EXPECT_TRUE(result.settings) << result.error;
  ConnectivitySettings::Install({});
}

}  // namespace
}  // namespace qorvan
