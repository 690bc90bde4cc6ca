/*
 * Builds a GL program from two sources and uploads uniform values through the gl function table.
 * Build compiles both stages, links them and replaces the held program on success; Uniform then
 * looks up locations in it. The Set functions write to whichever program is current, so Use must
 * come before them. The GL context must be current from the first call on.
 */
#include "platform/window/ShaderProgram.h"

#include <string_view>

#include <glm/gtc/type_ptr.hpp>

#include "platform/window/GlApi.h"

namespace qorvan::platform::window {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  // GLSL wants #version ahead of the code. Line numbers in the log count the added text too: one
  // line on desktop, three on GLES.
  const char* parts[] = {ShaderProgram::VersionLine(), source};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ && gl.DeleteProgram) gl.DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return false;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  // Attribute bindings take effect at the next link, so they come before LinkProgram.
  gl.BindAttribLocation(program, 0, "aPosition");
  gl.BindAttribLocation(program, 1, "aNormal");
  gl.BindAttribLocation(program, 2, "aJoints");
  gl.BindAttribLocation(program, 3, "aWeights");
  gl.LinkProgram(program);
  // While attached, the shaders are just marked for deletion; they go when the program does.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    gl.DeleteProgram(program);
    return false;
  }
  // The old program goes after the new one has linked, so a failed Build leaves it usable.
  // Locations looked up before a successful rebuild must be fetched again.
  if (program_) gl.DeleteProgram(program_);
  program_ = program;
  return true;
}

const char* ShaderProgram::VersionLine() {
  // Chosen once from the context: the same source then builds on a desktop core context and on a
  // phone's GLES 3.0 one.
  static const char* const line = [] {
    // A null string, as without a current context, picks the desktop line and keeps it for the
    // rest of the run.
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const bool es =
        version && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
  }();
  return line;
}

void ShaderProgram::Set(int location, int value) {
  gl.Uniform1i(location, value);
}

void ShaderProgram::SetMatrices(int location, const engine::Mat4* values, int count) {
  // GL_FALSE because glm stores matrices by column, as GL expects. The upload reads count matrices
  // in a row, starting at values.
  gl.UniformMatrix4fv(location, count, GL_FALSE, glm::value_ptr(values[0]));
}

void ShaderProgram::Use() const {
  gl.UseProgram(program_);
}

int ShaderProgram::Uniform(const char* name) const {
  return gl.GetUniformLocation(program_, name);
}

void ShaderProgram::Set(int location, float value) {
  gl.Uniform1f(location, value);
}
void ShaderProgram::Set(int location, const engine::Vec3& value) {
  gl.Uniform3f(location, value.x, value.y, value.z);
}
void ShaderProgram::Set(int location, const engine::Vec4& value) {
  gl.Uniform4f(location, value.x, value.y, value.z, value.w);
}
void ShaderProgram::Set(int location, const glm::mat3& value) {
  gl.UniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const engine::Mat4& value) {
  gl.UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace qorvan::platform::window
