#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

/// The jointed body shared by the fighters, their ragdolls and the dance model: a torso, a head,
/// a pelvis, and two arms and two legs of three segments each. Every limb segment hangs from a
/// joint and extends along the joint's +y, so a joint at rest points its limb up; the poses
/// turn them into shape. Fourteen parts, each drawn with the body renderer's slot of its name.
struct BodyModel {
    /// The eight posed joints, in pose-field order: LS, RS, LA, RA, LL, RL, LDL, RDL.
    std::array<Platform::SceneObject*, 8> joints{};
    /// The object holding every part (a fighter's fighting body).
    Platform::SceneObject* model = nullptr;
    Platform::SceneObject* head = nullptr;
    Platform::SkinnedMeshRenderer* renderer = nullptr;
    /// The fists and feet (where the boxer's gloves go).
    std::vector<Platform::SceneObject*> fists;
};

struct BodyOptions {
    /// Name of the object that holds the parts.
    std::string modelName = "Model";
    /// Part colliders named by strength digit and part ("3RDA"); without, parts carry no
    /// collider and plain part names.
    bool strengthColliders = false;
    /// Plain colliders on the parts (a ragdoll's), named by part alone.
    bool plainColliders = false;
    /// A mesh for the torso inside the model (a fighter's torso collider sits on its root).
    bool torsoMesh = true;
    /// The renderer's slot list: 14 materials.
    std::vector<Platform::MaterialRef> slots;
};

/// Slot of the body material list that marks a part (the hit-mark table); -1 for none.
int BodySlotOf(const std::string& partName);

/// What a body-part collider is, in words ("3LDA" is "left fist", a fighter's root "torso");
/// the collider's name itself for one the body does not have.
std::string BodyPartLabel(std::string_view colliderName);
/// The body's parts in the order a table of them reads, head to feet, left before right, as
/// the colliders' names without their digit ("HEAD", "SPINE", ...); the torso (the root) is "".
const std::vector<std::string>& BodyPartOrder();

/// Builds the body under `parent`.
BodyModel BuildBody(Platform::Engine& engine, Platform::SceneObject& parent,
                    const BodyOptions& options);
