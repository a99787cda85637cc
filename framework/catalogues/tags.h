#pragma once

#include <string>
#include <vector>

/// A list of tags.
class Tags {
public:
    explicit Tags(std::vector<std::string> list) : tags(std::move(list)) {}

    std::vector<std::string> tags;
};
