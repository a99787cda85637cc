/*
 * Offsets the transform from a remembered rest pose by smooth noise, scaled by a decaying trauma
 * value. AddStress raises the trauma; LateUpdate writes rest plus offset each frame, drains the
 * trauma and calls Rest at zero to restore the pose. During a shake, outside changes to the local
 * position or rotation are overwritten.
 */
#include "platform/animation/camera_shaker.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace Platform {

namespace {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// One-dimensional value noise in [-1, 1]: random values at whole numbers, eased in between.
float Noise(uint32_t seed, uint32_t channel, double x) {
    double cell = std::floor(x);
    float f = static_cast<float>(x - cell);
    // Going through int64 makes large or negative cells wrap modulo 2^32, which a direct
    // conversion from double would not guarantee.
    auto i = static_cast<uint32_t>(static_cast<int64_t>(cell));
    auto value = [&](uint32_t at) {
        // The low 16 bits span 0 … 65535, and 65535 / 32767.5 - 1 = 1.
        return static_cast<float>(Hash(seed, channel, at) & 0xFFFF) / 32767.5f - 1;
    };
    // This easing is flat at both whole numbers, so adjoining cells meet without a kink; f = 0.5
    // gives 0.5.
    float u = f * f * f * (f * (f * 6 - 15) + 10);
    float a = value(i), b = value(i + 1);
    return std::clamp(a + (b - a) * u, -1.0f, 1.0f);
}

}  // namespace

void CameraShaker::AddStress(float stress) {
    // Captured only when a shake begins: later the transform already holds an offset, which would
    // become the new rest pose.
    if (!shaking_) {
        restPosition_ = GetTransform().LocalPosition();
        restRotation_ = GetTransform().LocalRotation();
        shaking_ = true;
    }
    trauma_ = std::clamp(trauma_ + stress, 0.0f, 1.0f);
}

float CameraShaker::Shake() const {
    return std::pow(trauma_, exponent);
}

void CameraShaker::LateUpdate() {
    if (!shaking_) return;
    float dt = GetTime().DeltaTime();
    noiseTime_ += static_cast<double>(dt) * frequency;
    float shake = Shake();
    Vec3 move{maximumTranslation.x * Noise(seed, 0, noiseTime_),
              maximumTranslation.y * Noise(seed, 1, noiseTime_),
              maximumTranslation.z * Noise(seed, 2, noiseTime_)};
    Vec3 turn{maximumAngle.x * Noise(seed, 3, noiseTime_),
              maximumAngle.y * Noise(seed, 4, noiseTime_),
              maximumAngle.z * Noise(seed, 5, noiseTime_)};
    Transform& t = GetTransform();
    t.SetLocalPosition(restPosition_ + move * shake);
    t.SetLocalRotation(restRotation_ * Quat::Euler(turn * shake));
    trauma_ = std::max(0.0f, trauma_ - recoverySpeed * dt);
    if (trauma_ <= 0) Rest();
}

void CameraShaker::OnDisable() {
    if (shaking_) Rest();
    trauma_ = 0;
}

void CameraShaker::Rest() {
    GetTransform().SetLocalPosition(restPosition_);
    GetTransform().SetLocalRotation(restRotation_);
    shaking_ = false;
}

}  // namespace Platform
