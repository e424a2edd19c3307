/*
 * Cuts an image into bands of rows and runs the effect on each through the process's pool,
 * returning when the last band is done.
 */
#include "EffectRender.h"

#include "BandPool.h"
#include "Multithreader.h"

#include <algorithm>

namespace zqf {
namespace python {

void renderEffect(const EffectCore& core, const ImageView& input, const ImageView& output,
                  std::int32_t width, std::int32_t height, const double* values,
                  const Composite& composite, unsigned bands) {
    if (width <= 0 || height <= 0) return;
    const Bounds whole = {0, 0, width - 1, height - 1};
    // At least one band and never more than there are rows: 8 asked for 3 rows give 3.
    const unsigned count = std::min<unsigned>(std::max(bands, 1u), static_cast<unsigned>(height));
    bandPool().run(count, [&](unsigned i) {
        Bounds band = whole;
        splitSpan(whole.top, whole.bottom, i, count, &band.top, &band.bottom);
        renderComposited(core, band, input, output, values, composite);
    });
}

}  // namespace python
}  // namespace zqf
