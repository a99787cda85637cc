#pragma once

namespace Vorn {

/// A placeholder for editor drawing aids; it has no members.
class DrawGizmos {};

}  // namespace Vorn
