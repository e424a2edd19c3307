// The image effect suite over the host's effects, clips and images.
#include "Suites.h"

#include "Effect.h"
#include "Instance.h"
#include "SuiteGuard.h"

namespace zqf {
namespace ofxhost {
namespace {

// Shared by the calls below, so that each unknown handle is reported with the name of the call and
// answered with the same status.
OfxStatus badHandle(const char* call) {
    return misuse(std::string(call) + " with a handle the host did not hand out",
                  kOfxStatErrBadHandle);
}

// The handle is looked up before the out-pointer is tested, so a bad handle is reported even when
// properties is null. A null out-pointer is answered with a plain status and does not go through
// misuse.
OfxStatus getPropertySet(OfxImageEffectHandle handle, OfxPropertySetHandle* properties) {
    Effect* effect = Effect::fromHandle(handle);
    if (!effect) {
        return badHandle("getPropertySet");
    }
    if (!properties) {
        return kOfxStatErrValue;
    }
    *properties = effect->properties().handle();
    return kOfxStatOK;
}

// Works for descriptors and instances alike, since each Effect holds its own parameter set.
OfxStatus getParamSet(OfxImageEffectHandle handle, OfxParamSetHandle* params) {
    Effect* effect = Effect::fromHandle(handle);
    if (!effect) {
        return badHandle("getParamSet");
    }
    if (!params) {
        return kOfxStatErrValue;
    }
    *params = effect->params().handle();
    return kOfxStatOK;
}

OfxStatus clipDefine(OfxImageEffectHandle handle, const char* name,
                     OfxPropertySetHandle* properties) {
    return guarded("clipDefine", [&] {
        Effect* effect = Effect::fromHandle(handle);
        if (!effect) {
            return badHandle("clipDefine");
        }
        // Clips belong to one context, so the first descriptor and instances are both refused.
        // Instances get their clips by copying the context descriptor's when they are built.
        if (effect->kind() != EffectKind::ContextDescriptor) {
            return misuse("clipDefine on the " + effect->target() + ", outside describeInContext",
                          kOfxStatErrUnsupported);
        }
        return effect->defineClip(name, properties);
    });
}

OfxStatus clipGetHandle(OfxImageEffectHandle handle, const char* name, OfxImageClipHandle* clip,
                        OfxPropertySetHandle* properties) {
    Effect* effect = Effect::fromHandle(handle);
    if (!effect) {
        return badHandle("clipGetHandle");
    }
    // Descriptors are refused because their clips only describe; the clips with images behind them
    // are those of an instance.
    if (effect->kind() != EffectKind::Instance) {
        return misuse("clipGetHandle on the " + effect->target(), kOfxStatErrUnsupported);
    }
    if (!name || !clip) {
        return kOfxStatErrValue;
    }
    // A name the context did not define is an ordinary answer, not misuse, so a plug-in may ask
    // for an optional clip and carry on. Nothing is written to clip or properties in that case.
    Clip* found = effect->findClip(name);
    if (!found) {
        return kOfxStatErrUnknown;
    }
    *clip = found->handle();
    if (properties) {
        *properties = found->properties().handle();
    }
    return kOfxStatOK;
}

// Takes clips of descriptors as well as of instances: reading properties needs no image.
OfxStatus clipGetPropertySet(OfxImageClipHandle handle, OfxPropertySetHandle* properties) {
    Clip* clip = Clip::fromHandle(handle);
    if (!clip) {
        return badHandle("clipGetPropertySet");
    }
    if (!properties) {
        return kOfxStatErrValue;
    }
    *properties = clip->properties().handle();
    return kOfxStatOK;
}

// The region argument is left unnamed and has no effect: fetchImage decides the bounds, whatever
// part the plug-in asked for.
OfxStatus clipGetImage(OfxImageClipHandle handle, OfxTime time, const OfxRectD*,
                       OfxPropertySetHandle* image) {
    return guarded("clipGetImage", [&] {
        Clip* clip = Clip::fromHandle(handle);
        if (!clip) {
            return badHandle("clipGetImage");
        }
        // instance() is null for both kinds of descriptor, and those have no image to fetch.
        Instance* instance = clip->owner().instance();
        if (!instance) {
            return misuse("clipGetImage on a clip of the " + clip->owner().target(),
                          kOfxStatErrUnsupported);
        }
        return instance->fetchImage(*clip, time, image);
    });
}

OfxStatus clipReleaseImage(OfxPropertySetHandle image) {
    return guarded("clipReleaseImage", [&] {
        TestHost* host = TestHost::current();
        // With no current host there is nobody who could hold the image, so this counts as a bad
        // handle. A status other than OK is passed on through misuse, with the host's own code
        // kept.
        const OfxStatus status = host ? host->releaseImage(image) : kOfxStatErrBadHandle;
        return status == kOfxStatOK
                   ? status
                   : misuse("clipReleaseImage of a handle that is no image held", status);
    });
}

// The time is ignored: the answer comes from the connected source or from the last region the
// plug-in reported, whichever fits the clip.
OfxStatus clipGetRegionOfDefinition(OfxImageClipHandle handle, OfxTime, OfxRectD* bounds) {
    Clip* clip = Clip::fromHandle(handle);
    if (!clip) {
        return badHandle("clipGetRegionOfDefinition");
    }
    Instance* instance = clip->owner().instance();
    if (!instance) {
        return misuse("clipGetRegionOfDefinition on a clip of the " + clip->owner().target(),
                      kOfxStatErrUnsupported);
    }
    return instance->clipRegionOfDefinition(*clip, bounds);
}

// The effect handle is not looked at, as the request to abort belongs to the host and holds for
// every effect. Without a current host the answer is 0, carry on.
int abortRender(OfxImageEffectHandle) {
    TestHost* host = TestHost::current();
    return host && host->abortRequested() ? 1 : 0;
}

OfxStatus imageMemoryAlloc(OfxImageEffectHandle, size_t bytes, OfxImageMemoryHandle* memory) {
    return guarded("imageMemoryAlloc", [&] {
        TestHost* host = TestHost::current();
        if (!memory || !host) {
            return kOfxStatErrValue;
        }
        *memory = static_cast<OfxImageMemoryHandle>(host->memory().allocateImage(bytes));
        // A null result from the allocator is reported as lack of memory, so a plug-in never gets
        // OK together with a null handle.
        return *memory ? kOfxStatOK : kOfxStatErrMemory;
    });
}

OfxStatus imageMemoryFree(OfxImageMemoryHandle memory) {
    TestHost* host = TestHost::current();
    // The conditional covers the whole "host && ..." test, so a missing host and an unknown block
    // both end in badHandle.
    return host && host->memory().releaseImage(memory) ? kOfxStatOK : badHandle("imageMemoryFree");
}

OfxStatus imageMemoryLock(OfxImageMemoryHandle memory, void** address) {
    TestHost* host = TestHost::current();
    // Tested first because address is written on every later path: it becomes null when the lock
    // fails, which is also how the return line tells failure.
    if (!address) {
        return kOfxStatErrValue;
    }
    *address = host ? host->memory().lockImage(memory) : nullptr;
    return *address ? kOfxStatOK : badHandle("imageMemoryLock");
}

// Unlocking a block that is not locked and passing an unknown handle cannot be told apart here;
// both give kOfxStatErrBadHandle.
OfxStatus imageMemoryUnlock(OfxImageMemoryHandle memory) {
    TestHost* host = TestHost::current();
    return host && host->memory().unlockImage(memory)
               ? kOfxStatOK
               : misuse("imageMemoryUnlock of memory not locked or not handed out",
                        kOfxStatErrBadHandle);
}

}  // namespace

const OfxImageEffectSuiteV1* imageEffectSuite() {
    // The entries are matched by position to the members of the suite struct, so their order must
    // follow the OFX header. Being static, the table outlives each plug-in that keeps the pointer.
    static const OfxImageEffectSuiteV1 suite = {
        getPropertySet,     getParamSet,      clipDefine,       clipGetHandle,
        clipGetPropertySet, clipGetImage,     clipReleaseImage, clipGetRegionOfDefinition,
        abortRender,        imageMemoryAlloc, imageMemoryFree,  imageMemoryLock,
        imageMemoryUnlock,
    };
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
