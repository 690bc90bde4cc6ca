/*
 * Shows the test ads of two local ad networks over the game's frame and keeps input from the game
 * while a full-screen ad is up. It stores no ad state: Showing() asks the networks afresh, and
 * covering, pressing, event filtering and painting all start from its answer. Takes() filters
 * window events and hands presses to Press(), which closes the ad through the network that owns
 * it. Painting and hit testing share CloseButton(), and painting and insets share the banner size
 * and edge helpers, so what is drawn matches what is pressed or kept clear.
 */
#include "platform/window/AdOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/sdk/ads/LocalAdNetwork.h"
#include "platform/sdk/ads/LocalMediation.h"
#include "platform/window/InputMapper.h"

namespace qorvan::platform::window {
namespace {

using sdk::AdFormat;

constexpr ImU32 kBackdrop = IM_COL32(18, 22, 38, 255);
constexpr ImU32 kInk = IM_COL32(240, 240, 245, 255);
constexpr ImU32 kDimInk = IM_COL32(160, 168, 190, 255);
constexpr ImU32 kButton = IM_COL32(235, 235, 240, 255);
constexpr ImU32 kButtonInk = IM_COL32(18, 22, 38, 255);
constexpr ImU32 kStrip = IM_COL32(250, 214, 90, 255);
constexpr ImU32 kStripInk = IM_COL32(40, 32, 8, 255);

std::string_view KindText(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial ad";
    case AdFormat::Rewarded:
      return "Rewarded ad";
    case AdFormat::RewardedInterstitial:
      return "Rewarded interstitial ad";
    case AdFormat::AppOpen:
      return "App-open ad";
    case AdFormat::Banner:
      return "Banner ad";
  }
  return "Ad";
}

// Where a banner's position code puts it: 0 top, 0.5 the middle, 1 the bottom of the frame.
// The ad network counts Top 0, Bottom 1, TopLeft 2, TopRight 3, BottomLeft 4, BottomRight 5,
// Center 6; the mediation network 1 top, 2 bottom.
float NetworkEdge(int position) {
  // Codes 1, 4 and 5 share the default with unknown codes, so an unexpected position lands at the
  // bottom.
  switch (position) {
    case 0:
    case 2:
    case 3:
      return 0;
    case 6:
      return 0.5f;
    default:
      return 1;
  }
}

// Kept apart from NetworkEdge because the codes clash: 1 is the top here and the bottom there.
float MediationEdge(int position) {
  return position == 1 ? 0.0f : 1.0f;
}

// The banner's size in density-independent pixels; 0 wide spans the frame.
ImVec2 BannerDp(sdk::BannerSize size) {
  return size == sdk::BannerSize::MediumRectangle ? ImVec2(300, 250) : ImVec2(0, 50);
}

// Measures the text at the drawn size and starts it half its width left of centreX: a 120 pixel
// text centred on 400 starts at 340. It neither wraps nor clips long text.
void CentredText(ImDrawList& list, ImFont& font, float size, float centreX, float top, ImU32 ink,
                 std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const float w = font.CalcTextSizeA(size, FLT_MAX, 0, begin, end).x;
  list.AddText(&font, size, ImVec2(centreX - 0.5f * w, top), ink, begin, end);
}

}  // namespace

AdOverlay::AdOverlay(sdk::LocalAdNetwork* network, sdk::LocalMediation* mediation,
                     PlacementOf placement)
    : network_(network), mediation_(mediation), placement_(std::move(placement)) {}

std::optional<AdOverlay::FullScreen> AdOverlay::Showing() const {
  // The ad network is asked first, so its ad wins if both have one up. The last field records the
  // owner, which Press() needs to close the right one.
  if (network_)
    if (const auto shown = network_->Showing())
      return FullScreen{shown->format, shown->adUnit, shown->secondsLeft, false};
  if (mediation_)
    if (const auto shown = mediation_->Showing())
      return FullScreen{shown->rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, "",
                        shown->secondsLeft, true};
  return std::nullopt;
}

bool AdOverlay::covering() const {
  return Showing().has_value();
}

ui::Rect AdOverlay::CloseButton(int width, int height) {
  // The side is 9% of the shorter edge, at least 40 pixels. In an 800 x 400 frame 36 is raised to
  // 40, the margin is 20, and the button starts at x 740, y 20.
  const float side = std::max(40.0f, 0.09f * static_cast<float>(std::min(width, height)));
  const float margin = 0.5f * side;
  return {static_cast<float>(width) - margin - side, margin, side, side};
}

bool AdOverlay::Press(engine::Vec2 pixel, int width, int height) {
  const auto shown = Showing();
  if (!shown) return false;
  const ui::Rect close = CloseButton(width, height);
  // The press counts y up but the button counts y down. In a frame 400 high, a press at y 360
  // becomes 40, inside a button spanning 20 to 60.
  const engine::Vec2 p{pixel.x, static_cast<float>(height) - pixel.y};  // y down
  if (p.x >= close.x && p.x <= close.x + close.width && p.y >= close.y &&
      p.y <= close.y + close.height) {
    // The flag is set only when that network reported the ad, so the pointer used here is not
    // null.
    if (shown->mediation)
      mediation_->CloseShowing();
    else
      network_->CloseShowing();
  }
  return true;
}

bool AdOverlay::Takes(const SDL_Event& e, const InputMapper& mapper, int width, int height) {
  if (!covering()) return false;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
      return false;
    case SDL_KEYDOWN:
      return InputMapper::ActionOf(e.key.keysym.sym) != InputMapper::Action::ToggleFullscreen;
    default:
      // Only an event that PressAt turns into a pixel can close the ad; the others are swallowed
      // without effect.
      if (const auto p = mapper.PressAt(e)) Press(*p, width, height);
      return true;
  }
}

void AdOverlay::Paint(ImDrawList& list, ImFont& font, int width, int height, float dpi) const {
  PaintBanners(list, font, width, height, dpi);
  if (const auto shown = Showing()) PaintFullScreen(list, font, *shown, width, height);
}

void AdOverlay::BannerInsets(int width, int height, float dpi, float& bottom, float& top) const {
  bottom = top = 0;
  // A density-independent pixel is one pixel at 160 dpi, so at 320 dpi a 50 dp banner is 100
  // pixels high. The floor of 1 keeps the scale positive for a zero or negative dpi.
  const float perDp = std::max(dpi, 1.0f) / 160.0f;
  const float h = static_cast<float>(std::max(0, height));
  (void)width;
  const auto strip = [&](ImVec2 dp, float edge) {
    const float size = std::min(h, dp.y * perDp);
    // A banner in the middle (0.5) matches neither branch and reserves nothing. Banners on the
    // same edge overlap when painted, so the tallest counts, not the sum.
    if (edge >= 1)
      bottom = std::max(bottom, size);
    else if (edge <= 0)
      top = std::max(top, size);
  };
  if (network_)
    for (const auto& banner : network_->VisibleBanners())
      strip(BannerDp(banner.size), NetworkEdge(banner.position));
  if (mediation_ && mediation_->BannerVisible())
    strip(BannerDp(sdk::BannerSize::Standard), MediationEdge(mediation_->BannerPosition()));
}

void AdOverlay::PaintBanners(ImDrawList& list, ImFont& font, int width, int height,
                             float dpi) const {
  const float perDp = std::max(dpi, 1.0f) / 160.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto strip = [&](ImVec2 dp, float edge, std::string_view label) {
    const ImVec2 size(dp.x > 0 ? std::min(w, dp.x * perDp) : w, std::min(h, dp.y * perDp));
    // The edge scales the free height: a 100 pixel strip in an 800 pixel frame starts at 0, 350 or
    // 700 for edges 0, 0.5 and 1.
    const ImVec2 lo(0.5f * (w - size.x), edge * (h - size.y));
    list.AddRectFilled(lo, ImVec2(lo.x + size.x, lo.y + size.y), kStrip);
    const float text = std::min(0.45f * size.y, 28.0f);
    CentredText(list, font, text, 0.5f * w, lo.y + 0.5f * (size.y - text), kStripInk, label);
  };
  // The joined label is a temporary that lives until strip returns, long enough for the view it is
  // passed as.
  if (network_)
    for (const auto& banner : network_->VisibleBanners())
      strip(BannerDp(banner.size), NetworkEdge(banner.position), "Test banner  " + banner.adUnit);
  if (mediation_ && mediation_->BannerVisible())
    strip(BannerDp(sdk::BannerSize::Standard), MediationEdge(mediation_->BannerPosition()),
          "Test banner  mediation");
}

void AdOverlay::PaintFullScreen(ImDrawList& list, ImFont& font, const FullScreen& ad, int width,
                                int height) const {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), kBackdrop);
  const float big = std::max(16.0f, 0.08f * h);
  const float small = 0.5f * big;
  // The lines run downward from here. With h 1000, big is 80 and small 40: the title is at 380,
  // the next line at 492, and each optional line present pushes the rest down by 52.
  float y = 0.5f * h - 1.5f * big;
  CentredText(list, font, big, 0.5f * w, y, kInk, KindText(ad.format));
  y += 1.4f * big;
  // Calling an empty std::function would throw, so a missing callback counts as no placement.
  const std::string placement = placement_ ? placement_(ad.format) : std::string();
  if (!placement.empty()) {
    CentredText(list, font, small, 0.5f * w, y, kDimInk, "Placement: " + placement);
    y += 1.3f * small;
  }
  if (!ad.adUnit.empty()) {
    CentredText(list, font, small, 0.5f * w, y, kDimInk, "Ad unit: " + ad.adUnit);
    y += 1.3f * small;
  }
  // Rounded up so the count does not reach 0 while time remains: 4.2 seconds left reads 5.
  const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
  CentredText(list, font, small, 0.5f * w, y + 0.5f * small, kInk,
              "Ends in " + std::to_string(seconds) + " s");

  const ui::Rect close = CloseButton(width, height);
  const ImVec2 c(close.x + 0.5f * close.width, close.y + 0.5f * close.height);
  // The disc fills the square that Press() tests, so a press in the square's corners, just outside
  // the disc, also closes the ad.
  list.AddCircleFilled(c, 0.5f * close.width, kButton, 32);
  const float arm = 0.2f * close.width;
  const float thick = std::max(2.0f, 0.08f * close.width);
  list.AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm), kButtonInk, thick);
  list.AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm), kButtonInk, thick);
}

}  // namespace qorvan::platform::window
