#pragma once
// The provider for running without the SDK: every rewarded video is granted at once, during the request
// itself, before ShowVideo returns. Everything else behaves as the default provider.
#include "ads/DefaultADHelper.h"

namespace KivGF {

class EditorAdHelper : public DefaultADHelper {
public:
    std::string Alias() const override { return "Editor"; }
    bool ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
};

}  // namespace KivGF
