/*
 * Reads an analytics queue back from disk so that tests can compare what was stored. Segment files
 * are sorted by path and their text is joined before it is cut into lines, so the events come out
 * in logged order only as long as the segment names sort that way.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/analytics_queue.h"
#include "platform/storage/temp_folder.h"

// The queue's segments in event order.
inline std::vector<std::filesystem::path> QueueSegments(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".jsonl") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The events of a queue folder (or of one file), line by line; damaged lines are left out.
inline std::vector<Platform::AnalyticsEvent> ReadQueue(const std::filesystem::path& queue) {
    std::vector<Platform::AnalyticsEvent> out;
    std::string text, error;
    if (std::filesystem::is_directory(queue))
        for (const auto& segment : QueueSegments(queue))
            text += ReadText(segment);
    else
        text = ReadText(queue);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without its newline is still tried; start then becomes size + 1, which ends
        // the loop.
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
