#include "platform/window/GlApi.h"

#include <SDL.h>

namespace qorvan::platform::window {

bool GlApi::Load(const char** missing) {
// `type` is a type and `name` a bare identifier: neither may be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QORVAN_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    if (missing) *missing = "gl" #name;                             \
    return false;                                                   \
  }
  // NOLINTEND(bugprone-macro-parentheses)
  QORVAN_GL_FUNCTIONS(QORVAN_GL_LOAD)
#undef QORVAN_GL_LOAD
  return true;
}

}  // namespace qorvan::platform::window
