// Writes the game's models into a folder (data/models): the characters of the shared rig, the
// guns and the scenery. The same program always writes the same bytes, so the committed files can
// be checked against it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/modelgen/Humanoid.h"
#include "tools/modelgen/Props.h"

namespace {

bool Save(const std::filesystem::path& folder, const std::string& name,
          const std::vector<uint8_t>& bytes) {
  const std::filesystem::path file = folder / (name + ".glb");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "modelgen: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modelgen FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (const qorvan::tools::Outfit& o : qorvan::tools::Outfits())
    ok = Save(folder, o.name, qorvan::tools::HumanoidGlb(o)) && ok;
  for (const auto& list : {qorvan::tools::Props(), qorvan::tools::Guns()})
    for (const qorvan::tools::StaticModel& m : list) ok = Save(folder, m.name, m.glb) && ok;
  return ok ? 0 : 1;
}
