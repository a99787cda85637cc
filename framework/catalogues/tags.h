#pragma once

#include <string>
#include <vector>

/// A list of tags.
class Tags {
public:
    explicit Tags(std::vector<std::string> tags) : tags(std::move(tags)) {}

    std::vector<std::string> tags;
};
