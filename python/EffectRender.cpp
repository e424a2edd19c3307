#include "EffectRender.h"

#include "BandPool.h"
#include "Multithreader.h"

#include <algorithm>

namespace zqf {
namespace python {

void renderEffect(const EffectCore& core, const ImageView& input, const ImageView& output,
                  std::int32_t width, std::int32_t height, const double* values,
                  const Composite& composite, unsigned threads) {
    if (width <= 0 || height <= 0) return;
    const Bounds whole = {0, 0, width - 1, height - 1};
    const unsigned count = std::min<unsigned>(std::max(threads, 1u), static_cast<unsigned>(height));
    // Each thread takes pieces of rows in turn, as the OpenFX edition's do.
    RowPieces pieces(whole, count, output.rowBytes);
    bandPool().run(count, [&](unsigned) {
        Bounds piece;
        while (pieces.next(&piece)) renderComposited(core, piece, input, output, values, composite);
    });
}

}  // namespace python
}  // namespace zqf
