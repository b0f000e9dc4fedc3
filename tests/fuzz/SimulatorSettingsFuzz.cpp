// The desktop plug-in's settings file ("RavSDKPlug.json"): any text gives settings, the defaults where
// it says nothing usable.
#include "FuzzSupport.h"
#include "platform/bridge/RavSDKPlugSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const auto s = Bridge::RavSDKPlugSettings::Parse(Fuzz::Text(data, size), "RavSDKPlug.json");
    if (!(s.videoSeconds == s.videoSeconds) || !(s.closeAfterSeconds == s.closeAfterSeconds)) std::abort();
    return 0;
}
