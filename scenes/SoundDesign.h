#pragma once

#include <memory>
#include <string>
#include <vector>

#include "feedback/SoundManager.h"
#include "platform/data/DataError.h"

namespace qorvan::platform::audio {
class ClipLibrary;
}

namespace qorvan {

// The sound manager's records and groans (data/sounds.json): one record per SoundName, in value
// order, each naming a clip of data/sounds.
struct SoundDesign {
  std::vector<SoundManager::Sound> sounds;
  std::vector<std::string> groans;
};

// Reads the file and checks every clip against the library (when one is given); errors name the
// file and the JSON path.
platform::data::DataResult<SoundDesign> LoadSoundDesign(const std::string& file,
                                                        const platform::audio::ClipLibrary* clips);

}  // namespace qorvan
