#pragma once
// Text to JSON and back the way the game's serializer does it: members in the order they were added,
// compact output, and no exceptions on bad input either way.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Json {

using Value = nlohmann::ordered_json;

// The parsed value, or a discarded value (`is_discarded()`) when the text is not JSON.
Value Parse(std::string_view text);

// Compact text with no spaces or line breaks; non-ASCII text stays as UTF-8, and bytes that are not
// valid UTF-8 come out as U+FFFD instead of failing the whole write.
std::string Compact(const Value& value);

// A JSON integer that fits a 32-bit signed int; false for anything else (floats, texts, out of range).
bool ToInt32(const Value& value, int& out);

}  // namespace Json
