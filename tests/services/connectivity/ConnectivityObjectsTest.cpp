/*
 * Builds the connectivity objects through the real scene builder and checks them across a scene
 * change. Both registered scenes run the same builder, so loading the second would leave
 * duplicates unless the extra copies went away. The panel's button is then pressed through the UI
 * system by its path, offline and then online.
 */
#include "scenes/ConnectivityObjects.h"

#include <gtest/gtest.h>

#include "ConnectivityFixture.h"
#include "platform/ui/UiSystem.h"
#include "services/connectivity/InAppReview.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetConnectionChecker.h"

namespace qorvan::testing_connectivity {
namespace {

using platform::engine::Scene;
using platform::sdk::NetworkReachability;

class ConnectivityObjectsTest : public ConnectivityFixture {
 public:
  ConnectivityObjectsTest() {
    engine.RegisterScene("First", [](Scene& scene) { BuildConnectivityObjects(scene); });
    engine.RegisterScene("Second", [](Scene& scene) { BuildConnectivityObjects(scene); });
    engine.LoadScene("First");
    Run(0.1f);
  }
  template <class T>
  size_t Count() {
    std::vector<T*> found;
    engine.FindObjectsOfType(found, true);
    return found.size();
  }
};

TEST_F(ConnectivityObjectsTest, EverySceneHasOneSetAndThePanelButtonWorksOnScreen) {
  engine.LoadScene("Second");
  Run(0.1f);
  EXPECT_EQ(Count<InternetChecker>(), 1u);
  EXPECT_EQ(Count<InternetConnectionChecker>(), 1u);
  EXPECT_EQ(Count<InAppReview>(), 1u);
  ASSERT_TRUE(InAppReview::Instance);
  ASSERT_TRUE(InternetConnectionChecker::instance);

  reachability.reachability = NetworkReachability::NotReachable;
  Run(0.1f);
  auto& ui = engine.System<platform::ui::UiSystem>();
  // The click has to find the button, so this also proves that the panel came up within one
  // offline frame.
  ASSERT_TRUE(ui.Click("NoInternetPanel/OkButton"));
  Run(0.1f);
  EXPECT_EQ(bridge.wifiSettingsOpened, 1);

  reachability.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // The panel is still up although the network is back; this press is what hides it, so the next
  // click finds nothing.
  ASSERT_TRUE(ui.Click("NoInternetPanel/OkButton"));
  Run(0.1f);
  EXPECT_FALSE(ui.Click("NoInternetPanel/OkButton")) << "the panel is hidden again";
}

}  // namespace
}  // namespace qorvan::testing_connectivity
