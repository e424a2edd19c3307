// Tables an alpha composite works out once for an effect's settings and keeps for later renders at
// the same settings: a few settings' worth, the most recent first (an application renders several
// instances, and frames of one, at a time). May be used on several threads at once.
#pragma once

#include "EffectCore.h"

#include <memory>
#include <vector>

namespace zqf {

// What a table depends on besides the pixels: the effect, its values, the composite's weight,
// division and mask inversion, and which kind of table it is. Values are compared by their bits,
// so that a NaN among them (in an entry the effect does not read) still finds its table.
struct TableKey {
    const EffectCore* core;
    std::vector<double> values;  // the effect's paramCount values
    float mix;
    bool premultiplied;
    bool invertMask;
    int kind;  // the table's type and what it holds, as its user numbers them

    bool operator==(const TableKey& o) const;
};

// The table kept under key, or null.
std::shared_ptr<const void> keptTable(const TableKey& key);

// Keeps table under key, in place of the least recently used where there are too many.
void keepTable(TableKey key, std::shared_ptr<const void> table);

}  // namespace zqf
