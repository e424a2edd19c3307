/*
 * Holds finished tables in one shared list behind a mutex, where a hit moves its entry to the
 * front and a full list drops the entry at the back.
 */
#include "KeptTables.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace zqf {

namespace {

// Each table takes a few hundred KiB.
const std::size_t kKeptTables = 8;

struct Kept {
    std::mutex mutex;
    std::vector<std::pair<TableKey, std::shared_ptr<const void>>> tables;
};

Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

bool TableKey::operator==(const TableKey& o) const {
    return core == o.core && premultiplied == o.premultiplied && invertMask == o.invertMask &&
           kind == o.kind && std::memcmp(&mix, &o.mix, sizeof mix) == 0 &&
           values.size() == o.values.size() &&
           std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) == 0;
}

std::shared_ptr<const void> keptTable(const TableKey& key) {
    Kept& k = kept();
    const std::lock_guard<std::mutex> lock(k.mutex);
    const auto found = std::find_if(k.tables.begin(), k.tables.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == k.tables.end()) return nullptr;
    // A hit on C turns A, B, C into C, A, B.
    std::rotate(k.tables.begin(), found, found + 1);
    return k.tables.front().second;
}

void keepTable(TableKey key, std::shared_ptr<const void> table) {
    Kept& k = kept();
    const std::lock_guard<std::mutex> lock(k.mutex);
    // A render that still holds the dropped table's shared_ptr keeps it alive.
    if (k.tables.size() == kKeptTables) k.tables.pop_back();
    k.tables.insert(k.tables.begin(), {std::move(key), std::move(table)});
}

}  // namespace zqf
