#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Components the authored scenes carry without behaviour of their own; nothing depends on them.
class Levels : public platform::engine::Component {};
class organizer : public platform::engine::Component {};
class CommonOnScreenControl : public platform::engine::Component {};

}  // namespace qorvan
