/*
 * Keeps one running number that the static accessors share across providers; it starts at 0, so
 * the first advance returns 1.
 */
#include "ads/ADHelperBase.h"

#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
Engine::ProcessWide<int> g_videoSerialId{0};
}  // namespace

int ADHelperBase::GetVideoSeralId() {
    return ++*g_videoSerialId;
}

int ADHelperBase::video_SerialId() {
    return *g_videoSerialId;
}

}  // namespace KivGF
