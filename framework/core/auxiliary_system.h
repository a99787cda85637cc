#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

namespace Detail {
/// A reference that was never set: the plain test, so a destroyed target still counts as set.
template <class T>
bool IsEmptyReference(const T& value) {
    if constexpr (requires { value.IsSet(); })
        return !value.IsSet();
    else if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else
        return !static_cast<bool>(value);
}
/// A type's name without its namespaces or enclosing classes: "ApplicationManager".
std::string ShortTypeName(const std::type_info& type);
}  // namespace Detail

/// Stateless helpers of the framework: random selections (from the current engine's seeded
/// random source), nearest-target search, tag comparison, list clean-up and conversion, vector
/// packing. Main thread only.
///
/// The random selections report bad requests at error level with these texts and return none:
/// kEmptyListMessage, kZeroCountMessage, kIncorrectCountMessage, kTooManyCandidatesMessage.
class AuxiliarySystem {
public:
    static constexpr std::string_view kEmptyListMessage =
        "Trying to get randomElements from null or empty dataList";
    static constexpr std::string_view kZeroCountMessage = "Trying to get 0 randomElements";
    static constexpr std::string_view kIncorrectCountMessage =
        "Trying to get incorrect count of elements. Count must be less then dataList.Count in "
        "DifferentData mode";
    /// Selections without repetition keep their candidates as 16-bit numbers.
    static constexpr int kMaxDifferentCandidates = 65535;
    static constexpr std::string_view kTooManyCandidatesMessage =
        "Trying to get different randomElements from more than 65535 elements";

    // Lists ------------------------------------------------------------------------------------

    /// Removes every element that occurs again later, so the last occurrence of each value
    /// survives and the survivors keep their order. Whether anything was removed.
    template <class T>
    static bool RemoveDuplicateReferences(std::vector<T>& list);
    /// Removes the references that were never set (pointers, handles), keeping order.
    template <class T>
    static bool RemoveNullReferences(std::vector<T>& list);
    /// Removes the assets that are absent or destroyed (a destroyed asset reads as "null").
    template <class T>
    static bool RemoveNullReferencesSO(std::vector<Platform::Handle<T>>& list);
    /// The first T on `source`, else on its descendants (depth first, in hierarchy order,
    /// inactive objects skipped); else logs "Can't find component <T> in <source's name>" at
    /// error level and returns null.
    template <class T>
    static T* FindComponent(Platform::SceneObject& source);
    /// A new list of the same length: element i is `converter(list[i])`.
    template <class T, class V, class F>
    static std::vector<V> ListConverter(const std::vector<T>& list, F&& converter);
    /// The same for arrays.
    template <class T, class V, class F>
    static std::vector<V> ArrayConverter(const std::vector<T>& array, F&& converter);
    /// Element 0, replaced by each later element e for which `compareIsFirstItemBetter(e,
    /// current)` holds. The list must not be empty (std::out_of_range otherwise).
    template <class T, class F>
    static T FindDesiredItem(const std::vector<T>& list, F&& compareIsFirstItemBetter);

    // Vectors ----------------------------------------------------------------------------------

    /// (v.x, yorz, v.y) when `isPackZ`, else (v.x, v.y, yorz).
    static Platform::Vec3 UnpackVector2ToVector3(Platform::Vec2 vector, float yorz, bool isPackZ);
    /// (v.x, v.z) when `isPackZ`, else (v.x, v.y).
    static Platform::Vec2 PackVector3ToVector2(Platform::Vec3 vector, bool isPackZ);
    /// (v.x, y, v.z).
    static Platform::Vec3 ResetYAxis(Platform::Vec3 vector, float y);
    /// Degrees of a 2D direction: atan2 for y > 0, atan2 + 360 otherwise, so (1, 0) is 360 and
    /// (-1, 0) is 540. With x = 0: 90 for y = 1, 270 for y = -1, 0 for any other y.
    static float GetAngleFromDirection(Platform::Vec2 direction);

    // Targets and tags -------------------------------------------------------------------------

    /// The target nearest to `rootPoint` (squared distance; the earlier wins ties); a single
    /// target is returned without measuring; destroyed targets are passed over. Null for none.
    static Platform::SceneObject* FindNearestTarget(
        Platform::Vec3 rootPoint,
        const std::vector<Platform::Handle<Platform::SceneObject>>& targets);
    /// Among the colliders overlapping the sphere of radius `searchRange` around (rootPoint.x,
    /// GameValues::zeroLevel, rootPoint.z) on the unit layers (GameValues::ReturnUnitLayerMask),
    /// the object of the one nearest to `rootPoint` itself whose tag is one of `targetTags`;
    /// the earlier in the physics' order wins ties. Null for none. It asks the physics: defined
    /// in the library `framework_physics` (`Vorn::physics`), which a caller links.
    static Platform::SceneObject* FindNearestTarget(Platform::Vec3 rootPoint, float searchRange,
                                                    const std::vector<std::string>& targetTags);
    /// Whether `tag` equals one of `targetTags` exactly.
    static bool CompareTags(std::string_view tag, const std::vector<std::string>& targetTags);
    /// Whether any of `tags` passes the first form.
    static bool CompareTags(const std::vector<std::string>& tags,
                            const std::vector<std::string>& targetTags);

    // Random selections ------------------------------------------------------------------------

    /// A uniform integer in [0, elementsCount).
    static int GetRandomIndex(int elementsCount);
    /// The element at GetRandomIndex(size). The list must not be empty (std::out_of_range).
    template <class T>
    static T GetRandomData(const std::vector<T>& list);
    /// `count` random elements; with `isNeedToBeDifferent` from distinct positions, in the order
    /// drawn. None for an empty list, a count of 0, or (distinct) a count above the length; the
    /// reason is logged only when `isDebugLogExeptions`. A negative count gives an empty list.
    template <class T>
    static std::optional<std::vector<T>> GetRandomDataList(const std::vector<T>& list, int count,
                                                           bool isNeedToBeDifferent,
                                                           bool isDebugLogExeptions);
    /// The same, also giving the index of each element picked; `indexes` is emptied first.
    template <class T>
    static std::optional<std::vector<T>> GetRandomDataList(const std::vector<T>& list, int count,
                                                           std::vector<int>& indexes,
                                                           bool isNeedToBeDifferent,
                                                           bool isDebugLogExeptions);
    /// The first form applied to the elements (in list order) for which `searchCondition` holds.
    template <class T, class P>
    requires std::predicate<P&, const T&>
    static std::optional<std::vector<T>> GetRandomDataList(const std::vector<T>& list,
                                                           uint16_t count, P&& searchCondition,
                                                           bool isNeedToBeDifferent,
                                                           bool isDebugLogExeptions);
    /// `randomIndexesCount` indices in [0, elementsCount); with `isNeedToBeDifferent` distinct.
    /// None, always logged, for a count of 0 or (distinct) a count above `elementsCount`.
    static std::optional<std::vector<int>> GetRandomIndexList(int elementsCount,
                                                              int randomIndexesCount,
                                                              bool isNeedToBeDifferent);
    /// The same as an array of length `randomIndexesCount` (empty for a negative count).
    static std::optional<std::vector<int>> GetRandomIndexArray(int elementsCount,
                                                               int randomIndexesCount,
                                                               bool isNeedToBeDifferent);
    /// A uniform point of the box.
    static Platform::Vec3 RandomPointInBounds(const Platform::Bounds& bounds);
    /// A uniform point of the box of full edge lengths `size` around `center`.
    static Platform::Vec3 RandomPointInBounds(Platform::Vec3 center, Platform::Vec3 size);
    /// A uniform point of the ball.
    static Platform::Vec3 RandomPointInSphere(Platform::Vec3 center, float radius);
    /// A rotation about the up axis by a whole number of degrees in 0 ... 359.
    static Platform::Quat GetRandomRotationYAxis();

private:
    /// The objects of the colliders overlapping a sphere on the layers of `layerMask`, in the
    /// physics' order.
    static std::vector<Platform::SceneObject*> OverlapSphereObjects(Platform::Vec3 center,
                                                                    float radius,
                                                                    int32_t layerMask);
    /// `count` distinct positions of [0, length), in the order drawn (length <= 65535).
    static std::vector<int> DrawDifferent(int length, int count);
    /// The reason a selection is refused, or empty when it is not.
    static std::string_view Refusal(int length, int count, bool isNeedToBeDifferent);
};

// Implementation -------------------------------------------------------------------------------

template <class T>
bool AuxiliarySystem::RemoveDuplicateReferences(std::vector<T>& list) {
    bool removed = false;
    for (size_t i = 0; i < list.size();) {
        bool later = false;
        for (size_t j = i + 1; j < list.size() && !later; ++j)
            later = list[j] == list[i];
        if (later) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

template <class T>
bool AuxiliarySystem::RemoveNullReferences(std::vector<T>& list) {
    return std::erase_if(list, [](const T& v) { return Detail::IsEmptyReference(v); }) > 0;
}

template <class T>
bool AuxiliarySystem::RemoveNullReferencesSO(std::vector<Platform::Handle<T>>& list) {
    return std::erase_if(list, [](const Platform::Handle<T>& v) { return !v.IsAlive(); }) > 0;
}

template <class T>
T* AuxiliarySystem::FindComponent(Platform::SceneObject& source) {
    if (T* found = source.GetComponent<T>()) return found;
    if (T* found = source.GetComponentInChildren<T>()) return found;
    Platform::Log::Error("Can't find component " + Detail::ShortTypeName(typeid(T)) + " in " +
                         source.Name());
    return nullptr;
}

template <class T, class V, class F>
std::vector<V> AuxiliarySystem::ListConverter(const std::vector<T>& list, F&& converter) {
    std::vector<V> out;
    out.reserve(list.size());
    for (const T& item : list)
        out.push_back(converter(item));
    return out;
}

template <class T, class V, class F>
std::vector<V> AuxiliarySystem::ArrayConverter(const std::vector<T>& array, F&& converter) {
    return ListConverter<T, V>(array, std::forward<F>(converter));
}

template <class T, class F>
T AuxiliarySystem::FindDesiredItem(const std::vector<T>& list, F&& compareIsFirstItemBetter) {
    T current = list.at(0);
    for (size_t i = 1; i < list.size(); ++i)
        if (compareIsFirstItemBetter(list[i], current)) current = list[i];
    return current;
}

template <class T>
T AuxiliarySystem::GetRandomData(const std::vector<T>& list) {
    return list.at(static_cast<size_t>(GetRandomIndex(static_cast<int>(list.size()))));
}

template <class T>
std::optional<std::vector<T>> AuxiliarySystem::GetRandomDataList(const std::vector<T>& list,
                                                                 int count,
                                                                 bool isNeedToBeDifferent,
                                                                 bool isDebugLogExeptions) {
    std::vector<int> indexes;
    return GetRandomDataList(list, count, indexes, isNeedToBeDifferent, isDebugLogExeptions);
}

template <class T>
std::optional<std::vector<T>> AuxiliarySystem::GetRandomDataList(const std::vector<T>& list,
                                                                 int count,
                                                                 std::vector<int>& indexes,
                                                                 bool isNeedToBeDifferent,
                                                                 bool isDebugLogExeptions) {
    indexes.clear();
    const int length = static_cast<int>(list.size());
    if (std::string_view reason = Refusal(length, count, isNeedToBeDifferent); !reason.empty()) {
        if (isDebugLogExeptions) Platform::Log::Error(reason);
        return std::nullopt;
    }
    if (isNeedToBeDifferent) {
        indexes = DrawDifferent(length, count);
    } else {
        for (int i = 0; i < count; ++i)
            indexes.push_back(GetRandomIndex(length));
    }
    std::vector<T> out;
    out.reserve(indexes.size());
    for (int index : indexes)
        out.push_back(list[static_cast<size_t>(index)]);
    return out;
}

template <class T, class P>
requires std::predicate<P&, const T&> std::optional<std::vector<T>>
AuxiliarySystem::GetRandomDataList(const std::vector<T>& list, uint16_t count, P&& searchCondition,
                                   bool isNeedToBeDifferent, bool isDebugLogExeptions) {
    std::vector<T> matching;
    for (const T& item : list)
        if (searchCondition(item)) matching.push_back(item);
    return GetRandomDataList(matching, static_cast<int>(count), isNeedToBeDifferent,
                             isDebugLogExeptions);
}

}  // namespace Vorn
