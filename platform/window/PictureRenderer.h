#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::render {
class Picture;
}

namespace qorvan::platform::window {

class SceneRenderer;

// The pictures (render::Picture) that the frame's UI images show, rendered off screen into
// textures of their own and kept: a picture is rendered again only when it asks (Refresh, a new
// size) or every frame while it is live, so a menu frame re-renders nothing that did not change.
// Each is rendered at twice its size and mipmapped, so it shows with smooth edges.
class PictureRenderer {
 public:
  PictureRenderer();
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  // Renders the shown pictures that changed; before the frame's own scene is drawn, after its
  // widgets are gathered. Leaves the window's framebuffer bound.
  void Update(engine::Engine& engine, SceneRenderer& scene);
  // The texture of the picture of that name, 0 before it was first rendered.
  unsigned Texture(std::string_view name) const;
  // Renders since the start, for telling a kept picture from a re-rendered one.
  int renders() const { return renders_; }

 private:
  struct Target;
  Target* Find(std::string_view name) const;
  bool Shown(std::string_view name) const;
  void Render(engine::Engine& engine, SceneRenderer& scene, render::Picture& picture);

  std::vector<std::unique_ptr<Target>> targets_;
  std::vector<render::Picture*> pictures_;
  std::vector<std::string_view> shown_;  // the sprites of this frame's images
  int renders_ = 0;
  unsigned frame_ = 0;
};

}  // namespace qorvan::platform::window
