/*
 * Fills property sets with the names, types, counts, defaults and access rights that a plug-in
 * meets on each kind of object. The define functions build a set from nothing, while addContext
 * and the two make functions work on a set that is already filled, normally a copy of a
 * descriptor. Data flows from description to instance: an effect instance takes its label,
 * description and some flags from the described set, and clip and parameter instances keep what
 * the plug-in wrote and then have their access narrowed. The functions here keep no state of their
 * own; the only fixed data are constant tables.
 */
#include "PropertySchemas.h"

#include <ofxColour.h>
#include <ofxGPURender.h>
#include <ofxImageEffect.h>
#include <ofxParam.h>
#include <ofxParametricParam.h>

#include <cfloat>
#include <climits>

namespace zqf {
namespace ofxhost {
namespace {

using Ints = std::vector<int>;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;
using Pointers = std::vector<void*>;

// Access binds the plug-in's calls only. PropertySet::set does not look at it, so the host can
// still change a property marked R.
constexpr Access R = Access::ReadOnly;
constexpr Access W = Access::Writable;

// The graphics-card and colour-management properties, at what a CPU-only host without colour
// management answers: on the host descriptor read-only, on effect descriptors for the plug-in to
// set.
void defineGpuAndColour(PropertySet& set, Access access) {
    // These are string properties holding "true" or "false", not ints, so a plug-in has to use the
    // string calls on them; an int call would answer kOfxStatErrValue.
    for (const char* name :
         {kOfxImageEffectPropOpenGLRenderSupported, kOfxImageEffectPropCudaRenderSupported,
          kOfxImageEffectPropCudaStreamSupported, kOfxImageEffectPropMetalRenderSupported,
          kOfxImageEffectPropOpenCLRenderSupported, kOfxImageEffectPropOpenCLSupported}) {
        set.define(name, Strings{"false"}, access);
    }
    set.define(kOfxImageEffectPropCPURenderSupported, Strings{"true"}, access);
    set.define(kOfxImageEffectPropColourManagementStyle,
               Strings{kOfxImageEffectColourManagementNone}, access);
    // An empty list with kAnyCount may grow to whatever length is written, where a fixed count
    // would refuse an index past its end.
    set.define(kOfxImageEffectPropColourManagementAvailableConfigs, Strings{}, access, kAnyCount);
}

}  // namespace

// Apart from the type, name and version entries, these values are what a plug-in reads to decide
// what to offer. They have to agree with what the host really does, so a change of ability
// elsewhere in the host needs a change here too.
void defineHostDescriptor(PropertySet& set) {
    // Two ints, major then minor, so a plug-in can compare the major number first and the minor
    // one after it.
    set.define(kOfxPropAPIVersion, Ints{1, 4}, R, kAnyCount);
    set.define(kOfxPropType, Strings{kOfxTypeImageEffectHost}, R);
    set.define(kOfxPropName, Strings{"com.quillonworks.ZQFTestHost"}, R);
    set.define(kOfxPropLabel, Strings{"ZQF OFX test host"}, R);
    set.define(kOfxPropVersion, Ints{1, 0, 0}, R, kAnyCount);
    set.define(kOfxPropVersionLabel, Strings{"1.0.0"}, R);
    // Being a background host goes together with the missing overlays on the next line and the
    // null window handle at the end of this function.
    set.define(kOfxImageEffectHostPropIsBackground, Ints{1}, R);
    set.define(kOfxImageEffectPropSupportsOverlays, Ints{0}, R);
    set.define(kOfxImageEffectPropSupportsMultiResolution, Ints{1}, R);
    set.define(kOfxImageEffectPropSupportsTiles, Ints{1}, R);
    set.define(kOfxImageEffectPropTemporalClipAccess, Ints{0}, R);
    // Components, contexts and depths are lists a plug-in walks by asking for the dimension first.
    // With kAnyCount an entry can be added or dropped here without a count to keep in step.
    set.define(kOfxImageEffectPropSupportedComponents,
               Strings{kOfxImageComponentRGBA, kOfxImageComponentRGB, kOfxImageComponentAlpha}, R,
               kAnyCount);
    set.define(kOfxImageEffectPropSupportedContexts,
               Strings{kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}, R, kAnyCount);
    set.define(kOfxImageEffectPropSupportedPixelDepths,
               Strings{kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}, R, kAnyCount);
    // With 0 here, a plug-in may expect its clips to share one depth and need not convert between
    // input and output.
    set.define(kOfxImageEffectPropSupportsMultipleClipDepths, Ints{0}, R);
    set.define(kOfxImageEffectPropSupportsMultipleClipPARs, Ints{0}, R);
    set.define(kOfxImageEffectPropSetableFrameRate, Ints{0}, R);
    set.define(kOfxImageEffectPropSetableFielding, Ints{0}, R);
    set.define(kOfxImageEffectInstancePropSequentialRender, Ints{0}, R);
    set.define(kOfxImageEffectPropRenderQualityDraft, Ints{0}, R);
    set.define(kOfxImageEffectHostPropNativeOrigin, Strings{kOfxHostNativeOriginBottomLeft}, R);
    defineGpuAndColour(set, R);
    set.define(kOfxParamHostPropSupportsCustomInteract, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsStringAnimation, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsChoiceAnimation, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsBooleanAnimation, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsCustomAnimation, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsStrChoice, Ints{1}, R);
    set.define(kOfxParamHostPropSupportsStrChoiceAnimation, Ints{0}, R);
    set.define(kOfxParamHostPropSupportsParametricAnimation, Ints{0}, R);
    // In OpenFX -1 stands for no limit on the number of parameters; 0 would say that none are
    // allowed.
    set.define(kOfxParamHostPropMaxParameters, Ints{-1}, R);
    set.define(kOfxParamHostPropMaxPages, Ints{0}, R);
    set.define(kOfxParamHostPropPageRowColumnCount, Ints{0, 0}, R);
    set.define(kOfxPropHostOSHandle, Pointers{nullptr}, R);
}

// The defaults stand for a plug-in that stays silent, so each one is what the host will assume
// when the describe action leaves a property alone. Only the type and the file path are closed to
// the plug-in.
void defineEffectDescriptor(PropertySet& set, const std::string& filePath) {
    set.define(kOfxPropType, Strings{kOfxTypeImageEffect}, R);
    set.define(kOfxPropLabel, Strings{""}, W);
    set.define(kOfxPropShortLabel, Strings{""}, W);
    set.define(kOfxPropLongLabel, Strings{""}, W);
    // Starts as the single int 0 but takes any count, so a plug-in may write 1, 2, 3 as a
    // three-part version and the list grows to three.
    set.define(kOfxPropVersion, Ints{0}, W, kAnyCount);
    set.define(kOfxPropVersionLabel, Strings{""}, W);
    set.define(kOfxPropPluginDescription, Strings{""}, W);
    // Fixed at two elements: indices 0 and 1 can be written, and index 2 answers
    // kOfxStatErrBadIndex.
    set.define(kOfxPropIcon, Strings{"", ""}, W);
    // Contexts and pixel depths have no default. They stay empty until the plug-in names what it
    // supports, so an empty list after describe means it named nothing.
    set.define(kOfxImageEffectPropSupportedContexts, Strings{}, W, kAnyCount);
    set.define(kOfxImageEffectPluginPropGrouping, Strings{""}, W);
    set.define(kOfxImageEffectPropSupportedPixelDepths, Strings{}, W, kAnyCount);
    set.define(kOfxImageEffectPluginPropSingleInstance, Ints{0}, W);
    // A plug-in that says nothing is taken as instance safe: separate instances may render at the
    // same time, one instance may not render twice at once.
    set.define(kOfxImageEffectPluginRenderThreadSafety, Strings{kOfxImageEffectRenderInstanceSafe},
               W);
    set.define(kOfxImageEffectPluginPropHostFrameThreading, Ints{1}, W);
    set.define(kOfxImageEffectPropSupportsTiles, Ints{1}, W);
    set.define(kOfxImageEffectPropSupportsMultiResolution, Ints{1}, W);
    set.define(kOfxImageEffectPropTemporalClipAccess, Ints{0}, W);
    set.define(kOfxImageEffectPropSupportsMultipleClipDepths, Ints{0}, W);
    set.define(kOfxImageEffectPropSupportsMultipleClipPARs, Ints{0}, W);
    set.define(kOfxImageEffectPluginPropFieldRenderTwiceAlways, Ints{1}, W);
    set.define(kOfxImageEffectPropClipPreferencesSlaveParam, Strings{}, W, kAnyCount);
    set.define(kOfxImageEffectInstancePropSequentialRender, Ints{0}, W);
    set.define(kOfxImageEffectPropNoSpatialAwareness, Strings{"false"}, W);
    set.define(kOfxImageEffectPluginPropOverlayInteractV1, Pointers{nullptr}, W);
    set.define(kOfxImageEffectPluginPropOverlayInteractV2, Pointers{nullptr}, W);
    set.define(kOfxOpenGLPropPixelDepth, Strings{}, W, kAnyCount);
    defineGpuAndColour(set, W);
    // Read-only, as the folder is the host's knowledge; plug-ins read it to find their resources.
    set.define(kOfxPluginPropFilePath, Strings{filePath}, R);
}

// The set should already hold the described properties. A second call replaces the context in
// place, since define overwrites an entry of the same name.
void addContext(PropertySet& set, const std::string& context) {
    set.define(kOfxImageEffectPropContext, Strings{context}, R);
}

// The described set must come from defineEffectDescriptor or a copy of it: the getString and
// getInt calls below throw OfxHostError where a property is absent or has another type. Values are
// copied at this moment, so later changes to the descriptor do not reach the instance.
void defineEffectInstance(PropertySet& set, const std::string& context, void* descriptor,
                          const PropertySet& described) {
    set.define(kOfxPropType, Strings{kOfxTypeImageEffectInstance}, R);
    set.define(kOfxImageEffectPropContext, Strings{context}, R);
    set.define(kOfxPropInstanceData, Pointers{nullptr}, W);
    // Lets the plug-in get from an instance back to the descriptor it filled in describe.
    set.define(kOfxImageEffectPropPluginHandle, Pointers{descriptor}, R);
    set.define(kOfxPropLabel, Strings{described.getString(kOfxPropLabel)}, R);
    set.define(kOfxPropPluginDescription, Strings{described.getString(kOfxPropPluginDescription)},
               R);
    // Size and extent are equal and the offset is zero, so the project fills its whole frame: 1920
    // by 1080 with square pixels, one frame long at 24 frames a second. Tests that need another
    // project have to set these from the host side.
    set.define(kOfxImageEffectPropProjectSize, Doubles{1920, 1080}, R);
    set.define(kOfxImageEffectPropProjectOffset, Doubles{0, 0}, R);
    set.define(kOfxImageEffectPropProjectExtent, Doubles{1920, 1080}, R);
    set.define(kOfxImageEffectPropProjectPixelAspectRatio, Doubles{1}, R);
    set.define(kOfxImageEffectInstancePropEffectDuration, Doubles{1}, R);
    set.define(kOfxImageEffectPropFrameRate, Doubles{24}, R);
    set.define(kOfxPropIsInteractive, Ints{0}, R);
    // Tiles and sequential rendering begin at the plug-in's described choice but stay writable,
    // because an instance may change its mind, for example when a parameter makes tiling
    // impossible.
    set.define(kOfxImageEffectPropSupportsTiles,
               Ints{described.getInt(kOfxImageEffectPropSupportsTiles)}, W);
    set.define(kOfxImageEffectInstancePropSequentialRender,
               Ints{described.getInt(kOfxImageEffectInstancePropSequentialRender)}, W);
    set.define(kOfxImageEffectPropOpenGLRenderSupported, Strings{"false"}, W);
    set.define(kOfxImageEffectPropCPURenderSupported, Strings{"true"}, R);
    set.define(kOfxImageEffectPropColourManagementStyle,
               Strings{kOfxImageEffectColourManagementNone}, R);
}

// The clip's name seeds its three labels, so a clip the plug-in never labels still shows something
// readable. The name itself is read-only because the plug-in looks the clip up by it.
void defineClipDescriptor(PropertySet& set, const std::string& name) {
    set.define(kOfxPropType, Strings{kOfxTypeClip}, R);
    set.define(kOfxPropName, Strings{name}, R);
    set.define(kOfxPropLabel, Strings{name}, W);
    set.define(kOfxPropShortLabel, Strings{name}, W);
    set.define(kOfxPropLongLabel, Strings{name}, W);
    // Empty until the plug-in lists the components this clip accepts.
    set.define(kOfxImageEffectPropSupportedComponents, Strings{}, W, kAnyCount);
    set.define(kOfxImageEffectPropTemporalClipAccess, Ints{0}, W);
    set.define(kOfxImageClipPropOptional, Ints{0}, W);
    set.define(kOfxImageClipPropIsMask, Ints{0}, W);
    set.define(kOfxImageClipPropFieldExtraction, Strings{kOfxImageFieldDoubled}, W);
    set.define(kOfxImageEffectPropSupportsTiles, Ints{1}, W);
}

// Expects a set filled by defineClipDescriptor. What the plug-in wrote there keeps its value and
// only loses its write access.
void makeClipInstance(PropertySet& set) {
    // names() returns a copy and has released the set's lock by then, so setAccess can take that
    // lock on each round.
    for (const std::string& name : set.names()) set.setAccess(name, R);
    // The clip starts out unconnected: depth and components are None, with a one-frame range at 0.
    // The host has to replace these from its side once an image is attached.
    set.define(kOfxImageClipPropConnected, Ints{0}, R);
    set.define(kOfxImageEffectPropPixelDepth, Strings{kOfxBitDepthNone}, R);
    set.define(kOfxImageEffectPropComponents, Strings{kOfxImageComponentNone}, R);
    // The unmapped values describe the clip before any conversion by the host, and the plain ones
    // what the plug-in is given. Both start equal, so they must be updated together where no
    // conversion takes place.
    set.define(kOfxImageClipPropUnmappedPixelDepth, Strings{kOfxBitDepthNone}, R);
    set.define(kOfxImageClipPropUnmappedComponents, Strings{kOfxImageComponentNone}, R);
    set.define(kOfxImageEffectPropPreMultiplication, Strings{kOfxImageOpaque}, R);
    set.define(kOfxImagePropPixelAspectRatio, Doubles{1}, R);
    set.define(kOfxImageEffectPropFrameRate, Doubles{24}, R);
    set.define(kOfxImageEffectPropFrameRange, Doubles{0, 0}, R);
    set.define(kOfxImageEffectPropUnmappedFrameRate, Doubles{24}, R);
    set.define(kOfxImageEffectPropUnmappedFrameRange, Doubles{0, 0}, R);
    set.define(kOfxImageClipPropFieldOrder, Strings{kOfxImageFieldNone}, R);
    set.define(kOfxImageClipPropContinuousSamples, Ints{0}, R);
}

void defineParamSet(PropertySet& set) {
    set.define(kOfxPropParamSetNeedsSyncing, Ints{0}, W);
    set.define(kOfxPluginPropParamPageOrder, Strings{}, W, kAnyCount);
}

// Group, page and push button give supported true with kind None, while an unknown type gives
// supported false with the same kind and count. Callers must therefore test supported, not the
// kind, to tell a type without a value from one the host refuses.
ParamShape paramShape(const std::string& type) {
    struct Entry {
        const char* type;
        ValueKind kind;
        int components;
    };
    // A type added here also passes through defineParamDescriptor, which derives the default and
    // the limits from its kind and count. Booleans and choices are Int because they hold 0 or 1
    // and an option's index.
    static const Entry entries[] = {
        {kOfxParamTypeInteger, ValueKind::Int, 1},
        {kOfxParamTypeDouble, ValueKind::Double, 1},
        {kOfxParamTypeBoolean, ValueKind::Int, 1},
        {kOfxParamTypeChoice, ValueKind::Int, 1},
        {kOfxParamTypeStrChoice, ValueKind::String, 1},
        {kOfxParamTypeRGBA, ValueKind::Double, 4},
        {kOfxParamTypeRGB, ValueKind::Double, 3},
        {kOfxParamTypeDouble2D, ValueKind::Double, 2},
        {kOfxParamTypeInteger2D, ValueKind::Int, 2},
        {kOfxParamTypeDouble3D, ValueKind::Double, 3},
        {kOfxParamTypeInteger3D, ValueKind::Int, 3},
        {kOfxParamTypeString, ValueKind::String, 1},
        {kOfxParamTypeGroup, ValueKind::None, 0},
        {kOfxParamTypePage, ValueKind::None, 0},
        {kOfxParamTypePushButton, ValueKind::None, 0},
    };
    for (const Entry& e : entries) {
        // The left side is a std::string, so this compares the text and not the addresses.
        if (type == e.type) {
            return {true, e.kind, e.components};
        }
    }
    return {false, ValueKind::None, 0};
}

// Builds the set in layers: properties common to the types, then those for a value, a range, a
// double, and last those of single types. Check paramShape's supported first, since an unknown
// type is not refused here and would come out without a default. For kOfxParamTypeRGB the shape is
// Double with 3 components, so it gets three 0.0 defaults, limits of three elements each, and an
// increment, but no double type.
void defineParamDescriptor(PropertySet& set, const std::string& name, const std::string& type) {
    const ParamShape shape = paramShape(type);
    const bool numeric = shape.kind == ValueKind::Int || shape.kind == ValueKind::Double;
    const bool boolOrChoice = type == kOfxParamTypeBoolean || type == kOfxParamTypeChoice;
    const auto n = static_cast<std::size_t>(shape.components);

    set.define(kOfxPropType, Strings{kOfxTypeParameter}, R);
    set.define(kOfxPropName, Strings{name}, R);
    set.define(kOfxPropLabel, Strings{name}, W);
    set.define(kOfxPropShortLabel, Strings{name}, W);
    set.define(kOfxPropLongLabel, Strings{name}, W);
    set.define(kOfxParamPropType, Strings{type}, R);
    set.define(kOfxParamPropSecret, Ints{0}, W);
    set.define(kOfxParamPropHint, Strings{""}, W);
    set.define(kOfxParamPropScriptName, Strings{name}, W);
    // An empty parent means the parameter sits at the top level, outside any group.
    set.define(kOfxParamPropParent, Strings{""}, W);
    set.define(kOfxParamPropEnabled, Ints{1}, W);
    set.define(kOfxParamPropDataPtr, Pointers{nullptr}, W);
    set.define(kOfxPropIcon, Strings{"", ""}, W);
    // Groups and pages only arrange other parameters, so they get no interact properties. A push
    // button does get them, though it holds no value.
    if (type != kOfxParamTypeGroup && type != kOfxParamTypePage) {
        set.define(kOfxParamPropInteractV1, Pointers{nullptr}, W);
        set.define(kOfxParamPropInteractSize, Doubles{0, 0}, R);
        set.define(kOfxParamPropInteractSizeAspect, Doubles{1}, W);
        set.define(kOfxParamPropInteractMinimumSize, Doubles{10, 10}, W);
        // Ints here, while the minimum size above holds doubles. A plug-in that uses the double
        // calls on this one gets kOfxStatErrValue.
        set.define(kOfxParamPropInteractPreferedSize, Ints{10, 10}, W);
        set.define(kOfxParamPropHasHostOverlayHandle, Ints{0}, R);
        set.define(kOfxParamPropUseHostOverlayHandle, Ints{0}, W);
    }
    // Without a value there is nothing to default, animate, save or undo, so groups, pages and
    // push buttons skip this block and a plug-in that asks them for kOfxParamPropDefault gets
    // kOfxStatErrUnknown.
    if (shape.kind != ValueKind::None) {
        if (shape.kind == ValueKind::String) {
            set.define(kOfxParamPropDefault, Strings{""}, W);
        } else if (shape.kind == ValueKind::Int) {
            // Round brackets ask for n copies of a value: Integer2D gives two zeros. Braces would
            // mean a list of the elements themselves.
            set.define(kOfxParamPropDefault, Ints(n, 0), W);
        } else {
            set.define(kOfxParamPropDefault, Doubles(n, 0.0), W);
        }
        set.define(kOfxParamPropAnimates, Ints{1}, W);
        set.define(kOfxParamPropIsAnimating, Ints{0}, R);
        set.define(kOfxParamPropIsAutoKeying, Ints{0}, R);
        set.define(kOfxParamPropPersistant, Ints{1}, W);
        set.define(kOfxParamPropEvaluateOnChange, Ints{1}, W);
        set.define(kOfxParamPropPluginMayWrite, Ints{0}, W);
        set.define(kOfxParamPropCacheInvalidation, Strings{kOfxParamInvalidateValueChange}, W);
        set.define(kOfxParamPropCanUndo, Ints{1}, W);
    }
    // Booleans and choices hold an int but have no range.
    if (numeric && !boolOrChoice) {
        // The lower limits take the lowest value of the type, which amounts to no limit. For
        // doubles that is -DBL_MAX, as DBL_MIN is the smallest positive normal number and would
        // shut out zero and everything below it.
        for (const char* limit : {kOfxParamPropMin, kOfxParamPropDisplayMin}) {
            if (shape.kind == ValueKind::Int) {
                set.define(limit, Ints(n, INT_MIN), W);
            } else {
                set.define(limit, Doubles(n, -DBL_MAX), W);
            }
        }
        for (const char* limit : {kOfxParamPropMax, kOfxParamPropDisplayMax}) {
            if (shape.kind == ValueKind::Int) {
                set.define(limit, Ints(n, INT_MAX), W);
            } else {
                set.define(limit, Doubles(n, DBL_MAX), W);
            }
        }
    }
    // Increment and digits have one element whatever the number of components, so an RGBA
    // parameter shares one step among its four values.
    if (shape.kind == ValueKind::Double) {
        set.define(kOfxParamPropIncrement, Doubles{1}, W);
        set.define(kOfxParamPropDigits, Ints{2}, W);
        const bool colour = type == kOfxParamTypeRGBA || type == kOfxParamTypeRGB;
        // Colours are neither lengths nor positions, so a double type and a coordinate system
        // would have no meaning for them.
        if (!colour) {
            set.define(kOfxParamPropDoubleType, Strings{kOfxParamDoubleTypePlain}, W);
            set.define(kOfxParamPropDefaultCoordinateSystem, Strings{kOfxParamCoordinatesCanonical},
                       W);
        }
        if (type == kOfxParamTypeDouble) {
            set.define(kOfxParamPropShowTimeMarker, Ints{0}, W);
        }
    }
    if (type == kOfxParamTypeInteger || type == kOfxParamTypeDouble) {
        set.define(kOfxParamInterpType, Strings{kOfxParamInterpTypeLinear}, W);
    }
    // The labels follow the component count: Double2D gets "x" and "y". The test also keeps n
    // within the three labels, since the four components of RGBA would run past the end of the
    // list.
    if (shape.components == 2 || shape.components == 3) {
        const Strings labels{"x", "y", "z"};
        set.define(kOfxParamPropDimensionLabel, Strings(labels.begin(), labels.begin() + n), W);
    }
    // Options start empty and grow as the plug-in writes index 0, 1, 2 and so on. A parameter
    // described without any has a dimension of 0.
    if (type == kOfxParamTypeChoice || type == kOfxParamTypeStrChoice) {
        set.define(kOfxParamPropChoiceOption, Strings{}, W, kAnyCount);
    }
    // The order list holds ints and the enum list below holds strings, and each exists for its own
    // choice type only.
    if (type == kOfxParamTypeChoice) {
        set.define(kOfxParamPropChoiceOrder, Ints{}, W, kAnyCount);
    }
    if (type == kOfxParamTypeStrChoice) {
        set.define(kOfxParamPropChoiceEnum, Strings{}, W, kAnyCount);
    }
    if (type == kOfxParamTypeString) {
        set.define(kOfxParamPropStringMode, Strings{kOfxParamStringIsSingleLine}, W);
        set.define(kOfxParamPropStringFilePathExists, Ints{1}, W);
    }
    if (type == kOfxParamTypeGroup) {
        set.define(kOfxParamPropGroupOpen, Ints{1}, W);
    }
    if (type == kOfxParamTypePage) {
        set.define(kOfxParamPropPageChild, Strings{}, W, kAnyCount);
    }
}

// Expects a copy of a set from defineParamDescriptor. Values and defaults stay as described; the
// type and the access rights change.
void makeParamInstance(PropertySet& set) {
    set.setString(kOfxPropType, kOfxTypeParameterInstance);
    // What the plug-in may change on an instance; the rest was settled by its description.
    static const char* const instanceWritable[] = {
        kOfxParamPropSecret,
        kOfxParamPropHint,
        kOfxParamPropEnabled,
        kOfxParamPropDataPtr,
        kOfxParamPropEvaluateOnChange,
        kOfxParamPropMin,
        kOfxParamPropMax,
        kOfxParamPropDisplayMin,
        kOfxParamPropDisplayMax,
        kOfxParamPropIncrement,
        kOfxParamPropDigits,
        kOfxParamPropShowTimeMarker,
        kOfxParamPropChoiceOption,
    };
    // Walks the names the set has and not the table, because setAccess throws for a missing
    // property: a group has no kOfxParamPropMin, and a string no kOfxParamPropDigits.
    for (const std::string& name : set.names()) {
        bool writable = false;
        for (const char* w : instanceWritable) writable = writable || name == w;
        // Sets both ways, so whatever is not in the table ends up read-only. The label and
        // kOfxParamPropDefault, for instance, could be written on the descriptor and answer
        // kOfxStatErrValue on the instance.
        set.setAccess(name, writable ? W : R);
    }
}

}  // namespace ofxhost
}  // namespace zqf
