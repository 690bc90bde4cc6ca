#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// The tracking-permission request of other phone systems; this game's phones ask nothing.
class RequestATTPermission : public platform::engine::Component {};

}  // namespace qorvan
