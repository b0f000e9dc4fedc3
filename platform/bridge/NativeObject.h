#pragma once
// A handle on a native plug-in class, made by constructing an object of the class with no arguments.
// Static methods of the class are called through it by name; arguments are boxed (a text as text, an int
// as a 32-bit integer, a bool as a bool, a std::vector<int64_t> as an array of longs) and the result is
// asked for with its type.
//
//   auto plug = Bridge::NativeObject::Create("com.ravsdk.plug.vanta.RavSDKPlug");
//   bool ready = plug->CallStatic<bool>("isVideoReady");
//   plug->CallStatic("showBanner", 0);
//
// A call that the class cannot answer (no such method, arguments of other kinds, a result of another
// type) is logged as an error and gives the result type's default; nothing is thrown.
#include <memory>
#include <string>

#include "platform/bridge/Value.h"

namespace Bridge {

class NativeObject {
public:
    // Null, with an error in the log, when no class of that name is known.
    static std::shared_ptr<NativeObject> Create(const std::string& className);

    const std::string& className() const { return _className; }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const {
        Value result;
        const bool answered = Invoke(method, Args{Box(args)...}, result);
        if constexpr (std::is_void_v<R>) {
            (void)answered;
        } else {
            if (!answered) return R{};
            if (!result.Is<R>()) {
                WrongResult(method, result, Value(R{}).Kind());
                return R{};
            }
            return result.As<R>();
        }
    }

private:
    explicit NativeObject(std::string className) : _className(std::move(className)) {}
    bool Invoke(const std::string& method, const Args& args, Value& result) const;
    void WrongResult(const std::string& method, const Value& got, const std::string& wanted) const;

    static Value Box(const std::string& v) { return Value(v); }
    static Value Box(const char* v) { return Value(v); }
    static Value Box(bool v) { return Value(v); }
    static Value Box(int v) { return Value(static_cast<int32_t>(v)); }
    static Value Box(int64_t v) { return Value(v); }
    static Value Box(float v) { return Value(v); }
    static Value Box(double v) { return Value(v); }
    static Value Box(const Value::LongArray& v) { return Value(v); }

    std::string _className;
};

}  // namespace Bridge
