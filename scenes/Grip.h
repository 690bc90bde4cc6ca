#pragma once

namespace qorvan {

// The grip node ("Gun.L", "Gun.R") of a humanoid model on the side `x` of the body in the game's
// frame. The models are written in glTF's frame, where a character facing +z has its left at +x;
// the game puts +x on the right, so a node named for one side shows on the other.
inline const char* GripOnSide(float x) {
  return x < 0 ? "Gun.R" : "Gun.L";
}

}  // namespace qorvan
