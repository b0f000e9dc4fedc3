#pragma once
// A request interface of the ad layer that no provider implements and nothing calls; the ad service's
// own provider interface is ADHelperBase.
#include <string>

namespace KivGF {

class IADHelper {
public:
    virtual ~IADHelper() = default;
    virtual void PlayVideo(const std::string& tag) = 0;
    virtual void PlayVideo(int id, const std::string& tag) = 0;
    virtual void ShowBanner(const std::string& tag) = 0;
    virtual void ShowInter(const std::string& tag) = 0;
};

}  // namespace KivGF
