#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/analytics_queue.h"
#include "platform/storage/temp_folder.h"

// The events of a queue file, line by line; damaged lines are left out.
inline std::vector<Platform::AnalyticsEvent> ReadQueue(const std::filesystem::path& file) {
    std::vector<Platform::AnalyticsEvent> out;
    std::string text = ReadText(file), error;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Platform::AnalyticsEvent e;
        if (Platform::DecodeAnalyticsEvent(std::string_view(text).substr(start, end - start), e,
                                           error))
            out.push_back(e);
        start = end + 1;
    }
    return out;
}

inline std::vector<std::string> Names(const std::vector<Platform::AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.name);
    return out;
}
