#pragma once
// The parsed form of SVG drawings, kept for a bounded number of them. A parsed librsvg document is
// many times its text (about 25 KB for a 1 KB file), and most art is painted once into a raster
// and then not again for a long while, so only the drawings painted last keep theirs.
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

typedef struct _RsvgHandle RsvgHandle;

namespace lullen::engine {

/// Least-recently-used parsed SVG documents, keyed by their owner.
class ParsedSvgCache {
public:
    /// The process's cache, shared by every SvgDrawing.
    static ParsedSvgCache& shared();

    explicit ParsedSvgCache(std::size_t limit) : limit_(limit) {}
    ~ParsedSvgCache();
    ParsedSvgCache(const ParsedSvgCache&) = delete;
    ParsedSvgCache& operator=(const ParsedSvgCache&) = delete;

    /// A reference to `owner`'s parsed document (the caller unrefs it), parsed from `svg` when it
    /// is not held; null when the text does not parse.
    RsvgHandle* acquire(const void* owner, const std::string& svg);
    /// Drops `owner`'s document (the owner is going away).
    void forget(const void* owner);

    /// How many parsed documents are kept at most (at least one).
    void setLimit(std::size_t limit);
    std::size_t limit() const;
    /// Documents held now, and documents parsed since the start (for tests and benchmarks).
    std::size_t size() const;
    std::size_t parses() const;

private:
    struct Item {
        const void* owner;
        RsvgHandle* handle;
    };
    void trim();

    mutable std::mutex mutex_;
    std::size_t limit_;
    std::size_t parses_ = 0;
    std::list<Item> order_;  // most recently used first
    std::unordered_map<const void*, std::list<Item>::iterator> where_;
};

}  // namespace lullen::engine
