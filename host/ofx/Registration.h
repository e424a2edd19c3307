// Every live object of a kind the plug-in holds handles to, so that a handle the host never made,
// or one whose object is gone, is answered with kOfxStatErrBadHandle instead of being followed.
// An object enrols itself by holding a Registration made with its own address, as its last member:
// it is then enrolled once it is whole, and leaves before it starts coming apart.
#pragma once

#include <mutex>
#include <unordered_set>

namespace zqf {
namespace ofxhost {

template <class T>
class Registration {
public:
    explicit Registration(const T* object) : object_(object) {
        std::lock_guard<std::mutex> lock(registry().mutex);
        registry().objects.insert(object_);
    }
    ~Registration() {
        std::lock_guard<std::mutex> lock(registry().mutex);
        registry().objects.erase(object_);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // The live object at the handle's address, or null.
    static T* find(const void* handle) {
        std::lock_guard<std::mutex> lock(registry().mutex);
        const auto found = registry().objects.find(static_cast<const T*>(handle));
        return found == registry().objects.end() ? nullptr : const_cast<T*>(*found);
    }

private:
    struct Registry {
        std::mutex mutex;
        std::unordered_set<const T*> objects;
    };
    static Registry& registry() {
        static Registry instance;
        return instance;
    }

    const T* object_;
};

}  // namespace ofxhost
}  // namespace zqf
