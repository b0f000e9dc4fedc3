/*
 * Turns a plug-in callback text into an optional JSON object, logging the text before parsing and
 * the result after it.
 */
#include "sdk/Util.h"

#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

namespace RavSDK {

std::optional<DataMap> Util::DataParse(const std::optional<std::string>& data) {
    Engine::Log::Info("get callback data: {0}", data.value_or(""));
    std::optional<DataMap> result;
    if (data) {
        DataMap parsed = Json::Parse(*data);
        // Valid JSON is not enough: `[1]` parses but is no object, so the result stays empty.
        if (parsed.is_object()) result = std::move(parsed);
    }
    Engine::Log::Info("解析的dic为:{0}", ToText(result));
    return result;
}

std::string Util::ToText(const std::optional<DataMap>& map) {
    return map ? Json::Compact(*map) : std::string();
}

}  // namespace RavSDK
