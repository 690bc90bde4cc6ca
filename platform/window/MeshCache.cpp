/*
 * Builds a box, a sphere, a cylinder and a plane as triangle lists, copies them into GL buffers
 * and draws them by shape. The builder functions each return a Geometry whose indices count from
 * its own first vertex; Upload gives every shape a vertex array and two buffers. The CPU copies
 * are gone once Upload returns, so Draw works from the vertex array and the index count alone.
 * Upload, Draw and the destructor act on the current GL context.
 */
#include "platform/window/MeshCache.h"

#include <cmath>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/GlApi.h"

namespace qorvan::platform::window {
namespace {

using engine::Vec3;

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;

  // Splits the quad along its a-c diagonal, so the corners must follow one another round the edge.
  // With 4 vertices already stored, base is 4 and the new indices are 4, 5, 6 and 4, 6, 7.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<unsigned>(vertices.size());
    for (const Vec3& p : {a, b, c, d}) vertices.push_back({p, normal});
    for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
};

// Faces share no vertices, 24 in all, because a shared corner could carry just one normal.
Geometry Box() {
  Geometry g;
  const float h = 0.5f;
  g.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  g.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  g.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  g.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  g.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  g.Quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  return g;
}

Geometry Sphere(int slices, int stacks) {
  Geometry g;
  for (int i = 0; i <= stacks; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(stacks);
    const float phi = v * engine::kPi;
    // The last column repeats the first at a full turn, so the index loop can use j + 1 without
    // wrapping.
    for (int j = 0; j <= slices; ++j) {
      const float theta = static_cast<float>(j) / static_cast<float>(slices) * 2 * engine::kPi;
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      g.vertices.push_back({n * 0.5f, n});
    }
  }
  const auto row = static_cast<unsigned>(slices + 1);
  for (unsigned i = 0; i < static_cast<unsigned>(stacks); ++i)
    for (unsigned j = 0; j < static_cast<unsigned>(slices); ++j) {
      // With 32 slices a row is 33 vertices: i = 1, j = 0 gives a = 33, b = 66 and triangles 33,
      // 66, 34 and 34, 66, 67.
      const unsigned a = i * row + j, b = a + row;
      for (unsigned k : {a, b, a + 1, a + 1, b, b + 1}) g.indices.push_back(k);
    }
  return g;
}

Geometry Cylinder(int slices) {
  Geometry g;
  for (int j = 0; j <= slices; ++j) {
    const float theta = static_cast<float>(j) / static_cast<float>(slices) * 2 * engine::kPi;
    const Vec3 n{std::cos(theta), 0, std::sin(theta)};
    g.vertices.push_back({n * 0.5f + Vec3(0, -0.5f, 0), n});
    g.vertices.push_back({n * 0.5f + Vec3(0, 0.5f, 0), n});
  }
  for (unsigned j = 0; j < static_cast<unsigned>(slices); ++j) {
    // Bottom vertices are even and top ones odd, so j = 1 gives triangles 2, 3, 4 and 4, 3, 5.
    const unsigned a = 2 * j;
    for (unsigned k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) g.indices.push_back(k);
  }
  // Caps, so a capsule too short for its ends, or a cylinder on its own, is closed.
  for (const float y : {-0.5f, 0.5f}) {
    // The rim is stored again for each cap because its normals point along Y here, not outwards.
    const auto centre = static_cast<unsigned>(g.vertices.size());
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    g.vertices.push_back({{0, y, 0}, n});
    for (int j = 0; j <= slices; ++j) {
      const float theta = static_cast<float>(j) / static_cast<float>(slices) * 2 * engine::kPi;
      g.vertices.push_back({{0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n});
    }
    for (unsigned j = 0; j < static_cast<unsigned>(slices); ++j)
      for (unsigned k : {centre, centre + 1 + j, centre + 2 + j}) g.indices.push_back(k);
  }
  return g;
}

Geometry Plane() {
  Geometry g;
  g.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return g;
}

}  // namespace

MeshCache::~MeshCache() {
  if (!gl.DeleteBuffers) return;
  for (Mesh& m : meshes_) {
    if (m.vao) gl.DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl.DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl.DeleteBuffers(1, &m.ibo);
  }
}

void MeshCache::Upload() {
  // Must follow the order of MeshCache::Shape, as meshes_ is indexed by it; a new shape needs an
  // entry here too, or the loop reads past this array.
  const Geometry shapes[] = {Box(), Sphere(32, 20), Cylinder(32), Plane()};
  for (size_t i = 0; i < meshes_.size(); ++i) {
    Mesh& m = meshes_[i];
    const Geometry& g = shapes[i];
    gl.GenVertexArrays(1, &m.vao);
    gl.BindVertexArray(m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)),
                  g.vertices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must be made while m.vao is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(g.indices.size() * sizeof(unsigned)), g.indices.data(),
                  GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           // OpenGL takes the attribute's byte offset as a pointer.
                           // NOLINTNEXTLINE(performance-no-int-to-ptr)
                           reinterpret_cast<const void*>(sizeof(Vec3)));
    m.indexCount = static_cast<int>(g.indices.size());
  }
  gl.BindVertexArray(0);
}

void MeshCache::Draw(Shape shape) const {
  const Mesh& m = meshes_[static_cast<size_t>(shape)];
  // Before Upload the id is still 0 and nothing is drawn.
  if (!m.vao) return;
  gl.BindVertexArray(m.vao);
  gl.DrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace qorvan::platform::window
