#pragma once

#include <string>

#include "ai/graph/Brain.h"

namespace qorvan::brain {

// The brain as a Graphviz graph: each layer a cluster, each super action a cluster inside it
// with its entry, any, exit and fail nodes, each action node a box labelled with its name and
// class, each transition an edge labelled with its trigger. Entry nodes are green circles, any
// nodes yellow diamonds, exits double circles and fails red octagons.
std::string WriteDot(const ai::Brain& brain);

// Renders DOT text into an SVG file with Graphviz's dot program. False with error saying why
// (dot missing, or dot failing).
bool RenderSvg(const std::string& dot, const std::string& path, std::string& error);

}  // namespace qorvan::brain
