#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace qorvan::platform::window {

// A linked vertex and fragment shader pair. Attribute 0 is the position, 1 the normal, 2 the skin
// joints, 3 their weights. Sources are written in what GLSL 3.30 and GLSL ES 3.00 share, without a
// version line: Build puts the one for the current context first.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's or linker's message.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  // -1 when the program has no such uniform (setting it is then a no-op).
  int Uniform(const char* name) const;

  // "#version ..." and, on GLES, the default precisions.
  static const char* VersionLine();

  static void Set(int location, int value);
  static void SetMatrices(int location, const engine::Mat4* values, int count);
  static void Set(int location, float value);
  static void Set(int location, const engine::Vec3& value);
  static void Set(int location, const engine::Vec4& value);
  static void Set(int location, const glm::mat3& value);
  static void Set(int location, const engine::Mat4& value);

 private:
  unsigned program_ = 0;
};

}  // namespace qorvan::platform::window
