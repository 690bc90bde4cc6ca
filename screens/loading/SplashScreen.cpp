#include "screens/loading/SplashScreen.h"

#include "platform/engine/Engine.h"
#include "screens/loading/Loading.h"

namespace qorvan {

SplashScreen::SplashScreen() {
  RegisterOperation("Splash", [this] { Splash(); });
}

void SplashScreen::Splash() {
  // A menu scene that is not there is logged by the engine and the splash stays.
  platform::engine::Engine::Current().LoadScene(kMenuSceneName);
}

}  // namespace qorvan
