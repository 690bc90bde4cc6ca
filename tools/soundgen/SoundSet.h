#pragma once

#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace qorvan::tools {

// One file of data/sounds: <name>.wav.
struct GeneratedSound {
  std::string name;
  platform::audio::PcmClip clip;
};

// Every sound of the game, made from nothing but code: interface blips and jingles, gunplay,
// groans and the two music loops. Sorted by name.
std::vector<GeneratedSound> GenerateSounds();

void AddMusic(std::vector<GeneratedSound>& out);
void AddEffects(std::vector<GeneratedSound>& out);

}  // namespace qorvan::tools
