#pragma once

#include <string>

/// The data of one row of a CollectionDisplayer.
class CollectionItem {
public:
    /// The row's label.
    std::string name;
    /// The row's picture: a sprite name, as Platform::Image draws it.
    std::string icon;
};
