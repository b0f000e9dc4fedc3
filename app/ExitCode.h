#pragma once
// What `hole` ends with; the README lists the same table.
enum class ExitCode : int {
    Ok = 0,           // played, validated clean, or stopped by a quit signal after saving
    Failed = 1,       // `hole validate` found problems, or the run could not do its job (no renderer, no PNG)
    BadOption = 2,    // the command line asked for something that is not there or out of range
    BrokenAsset = 3,  // an asset the game cannot go on without did not load
};

inline int Code(ExitCode code) {
    return static_cast<int>(code);
}
