/*
 * Tests the privacy dialog's two answers and a small toast component. Accepting stores the consent
 * and raises the main menu event; rejecting opens the policy page and changes neither. The fixture
 * counts menu events and uses its own policy address, which also serves as the preference key.
 */
#include <gtest/gtest.h>

#include "ConnectivityFixture.h"
#include "progress/PrefsManager.h"
#include "services/connectivity/ToastExample.h"
#include "services/connectivity/privacyPolicyHandler.h"

namespace qorvan::testing_connectivity {
namespace {

class PrivacyPolicyTest : public ConnectivityFixture {
 public:
  PrivacyPolicyTest() {
    PrefsManager::SetPrivacyPolicyUrl("https://qorvan.test/privacy");
    handler = &engine.CreateObject("PrivacyDialog").AddComponent<privacyPolicyHandler>();
    handler->ShowMainMenu.Subscribe([this] { ++mainMenus; });
  }
  ~PrivacyPolicyTest() override {
    // The address is static and outlives the fixture, so it is set again for later tests.
    PrefsManager::SetPrivacyPolicyUrl("https://qorvan.game/privacy-policy");
  }

  privacyPolicyHandler* handler;
  int mainMenus = 0;
};

TEST_F(PrivacyPolicyTest, AcceptingStoresTheConsentUnderThePageAddressAndGoesToTheMenu) {
  ASSERT_EQ(PrefsManager::GetPrivacyPolicy(), 0);
  // Calls the handler by name, so renaming the operation would break this even where direct calls
  // still compile.
  EXPECT_TRUE(handler->CallOperation("PolicyAccept"));
  EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
  // Reads the raw store to pin the key: consent is kept under the address itself.
  EXPECT_EQ(prefs.GetInt("https://qorvan.test/privacy", 0), 1);
  EXPECT_EQ(mainMenus, 1);
  EXPECT_TRUE(bridge.urlsOpened.empty());
}

TEST_F(PrivacyPolicyTest, RejectingOpensThePolicyPageAndKeepsTheDialog) {
  handler->PolicyReject();
  EXPECT_EQ(bridge.urlsOpened, std::vector<std::string>{"https://qorvan.test/privacy"});
  EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 0);
  EXPECT_EQ(mainMenus, 0);
}

TEST_F(PrivacyPolicyTest, TheToastExampleShowsItsText) {
  auto& example = engine.CreateObject("Toast").AddComponent<ToastExample>();
  example.Toast();
  EXPECT_EQ(toast.shown, std::vector<std::string>{"This is a Toast"});
}

}  // namespace
}  // namespace qorvan::testing_connectivity
