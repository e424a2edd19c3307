// An effect instance and the actions a host sends it: creation and destruction, parameter changes
// (each a beginInstanceChanged / instanceChanged / endInstanceChanged group), clip preferences,
// regions of definition and interest, identity, and rendering, over images the test owns. Each
// action's status is returned as the plug-in answered it.
#pragma once

#include "Effect.h"
#include "HostImage.h"

#include <ofxImageEffect.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

class Plugin;
class TestHost;

// How a frame is rendered: the render window, cut into tiles or not, on how many host threads.
struct RenderOptions {
    OfxTime time = 0;
    OfxRectI window{0, 0, 0, 0};
    // Empty: one render action for the whole window. Otherwise one render action per tile, each
    // with the tile as its render window; they should cover the window.
    std::vector<OfxRectI> tiles;
    // Host threads rendering tiles at once (each tile on one of them), at most the tile count.
    // Renders of one instance overlap only if the plug-in declared itself fully render-thread
    // safe; the host serialises them per instance (instance safe) or per plug-in (unsafe).
    unsigned threads = 1;
    OfxPointD renderScale{1, 1};
    std::string field = kOfxImageFieldNone;
    int sequentialRenderStatus = 0;
    int interactiveRenderStatus = 0;
    int renderQualityDraft = 0;
};

// The window cut into columns x rows tiles of nearly equal size, bottom row first.
std::vector<OfxRectI> splitIntoTiles(const OfxRectI& window, int columns, int rows);

// The three statuses of a parameter change; ok() when each is kOfxStatOK or kOfxStatReplyDefault.
struct ChangeStatus {
    OfxStatus begin;
    OfxStatus changed;
    OfxStatus end;
    bool ok() const;
};

struct IdentityAnswer {
    std::string clip;  // "" unless the plug-in named one
    OfxTime time = 0;
};

class Instance {
public:
    // An instance in a context the plug-in was described in, its clips and parameters made from
    // that context's descriptor, parameters at their defaults; Source connected to source (null:
    // unconnected). createInstance is not sent yet: create() sends it. Throws OfxHostError when
    // the plug-in was not described in the context.
    Instance(Plugin& plugin, const std::string& context, HostImage* source = nullptr);
    // Sends destroyInstance if create() succeeded and destroy() was not called.
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // create() throws OfxHostError for an instance created already, destroy() for one not
    // created. Every other action is sent only between a successful create() and destroy(): the
    // host refuses it for any other instance by throwing OfxHostError, the plug-in never seeing
    // the handle. A parameter change then sets the value alone, as a project being loaded does.
    OfxStatus create();
    OfxStatus destroy();
    bool created() const { return created_; }

    Plugin& plugin() const { return plugin_; }
    TestHost& host() const;
    // The instance's properties, clips and parameters as the plug-in sees them.
    Effect& effect() { return *effect_; }
    const Effect& effect() const { return *effect_; }

    // Connects Source to the image (its depth, components, premultiplication, pixel aspect ratio
    // and bounds become the clip's), or disconnects it; the image must outlive its connection.
    // Output takes the same depth and components until the plug-in's clip preferences say
    // otherwise.
    void connectSource(HostImage* source);
    // Connects another input clip (a mask, say) to the image, or disconnects it: the clip takes
    // the image's depth, components and premultiplication, and clipGetImage hands the image over
    // with its own bounds and render scale. Throws OfxHostError for a clip the context lacks.
    // The image must outlive its connection.
    void connectClip(const std::string& name, HostImage* image);

    // A parameter change as a user makes it: the value, then the instance-changed group with
    // kOfxTypeParameter, the name and kOfxChangeUserEdited. setValue takes a one-component
    // number (boolean 0 or 1, choice index, integer, double), setValues several, setText a
    // string. Throws OfxHostError for an unknown name or a value the parameter cannot hold.
    ChangeStatus setValue(const std::string& name, double value, OfxTime time = 0);
    ChangeStatus setValues(const std::string& name, const std::vector<double>& values,
                           OfxTime time = 0);
    ChangeStatus setText(const std::string& name, const std::string& text, OfxTime time = 0);

    // getClipPreferences, with every out-argument preset as a host does. On kOfxStatOK or
    // kOfxStatReplyDefault the host applies the answer to the clips (Output's depth, components
    // and premultiplication; the depth and components asked of Source).
    OfxStatus getClipPreferences();
    // getRegionOfDefinition; rod is the plug-in's answer, or on kOfxStatReplyDefault the host's
    // default (Source's region of definition).
    OfxStatus getRegionOfDefinition(OfxTime time, OfxRectD& rod, OfxPointD renderScale = {1, 1});
    // getRegionsOfInterest for the region; rois holds the region of interest of each input clip
    // (preset to the region, as the plug-in left it).
    OfxStatus getRegionsOfInterest(OfxTime time, const OfxRectD& region,
                                   std::map<std::string, OfxRectD>& rois,
                                   OfxPointD renderScale = {1, 1});
    // isIdentity for options' time, window, scale and field; answer as the plug-in left it.
    OfxStatus isIdentity(const RenderOptions& options, IdentityAnswer& answer);

    OfxStatus beginSequenceRender(double firstFrame, double lastFrame,
                                  OfxPointD renderScale = {1, 1}, int interactive = 0);
    OfxStatus endSequenceRender(double firstFrame, double lastFrame, OfxPointD renderScale = {1, 1},
                                int interactive = 0);
    // The render actions of options into output, the Output clip's image while they run (Source's
    // is the connected image). Returns the first status other than kOfxStatOK, in tile order, or
    // kOfxStatOK. An image the plug-in fetched and did not release by then is a violation.
    OfxStatus render(const RenderOptions& options, HostImage& output);
    // beginSequenceRender, render and endSequenceRender for options' time: kOfxStatOK when the
    // renders succeeded and the sequence actions answered kOfxStatOK or kOfxStatReplyDefault,
    // else the first failure.
    OfxStatus renderFrame(const RenderOptions& options, HostImage& output);

    // The out-arguments of the last action that had them.
    const PropertySet* lastOutArgs() const { return lastOutArgs_.get(); }

    // For the image effect suite: clipGetImage, clipGetRegionOfDefinition.
    OfxStatus fetchImage(const Clip& clip, OfxTime time, OfxPropertySetHandle* image);
    OfxStatus clipRegionOfDefinition(const Clip& clip, OfxRectD* rod) const;
    // The time of the action running (or last run), for the time-line suite.
    OfxTime time() const;

private:
    void requireCreated(const char* action) const;
    OfxStatus send(const char* action, const PropertySet* inArgs, PropertySet* outArgs);
    ChangeStatus changed(const std::string& name, OfxTime time);
    OfxStatus renderTile(const RenderOptions& options, const OfxRectI& window);
    OfxRectD sourceRegionOfDefinition() const;
    void checkImagesReleased(const char* action);
    void setTime(OfxTime time);

    Plugin& plugin_;
    std::unique_ptr<Effect> effect_;
    // What the context's descriptor said of render thread safety when the instance was made, as
    // hosts keep it: a plug-in loaded and described again meanwhile changes no live instance.
    std::string renderThreadSafety_;
    bool created_ = false;
    HostImage* source_ = nullptr;
    std::map<std::string, HostImage*> inputs_;  // the other input clips' images
    HostImage* output_ = nullptr;
    OfxPointD renderScale_{1, 1};
    bool hasRegionOfDefinition_ = false;
    OfxRectD regionOfDefinition_{};
    std::unique_ptr<PropertySet> lastOutArgs_;
    std::mutex renderMutex_;
    mutable std::mutex timeMutex_;
    OfxTime time_ = 0;
};

}  // namespace ofxhost
}  // namespace zqf
