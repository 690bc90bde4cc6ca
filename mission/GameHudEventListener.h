#pragma once

#include <cstdint>
#include <string>

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan {

namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

class QorvanController;
class buttonHide;

// The player's panel at a cover: gun state, task counter and icon, the alarm, and the timers that
// bring the HUD's buttons back after a reload or a phase change.
class GameHudEventListener : public platform::engine::Component,
                             public platform::ui::PointerDownHandler,
                             public platform::ui::PointerUpHandler {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  enum GunState { Sniper = 0, Pistol = 1 };

  GameHudEventListener();

  GameObjectRef Scope;
  Ref<buttonHide> shootIcon;
  Ref<platform::audio::AudioSource> fireSOund;
  Ref<platform::audio::AudioSource>
      pistolFireSound;  // the pistol's shot; the sniper's is fireSOund
  // The magazine going in, and the sniper's spent case after each of its shots.
  Ref<platform::audio::AudioSource> reloadSound;
  Ref<platform::audio::AudioSource> shellSound;
  bool isZoomed = false;
  Ref<QorvanController> qorvanController;
  bl_LevelData levelData;
  int CurrentLevel = 0;
  float timer = 0;
  float delay = 2;
  bool canFire = false;
  Ref<platform::ui::Image> zoomButton;
  Ref<platform::ui::Button> phaseButton;
  Ref<platform::ui::Button> gunChangeButton;
  GameObjectRef alertImage;
  Ref<platform::ui::Text> healthPercentage;
  GameObjectRef handAnimation;
  GameObjectRef SniperText;
  std::string redEnemies;  // sprite names
  std::string whiteEnemies;
  std::string yellowEnemies;
  std::string boss1Image;
  std::string boss2Image;
  Ref<platform::ui::Image> taskUiImage;
  bool isSniperLevel = false;
  bool isFirstEnable = false;
  GunState gunState = Sniper;
  Ref<platform::ui::Image> sniperImage;
  Ref<platform::ui::Image> pistolImage;
  Ref<platform::ui::Text> taskText;
  Ref<platform::ui::Text> gunNameText;  // the held gun's name
  int sniperIndex = 0;
  bool isAlertCalled = false;
  bool isAlarmPlayed = false;
  bool isCalled = false;
  uint32_t scopeLayer = 0;
  uint32_t simpleLayer = 0;
  bool invokeReload = false;

  void OnZoom();
  void ZoomOut();
  void OnShoot();
  void PhaseChangerButton();
  void InvokablePhaseChanger();
  void GunSwap();
  void AlertCall();
  void PointUp() { AlertCall(); }
  void ZoomInputToggle();
  void SetOffSetCameraOnZoom();
  void Reload() { ResetBeforeReload(); }
  void ResetBeforeReload();
  void GunReload();
  void InvokeReady();
  void OnPointerDown(const platform::ui::PointerEvent&) override {}
  void OnPointerUp(const platform::ui::PointerEvent&) override {}

 protected:
  void OnEnable() override;

 private:
  // Shows the hand models of one gun index in both hands and hides the others.
  void ShowGunModels(int index);
  void SetIsPistol(float value);
  void ShowHandHint(bool show);

  // Reload chains overlap when reloads come in quick succession; only the latest one may bring
  // the buttons back. Each chain's steps run in the order the chains were started.
  int reloadRequests_ = 0;
  int readyChecks_ = 0;
};

}  // namespace qorvan
