#include "DiagnosticFill.h"

#include "BandLoop.h"

namespace zqf {

namespace {

// The single-precision value nearest one third (bits 0x3EAAAAAB).
const float kOneThird = 0.33333334f;

// Integer pixels: green and blue get the integer mean of the colour, red full strength.
template <class Pixel, class Channel, int kWhite>
struct FillInteger {
    void operator()(const Pixel& in, Pixel& out) const {
        const Channel grey = static_cast<Channel>((in.red + in.green + in.blue) / 3);
        out.alpha = in.alpha;
        out.red = kWhite;
        out.green = grey;
        out.blue = grey;
    }
};

struct FillFloat {
    void operator()(const PF_PixelFloat& in, PF_PixelFloat& out) const {
        const float grey = ((in.blue + in.green) + in.red) * kOneThird;
        out.alpha = in.alpha;
        out.red = 1.0f;
        out.green = grey;
        out.blue = grey;
    }
};

}  // namespace

void DiagnosticFill(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth) {
    switch (bitDepth) {
    case 8:
        forEachPixel<PF_Pixel8>(band, input, output, FillInteger<PF_Pixel8, A_u_char, PF_MAX_CHAN8>());
        break;
    case 16:
        forEachPixel<PF_Pixel16>(band, input, output, FillInteger<PF_Pixel16, A_u_short, PF_MAX_CHAN16>());
        break;
    case 32:
        forEachPixel<PF_PixelFloat>(band, input, output, FillFloat());
        break;
    default:
        break;
    }
}

}  // namespace zqf
