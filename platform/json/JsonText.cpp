/*
 * Parses JSON text under a size and a depth limit, and turns values and raw text back into
 * strings. Read checks the size, then lets the library's SAX parser feed Builder, which assembles
 * the value and can stop the parser by returning false. The finished root is moved out only after
 * the whole parse succeeds, so a failure never hands over a partial value. Error messages pass
 * through Printable, because the parser may quote raw input in them.
 */
#include "platform/json/JsonText.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Json {

namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." becomes "line 1, column 2: ...".
std::string Reason(const std::string& what, size_t position) {
    std::string_view s = what;
    if (s.starts_with("[json.exception.")) {
        const size_t close = s.find("] ");
        if (close != std::string_view::npos) s.remove_prefix(close + 2);
    }
    if (s.starts_with("parse error at ")) {
        // 15 is the length of "parse error at ", so the text now starts with "line".
        s.remove_prefix(15);
        return Printable(s, 200);
    }
    // Messages without a line and column, such as a number overflow, get the byte position
    // instead.
    return Printable(s, 200) + " at byte " + std::to_string(position);
}

// Builds the value on a stack of the containers still open, so no step recurses. Members go straight
// to the end of their object; an index of the keys seen (built once an object has a few members) finds
// a repeated key without searching the whole object.
class Builder {
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    explicit Builder(int maxDepth) : _maxDepth(maxDepth) {}

    // A handler's result tells the parser whether to go on. Put never returns null, so a plain
    // value never stops it.
    bool null() { return Put(Value(nullptr)) != nullptr; }
    bool boolean(bool v) { return Put(Value(v)) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(Value(v)) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(Value(v)) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Put(Value(v)) != nullptr; }
    bool string(string_t& v) { return Put(Value(std::move(v))) != nullptr; }
    bool binary(binary_t& v) { return Put(Value::binary(std::move(v))) != nullptr; }

    bool start_object(std::size_t) { return Open(Value::object()); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& k) {
        Frame& f = _open.back();
        Members& members = f.value->get_ref<Value::object_t&>();
        // The index is built when a key arrives at an object that already has 16 members; smaller
        // objects are searched directly, which saves building a map for each.
        if (members.size() >= kIndexFrom && f.index.empty())
            for (size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
        // members.size() stands for "not found". A repeated key selects its old slot instead, so
        // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
        size_t slot = members.size();
        if (!f.index.empty()) {
            if (auto it = f.index.find(k); it != f.index.end()) slot = it->second;
        } else {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i].first == k) slot = i;
        }
        if (slot == members.size()) {
            // The index copies the key, so this must come before the key is moved into the member.
            if (!f.index.empty()) f.index.emplace(k, slot);
            // The null is a placeholder that Put overwrites when the member's value arrives.
            members.emplace_back(std::move(k), Value());
        }
        f.slot = slot;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) {
        if (_error.empty()) _error = Reason(e.what(), position);
        return false;
    }

    Value& root() { return _root; }
    const std::string& error() const { return _error; }

private:
    static constexpr size_t kIndexFrom = 16;
    // The members as the vector they are kept in, without the object's linear look-ups.
    using Members = Value::object_t::Container;
    struct Frame {
        // Points at the root or into the parent container's vector, and stays valid only while
        // that vector does not grow.
        Value* value;
        size_t slot = 0;  // the member the next value belongs to
        std::unordered_map<std::string, size_t> index;
    };

    // Stores a value where the innermost open container expects it (the end of an array, or the
    // slot chosen by the last key) and returns its final address. With nothing open, the value is
    // the root.
    Value* Put(Value&& v) {
        if (_open.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Frame& f = _open.back();
        if (f.value->is_array()) {
            auto& items = f.value->get_ref<Value::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        Members& members = f.value->get_ref<Value::object_t&>();
        Value& slot = members[f.slot].second;
        slot = std::move(v);
        return &slot;
    }

    // Put runs before the new frame is pushed, so the container lands in its parent rather than in
    // itself.
    bool Open(Value&& container) {
        // With a limit of 1, "[1]" passes and "[[1]]" is refused at the second bracket.
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        // The open container stays where it is: nothing is added beside it until it closes.
        _open.push_back({Put(std::move(container))});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    int _maxDepth;
    Value _root;
    std::vector<Frame> _open;
    std::string _error;
};

// Bytes of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // C0 and C1 are left out because they could only start overlong forms. ASCII also gives 0, so
    // callers must handle it first.
    size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (b >= 0xF5 || n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    // In bounds, because n is at least 2 here and the whole sequence fits. The second byte alone
    // settles the remaining cases: ED A0 80, a surrogate, gives 0, while E2 82 AC gives 3.
    const auto c1 = static_cast<unsigned char>(text[i + 1]);
    if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 >= 0xA0) || (b == 0xF0 && c1 < 0x90) ||
        (b == 0xF4 && c1 >= 0x90))
        return 0;  // overlong forms, surrogates, past U+10FFFF
    return n;
}

}  // namespace

bool Read(std::string_view text, Value& out, std::string& error, const Limits& limits) {
    // Set first, so that every early return leaves `out` discarded.
    out = Value(Value::value_t::discarded);
    if (text.size() > limits.maxBytes) {
        error = "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(limits.maxBytes) + " allowed";
        return false;
    }
    Builder builder(limits.maxDepth);
    bool ok = false;
    try {
        // Syntax errors come back as false through parse_error; the catch is for anything thrown,
        // such as a failed allocation.
        ok = Value::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        error = Reason(e.what(), 0);
        return false;
    }
    if (!ok) {
        error = builder.error().empty() ? "not valid JSON" : builder.error();
        return false;
    }
    out = std::move(builder.root());
    return true;
}

Value Parse(std::string_view text) {
    Value value;
    std::string error;
    Read(text, value, error);
    return value;
}

std::string Compact(const Value& value) {
    // The library's default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

bool ToInt32(const Value& value, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

std::string Printable(std::string_view text, size_t maxChars) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++chars) {
        // Tested only while text remains, so a text of exactly maxChars characters gets no "...".
        // An escape counts as one character.
        if (chars == maxChars) return out + "...";
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (const size_t n = b >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        // Only one byte is escaped before decoding resumes, so the bytes E2 28 become "\xE2(".
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
        ++i;
    }
    return out;
}

}  // namespace Json
