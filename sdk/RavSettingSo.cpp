/*
 * Registers the settings struct during static initialisation, exposing its one field as "AppKey".
 */
#include "sdk/RavSettingSo.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace RavSDK {

namespace {
const auto kRavSettingSo = Engine::RegisterStruct<RavSettingSo>().Field("AppKey", &RavSettingSo::AppKey);
}  // namespace

}  // namespace RavSDK
