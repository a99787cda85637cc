#include "platform/services/analytics_queue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

using nlohmann::json;

}  // namespace

std::string EncodeAnalyticsEvent(const AnalyticsEvent& event) {
    json properties = json::object();
    for (const auto& [key, value] : event.properties) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            properties[key] = *i;
        else
            properties[key] = std::get<std::string>(value);
    }
    json line = {{"seq", event.sequence},
                 {"time", event.timeMs},
                 {"name", event.name},
                 {"properties", std::move(properties)}};
    if (!event.session.empty()) line["session"] = event.session;
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event is kept.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool DecodeAnalyticsEvent(std::string_view text, AnalyticsEvent& event, std::string& error) {
    json line = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (line.is_discarded() || !line.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto seq = line.find("seq");
    auto time = line.find("time");
    auto name = line.find("name");
    auto properties = line.find("properties");
    if (seq == line.end() || !seq->is_number_unsigned() || seq->get<uint64_t>() == 0) {
        error = "no sequence number";
        return false;
    }
    if (name == line.end() || !name->is_string()) {
        error = "no event name";
        return false;
    }
    if (time == line.end() || !time->is_number_integer()) {
        error = "no time";
        return false;
    }
    AnalyticsEvent out;
    out.sequence = seq->get<uint64_t>();
    out.timeMs = time->get<int64_t>();
    out.name = name->get<std::string>();
    if (properties != line.end()) {
        if (!properties->is_object()) {
            error = "properties are not an object";
            return false;
        }
        for (const auto& [key, value] : properties->items()) {
            if (value.is_string()) {
                out.properties.emplace(key, value.get<std::string>());
            } else if (value.is_number_integer() &&
                       value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                       value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
                out.properties.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
            } else {
                error = "property \"" + key + "\" is neither a 32-bit integer nor a text";
                return false;
            }
        }
    }
    if (auto session = line.find("session"); session != line.end()) {
        if (!session->is_string()) {
            error = "session is not a text";
            return false;
        }
        out.session = session->get<std::string>();
    }
    event = std::move(out);
    return true;
}

AnalyticsQueue::AnalyticsQueue(std::filesystem::path file, int syncEvery, uint64_t keepAfter)
    : file_(std::move(file)), syncEvery_(syncEvery < 1 ? 1 : syncEvery) {
    Read(keepAfter);
    Open();
}

AnalyticsQueue::~AnalyticsQueue() {
    Sync();
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsQueue::Read(uint64_t keepAfter) {
    std::string text, error;
    // The queue is never compacted, so it may grow large, but not without bound.
    constexpr size_t kMaxBytes = 256u * 1024 * 1024;
    ReadStatus status = ReadWholeFile(file_, text, error, kMaxBytes);
    if (status != ReadStatus::Ok && status != ReadStatus::Missing) {
        Log::Error("Analytics queue \"" + file_.string() + "\" cannot be read (" + error +
                   "); its events are not sent");
        return;
    }
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        ++lineNumber;
        start = end + 1;
        if (line.empty()) continue;
        AnalyticsEvent event;
        if (!DecodeAnalyticsEvent(line, event, error)) {
            Log::Error("Analytics queue \"" + file_.string() + "\": line " +
                       std::to_string(lineNumber) + " is damaged (" + error + ") and is skipped");
            continue;
        }
        if (event.sequence > lastSequence_) lastSequence_ = event.sequence;
        if (event.sequence > keepAfter) unsent_.push_back(std::move(event));
    }
}

void AnalyticsQueue::Open() {
    std::string error;
    const std::filesystem::path folder =
        file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    if (!MakeFoldersDurably(folder, error)) {
        Log::Error("Analytics queue \"" + file_.string() + "\" cannot be opened (" + error +
                   "); events are not kept");
        return;
    }
    char last = '\n';
    if (int rd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC); rd >= 0) {
        off_t size = ::lseek(rd, 0, SEEK_END);
        if (size <= 0 || ::pread(rd, &last, 1, size - 1) != 1) last = '\n';
        ::close(rd);
    }
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        Log::Error("Analytics queue \"" + file_.string() + "\" cannot be opened (" +
                   std::strerror(errno) + "); events are not kept");
        return;
    }
    // A torn last line stays a line of its own, so the next event starts clean.
    if (last != '\n' && WriteAll(fd_, "\n")) ++unsynced_;
    // The file's entry in its folder must be durable before anything synced into it counts.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool AnalyticsQueue::Append(const AnalyticsEvent& event) {
    if (fd_ < 0) return false;
    std::string line = EncodeAnalyticsEvent(event);
    line += '\n';
    // One write per line: with O_APPEND the line lands whole after the earlier ones.
    if (!WriteAll(fd_, line)) {
        if (!reportedWriteFailure_)
            Log::Error("Analytics queue \"" + file_.string() + "\" cannot be written (" +
                       std::strerror(errno) + "); events are not kept");
        reportedWriteFailure_ = true;
        return false;
    }
    reportedWriteFailure_ = false;
    if (++unsynced_ >= syncEvery_) return Sync();
    return true;
}

bool AnalyticsQueue::Sync() {
    if (fd_ < 0 || unsynced_ == 0) return fd_ >= 0;
    if (::fdatasync(fd_) != 0) {
        Log::Error("Analytics queue \"" + file_.string() + "\" cannot be synced (" +
                   std::strerror(errno) + ")");
        return false;
    }
    unsynced_ = 0;
    return true;
}

}  // namespace Platform
