#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace qorvan {

// Clears the label, then types the text into it one character every `secondsPerCharacter` of
// real time (whole UTF-8 characters, so a half-typed label never shows a broken one), then calls
// `done` if given. Start it with the owning component's StartRoutine; it stops with it.
platform::engine::Routine TypeText(platform::engine::Ref<platform::ui::Text> label,
                                   std::string text, float secondsPerCharacter,
                                   std::function<void()> done = {});

}  // namespace qorvan
