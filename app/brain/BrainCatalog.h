#pragma once

#include <string>
#include <string_view>

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::brain {

// The catalogue of every registered node class, as JSON: what a designer needs to write a brain
// by hand. Per class: kind, menu folder, label, a one-line description, parameter fields (kind,
// offered value kinds, default as a brain file holds it, enumeration names), result triggers with
// their outputs, and the extensions an action allows (or the part an extension drives).
std::string WriteCatalog(const ai::NodeRegistry& registry);

// The one-line description of a node class; empty for a class that has none.
std::string_view DescribeNode(std::string_view className);

}  // namespace qorvan::brain
