#pragma once
// The symbol library: clip classes loaded from assets/library/*.json, their SVG art, and the C++
// classes that attach frame scripts to them. Clips and scenes are created by class name.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/library/SymbolDef.h"

namespace lullen::engine {

class DisplayObject;
class MovieClip;
class Drawing;
class Runtime;

/// A library or art file that does not load; the message names the file, the member and what was expected.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Holds the symbol definitions and creates their instances.
class SymbolLibrary {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;

    /// `artDir` is where art paths are resolved.
    explicit SymbolLibrary(std::string artDir = {});

    /// Loads every *.json file of a folder; throws LibraryError on the first bad file. The art the
    /// definitions place is read when first placed (see createChild), or all at once by loadArt().
    void loadFolder(const std::string& dir);
    /// Loads one definition from JSON text (`file` names it in messages).
    void loadText(const std::string& json, const std::string& file);
    /// Reads every drawing the definitions place now; throws LibraryError naming the library file and the
    /// member of the first that does not load (the check of a whole library's art, e.g. in its tests).
    void loadArt();
    /// Adds a parsed definition directly.
    void add(SymbolDef def);
    /// Checks that every referenced symbol exists; throws LibraryError naming the first that does not.
    void validate() const;

    /// Registers the C++ class that scripts a symbol (a clip class without a definition has one frame).
    void registerClass(const std::string& className, Factory f);
    template <class T>
    void registerClass(const std::string& className) {
        registerClass(className, [] { return std::make_shared<T>(); });
    }
    bool hasClass(const std::string& className) const;

    /// Creates a clip by class name and enters its frame 1; null when unknown (logged once per name).
    std::shared_ptr<MovieClip> create(const std::string& className);
    /// Typed creation: null when the class creates something else.
    template <class T>
    std::shared_ptr<T> createAs(const std::string& className) {
        return std::dynamic_pointer_cast<T>(create(className));
    }
    /// Constructs the clip of a class without entering a frame; null when unknown (logged once per name).
    std::shared_ptr<MovieClip> construct(const std::string& className);
    /// Creates the instance a timeline places; a clip enters its frame 1 when the timeline adds it.
    /// Art that does not load throws LibraryError, named as loadArt() names it.
    std::shared_ptr<DisplayObject> createChild(const ChildDef& def);

    const SymbolDef* find(const std::string& className) const;
    /// The drawing of an art file (loaded once).
    std::shared_ptr<const Drawing> art(const std::string& path);

    /// The runtime the created clips belong to.
    Runtime* runtime() const { return runtime_; }
    void setRuntime(Runtime* r) { runtime_ = r; }

private:
    /// The drawing of art child `cd`; its load error becomes a LibraryError naming the definition's file.
    std::shared_ptr<const Drawing> childArt(const ChildDef& cd);

    std::string artDir_;
    std::map<std::string, SymbolDef> defs_;
    std::map<std::string, Factory> classes_;
    std::map<std::string, std::shared_ptr<const Drawing>> art_;
    Runtime* runtime_ = nullptr;
    std::set<std::string> namedMissing_;  // unknown class names already logged
};

/// Parses one library file's JSON into a definition; throws LibraryError.
SymbolDef parseSymbolDef(const std::string& json, const std::string& file);

}  // namespace lullen::engine
