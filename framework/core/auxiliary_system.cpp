/*
 * Implements the non-template helpers for type names, vector packing, angles, target search, tag
 * matching and random picks. The functions keep no state of their own, but the random ones advance
 * the current engine's generator, so the order of calls decides what a seed produces. Selections
 * without repetition run through DrawDifferent, which relies on its callers to have checked the
 * counts. The list templates do that through Refusal, while GetRandomIndexList makes its own
 * checks and logs a refusal itself.
 */
#include "framework/core/auxiliary_system.h"

#include <algorithm>
#include <cmath>

#include "framework/core/type_name.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine.h"

namespace Vorn {

using Platform::Quat;
using Platform::Vec2;
using Platform::Vec3;

// Tracks angle-bracket depth so that qualifiers inside template arguments are ignored:
// "A::Box<B::Item>" sets start to 3 and yields "Box<B::Item>".
std::string Detail::ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // The last "::" outside template arguments ends the qualification.
    size_t start = 0;
    int depth = 0;
    // Written as i + 1 < size, because size() - 1 would wrap around for an empty name.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

namespace {
// Looked up on each call instead of cached, so draws follow whichever engine is current.
Platform::Random& Rng() {
    return Platform::Engine::Current().GetRandom();
}
}  // namespace

// With yorz = 1, (3, 7) becomes (3, 1, 7) when isPackZ and (3, 7, 1) otherwise;
// PackVector3ToVector2 with the same flag gives (3, 7) back.
Vec3 AuxiliarySystem::UnpackVector2ToVector3(Vec2 vector, float yorz, bool isPackZ) {
    return isPackZ ? Vec3{vector.x, yorz, vector.y} : Vec3{vector.x, vector.y, yorz};
}

Vec2 AuxiliarySystem::PackVector3ToVector2(Vec3 vector, bool isPackZ) {
    return isPackZ ? Vec2{vector.x, vector.z} : Vec2{vector.x, vector.y};
}

Vec3 AuxiliarySystem::ResetYAxis(Vec3 vector, float y) {
    return {vector.x, y, vector.z};
}

float AuxiliarySystem::GetAngleFromDirection(Vec2 direction) {
    if (direction.x != 0) {
        float angle = std::atan2(direction.y, direction.x) * 57.29578f;
        // (1, 1) gives 45 and (1, -1) gives -45 + 360 = 315.
        return direction.y > 0 ? angle : angle + 360.0f;
    }
    if (direction.y == 1) return 90;
    if (direction.y == -1) return 270;
    return 0;
}

Platform::SceneObject* AuxiliarySystem::FindNearestTarget(
    Vec3 rootPoint, const std::vector<Platform::Handle<Platform::SceneObject>>& targets) {
    // The handle may yield null here too, so callers must check the result even for a single
    // target.
    if (targets.size() == 1) return targets[0].Get();
    Platform::SceneObject* nearest = nullptr;
    float best = 0;
    for (const auto& handle : targets) {
        Platform::SceneObject* target = handle.Get();
        if (!target) continue;
        float distance = (target->GetTransform().Position() - rootPoint).SqrMagnitude();
        // The null test admits the first live target; without it, no distance could be below the
        // initial best of 0.
        if (!nearest || distance < best) {
            nearest = target;
            best = distance;
        }
    }
    return nearest;
}

bool AuxiliarySystem::CompareTags(std::string_view tag,
                                  const std::vector<std::string>& targetTags) {
    return std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
}

bool AuxiliarySystem::CompareTags(const std::vector<std::string>& tags,
                                  const std::vector<std::string>& targetTags) {
    // A std::string converts to string_view, so the inner call picks the single-tag overload.
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& tag) { return CompareTags(tag, targetTags); });
}

int AuxiliarySystem::GetRandomIndex(int elementsCount) {
    return Rng().Range(0, elementsCount);
}

// Emptiness is tested first, so an empty list with a count of 0 reports the empty list. A negative
// count passes.
std::string_view AuxiliarySystem::Refusal(int length, int count, bool isNeedToBeDifferent) {
    if (length == 0) return kEmptyListMessage;
    if (count == 0) return kZeroCountMessage;
    if (isNeedToBeDifferent && count > length) return kIncorrectCountMessage;
    if (isNeedToBeDifferent && length > kMaxDifferentCandidates) return kTooManyCandidatesMessage;
    return {};
}

// Draws from a shrinking pool. For length 4 and count 2, drawing p = 2 twice picks 2, leaves {0,
// 1, 3}, then picks 3. The count must not exceed length, or the pool runs out.
std::vector<int> AuxiliarySystem::DrawDifferent(int length, int count) {
    std::vector<uint16_t> candidates(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        candidates[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    std::vector<int> picked;
    // A negative count cast to size_t would be huge and make reserve throw.
    picked.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        int p = Rng().Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<size_t>(p)]);
        candidates.erase(candidates.begin() + p);
    }
    return picked;
}

std::optional<std::vector<int>> AuxiliarySystem::GetRandomIndexList(int elementsCount,
                                                                    int randomIndexesCount,
                                                                    bool isNeedToBeDifferent) {
    if (randomIndexesCount == 0) {
        Platform::Log::Error(kZeroCountMessage);
        return std::nullopt;
    }
    if (isNeedToBeDifferent && randomIndexesCount > elementsCount) {
        Platform::Log::Error(kIncorrectCountMessage);
        return std::nullopt;
    }
    // Must precede DrawDifferent, whose 16-bit candidates would wrap for larger counts.
    if (isNeedToBeDifferent && elementsCount > kMaxDifferentCandidates) {
        Platform::Log::Error(kTooManyCandidatesMessage);
        return std::nullopt;
    }
    if (isNeedToBeDifferent) return DrawDifferent(elementsCount, randomIndexesCount);
    // Independent draws, so indices may repeat; a negative count returns an empty list, not
    // nullopt.
    std::vector<int> out;
    for (int i = 0; i < randomIndexesCount; ++i)
        out.push_back(GetRandomIndex(elementsCount));
    return out;
}

std::optional<std::vector<int>> AuxiliarySystem::GetRandomIndexArray(int elementsCount,
                                                                     int randomIndexesCount,
                                                                     bool isNeedToBeDifferent) {
    return GetRandomIndexList(elementsCount, randomIndexesCount, isNeedToBeDifferent);
}

Vec3 AuxiliarySystem::RandomPointInBounds(const Platform::Bounds& bounds) {
    return RandomPointInBounds(bounds.center, bounds.Size());
}

Vec3 AuxiliarySystem::RandomPointInBounds(Vec3 center, Vec3 size) {
    Platform::Random& rng = Rng();
    // Offsets reach half the edge either way: size.x = 4 gives -2 to 2. Reordering the three draws
    // would change the points a seed yields.
    float x = rng.Range(-size.x / 2, size.x / 2);
    float y = rng.Range(-size.y / 2, size.y / 2);
    float z = rng.Range(-size.z / 2, size.z / 2);
    return center + Vec3{x, y, z};
}

Vec3 AuxiliarySystem::RandomPointInSphere(Vec3 center, float radius) {
    return center + Rng().InsideUnitSphere() * radius;
}

Quat AuxiliarySystem::GetRandomRotationYAxis() {
    // Leaving out 360 matters because it is the same rotation as 0, which would otherwise come up
    // twice as often.
    return Quat::AngleAxis(static_cast<float>(Rng().Range(0, 360)), Vec3::Up());
}

}  // namespace Vorn
