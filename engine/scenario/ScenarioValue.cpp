/*
 * Holds the value rules of the scenario language: cutting a line into words, turning a word into a
 * typed value, comparing two values and printing one. The steps fit together through the quotes:
 * splitWords leaves them on, and parseLiteral uses them to tell the text `"3"` from the number
 * `3`. The functions share no state.
 */
#include "engine/scenario/ScenarioValue.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace lullen::engine {

std::string describe(const ScenarioValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* d = std::get_if<double>(&v)) {
        std::ostringstream o;
        // The stream's default of 6 digits would print 1234567 as 1.23457e+06.
        o.precision(10);
        o << *d;
        return o.str();
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

std::optional<ScenarioValue> parseLiteral(const std::string& s) {
    if (s == "null") return ScenarioValue{};
    if (s == "true") return ScenarioValue{true};
    if (s == "false") return ScenarioValue{false};
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            // `\n` becomes a line break and any other escaped character stands for itself. The
            // bound keeps the closing quote from being taken as the escaped character.
            if (s[i] == '\\' && i + 2 < s.size()) {
                char n = s[++i];
                out += n == 'n' ? '\n' : n;
            } else {
                out += s[i];
            }
        }
        return ScenarioValue{out};
    }
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so `12px` is no number; `inf`, `nan` and an overflowing
    // `1e999` are refused too.
    if (!s.empty() && end && *end == '\0' && std::isfinite(d)) return ScenarioValue{d};
    return std::nullopt;
}

bool compareValues(const ScenarioValue& a, const std::string& op, const ScenarioValue& b) {
    if (op == "==" || op == "!=") {
        // Two numbers are equal when less than 1e-6 apart, which absorbs rounding. Values of
        // different types are never equal, so `1` against `"1"` makes `!=` true.
        bool eq;
        auto* da = std::get_if<double>(&a);
        auto* db = std::get_if<double>(&b);
        if (da && db)
            eq = std::abs(*da - *db) < 1e-6;
        else
            eq = a == b;
        return op == "==" ? eq : !eq;
    }
    int cmp;
    if (auto* da = std::get_if<double>(&a), *db = std::get_if<double>(&b); da && db) {
        cmp = *da < *db ? -1 : (*da > *db ? 1 : 0);
    } else if (auto* sa = std::get_if<std::string>(&a), *sb = std::get_if<std::string>(&b); sa && sb) {
        // Texts are ordered character by character, so "10" comes before "9".
        cmp = sa->compare(*sb);
    } else {
        // Without an order every ordering operator fails: both `null < 3` and `null >= 3` are
        // false.
        return false;
    }
    if (op == "<") return cmp < 0;
    if (op == "<=") return cmp <= 0;
    if (op == ">") return cmp > 0;
    if (op == ">=") return cmp >= 0;
    return false;
}

std::vector<std::string> splitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            w += line[i++];
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                w += c;
                // Takes the character after a backslash along with it, so `\"` does not end the
                // text.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                // `error` is written only here and not cleared on success, so it must be empty
                // before the call to mean anything after it.
                error = "a text that is never closed with \"";
                return {};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

}  // namespace lullen::engine
