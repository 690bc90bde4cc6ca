/*
 * Loads models from a folder, puts each one's vertices and indices into GL buffers and hands them
 * out by name. LoadFolder reads the files and passes each model to Add, which groups its clips,
 * uploads it and stores the entry. Find then returns that entry, and ChooseClip picks a clip index
 * from its groups. Entries own their GL objects by id only, so they must go through Release before
 * they are dropped.
 */
#include "platform/window/ModelLibrary.h"

#include <algorithm>

#include "platform/window/GlApi.h"

namespace qorvan::platform::window {
namespace {

void Release(ModelLibrary::Entry& e) {
  if (!gl.DeleteBuffers) return;
  if (e.vao) gl.DeleteVertexArrays(1, &e.vao);
  if (e.vbo) gl.DeleteBuffers(1, &e.vbo);
  if (e.ibo) gl.DeleteBuffers(1, &e.ibo);
}

}  // namespace

ModelLibrary::~ModelLibrary() {
  for (auto& e : entries_) Release(*e);
}

bool ModelLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec))
    if (item.path().extension() == ".glb") files.push_back(item.path());
  // Directory order is unspecified; sorting makes the load order, and so which bad file is
  // reported first, the same on every run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    Model model;
    std::string why;
    if (!LoadModel(file, model, why)) {
      // Models added before the failing file stay in the library.
      error = file.string() + ": " + why;
      return false;
    }
    Add(std::move(model));
  }
  return true;
}

void ModelLibrary::Add(Model model) {
  auto e = std::make_unique<Entry>();
  e->model = std::move(model);
  const auto& clips = e->model.clips;
  for (size_t i = 0; i < clips.size(); ++i) {
    // Clips "Dead", "Dead_2" and "Run_3" give "Dead" the choices 0 and 1, while "Run_3" keeps its
    // own name because there is no "Run".
    std::string base = clips[i].name;
    // "Dead_2" is an alternative of "Dead" when "Dead" exists.
    const size_t cut = base.rfind('_');
    if (cut != std::string::npos && cut + 1 < base.size() &&
        std::all_of(base.begin() + static_cast<ptrdiff_t>(cut) + 1, base.end(), ::isdigit) &&
        e->model.FindClip(std::string_view(base).substr(0, cut)) >= 0)
      base.resize(cut);
    e->clipChoices[base].push_back(static_cast<int>(i));
  }
  gl.GenVertexArrays(1, &e->vao);
  gl.BindVertexArray(e->vao);
  gl.GenBuffers(1, &e->vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, e->vbo);
  const auto& v = e->model.vertices;
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ModelVertex)), v.data(),
                GL_STATIC_DRAW);
  gl.GenBuffers(1, &e->ibo);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e->ibo);
  const auto& i = e->model.indices;
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(uint32_t)),
                i.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, joints)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, weights)));
  gl.BindVertexArray(0);
  for (auto& old : entries_)
    if (old->model.name == e->model.name) {
      // Entry has no destructor that frees GL objects, so the old ones go first. Pointers that
      // Find gave out for the replaced entry dangle from here on; those to other entries stay
      // valid.
      Release(*old);
      old = std::move(e);
      return;
    }
  entries_.push_back(std::move(e));
}

const ModelLibrary::Entry* ModelLibrary::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e->model.name == name) return e.get();
  return nullptr;
}

int ChooseClip(const ModelLibrary::Entry& entry, const std::string& clip, uint32_t seed) {
  const auto it = entry.clipChoices.find(clip);
  if (it == entry.clipChoices.end()) return -1;
  // The same seed gives the same clip: seed 7 with two choices takes 7 % 2 = 1, the second. Add
  // creates a list by pushing into it, so the size is not zero.
  return it->second[seed % it->second.size()];
}

}  // namespace qorvan::platform::window
