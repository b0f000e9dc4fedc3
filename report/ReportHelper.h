#pragma once
// A flat writer of records, kept beside the JSON serializer of the new-event path (which no report of
// this program goes through): every value becomes a quoted string, empty and absent values are left
// out, and values are written as they stand, without escaping.
#include <string>
#include <type_traits>

#include "report/NewReportJsonProperties.h"

namespace RavSDK {

class ReportHelper {
public:
    ReportHelper() = delete;

    // "" for an absent record; "{}" when every property is empty or absent.
    // Hazard: a value holding a double quote or a backslash makes the result invalid JSON.
    template <class T>
    static std::string ToNewReportJsonProperties(const T* obj) {
        static_assert(std::is_base_of_v<NewReportJsonProperties, T>, "a new-event record");
        return Write(obj);
    }

private:
    static std::string Write(const NewReportJsonProperties* obj);
};

}  // namespace RavSDK
