#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

// What the win, fail and rating screens share: feedback, coins, the way back to the menu.

// A haptic pulse of the given length; nothing without a haptics controller.
void Pulse(float milliseconds);
// The button press every screen button gives: a 5 ms pulse and the click sound.
void ClickFeedback();
// Raises the stored balance, held at the largest int rather than wrapping into a debt.
void AddCoins(int amount);
// a × b for coin amounts, held at the largest int.
int MultiplyCoins(int amount, int by);
// Sends the player to the menu scene through the gameplay scene's loading screen.
void LoadMenuScene();
// The crosshair goes away behind an end screen.
void HideCrosshair();
// A random shown percentage: a whole number from 70 to 89 followed by "%".
std::string RandomPercentText();
void SetText(const platform::engine::Ref<platform::ui::Text>& text, const std::string& value);
// Counts a coin amount up on a text in steps of 10, one step per 0.01 s of game time, ending on
// the amount itself; the win screen ticks each step with the counter sound and a pulse.
platform::engine::Routine CountCoins(platform::engine::Ref<platform::ui::Text> text, int amount,
                                     bool tick);

}  // namespace qorvan
