// Checks of a string table's bytes against the layout every shipped table must keep.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// Finds what in a table's raw bytes would silently change or lose a text even though the parser
/// reports nothing: a missing byte-order mark, malformed UTF-8, a line without its CR (its last real
/// character would be dropped), a stray CR, entries the parser skips (too short or indented), keys
/// with spaces or without the "IDS_TR_" start, empty values, repeated keys, and a missing or misplaced
/// closing comment line. Each finding is one line, "line N: ..." where it belongs to a line.
std::vector<std::string> findTableFormatProblems(std::string_view bytes);

}  // namespace lullen::game
