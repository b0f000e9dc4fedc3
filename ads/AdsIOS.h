#pragma once
// The ad calls of an iOS build would go here; this game ships for Android only.
namespace RavSDK {

class AdsIOS {};

}  // namespace RavSDK
