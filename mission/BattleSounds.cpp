/*
 * Listens to the shooter registry's sound reports while enabled, has ClipFor turn each report into
 * a clip name, and plays that clip on source, with an empty name meaning silence.
 */
#include "mission/BattleSounds.h"

#include "mission/ReferenceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/ShooterRegistry.h"

namespace qorvan {

using platform::shooter::ShooterRegistry;
using platform::shooter::ShooterSound;

std::string BattleSounds::ClipFor(const ShooterSound& sound) const {
  if (sound.kind == ShooterSound::Kind::Explosion) return explosionClip;
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  const platform::engine::GameObject* agent =
      hub && hub->characterHealth ? &hub->characterHealth->gameObject() : nullptr;
  // A report without a source still gets the gunfire clip; the null test keeps it from matching an
  // agent that was not found, which is null too.
  return sound.source && sound.source == agent ? std::string() : gunfireClip;
}

void BattleSounds::OnEnable() {
  ShooterRegistry* registry = ShooterRegistry::Find();
  // A nonzero token_ means already subscribed, so a repeated enable cannot double the sounds.
  if (!registry || token_) return;
  platform::engine::Ref<BattleSounds> self(this);
  token_ = registry->Sounds.Subscribe([self](const ShooterSound& sound) {
    BattleSounds* me = self.get();
    if (!me || !me->source) return;
    const std::string clip = me->ClipFor(sound);
    if (!clip.empty()) me->source->PlayOneShot(clip);
  });
}

void BattleSounds::OnDisable() {
  if (ShooterRegistry* registry = ShooterRegistry::Find(); registry && token_)
    registry->Sounds.Unsubscribe(token_);
  token_ = 0;
}

}  // namespace qorvan
