/*
 * Puts the Search action into the node registry the caller passes in.
 */
#include "ai/search/SearchNodes.h"

#include "ai/search/Search.h"

namespace qorvan::ai {

void RegisterSearchNodes(NodeRegistry& registry) {
  registry.Register<Search>();
}

}  // namespace qorvan::ai
