/*
 * Cuts a text asset into rows, a row into columns, and a column into a number or a flag. Rows
 * returns views, so the caller must keep the text alive while it uses them, whereas SplitColumns
 * copies each column into its own string. The Parse functions write `out` only on success, so a
 * caller can put a default there first.
 */
#include "platform/framework/TextTable.h"

#include <charconv>

namespace Framework {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only `a` is lowered, and only its ASCII letters, so `b` must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}
}  // namespace

std::vector<TextTable::Row> TextTable::Rows(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Row> rows;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (row.ends_with('\r')) row.remove_suffix(1);
        const std::string_view trimmed = Trim(row);
        // The test on `trimmed` comes first because front() needs a non-empty row. The '#' must be
        // the very first character; after a space it is ordinary text.
        if (trimmed.empty() || row.front() == '#') continue;
        // The untrimmed row is kept, since tabs at its start or end mark empty columns.
        rows.push_back({line, row});
    }
    return rows;
}

std::vector<std::string> TextTable::SplitColumns(std::string_view row, bool trimQuotes) {
    std::vector<std::string> columns;
    while (true) {
        const size_t tab = row.find('\t');
        std::string_view column = row.substr(0, tab);
        if (trimQuotes) {
            while (!column.empty() && column.front() == '"') column.remove_prefix(1);
            while (!column.empty() && column.back() == '"') column.remove_suffix(1);
        }
        // Empty columns count: "a", two tabs and "b" give three columns, and an empty row gives
        // one empty column.
        columns.emplace_back(column);
        if (tab == std::string_view::npos) break;
        row.remove_prefix(tab + 1);
    }
    return columns;
}

bool TextTable::ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // std::from_chars accepts a leading minus but not a plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers such as "12x"; the error code covers text with no number and
    // values outside the range of int.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool TextTable::ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
    // std::from_chars ignores the locale, so the decimal separator is a point on every device.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool TextTable::ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (EqualsNoCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace Framework
