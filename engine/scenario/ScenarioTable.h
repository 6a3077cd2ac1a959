#pragma once
// Table blocks of the scenario language: a body of lines run once per row of a table, with the row's
// values put in for `$NAME`. Expanded before the run, so the runner sees plain lines.
#include <string>
#include <vector>

namespace lullen::engine {

/// One line to run, with where it came from.
struct ScenarioLine {
    int number = 0;         ///< the line number in the file (in a table: the body line's)
    std::string text;       ///< the line with the row's values put in
    std::string row;        ///< "" outside tables, else the row's values as "NAME=VALUE ..."
    bool rowStart = false;  ///< the first line of a row: the run starts afresh here
};

/// Expands every `table NAME... / ROWS / do / BODY / end` block. A row's values are words as `splitWords`
/// reads them; a quoted value goes in without its quotes. On a malformed block returns nothing and
/// sets `error` and `errorLine`.
std::vector<ScenarioLine> expandTables(const std::string& text, std::string& error, int& errorLine);

}  // namespace lullen::engine
