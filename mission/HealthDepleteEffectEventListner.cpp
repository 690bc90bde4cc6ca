/*
 * Plays the hurt flash: the red image jumps to alpha 0.5 and fades to 0 within 0.3 seconds, and
 * the hurt sound plays even when no image is set.
 */
#include "mission/HealthDepleteEffectEventListner.h"

#include "feedback/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace qorvan {

using platform::tween::Tweens;

void HealthDepleteEffectEventListner::FadeImage() {
  if (platform::ui::Image* screen = healthRedScreen.get()) {
    // An earlier fade still running would keep writing its own alpha over this one.
    Tweens::KillTarget(*screen);
    screen->color.a = 0.5f;
    platform::engine::Ref<platform::ui::Image> image(screen);
    Tweens::Float([] { return 0.5f; },
                  [image](float alpha) {
                    if (image) image->color.a = alpha;
                  },
                  0.0f, 0.3f, platform::engine::Ref<platform::engine::Object>(screen));
  }
  if (SoundManager* sound = SoundManager::Instance.get())
    sound->Play(SoundManager::SoundName::PlayerHurt);
}

}  // namespace qorvan
