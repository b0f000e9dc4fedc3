#pragma once
// Text to JSON and back the way the game's serializer does it: members in the order they were added,
// compact output, and no exceptions on bad input either way.
//
// Every JSON text that comes from outside (files, plug-in messages, assets) is read through Read(),
// which bounds what a hostile text can cost: its size, and how deeply it nests (writing, copying and
// comparing a value recurse once per level, so an unbounded depth overflows the stack later). Members
// are collected without the quadratic look-ups of an insertion-ordered object, so a text of many keys
// reads in linear time; the last of two equal keys wins, in the place of the first.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Json {

using Value = nlohmann::ordered_json;

struct Limits {
    size_t maxBytes = 1 << 20;
    int maxDepth = 64;  // arrays and objects inside each other; a bare value has depth 0
};

// The value of `text`, or false with a reason ("line 3, column 7: ..." or "nested deeper than 64
// levels"), `out` then being a discarded value. Never throws.
bool Read(std::string_view text, Value& out, std::string& error, const Limits& limits = {});

// The parsed value, or a discarded value (`is_discarded()`) when the text is not JSON or is past the
// default limits.
Value Parse(std::string_view text);

// Compact text with no spaces or line breaks; non-ASCII text stays as UTF-8, and bytes that are not
// valid UTF-8 come out as U+FFFD instead of failing the whole write.
std::string Compact(const Value& value);

// A JSON integer that fits a 32-bit signed int; false for anything else (floats, texts, out of range).
bool ToInt32(const Value& value, int& out);

// `text` safe to print on one line: valid UTF-8 stays, control characters and bytes that are not UTF-8
// become "\xNN", and the result is cut after `maxChars` characters with "...".
std::string Printable(std::string_view text, size_t maxChars = 80);

}  // namespace Json
