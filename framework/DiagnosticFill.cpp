#include "DiagnosticFill.h"

#include "BandLoop.h"

namespace zqf {

namespace {

// The single-precision value nearest one third (bits 0x3EAAAAAB).
const float kOneThird = 0.33333334f;

struct FillInteger8 {
    void operator()(const PF_Pixel8& in, PF_Pixel8& out) const {
        const A_u_char grey = static_cast<A_u_char>((in.red + in.green + in.blue) / 3);
        out.alpha = in.alpha;
        out.red = PF_MAX_CHAN8;
        out.green = grey;
        out.blue = grey;
    }
};

struct FillInteger16 {
    void operator()(const PF_Pixel16& in, PF_Pixel16& out) const {
        const A_u_short grey = static_cast<A_u_short>((in.red + in.green + in.blue) / 3);
        out.alpha = in.alpha;
        out.red = PF_MAX_CHAN16;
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
        forEachPixel<PF_Pixel8>(band, input, output, FillInteger8());
        break;
    case 16:
        forEachPixel<PF_Pixel16>(band, input, output, FillInteger16());
        break;
    case 32:
        forEachPixel<PF_PixelFloat>(band, input, output, FillFloat());
        break;
    default:
        break;
    }
}

}  // namespace zqf
