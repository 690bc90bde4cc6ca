#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "platform/window/InputMapper.h"
#include "scenes/GameData.h"

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::audio {
class AudioBackend;
}
namespace qorvan::platform::window {
class FrameRenderer;
}

namespace qorvan {

// The HUD controls the window's shortcuts press, as a finger would.
inline constexpr std::string_view kSwapWeaponControl = "GunSwapButton";
inline constexpr std::string_view kPauseControl = "PauseButton";

// The engine as the window runs the game: sounds through `audio`, input and UI systems, every
// scene of the game registered and `scene` loaded on a screen of `width` x `height` pixels;
// navigation meshes baked once into `navigationCache` (none kept when empty), as headless.
void StartWindowGame(platform::engine::Engine& engine, const GameData& data,
                     std::unique_ptr<platform::audio::AudioBackend> audio, int width, int height,
                     std::string_view scene = "GamePlay",
                     const std::filesystem::path& navigationCache = {});

// The sprites of data/icons.json drawn as icons, their glyphs in the font from the first frame.
// Without the file the sprites stay plain shapes; a damaged file is logged as an error.
void UseDataIcons(const std::string& folder, platform::window::FrameRenderer& renderer);

// Esc, the phone's back button: in a mission it opens the pause panel; with a panel or dialog up
// it takes that one's way out (resume, no, close, back); on an end panel its way on without an ad
// (no thanks, continue, back to the menu); in the menu a shop tab goes back to the
// mission tab and the mission tab asks to quit through the exit dialog. It never holds the game
// and never brings an ad. False when there was nothing to go back from.
bool PressBack(platform::engine::Engine& engine);

// Presses the HUD control a shortcut stands for (Q swaps the weapon; Esc is PressBack). False, and
// the control is left alone, when the game shows no such control now.
bool PressShortcut(platform::engine::Engine& engine, platform::window::InputMapper::Action action);

// Runs the loaded game in a window from the real clock at the display's rate, or, with
// --screenshot, off screen at a fixed 60 Hz up to the requested game time, writing one PNG.
// `dataFolder` is the designer data, read for the characters the UI font must hold. Returns the
// exit code: 1 when the window cannot open or the screenshot cannot be written.
int RunWindow(const Options& options, const GameData& data, const std::string& dataFolder);

}  // namespace qorvan
