#include "framework/messenger/event_table.h"

#include <cstring>
#include <utility>

namespace Vorn::Detail {

namespace {

uint64_t Load64(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

uint32_t Load32(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// The last 1 to 8 bytes as one word, read without a byte loop (whose stores a following wide
// load cannot forward from): overlapping loads where the name is long enough.
uint64_t Tail(const char* p, size_t n, size_t total) {
    if (total >= 8) return Load64(p + n - 8);
    if (n >= 4) return (uint64_t{Load32(p)} << 32) | Load32(p + n - 4);
    return (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
           (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
           static_cast<unsigned char>(p[n - 1]);
}

bool SameName(const std::string& a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        if (Load64(p + i) != Load64(q + i)) return false;
    return i == n || Tail(p + i, n - i, n) == Tail(q + i, n - i, n);
}

}  // namespace

// Eight bytes at a time, mixed by multiplication: event names are short, and a broadcast
// hashes one per call.
uint64_t EventTable::Hash(std::string_view name) {
    const char* p = name.data();
    const size_t total = name.size();
    size_t n = total;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        h = (h ^ Load64(p)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    if (n > 0) h = (h ^ Tail(p, n, total)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

size_t EventTable::Probe(std::string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.node || (s.hash == hash && SameName(s.node->name, name))) return i;
    }
}

EventEntry* EventTable::Find(std::string_view name) {
    if (count_ == 0) return nullptr;
    const Slot& s = slots_[Probe(name, Hash(name))];
    return s.node ? &s.node->entry : nullptr;
}

EventEntry& EventTable::FindOrAdd(std::string_view name) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t hash = Hash(name);
    Slot& s = slots_[Probe(name, hash)];
    if (!s.node) {
        s.hash = hash;
        s.node = std::make_unique<Node>(Node{std::string(name), {}});
        ++count_;
    }
    return s.node->entry;
}

void EventTable::Erase(std::string_view name) {
    if (count_ == 0) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = Probe(name, Hash(name));
    if (!slots_[hole].node) return;
    slots_[hole].node.reset();
    // Shift later members of the probe run back over the hole, so that lookups need no
    // tombstones.
    for (size_t i = (hole + 1) & mask; slots_[i].node; i = (i + 1) & mask) {
        size_t home = slots_[i].hash & mask;
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            slots_[hole] = std::move(slots_[i]);
            hole = i;
        }
    }
    --count_;
}

void EventTable::Clear() {
    slots_.clear();
    count_ = 0;
}

void EventTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
    const size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (!s.node) continue;
        size_t i = s.hash & mask;
        while (slots_[i].node)
            i = (i + 1) & mask;
        slots_[i] = std::move(s);
    }
}

}  // namespace Vorn::Detail
