#pragma once

namespace Platform {

/// Easing curves: map the progress t in [0, 1] to the share of the way covered (0 at t = 0,
/// 1 at t = 1; the back curves leave [0, 1] in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

/// The ease a tween gets unless told otherwise: linear, so that a move of d units over d seconds
/// runs at exactly one unit per second all the way.
inline constexpr Ease kDefaultEase = Ease::Linear;
/// How far the back curves overshoot (the classic 1.70158, about 10 % of the way).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased value of `t` (clamped to [0, 1]); `overshoot` applies to the back curves only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Platform
