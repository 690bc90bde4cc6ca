/*
 * Keeps one off-screen texture per picture name and brings it up to date before the frame that
 * shows it. Update gathers the scene's pictures and the sprite names of the UI's images, and
 * passes on the enabled pictures whose names are among them. Render compares size, owner and
 * version with what the name's Target last held and leaves an unchanged picture alone. Otherwise
 * it binds the target's framebuffer, lets SceneRenderer::DrawPicture fill it and rebuilds the
 * mipmaps. Texture then looks the result up by name, so ask it after Update.
 */
#include "platform/window/PictureRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlApi.h"
#include "platform/window/SceneRenderer.h"

namespace qorvan::platform::window {

namespace {
// Rendered at this many times the picture's size, then averaged down by the mipmaps.
constexpr int kPictureOversample = 2;
// A side that doubles past this is cut to it: 1100 would become 2200 and is rendered at 2048.
constexpr int kMaxPictureSide = 2048;
}  // namespace

// One picture's colour texture with its depth buffer.
struct PictureRenderer::Target {
  std::string name;
  // The picture last rendered and its version then (0 never): a picture of the same name in a
  // scene loaded since is rendered anew.
  engine::Ref<render::Picture> owner;
  unsigned version = 0;
  unsigned frame = 0;  // the Update that last considered it: one picture of a name per frame
  int width = 0, height = 0;
  unsigned framebuffer = 0, texture = 0, depth = 0;
  bool failed = false;  // the driver refused it: reported once, not asked again

  ~Target() { Release(); }
  // Zeroes the handles as well, so a second call, such as the destructor's after a failed Resize,
  // deletes nothing.
  void Release() {
    if (!gl.DeleteFramebuffers) return;
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    if (texture) gl.DeleteTextures(1, &texture);
    if (depth) gl.DeleteRenderbuffers(1, &depth);
    framebuffer = texture = depth = 0;
  }
  // Returns at once when the size is unchanged. Otherwise the old texture goes first, so its
  // handle can change and its contents are lost: the caller has to render anew.
  bool Resize(int w, int h) {
    if (framebuffer && w == width && h == height) return true;
    Release();
    width = w;
    height = h;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This filter reads the smaller mip levels, so the texture is incomplete until Render calls
    // GenerateMipmap.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenRenderbuffers(1, &depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (!complete) Release();
    return complete;
  }
};

PictureRenderer::PictureRenderer() {
  pictures_.reserve(32);
  shown_.reserve(64);
}

// Defined here, where Target is complete, because the unique_ptrs in targets_ must be able to
// delete it.
PictureRenderer::~PictureRenderer() = default;

PictureRenderer::Target* PictureRenderer::Find(std::string_view name) const {
  for (const auto& t : targets_)
    if (t->name == name) return t.get();
  return nullptr;
}

unsigned PictureRenderer::Texture(std::string_view name) const {
  // Version 0 marks a target that was made but not yet drawn; after a refused resize the texture
  // itself is 0.
  const Target* t = Find(name);
  return t && t->version != 0 ? t->texture : 0;
}

bool PictureRenderer::Shown(std::string_view name) const {
  return std::find(shown_.begin(), shown_.end(), name) != shown_.end();
}

void PictureRenderer::Update(engine::Engine& engine, SceneRenderer& scene) {
  ++frame_;
  pictures_.clear();
  engine.FindObjectsOfType(pictures_);
  if (pictures_.empty()) return;
  // The entries are views into the images' own sprite strings, so they hold only while those
  // strings stay unchanged.
  shown_.clear();
  if (const auto* ui = engine.FindSystem<ui::UiSystem>())
    for (const ui::WidgetDraw& w : ui->widgets())
      if (w.kind == ui::WidgetDraw::Kind::Image && w.widget)
        if (const auto* image = dynamic_cast<const ui::Image*>(w.widget.get());
            image && !image->sprite.empty())
          shown_.push_back(image->sprite);
  GLint window = 0;
  // Read before Render binds framebuffers of its own, as the caller's need not be 0.
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
  for (render::Picture* picture : pictures_)
    if (picture->isActiveAndEnabled() && !picture->name.empty() && Shown(picture->name))
      Render(engine, scene, *picture);
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
}

void PictureRenderer::Render(engine::Engine& engine, SceneRenderer& scene,
                             render::Picture& picture) {
  Target* target = Find(picture.name);
  if (!target) {
    targets_.push_back(std::make_unique<Target>());
    target = targets_.back().get();
    target->name = picture.name;
  }
  // Two pictures of one name would take turns and render every frame: the first one shows.
  if (target->frame == frame_) return;
  target->frame = frame_;
  const int w = std::clamp(picture.width * kPictureOversample, 1, kMaxPictureSide);
  const int h = std::clamp(picture.height * kPictureOversample, 1, kMaxPictureSide);
  const bool resized = w != target->width || h != target->height;
  // Both tests count: one picture asks for a new image through its version, and another picture of
  // the same name may carry an equal version.
  const bool same = target->owner.get() == &picture && target->version == picture.version();
  if (target->failed || (same && !picture.live && !resized)) return;
  if (!target->Resize(w, h)) {
    target->failed = true;
    engine::Log::Warning("Window: no off-screen picture of " + std::to_string(w) + "x" +
                         std::to_string(h) + " for \"" + picture.name + "\"");
    return;
  }
  picture.Prepare();
  // DrawPicture draws into whatever framebuffer is bound, so this comes first.
  gl.BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  scene.DrawPicture(engine, picture, w, h);
  // The draw reached level 0 alone; without this step the smaller levels would not show the new
  // image.
  gl.BindTexture(GL_TEXTURE_2D, target->texture);
  gl.GenerateMipmap(GL_TEXTURE_2D);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  target->owner = &picture;
  // Read after the draw, so a version changed by Prepare counts as rendered.
  target->version = picture.version();
  ++renders_;
}

}  // namespace qorvan::platform::window
