#include "platform/sdk/system/DesktopSystemBridge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/sdk/system/IcmpEchoPing.h"

namespace qorvan::platform::sdk {
namespace {

namespace fs = std::filesystem;

// An opener that writes how many arguments it got and each of them, one a line.
class DesktopSystemBridgeTest : public testing::Test {
 public:
  DesktopSystemBridgeTest() {
    engine::Log::SetConsole(false);
    fs::create_directories(dir);
    const fs::path script = dir / "opener";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \""
                          << (dir / "out").string() << ".tmp\"\nmv \"" << (dir / "out").string()
                          << ".tmp\" \"" << (dir / "out").string() << "\"\n";
    chmod(script.c_str(), 0755);
    bridge.opener = script.string();
  }
  ~DesktopSystemBridgeTest() override {
    fs::remove_all(dir);
    engine::Log::SetConsole(true);
  }

  // What the opener wrote, once it has run (it runs apart from the game).
  std::string OpenerOutput() {
    for (int i = 0; i < 200 && !fs::exists(dir / "out"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "out");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir = fs::temp_directory_path() / ("qorvan_bridge_" + std::to_string(getpid()));
  DesktopSystemBridge bridge;
  engine::LogCapture log;
};

TEST_F(DesktopSystemBridgeTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  const std::string url = "https://qorvan.test/p?a=1&b=$(touch${IFS}x);echo|`id`";
  EXPECT_TRUE(bridge.OpenUrl(url));
  EXPECT_EQ(OpenerOutput(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("x"));
}

TEST_F(DesktopSystemBridgeTest, RefusesWhatIsNotAPlainWebAddress) {
  for (const char* url : {"file:///etc/passwd", "--help", "https://", "https://a b", "https://a\nb",
                          "javascript:alert(1)", ""}) {
    EXPECT_FALSE(bridge.OpenUrl(url)) << url;
  }
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(DesktopSystemBridgeTest, WithoutAnOpenerNothingRunsAndTheLogSaysSo) {
  bridge.opener = "qorvan-no-such-opener";
  EXPECT_FALSE(bridge.OpenUrl("https://qorvan.test/"));
  EXPECT_TRUE(log.AnyContaining("No web page opener (qorvan-no-such-opener)"));
  EXPECT_FALSE(bridge.OpenWifiSettings());
}

// Whether this machine lets the user send datagram ICMP decides the answer; either way the ping
// returns and a refusal is explained.
TEST(IcmpEchoPingTest, PingsTheLoopbackOrSaysWhyNot) {
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  IcmpEchoPing ping;
  EchoRequest request;
  request.host = "127.0.0.1";
  request.timeoutMilliseconds = 500;
  const bool answered = ping.Send(request);
  if (!answered) {
    EXPECT_TRUE(log.AnyContaining("Ping: ")) << "a failed ping must say why";
  }
  engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace qorvan::platform::sdk
