#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace qorvan::platform::window {

// A linked vertex and fragment shader pair. Attribute 0 is the position, 1 the normal.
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

  static void Set(int location, float value);
  static void Set(int location, const engine::Vec3& value);
  static void Set(int location, const engine::Vec4& value);
  static void Set(int location, const glm::mat3& value);
  static void Set(int location, const engine::Mat4& value);

 private:
  unsigned program_ = 0;
};

}  // namespace qorvan::platform::window
