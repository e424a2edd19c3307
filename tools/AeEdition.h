// The AE module's edition: the module file on the emulated host, frames as the host's worlds.
#pragma once

#include "Edition.h"
#include "EffectSession.h"

#include <memory>
#include <string>

namespace zqf {
namespace tool {

class AeEdition : public Edition {
public:
    // Loads MODULE (EffectSession).
    explicit AeEdition(const std::string& module);
    // Over a session the caller owns and keeps alive as long as this.
    explicit AeEdition(EffectSession& session);

    std::string effectName() const override;
    std::vector<ParamInfo> params() const override;
    void setParam(int index, double value) override;
    // Worlds always carry alpha.
    std::unique_ptr<FrameImage> makeFrame(int width, int height, int depth,
                                          FrameAlpha alpha) override;
    bool takesPremultiplied() const override { return false; }
    // The module has no mask: the command line refuses one before an edition is opened.
    void setMask(const MaskPlane& mask, int left, int top, int frameHeight) override;
    void render(FrameImage& input, FrameImage& output, const std::string& what) override;

private:
    std::unique_ptr<EffectSession> owned_;
    EffectSession& session_;
};

}  // namespace tool
}  // namespace zqf
