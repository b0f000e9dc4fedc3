#pragma once
// The native side of a plug-in class as the bridge sees it: static methods called by name with boxed
// arguments. Classes are known by their full name ("com.ravsdk.plug.vanta.RavSDKPlug"); on the desktop
// the names resolve to stand-ins registered here, an Android build would resolve them through JNI.
#include <functional>
#include <string>

#include "platform/bridge/Value.h"

namespace Bridge {

class NativeClass {
public:
    virtual ~NativeClass() = default;
    // Runs the static method `method` for these arguments; false when the class has no method of that
    // name taking arguments of these kinds (see Signature).
    virtual bool CallStatic(const std::string& method, const Args& args, Value& result) = 0;

    // Class definitions live for the process, not for a world: `resolve` gives the class as it is in the
    // current world (a stand-in keeps its state per world). A second registration of a name replaces it.
    static void Register(const std::string& className, std::function<NativeClass*()> resolve);
    static void Unregister(const std::string& className);
    // The class behind the name, or null when none is registered.
    static NativeClass* Find(const std::string& className);
};

}  // namespace Bridge
