#include "DiagnosticFill.h"

#include "BandRows.h"

namespace zqf {

namespace {

// The single-precision value nearest one third (bits 0x3EAAAAAB).
const float kOneThird = 0.33333334f;

// Integer pixels: green and blue get the integer mean of the colour, red full strength.
template <class Pixel>
void fillInteger(const Pixel& in, Pixel& out, int white) {
    using Channel = decltype(in.red);
    const Channel grey = static_cast<Channel>((in.red + in.green + in.blue) / 3);
    out.alpha = in.alpha;
    out.red = static_cast<Channel>(white);
    out.green = grey;
    out.blue = grey;
}

void fillPixel(const PF_Pixel8& in, PF_Pixel8& out) { fillInteger(in, out, PF_MAX_CHAN8); }
void fillPixel(const PF_Pixel16& in, PF_Pixel16& out) { fillInteger(in, out, PF_MAX_CHAN16); }

void fillPixel(const PF_PixelFloat& in, PF_PixelFloat& out) {
    const float grey = ((in.blue + in.green) + in.red) * kOneThird;
    out.alpha = in.alpha;
    out.red = 1.0f;
    out.green = grey;
    out.blue = grey;
}

}  // namespace

void DiagnosticFill(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth) {
    forEachBandRow(band, input, output, bitDepth,
                   [](const auto* in, auto* out, std::ptrdiff_t width) {
                       for (std::ptrdiff_t x = 0; x < width; ++x) fillPixel(in[x], out[x]);
                   });
}

}  // namespace zqf
