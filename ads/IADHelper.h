#pragma once
// An older request interface of the providers; kept for the SDK's other games, unused here.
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
