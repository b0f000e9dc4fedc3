#pragma once
// A boxed argument or result of a native call: nothing, a bool, a 32- or 64-bit integer, a float, a
// double, a text or an array of 64-bit integers (a vibration pattern). The kinds are kept apart exactly,
// as a JNI signature keeps them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Bridge {

class Value {
public:
    using LongArray = std::vector<int64_t>;
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, LongArray>;

    Value() = default;
    Value(bool v) : _v(v) {}
    Value(int32_t v) : _v(v) {}
    Value(int64_t v) : _v(v) {}
    Value(float v) : _v(v) {}
    Value(double v) : _v(v) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(const char* v) : _v(std::string(v)) {}
    Value(LongArray v) : _v(std::move(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(_v); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_v);
    }
    // The value when it is of kind T, else T's default.
    template <class T>
    T As() const {
        if (auto* p = std::get_if<T>(&_v)) return *p;
        return T{};
    }
    // The kind as a JNI signature writes it: V none, Z bool, I int, J long, F float, D double, S text,
    // [J array of longs.
    std::string Kind() const;
    // The value as the game's texts write it: True/False, decimals, floats in their short form, an
    // array as [0,30].
    std::string ToString() const;
    bool operator==(const Value& o) const { return _v == o._v; }

private:
    Storage _v;
};

using Args = std::vector<Value>;

// "(ZI)": the kinds of an argument list, the key under which a native method is looked up.
std::string Signature(const Args& args);

}  // namespace Bridge
