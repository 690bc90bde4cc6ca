#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/ui/Rect.h"

struct ImDrawList;
struct ImFont;
union SDL_Event;

namespace qorvan::platform::sdk {
class LocalAdNetwork;
class LocalMediation;
}  // namespace qorvan::platform::sdk

namespace qorvan::platform::window {

class InputMapper;

// The test ads of this machine's ad SDKs as the window shows them. A full-screen ad of the ad
// network or of the mediation network covers the whole frame with its kind, its placement, the
// seconds it has left and a close button; while one is up the game is not to get any input
// (the window asks covering()). Shown banners are strips at their edge of the frame, under a
// full-screen ad.
class AdOverlay {
 public:
  // The placement the game showed an ad of this kind for; empty for none.
  using PlacementOf = std::function<std::string(sdk::AdFormat)>;

  // Either network may be null; its ads are then not drawn.
  AdOverlay(sdk::LocalAdNetwork* network, sdk::LocalMediation* mediation,
            PlacementOf placement = {});

  // A full-screen ad is on screen.
  bool covering() const;

  // A press (a click, a finger put down) at a pixel of a `width` x `height` frame, y up as the
  // game's input counts. On the close button it closes the full-screen ad, and its network
  // decides what the ad earned: a rewarded ad closed before its time grants nothing. True when a
  // full-screen ad took the press, wherever it landed.
  bool Press(engine::Vec2 pixel, int width, int height);

  // While a full-screen ad covers the game, takes the window's event from it: a press goes to
  // Press() and every other input is dropped; quitting, the window's own events and the full
  // screen key still pass. True when the game must not see the event.
  bool Takes(const SDL_Event& event, const InputMapper& mapper, int width, int height);

  // The strips the banners shown now cover at the bottom and the top of a `width` x `height`
  // frame, in pixels: what the game's UI keeps clear of.
  void BannerInsets(int width, int height, float dpi, float& bottom, float& top) const;

  // Banners, then the full-screen ad on top; `dpi` sizes the banners as a phone would.
  void Paint(ImDrawList& list, ImFont& font, int width, int height, float dpi) const;

  // Where the close button of a full-screen ad sits in a `width` x `height` frame, y down.
  static ui::Rect CloseButton(int width, int height);

 private:
  struct FullScreen {
    sdk::AdFormat format;
    std::string adUnit;
    double secondsLeft;
    bool mediation;
  };
  std::optional<FullScreen> Showing() const;
  void PaintBanners(ImDrawList& list, ImFont& font, int width, int height, float dpi) const;
  void PaintFullScreen(ImDrawList& list, ImFont& font, const FullScreen& ad, int width,
                       int height) const;

  sdk::LocalAdNetwork* network_;
  sdk::LocalMediation* mediation_;
  PlacementOf placement_;
};

}  // namespace qorvan::platform::window
