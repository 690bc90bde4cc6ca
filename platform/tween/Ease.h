#pragma once

namespace qorvan::platform::tween {

// Shapes of a tween's progress over time. In: slow start; Out: slow end; InOut: both.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for a linear fraction t in [0, 1] (clamped). Exactly 0 at 0 and 1 at 1;
// elastic and back curves overshoot in between.
float EvaluateEase(Ease ease, float t);

}  // namespace qorvan::platform::tween
