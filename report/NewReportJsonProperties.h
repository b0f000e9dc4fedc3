#pragma once
// What every new-event record offers: its event key, its game name, clearing, and a walk over its
// properties that the JSON writers are built on.
#include <optional>
#include <string>
#include <string_view>

namespace RavSDK {

// A record's text property: a value, possibly empty, or none at all (written as JSON null).
using ReportText = std::optional<std::string>;

// Sees every property of a record, in declaration order, with `game_name` last.
class PropertyVisitor {
public:
    virtual ~PropertyVisitor() = default;
    virtual void operator()(std::string_view name, int& value) = 0;
    virtual void operator()(std::string_view name, ReportText& value) = 0;
};

class ConstPropertyVisitor {
public:
    virtual ~ConstPropertyVisitor() = default;
    virtual void operator()(std::string_view name, const int& value) = 0;
    virtual void operator()(std::string_view name, const ReportText& value) = 0;
};

class NewReportJsonProperties {
public:
    virtual ~NewReportJsonProperties() = default;

    virtual const ReportText& GetGameName() const = 0;
    virtual void SetGameName(ReportText name) = 0;
    // Every text property but `game_name` becomes "" (empty, not absent), every int 0.
    virtual void ClearProperties() = 0;
    // The record's type name, which is also its event key ("video_noAds").
    virtual std::string GetEventKey() const = 0;

    // The properties of the record's actual type, own ones in declaration order, then `game_name`.
    virtual void ForEachProperty(PropertyVisitor& visit) = 0;
    virtual void ForEachProperty(ConstPropertyVisitor& visit) const = 0;

    // The event's JSON object as the new-event path sends it: compact, one member per property, ints as
    // numbers, texts as strings, a text with no value as null, nothing left out.
    std::string ToJsonText() const;
};

}  // namespace RavSDK
