/*
 * Turns scenario text into the flat list of lines to run. A first pass keeps the lines that carry
 * a command, with their numbers; a second walks them with one index, copying plain lines through
 * and consuming a table block whole: header, rows up to `do`, body up to `end`. The body is then
 * written out once per row with the names replaced. The first error ends the work with an empty
 * list, which a text without commands gives too, so only `error` tells the two apart.
 */
#include "engine/scenario/ScenarioTable.h"

#include <cctype>
#include <sstream>

#include "engine/scenario/ScenarioValue.h"

namespace lullen::engine {

namespace {

struct RawLine {
    int number;
    std::string text;
};

std::string firstWord(const std::string& line) {
    std::istringstream in(line);
    std::string w;
    in >> w;
    return w;
}

// Strips the quotes and resolves the escapes through parseLiteral. A word that does not parse as a
// text stays as it is, quotes included.
std::string unquoted(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
        if (auto v = parseLiteral(word); v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    }
    return word;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Puts the row's values in for every `$NAME` that is a whole name (`$A` does not match the start of `$AB`).
std::string substitute(const std::string& line, const std::vector<std::string>& names,
                       const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '$') {
            std::size_t end = i + 1;
            while (end < line.size() && nameChar(line[end])) ++end;
            std::string name = line.substr(i + 1, end - i - 1);
            bool found = false;
            for (std::size_t k = 0; k < names.size() && !found; ++k) {
                if (names[k] == name) {
                    out += values[k];
                    found = true;
                }
            }
            // An unknown name is no error: the `$` is copied as plain text and the scan goes on
            // behind it. An inserted value is not scanned again, so a `$B` inside the value of `A`
            // stays as written.
            if (found) {
                i = end;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

}  // namespace

std::vector<ScenarioLine> expandTables(const std::string& text, std::string& error, int& errorLine) {
    std::vector<RawLine> raw;
    {
        std::istringstream in(text);
        std::string line;
        // Counts skipped lines too, so that the numbers in messages match the file.
        for (int n = 1; std::getline(in, line); ++n) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            raw.push_back({n, line.substr(first)});
        }
    }
    // The only place that writes `error` and `errorLine`; on success both keep what the caller had
    // in them.
    auto fail = [&](int line, std::string why) {
        error = std::move(why);
        errorLine = line;
        return std::vector<ScenarioLine>{};
    };
    std::vector<ScenarioLine> out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::string word = firstWord(raw[i].text);
        if (word == "do" || word == "end") return fail(raw[i].number, "`" + word + "` without a `table`");
        if (word != "table") {
            out.push_back({raw[i].number, raw[i].text, {}, false});
            continue;
        }
        const int tableLine = raw[i].number;
        std::string why;
        auto names = splitWords(raw[i].text, why);
        // A header that can't be split (an open quote) gives no words at all, not even "table".
        if (!why.empty()) return fail(tableLine, why);
        names.erase(names.begin());
        if (names.empty()) return fail(tableLine, "usage: table NAME... (then rows, `do`, the lines to run, `end`)");
        std::vector<std::pair<int, std::vector<std::string>>> rows;
        // Moves the outer loop's index on, so after the body it rests on `end` and the outer `++i`
        // steps past the block.
        for (++i; i < raw.size() && firstWord(raw[i].text) != "do"; ++i) {
            auto values = splitWords(raw[i].text, why);
            if (!why.empty()) return fail(raw[i].number, why);
            if (values.size() != names.size())
                return fail(raw[i].number, "a row needs " + std::to_string(names.size()) + " values, found " +
                                               std::to_string(values.size()));
            rows.push_back({raw[i].number, std::move(values)});
        }
        if (i == raw.size()) return fail(tableLine, "the table has no `do`");
        std::vector<RawLine> body;
        for (++i; i < raw.size() && firstWord(raw[i].text) != "end"; ++i) {
            if (firstWord(raw[i].text) == "table") return fail(raw[i].number, "tables do not nest");
            body.push_back(raw[i]);
        }
        if (i == raw.size()) return fail(tableLine, "the table has no `end`");
        if (rows.empty() || body.empty()) return fail(tableLine, "the table has no rows or no lines to run");
        for (auto& row : rows) {
            auto& values = row.second;
            // Quotes go only after the split, so `"a b"` counts as one value but enters the body
            // as a bare `a b`.
            for (auto& v : values) v = unquoted(v);
            std::string label;
            for (std::size_t k = 0; k < names.size(); ++k) label += (k ? " " : "") + names[k] + "=" + values[k];
            // Two rows and a three-line body give six lines; the first and fourth have `rowStart`
            // set. For names A and B, a row `1 2` is labelled `A=1 B=2`.
            for (std::size_t b = 0; b < body.size(); ++b)
                out.push_back({body[b].number, substitute(body[b].text, names, values), label, b == 0});
        }
    }
    return out;
}

}  // namespace lullen::engine
