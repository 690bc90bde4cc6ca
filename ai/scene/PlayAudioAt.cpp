/*
 * Plays an audio clip at a position and finishes in the same update, whether or not there was a
 * clip.
 */
#include "ai/scene/PlayAudioAt.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/audio/AudioClip.h"

namespace qorvan::ai {

NodeClass PlayAudioAt::Describe() {
  return NodeClassBuilder<PlayAudioAt>("PlayAudioAt")
      .Folder("Audio")
      .Success("Done")
      .Immediate()
      .Field<&PlayAudioAt::Clip>("Clip")
      .Offers(ValueType::AudioClip)
      .Field<&PlayAudioAt::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&PlayAudioAt::Volume>("Volume")
      .Offers(ValueType::Float);
}

AIResult PlayAudioAt::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const auto clip = state.Dereference(Clip).AudioClip().As<platform::audio::AudioClip>();
  // Position and Volume are resolved only when there is a clip. A missing clip is no failure: the
  // node declares no failure outcome, so Update finishes either way.
  if (clip)
    platform::audio::AudioClip::PlayClipAtPoint(*clip, state.GetPosition(Position),
                                                state.Dereference(Volume).Float());
  return AIResult::Finish();
}

}  // namespace qorvan::ai
