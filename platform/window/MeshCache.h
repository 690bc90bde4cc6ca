#pragma once

#include <array>
#include <cstddef>

namespace qorvan::platform::window {

// The unit shapes everything in the scene is drawn from, uploaded once: each is centred on the
// origin and one unit across (a cylinder one unit tall, a plane one unit square facing +Y).
class MeshCache {
 public:
  enum class Shape { Box, Sphere, Cylinder, Plane, Count };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  void Upload();
  void Draw(Shape shape) const;

 private:
  struct Mesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
  };
  std::array<Mesh, static_cast<std::size_t>(Shape::Count)> meshes_{};
};

}  // namespace qorvan::platform::window
