#include "platform/tween/ease.h"

#include <algorithm>

namespace Platform {

float EaseValue(Ease ease, float t, float s) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        case Ease::InOutBack: {
            // The in-out form uses a larger overshoot so that each half overshoots as much as
            // the one-sided curves do over their whole length.
            float k = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
    }
    return t;
}

}  // namespace Platform
