#pragma once
// The records that the desktop stand-ins and the headless sound keep of their calls, for tests and for
// a look afterwards. A long session must not keep every entry: once a record holds twice `keep`
// entries, the oldest `keep` go. A short run keeps everything; a long one between `keep` and twice that.
#include <cstddef>
#include <vector>

namespace Engine {

inline constexpr size_t kRecentKept = 1000;

template <class T>
void KeepRecent(std::vector<T>& record, size_t keep = kRecentKept) {
    if (record.size() >= 2 * keep)
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(keep));
}

}  // namespace Engine
