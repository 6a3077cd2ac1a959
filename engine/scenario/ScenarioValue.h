#pragma once
// Values and conditions of the scenario language: `PATH OP VALUE` with numbers, texts, true, false, null.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lullen::engine {

/// A value read from the running app or written in a scenario.
using ScenarioValue = std::variant<std::monostate, bool, double, std::string>;

/// How a value reads in messages ("null", "true", 3, "text").
std::string describe(const ScenarioValue& v);

/// Parses a literal: a number, a double-quoted text (with \" and \\), true, false or null.
std::optional<ScenarioValue> parseLiteral(const std::string& s);

/// Compares with one of == != < <= > >=; ordering needs two numbers (or two texts).
bool compareValues(const ScenarioValue& a, const std::string& op, const ScenarioValue& b);

/// Splits a line into words; double-quoted texts stay one word, quotes kept.
std::vector<std::string> splitWords(const std::string& line, std::string& error);

}  // namespace lullen::engine
