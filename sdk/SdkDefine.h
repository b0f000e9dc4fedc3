#pragma once
// Names the SDK layer shares.
namespace RavSDK {

struct SdkDefine {
    // The publisher SDK plug-in's class.
    static constexpr const char* AdsClassName = "com.ravsdk.plug.vanta.RavSDKPlug";
    // Seconds in one step of every play-time loop timer of the reports.
    static constexpr int ReportIntervalTimes = 30;
};

}  // namespace RavSDK
