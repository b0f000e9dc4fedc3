#pragma once
namespace Analytics {

// Where a player is in a level part.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ProgressionStatusName(ProgressionStatus status);  // "Start", "Complete", ...

}  // namespace Analytics
