#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataError.h"
#include "progress/GunPlay.h"
#include "progress/GunProperties.h"

namespace qorvan {

// The shop's guns and the post-mission progression table, from data/guns.json.
struct GunCatalogue {
  static constexpr std::string_view kFileName = "guns.json";

  std::vector<GunProperties> myGuns;        // sniper rifles
  std::vector<GunProperties> myPistolGuns;  // pistols
  std::vector<ProgressionGun> gunProgression;
  // What the stat bars mean in a mission, per category; without a "play" part every gun plays
  // like the starting ones.
  GunPlayDesign sniperPlay = GunPlayDesign::Fixed(1000, 2, 3);
  GunPlayDesign pistolPlay = GunPlayDesign::Fixed(30, 7, 3);

  static platform::data::DataResult<GunCatalogue> Load(const std::filesystem::path& file);
  // Parses text as if read from file (named in errors).
  static platform::data::DataResult<GunCatalogue> Parse(std::string_view text,
                                                        const std::string& file);
};

}  // namespace qorvan
