#include "PairTables.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#ifdef ZQF_AVX2_PATH
#include "PairTablesAvx2.h"
#include "WideLanes.h"
#endif

namespace zqf {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "a pixel's four bytes are read as one word, red lowest");

// What a table depends on besides the pixel: the effect, its values, and the composite's weight
// and division. Values are compared by their bits, so that a NaN among them (in an entry the
// effect does not read) still finds its table.
struct PairKey {
    const EffectCore* core;
    std::vector<double> values;
    float mix;
    bool premultiplied;

    bool operator==(const PairKey& o) const {
        return core == o.core && premultiplied == o.premultiplied &&
               std::memcmp(&mix, &o.mix, sizeof mix) == 0 && values.size() == o.values.size() &&
               std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) == 0;
    }
};

// Tables of the last settings rendered, the most recent first: a few settings' worth (an
// application renders several instances and frames of one at a time), 256 KiB each.
const std::size_t kKeptTables = 8;

struct KeptTables {
    std::mutex mutex;
    std::vector<std::pair<PairKey, std::shared_ptr<const PairTable>>> tables;
};

KeptTables& keptTables() {
    static KeptTables kept;
    return kept;
}

std::shared_ptr<const PairTable> renderTable(const PairRender& render) {
    std::vector<std::uint32_t> pixels(256 * 256);
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t c = 0; c < 256; ++c) pixels[a * 256 + c] = c * 0x010101u | a << 24;
    }
    auto table = std::make_shared<PairTable>();
    const PixelFormat rgba8 = {ChannelOrder::Rgba, 8, 255};
    const ImageView in = {pixels.data(), 256 * 4, 0, 0, rgba8};
    const ImageView out = {table->entry, 256 * 4, 0, 0, rgba8};
    render(in, out);
    return table;
}

}  // namespace

bool pairsServe(const EffectCore& core, const double* values, const Composite& composite,
                const PixelFormat& format) {
    return format.order == ChannelOrder::Rgba && format.bitDepth == 8 && !composite.mask &&
           core.channelsApart && core.channelsApart(values);
}

std::shared_ptr<const PairTable> pairTable(const EffectCore& core, const double* values,
                                           const Composite& composite, bool build,
                                           const PairRender& render) {
    PairKey key = {&core, std::vector<double>(values, values + core.paramCount), composite.mix,
                   composite.premultiplied};
    KeptTables& kept = keptTables();
    {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        const auto found = std::find_if(kept.tables.begin(), kept.tables.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (found != kept.tables.end()) {
            std::rotate(kept.tables.begin(), found, found + 1);
            return kept.tables.front().second;
        }
    }
    if (!build) return nullptr;
    // Rendered outside the lock: renders of other settings go on meanwhile. Two renders of the
    // same new settings may both render it; the tables are the same.
    std::shared_ptr<const PairTable> table = renderTable(render);
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.tables.size() == kKeptTables) kept.tables.pop_back();
    kept.tables.insert(kept.tables.begin(), {std::move(key), table});
    return table;
}

void lookUpPairs(const PairTable& table, const void* in, void* out, std::ptrdiff_t count) {
    const char* from = static_cast<const char*>(in);
    char* to = static_cast<char*>(out);
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) i = lookUpPairsAvx2(table, from, to, count);
#endif
    for (; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, from + 4 * i, sizeof p);
        const std::uint32_t* row = table.entry + (p >> 24 << 8);
        // Alpha's result depends on alpha alone: red's entry holds it as well.
        const std::uint32_t q = (row[p & 0xFF] & 0xFF0000FFu) | (row[p >> 8 & 0xFF] & 0x0000FF00u) |
                                (row[p >> 16 & 0xFF] & 0x00FF0000u);
        std::memcpy(to + 4 * i, &q, sizeof q);
    }
}

}  // namespace zqf
