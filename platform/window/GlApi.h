/*
 * Keeps the OpenGL entry points as a table of function pointers generated from one macro list.
 * Each entry pairs a pointer type with the function's name without its gl prefix. The list is
 * expanded here into members and again in Load into lookups, so the two cannot drift apart. Load
 * has to succeed with a context current before anything is called through the shared gl object;
 * until then its pointers are null. As an inline variable, gl is one object for all the sources
 * that include this header, so a single Load serves them all.
 */
#pragma once

#include <SDL_opengl.h>

namespace qorvan::platform::window {

// The OpenGL 3.3 core functions the renderer uses, looked up through the window's context at
// start: a core context gives no guarantee that the system library exports them.
// clang-format off
#define QORVAN_GL_FUNCTIONS(X)                                             \
  X(decltype(&::glClear), Clear)                                          \
  X(decltype(&::glClearColor), ClearColor)                                \
  X(decltype(&::glViewport), Viewport)                                    \
  X(decltype(&::glEnable), Enable)                                        \
  X(decltype(&::glDisable), Disable)                                      \
  X(decltype(&::glDepthMask), DepthMask)                                  \
  X(decltype(&::glDepthFunc), DepthFunc)                                  \
  X(decltype(&::glBlendFunc), BlendFunc)                                  \
  X(decltype(&::glReadPixels), ReadPixels)                                \
  X(decltype(&::glPixelStorei), PixelStorei)                              \
  X(decltype(&::glGetError), GetError)                                    \
  X(decltype(&::glGetString), GetString)                                  \
  X(decltype(&::glGetIntegerv), GetIntegerv)                              \
  X(decltype(&::glDrawElements), DrawElements)                            \
  X(decltype(&::glDrawArrays), DrawArrays)                                \
  X(decltype(&::glGenTextures), GenTextures)                              \
  X(decltype(&::glBindTexture), BindTexture)                              \
  X(decltype(&::glDeleteTextures), DeleteTextures)                        \
  X(decltype(&::glTexImage2D), TexImage2D)                                \
  X(decltype(&::glTexParameteri), TexParameteri)                          \
  X(decltype(&::glCullFace), CullFace)                                    \
  X(decltype(&::glPolygonOffset), PolygonOffset)                          \
  X(decltype(&::glReadBuffer), ReadBuffer)                                \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                              \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                  \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                    \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                        \
  X(PFNGLCREATESHADERPROC, CreateShader)                                  \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                  \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                    \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                          \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                  \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                  \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                      \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                    \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                  \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                        \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                      \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                      \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                        \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                        \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                        \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                        \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                          \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                          \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                            \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                            \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                      \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                      \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                      \
  X(PFNGLBUFFERDATAPROC, BufferData)                                      \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)            \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                    \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                            \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                            \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                      \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)            \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)              \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                            \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                          \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                          \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                    \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)
// clang-format on

struct GlApi {
// Turns an entry into a data member: X(decltype(&::glClear), Clear) becomes a pointer called Clear
// that starts as null, and callers write gl.Clear(...). The type is pasted directly before the
// name, so it has to be a form that can stand there alone, as a decltype or a PFNGL typedef can; a
// raw function pointer type would not compile. The decltype operand is not evaluated, so naming
// ::glClear there only borrows its signature and does not make the program link against that
// symbol.
#define QORVAN_GL_MEMBER(type, name) type name = nullptr;
  // To add a function, add one line to the list; its member and its lookup both follow from it.
  // The name must be the exact OpenGL name without the prefix, because Load builds the string by
  // putting gl in front: Clear is looked up as glClear. Each entry is mandatory, since Load
  // returns false at the first lookup that gives null. It stops there, so after a failed first
  // Load the entries above the missing one are set and those below it are still null, and the
  // table must not be used. The name it reports is a string literal, so the caller may keep the
  // pointer.
  QORVAN_GL_FUNCTIONS(QORVAN_GL_MEMBER)
#undef QORVAN_GL_MEMBER

  // Looks every function up in the current context; false with the first missing name.
  bool Load(const char** missing);
};

// Filled once a context exists; every GL call in the window goes through it.
inline GlApi gl;

}  // namespace qorvan::platform::window
