/*
 * Adds up the drawing's own size and its vectors' buffers, by capacity, so reserved but unfilled
 * room counts too.
 */
#include "engine/svg/SvgDocument.h"

namespace lullen::engine::svg {

std::size_t Document::bytes() const {
    std::size_t n = sizeof(*this) + nodes.capacity() * sizeof(Node) + paths.capacity() * sizeof(PathData) +
                    dashes.capacity() * sizeof(std::vector<double>);
    // The sum above holds only the inner vectors' headers.
    for (const auto& p : paths) n += p.verbs.capacity() * sizeof(PathData::Verb) + p.points.capacity() * sizeof(Point);
    for (const auto& d : dashes) n += d.capacity() * sizeof(double);
    return n;
}

}  // namespace lullen::engine::svg
