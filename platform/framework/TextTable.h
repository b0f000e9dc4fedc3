#pragma once
// Line-oriented text assets (data tables, the config, dictionaries). The text is UTF-8 (a leading byte
// order mark is skipped); lines end with "\n" or "\r\n". A line that is empty, holds only spaces, or
// starts with '#' is a comment. Every other line is a row, its columns separated by tab characters.
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

class TextTable {
public:
    struct Row {
        int line;  // counted from 1
        std::string_view text;
    };
    // The rows of the text, comments left out; views into `text`.
    static std::vector<Row> Rows(std::string_view text);
    // The row split at tabs. With `trimQuotes` every double quote at either end of a column goes.
    static std::vector<std::string> SplitColumns(std::string_view row, bool trimQuotes);

    // Whole-column conversions: surrounding spaces are allowed, anything else that is left over is not.
    static bool ParseInt(std::string_view text, int& out);      // decimal, optional sign
    static bool ParseFloat(std::string_view text, float& out);  // "0.5", "-3", "1e-3"
    static bool ParseBool(std::string_view text, bool& out);    // "true"/"false" in any case
};

}  // namespace Framework
