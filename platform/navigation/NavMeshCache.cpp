/*
 * Keeps baked meshes as files named by a hash of everything that shapes the bake, so changed
 * geometry or settings look for another file instead of needing the old one invalidated. Write
 * puts a fixed header with a checksum in front of the mesh bytes, and Read gives the bytes back
 * only when every header check and the checksum agree.
 */
#include "platform/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <DetourNavMesh.h>

namespace qorvan::platform::navigation {
namespace {

// Goes up whenever the bake's code or its fixed parameters change, so that bakes of an older
// game are not read as if they were this one's.
constexpr uint32_t kBakeFormat = 1;
constexpr char kMagic[4] = {'Q', 'N', 'A', 'V'};

// Written to disk as raw memory, in the machine's own byte order. The fields are ordered so that
// they fill 32 bytes without padding; a change of layout needs a new kBakeFormat.
struct FileHeader {
  char magic[4];
  uint32_t format;
  uint64_t key;
  int32_t polygons;
  uint32_t size;
  uint64_t checksum;
};

// FNV-1a, 64 bits: stable across runs and machines, and enough to tell level designs apart.
class Fnv {
 public:
  void Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the object's raw bytes, so T must have no padding or pointers in it.
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

uint64_t Checksum(const std::vector<unsigned char>& data) {
  Fnv fnv;
  fnv.Add(data.data(), data.size());
  return fnv.value();
}

}  // namespace

uint64_t NavMeshCache::Key(const std::vector<float>& vertices, const std::vector<int>& triangles,
                           const NavMeshSettings& s) {
  Fnv fnv;
  fnv.AddValue(kBakeFormat);
  fnv.AddValue(DT_NAVMESH_VERSION);
  // The counts keep the two arrays apart: 3 floats with 6 ints and 6 floats with 3 ints are both
  // 36 bytes. Vertex and triangle order count too. snapDistance is not hashed, so changing it
  // still finds the same file.
  fnv.AddValue(vertices.size());
  fnv.Add(vertices.data(), vertices.size() * sizeof(float));
  fnv.AddValue(triangles.size());
  fnv.Add(triangles.data(), triangles.size() * sizeof(int));
  for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight,
                  s.minRegionArea})
    fnv.AddValue(v);
  return fnv.value();
}

std::filesystem::path NavMeshCache::PathOf(uint64_t key) const {
  char name[32];
  // Padded to 16 hex digits, so key 255 gives 00000000000000ff.navmesh.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return folder_ / name;
}

bool NavMeshCache::Read(uint64_t key, NavMesh::Baked& out) const {
  std::ifstream file(PathOf(key), std::ios::binary);
  if (!file) return false;
  FileHeader header{};
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kBakeFormat ||
      header.key != key || header.polygons <= 0 || header.size == 0)
    return false;
  std::vector<unsigned char> data(header.size);
  if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
    return false;
  if (file.peek() != std::ifstream::traits_type::eof()) return false;  // longer than it says
  if (Checksum(data) != header.checksum) return false;
  // Reached only after every check, so a failed read leaves out untouched.
  out.data = std::move(data);
  out.polygons = header.polygons;
  return true;
}

bool NavMeshCache::Write(uint64_t key, const NavMesh::Baked& baked, std::string& error) const {
  std::error_code ec;
  // The result is not looked at here: if the folder is missing, opening the file below fails and
  // reports it.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path path = PathOf(key);
  std::filesystem::path temp = path;
  // Each process writes its own file aside: two runs baking the same level at once do not mix.
  temp += "." + std::to_string(getpid()) + ".part";
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kBakeFormat;
  header.key = key;
  header.polygons = baked.polygons;
  header.size = static_cast<uint32_t>(baked.data.size());
  header.checksum = Checksum(baked.data);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(baked.data.data()),
               static_cast<std::streamsize>(baked.data.size()));
    // Closed before the test, because buffered bytes may fail to reach the disk only at this
    // point.
    file.close();
    if (!file) {
      std::filesystem::remove(temp, ec);
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built before the removal, which overwrites ec.
    error = "cannot write " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace qorvan::platform::navigation
