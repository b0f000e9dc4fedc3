#pragma once
// Which generation of events the report manager sends: old (key, label, count or duration), new (key and
// a JSON object), or both.
namespace RavSDK {

enum class UseReportType : int {
    OldReport = 0,
    NewReport = 1,
    ALL = 2,
};

}  // namespace RavSDK
