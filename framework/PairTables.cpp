/*
 * Replaces the per-pixel work on 8-bit RGBA images by a lookup, where each result byte depends on
 * just two bytes: the channel's value and the pixel's alpha or mask byte. pairRowsFor decides
 * whether that holds and which byte picks the row. pairTable fetches the table for the settings
 * from the shared cache, or has the caller's render function work an image of all 65536 pairs and
 * keeps the result. lookUpPairs then puts each output pixel together from the entries of its
 * channels.
 */
#include "PairTables.h"

#include "KeptTables.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "PairTablesAvx2.h"
#endif
#ifdef ZQF_AVX512_VBMI_PATH
#include "PairTablesVbmi.h"
#endif

namespace zqf {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "a pixel's four bytes are read as one word, red lowest");

// Row k of the pixels worked holds (c, c, c, k) by alpha, and (c, c, c, c) under a mask whose row
// k is k throughout by mask.
std::shared_ptr<const PairTable> renderTable(PairRows rows, const Composite& composite,
                                             const PairRender& render) {
    std::vector<std::uint32_t> pixels(256 * 256);
    std::vector<std::uint8_t> maskBytes(256 * 256);
    for (std::uint32_t k = 0; k < 256; ++k) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            // For k = 128 and c = 16 the pixel is 0x80101010 by alpha and 0x10101010 by mask.
            pixels[k * 256 + c] = c * 0x010101u | (rows == PairRows::ByAlpha ? k : c) << 24;
            maskBytes[k * 256 + c] = static_cast<std::uint8_t>(k);
        }
    }
    const MaskImage mask = {maskBytes.data(), 256, {0, 0, 255, 255}, 8, 1, 1.0, 1.0};
    Composite worked = composite;
    // The made-up mask takes the place of the caller's, so the table does not depend on that
    // mask's contents and serves any other mask at the same settings. The inversion flag stays in
    // the copy and is worked into the entries.
    if (rows == PairRows::ByMask) worked.mask = &mask;
    auto table = std::make_shared<PairTable>();
    const PixelFormat rgba8 = {ChannelOrder::Rgba, 8, 255};
    const ImageView in = {pixels.data(), 256 * 4, 0, 0, rgba8};
    const ImageView out = {table->entry, 256 * 4, 0, 0, rgba8};
    render(in, out, worked);
    // When no pair changes its alpha, lookUpPairs can take alpha from the source pixel and spare a
    // lookup.
    table->alphaKept =
        std::equal(pixels.begin(), pixels.end(), table->entry,
                   [](std::uint32_t p, std::uint32_t r) { return p >> 24 == r >> 24; });
    table->coloursAlike = std::all_of(table->entry, table->entry + 256 * 256, [](std::uint32_t r) {
        return (r & 0xFF) == (r >> 8 & 0xFF) && (r & 0xFF) == (r >> 16 & 0xFF);
    });
    // Splits the entries into bytes, 512 to a row: 256 red results, then 256 alpha results. Row 2,
    // value 5 is entry 517 and goes to plane bytes 1029 and 1285. The red byte speaks for green
    // and blue only where coloursAlike is true.
    for (std::uint32_t k = 0; k < 256; ++k) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            const std::uint32_t r = table->entry[k * 256 + c];
            table->plane[k * 512 + c] = static_cast<std::uint8_t>(r);
            table->plane[k * 512 + 256 + c] = static_cast<std::uint8_t>(r >> 24);
        }
    }
    return table;
}

}  // namespace

PairRows pairRowsFor(const EffectCore& core, const double* values, const Composite& composite,
                     const PixelFormat& format) {
    if (format.order != ChannelOrder::Rgba || format.bitDepth != 8 || !core.channelsApart ||
        !core.channelsApart(values)) {
        return PairRows::None;
    }
    const MaskImage* m = composite.mask;
    if (!m) return PairRows::ByAlpha;
    // The mask's bytes serve directly as row numbers, which takes one 8-bit value per pixel and no
    // scaling.
    const bool byteGrid = m->bitDepth == 8 && m->scaleX == 1.0 && m->scaleY == 1.0;
    // Premultiplied colour under a mask depends on three bytes, the colour, the alpha and the
    // mask, which a table of pairs cannot hold.
    return !composite.premultiplied && byteGrid ? PairRows::ByMask : PairRows::None;
}

std::shared_ptr<const PairTable> pairTable(const EffectCore& core, const double* values,
                                           const Composite& composite, bool build,
                                           const PairRender& render) {
    const PairRows rows = pairRowsFor(core, values, composite, {ChannelOrder::Rgba, 8, 255});
    // Inversion counts only for tables by mask; leaving it false otherwise lets renders without a
    // mask share one table whatever the flag says. The row choice as kind keeps the two sorts of
    // table apart.
    TableKey key = {&core,
                    std::vector<double>(values, values + core.paramCount),
                    composite.mix,
                    composite.premultiplied,
                    rows == PairRows::ByMask && composite.invertMask,
                    static_cast<int>(rows)};
    std::shared_ptr<const void> kept = keptTable(key);
    if (kept) return std::static_pointer_cast<const PairTable>(kept);
    if (!build) return nullptr;
    // Worked outside the cache's lock: renders of other settings go on meanwhile. Two renders of
    // the same new settings may both work it; the tables are the same.
    std::shared_ptr<const PairTable> table = renderTable(rows, composite, render);
    keepTable(std::move(key), table);
    return table;
}

void lookUpPairs(const PairTable& table, const void* in, const std::uint8_t* rows, void* out,
                 std::ptrdiff_t count) {
    const char* from = static_cast<const char*>(in);
    char* to = static_cast<char*>(out);
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX512_VBMI_PATH
    // Each wide path returns how many pixels it did, and the next one goes on from there, down to
    // the single-pixel loop.
    if (avx512VbmiAvailable()) i = lookUpPairsVbmi(table, from, rows, to, count);
#endif
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        i += lookUpPairsAvx2(table, from + 4 * i, rows ? rows + i : nullptr, to + 4 * i, count - i);
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t p;
        // Copied through memcpy because the pixel's address need not be aligned for a 32-bit word.
        std::memcpy(&p, from + 4 * i, sizeof p);
        const std::uint32_t* row = table.entry + ((rows ? rows[i] : p >> 24) << 8);
        // By alpha, alpha's result depends on alpha alone and red's entry holds it as well.
        const std::uint32_t alpha = table.alphaKept ? p : rows ? row[p >> 24] : row[p & 0xFF];
        // Each channel keeps only its own byte of the entry it looks up. For p = 0x80302010 by
        // alpha the row starts at entry 32768; red comes from its entry 16, green from 32 and blue
        // from 48.
        const std::uint32_t q = (row[p & 0xFF] & 0x000000FFu) | (row[p >> 8 & 0xFF] & 0x0000FF00u) |
                                (row[p >> 16 & 0xFF] & 0x00FF0000u) | (alpha & 0xFF000000u);
        std::memcpy(to + 4 * i, &q, sizeof q);
    }
}

}  // namespace zqf
