#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace Platform {

/// Draws its object (or, for a skinned mesh, the parts bound to it) with a list of material
/// slots. A disabled renderer draws nothing.
class Renderer : public Component {
public:
    /// A copy of the slot list: changing the copy changes nothing until it is assigned back.
    /// The materials themselves are shared, not copied.
    std::vector<MaterialRef> Materials() const { return materials_; }
    /// The same copy, into a list the caller keeps (no allocation once it has the room).
    void CopyMaterialsTo(std::vector<MaterialRef>& out) const {
        out.assign(materials_.begin(), materials_.end());
    }
    /// Replaces the whole slot list (its length included): a list passed by reference is
    /// copied into the renderer's own room, one passed by value or moved is taken over.
    void SetMaterials(const std::vector<MaterialRef>& materials) {
        materials_.assign(materials.begin(), materials.end());
    }
    void SetMaterials(std::vector<MaterialRef>&& materials) { materials_ = std::move(materials); }
    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    /// The material of one slot; null when the slot is empty or out of range.
    MaterialRef GetMaterial(int slot = 0) const;
    /// Sets slot 0, making it when the list is empty.
    void SetMaterial(MaterialRef material);

    /// Drawn with a dark outline around what it colours (the fighters).
    bool outline = false;
    /// Marks a slot as struck just now: the front end flashes what the slot colours for a
    /// moment, over its material. Only the drawing reads it.
    void Flash(int slot);
    /// Unscaled engine seconds at the slot's last flash; negative when it never flashed.
    double FlashedAt(int slot) const;

private:
    std::vector<MaterialRef> materials_;
    std::vector<double> flashes_;
};

/// A renderer of a rigid mesh.
class MeshRenderer : public Renderer {};

/// A renderer of a jointed body: the primitive meshes of its parts name it and a slot each.
class SkinnedMeshRenderer : public Renderer {};

}  // namespace Platform
