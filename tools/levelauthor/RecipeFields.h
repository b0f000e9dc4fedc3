#pragma once
// Reading the members of a level recipe. A wrong member throws a RecipeFields::Error that names it
// ("groups[2].ring.count: expected a whole number from 1 to 2000"); the author catches it and reports it.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Tools {

class RecipeFields {
public:
    using Json = nlohmann::ordered_json;

    struct Error {
        std::string what;
    };

    [[noreturn]] static void Fail(std::string what) { throw Error{std::move(what)}; }

    static double Num(const Json& j, const std::string& what) {
        if (!j.is_number()) Fail(what + ": expected a number");
        return j.get<double>();
    }
    // A member that is a number; `fallback` when it is absent.
    static double Num(const Json& obj, const char* key, const std::string& what, double fallback) {
        auto it = obj.find(key);
        return it == obj.end() ? fallback : Num(*it, what + "." + key);
    }
    // A member that must be there and be a number.
    static double Need(const Json& obj, const char* key, const std::string& what) {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(what + "." + key + ": expected a number");
        return Num(*it, what + "." + key);
    }
    // A level holds a few hundred collections; a count past this is a mistake, not a level.
    static constexpr int kMaxCount = 2000;

    // A whole number from 1 to kMaxCount, read as what it is, so that a huge one does not wrap into range.
    static int Count(const Json& obj, const char* key, const std::string& what) {
        auto it = obj.find(key);
        const bool fits =
            it != obj.end() && it->is_number_integer() &&
            (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(kMaxCount)
                                      : it->get<int64_t>() >= 1 && it->get<int64_t>() <= kMaxCount);
        if (!fits || it->get<int64_t>() < 1)
            Fail(what + "." + key + ": expected a whole number from 1 to " + std::to_string(kMaxCount));
        return static_cast<int>(it->get<int64_t>());
    }
    // Fails when `count` items would be more than a level may hold.
    static void Within(int64_t count, const std::string& what) {
        if (count > kMaxCount) Fail(what + ": more than " + std::to_string(kMaxCount) + " collections");
    }
    static std::pair<double, double> Pair(const Json& obj, const char* key, const std::string& what) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
            !(*it)[1].is_number())
            Fail(what + "." + key + ": expected [x, z]");
        return {(*it)[0].get<double>(), (*it)[1].get<double>()};
    }
    static std::string Colour(const Json& obj, const char* key, const std::string& what,
                              const char* fallback) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        const bool ok =
            it->is_string() && it->get<std::string>().size() == 7 && it->get<std::string>()[0] == '#' &&
            it->get<std::string>().find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail(what + (what.empty() ? "" : ".") + key + ": expected a colour \"#RRGGBB\"");
        return it->get<std::string>();
    }
};

}  // namespace Tools
