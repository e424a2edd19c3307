/*
 * Puts one EffectSession behind the Edition interface: the name and parameters are read from the
 * session, and values and renders go back to it. Frames from makeFrame hold a host world and
 * return to render as plain FrameImage references, where worldOf recovers the world, so input and
 * output must both be WorldFrame objects.
 */
#include "AeEdition.h"

#include "WorldImage.h"

#include <stdexcept>

namespace zqf {
namespace tool {

namespace {

class WorldFrame : public FrameImage {
public:
    WorldFrame(int width, int height, int depth) : world(width, height, depth) {}
    ImageView view() override { return frameOf(world); }
    int width() const override { return world.width(); }
    std::string holder() const override {
        return "the " + std::to_string(world.bitDepth()) + "-bit world";
    }

    host::World world;
};

// The pointer form of the cast gives null for another frame type, which becomes a logic_error
// here.
host::World& worldOf(FrameImage& frame) {
    WorldFrame* world = dynamic_cast<WorldFrame*>(&frame);
    if (world == nullptr) throw std::logic_error("a frame of another edition");
    return world->world;
}

}  // namespace

// session_ binds to *owned_, so owned_ has to stay declared first in the class: members are
// initialised in declaration order.
AeEdition::AeEdition(const std::string& module)
    : owned_(new EffectSession(module)), session_(*owned_) {}

// owned_ stays null, so destroying the edition leaves the caller's session alive.
AeEdition::AeEdition(EffectSession& session) : session_(session) {}

std::string AeEdition::effectName() const { return session_.module().propertyList().name; }

std::vector<ParamInfo> AeEdition::params() const {
    std::vector<ParamInfo> infos;
    for (const PF_ParamDef& param : session_.host().params()) infos.push_back(aeParamInfo(param));
    return infos;
}

// The index counts from 0 in the order params() lists them.
void AeEdition::setParam(int index, double value) {
    storeAeValue(session_.host().params()[static_cast<std::size_t>(index)], value);
}

std::unique_ptr<FrameImage> AeEdition::makeFrame(int width, int height, int depth, FrameAlpha) {
    return std::unique_ptr<FrameImage>(new WorldFrame(width, height, depth));
}

void AeEdition::setMask(const MaskPlane&, int, int, int) {
    throw std::logic_error("a mask for the AE module, which has none");
}

void AeEdition::render(FrameImage& input, FrameImage& output, const std::string& what) {
    session_.render(worldOf(input), worldOf(output), what);
}

}  // namespace tool
}  // namespace zqf
