/*
 * Lets the default provider record the video request, then reports a close with code 0 before
 * returning.
 */
#include "ads/EditorAdHelper.h"

namespace KivGF {

bool EditorAdHelper::ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) {
    DefaultADHelper::ShowVideo(aDResultCallbacks, tag);
    // Through AdComponent::PlayVideo this already fires CloseWithReward and Close while the
    // request is still running.
    if (aDResultCallbacks && aDResultCallbacks->OnCloseCallback())
        aDResultCallbacks->OnCloseCallback()(ADResult(0, "", -1, tag));
    return false;
}

}  // namespace KivGF
