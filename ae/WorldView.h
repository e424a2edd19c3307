// A host world as the kernels see it: alpha-first pixels from data, row by rowbytes, white at
// 255, 32768 or 1.0 by the render's bit depth. A depth other than 8, 16 or 32 gives a format the
// kernels do not take, so nothing is written.
#pragma once

#include "HostApi.h"
#include "ImageView.h"

namespace zqf {

inline ImageView worldView(const PF_LayerDef* world, int bitDepth) {
    const int fullScale = bitDepth == 8 ? PF_MAX_CHAN8 : bitDepth == 16 ? PF_MAX_CHAN16 : 1;
    const ImageView view = {
        world->data, world->rowbytes, 0, 0, {ChannelOrder::Argb, bitDepth, fullScale}};
    return view;
}

}  // namespace zqf
