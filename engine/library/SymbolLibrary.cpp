/*
 * Reads symbol definitions from JSON and builds display objects from them. parseSymbolDef() turns
 * one text into a SymbolDef, stopping at the first fault with a LibraryError; loadText() checks
 * its art paths and stores it by class name. create() and createChild() later look that definition
 * up and let a registered factory, if there is one, make the clip. Set the runtime before creating
 * anything, since an object gets the pointer held at that moment. Call validate() after all
 * loading and class registration, because a symbol may name one that is loaded later.
 */
#include "engine/library/SymbolLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/render/SvgDrawing.h"
#include "engine/text/TextField.h"
#include "platform/log/Log.h"

namespace lullen::engine {

using nlohmann::json;

namespace {

// Carries the file name into error messages. It holds a reference, so it must not outlive the
// string it was built from. fail() does not return, so the code after a failed check can rely on
// the value being good.
struct Ctx {
    const std::string& file;
    [[noreturn]] void fail(const std::string& member, const std::string& what) const {
        throw LibraryError(file + ": " + member + ": " + what);
    }
};

// The readers below share this scheme: a missing key gives the default, while a key that is
// present with the wrong type fails. An explicit null counts as present and fails too.
double num(const Ctx& c, const json& j, const std::string& key, const std::string& where, double dflt) {
    if (!j.contains(key)) return dflt;
    const auto& v = j[key];
    if (!v.is_number()) c.fail(where + "." + key, "expected a number, found " + std::string(v.type_name()));
    return v.get<double>();
}

int integer(const Ctx& c, const json& j, const std::string& key, const std::string& where, int dflt, int min) {
    if (!j.contains(key)) return dflt;
    const auto& v = j[key];
    // The range is tested on the 64-bit value, so 3000000000 fails here instead of being cut down
    // to an int. 5.0 fails as well, because the parser stores it as a floating-point number.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1000000)
        c.fail(where + "." + key, "expected a whole number from " + std::to_string(min) + " to 1000000");
    return v.get<int>();
}

std::string str(const Ctx& c, const json& j, const std::string& key, const std::string& where, std::string dflt) {
    if (!j.contains(key)) return dflt;
    const auto& v = j[key];
    if (!v.is_string()) c.fail(where + "." + key, "expected a text");
    return v.get<std::string>();
}

bool flag(const Ctx& c, const json& j, const std::string& key, const std::string& where, bool dflt) {
    if (!j.contains(key)) return dflt;
    const auto& v = j[key];
    if (!v.is_boolean()) c.fail(where + "." + key, "expected true or false");
    return v.get<bool>();
}

std::uint32_t color(const Ctx& c, const json& j, const std::string& key, const std::string& where, std::uint32_t dflt) {
    if (!j.contains(key)) return dflt;
    std::string s = str(c, j, key, where, "");
    // The length and digit checks come first so that stoul() gets exactly six hex digits and
    // cannot throw. "#FFB547" becomes 0xFFB547.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        c.fail(where + "." + key, "expected a colour like \"#FFB547\", found \"" + s + "\"");
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Makes a misspelt member an error; otherwise its reader would quietly use the default. Callers
// check that j is an object first, since key() on an array iterator throws.
void checkKeys(const Ctx& c, const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
            c.fail(where + "." + it.key(), "unknown member");
    }
}

// A member left out takes its default, not the value of the keyframe before it: a key that gives
// only x puts y back to 0 and alpha back to 1.
Placement placement(const Ctx& c, const json& j, const std::string& where, int frame) {
    Placement p;
    p.frame = frame;
    p.x = num(c, j, "x", where, 0);
    p.y = num(c, j, "y", where, 0);
    // "scale" is the default for both axes, and an axis with its own member overrides it: scale 2
    // with scaleX 3 gives 3 across and 2 down.
    double s = num(c, j, "scale", where, 1);
    p.scaleX = num(c, j, "scaleX", where, s);
    p.scaleY = num(c, j, "scaleY", where, s);
    p.rotation = num(c, j, "rotation", where, 0);
    p.alpha = num(c, j, "alpha", where, 1);
    p.tween = flag(c, j, "tween", where, false);
    // Out-of-range easing is limited rather than refused, so 5 becomes 1.
    p.ease = std::clamp(num(c, j, "ease", where, 0), -1.0, 1.0);
    return p;
}

ChildDef child(const Ctx& c, const json& j, const std::string& where, int totalFrames) {
    if (!j.is_object()) c.fail(where, "expected an object");
    checkKeys(c, j, where,
              {"name", "symbol", "art", "rect", "text", "frames", "keys", "x", "y", "scale", "scaleX", "scaleY",
               "rotation", "alpha", "visible", "mouseEnabled"});
    ChildDef d;
    d.name = str(c, j, "name", where, "");
    int kinds = int(j.contains("symbol")) + int(j.contains("art")) + int(j.contains("rect")) + int(j.contains("text"));
    // Zero or several content members fail here, so the branches below can stop at the first one
    // they find.
    if (kinds != 1) c.fail(where, "expected exactly one of \"symbol\", \"art\", \"rect\" or \"text\"");
    if (j.contains("symbol")) {
        d.kind = ChildKind::Symbol;
        d.symbol = str(c, j, "symbol", where, "");
    } else if (j.contains("art")) {
        d.kind = ChildKind::Art;
        d.art = str(c, j, "art", where, "");
    } else if (j.contains("rect")) {
        d.kind = ChildKind::Rect;
        const json& r = j["rect"];
        std::string w = where + ".rect";
        if (!r.is_object()) c.fail(w, "expected an object");
        checkKeys(c, r, w, {"x", "y", "width", "height", "color", "alpha", "radius", "line", "lineWidth"});
        d.rect = {num(c, r, "x", w, 0), num(c, r, "y", w, 0), num(c, r, "width", w, 0), num(c, r, "height", w, 0)};
        // Width and height default to 0, so leaving either out fails here; in effect both are
        // required.
        if (d.rect.width <= 0 || d.rect.height <= 0) c.fail(w, "expected a positive width and height");
        d.rectStyle.fill = color(c, r, "color", w, 0xFFFFFF);
        d.rectStyle.fillAlpha = num(c, r, "alpha", w, 1);
        d.rectStyle.radius = num(c, r, "radius", w, 0);
        d.rectStyle.line = color(c, r, "line", w, 0);
        d.rectStyle.lineWidth = num(c, r, "lineWidth", w, 0);
    } else {
        d.kind = ChildKind::Text;
        const json& t = j["text"];
        std::string w = where + ".text";
        if (!t.is_object()) c.fail(w, "expected an object");
        checkKeys(c, t, w,
                  {"width", "height", "font", "size", "bold", "color", "align", "multiline", "wordWrap", "selectable",
                   "text"});
        d.text.width = num(c, t, "width", w, 100);
        d.text.height = num(c, t, "height", w, 30);
        d.text.font = str(c, t, "font", w, "Noto Sans");
        d.text.size = num(c, t, "size", w, 24);
        d.text.bold = flag(c, t, "bold", w, false);
        d.text.color = color(c, t, "color", w, 0);
        d.text.align = str(c, t, "align", w, "left");
        if (d.text.align != "left" && d.text.align != "center" && d.text.align != "right")
            c.fail(w + ".align", "expected \"left\", \"center\" or \"right\"");
        d.text.multiline = flag(c, t, "multiline", w, false);
        d.text.wordWrap = flag(c, t, "wordWrap", w, false);
        d.text.selectable = flag(c, t, "selectable", w, false);
        d.text.text = str(c, t, "text", w, "");
    }
    d.from = 1;
    d.to = totalFrames;
    if (j.contains("frames")) {
        const json& f = j["frames"];
        // The size is tested before the elements are read, because indexing a const JSON array
        // past its end is undefined.
        if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() || !f[1].is_number_integer())
            c.fail(where + ".frames", "expected [first, last] frame numbers");
        d.from = f[0].get<int>();
        d.to = f[1].get<int>();
        if (d.from < 1 || d.to < d.from || d.to > totalFrames)
            c.fail(where + ".frames", "expected 1 <= first <= last <= " + std::to_string(totalFrames));
    }
    if (j.contains("keys")) {
        const json& ks = j["keys"];
        if (!ks.is_array() || ks.empty()) c.fail(where + ".keys", "expected a list of keyframes");
        for (std::size_t i = 0; i < ks.size(); ++i) {
            std::string w = where + ".keys[" + std::to_string(i) + "]";
            if (!ks[i].is_object()) c.fail(w, "expected an object");
            checkKeys(c, ks[i], w,
                      {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "tween", "ease"});
            // A key without "frame" sits on the child's first frame. That works for the first key
            // only; on a later one the rising-order check below fails.
            int fr = integer(c, ks[i], "frame", w, d.from, 1);
            if (fr < d.from || fr > d.to) c.fail(w + ".frame", "expected a frame inside the child's frames");
            if (!d.keys.empty() && fr <= d.keys.back().frame) c.fail(w + ".frame", "expected frames in rising order");
            d.keys.push_back(placement(c, ks[i], w, fr));
        }
        d.keys.front().frame = std::min(d.keys.front().frame, d.from);
    } else {
        // The child's own position members are read only here, when there is no "keys" list. They
        // make one placement that holds from the first frame on.
        d.keys.push_back(placement(c, j, where, d.from));
    }
    d.visible = flag(c, j, "visible", where, true);
    d.mouseEnabled = flag(c, j, "mouseEnabled", where, true);
    return d;
}

}  // namespace

SymbolDef parseSymbolDef(const std::string& text, const std::string& file) {
    // From here on, faults are reported through this context; it borrows `file`, which outlives
    // it.
    Ctx c{file};
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // Turn the byte offset into a line number for the message.
        std::size_t at = std::min<std::size_t>(e.byte, text.size());
        int line = 1 + int(std::count(text.begin(), text.begin() + at, '\n'));
        throw LibraryError(file + ": line " + std::to_string(line) + ": not valid JSON: " + e.what());
    } catch (const json::exception& e) {
        // Numbers out of range and the like.
        throw LibraryError(file + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) c.fail("(top)", "expected an object");
    // "comment" is accepted so that library files can carry notes; its value is not read.
    checkKeys(c, j, "(top)",
              {"class", "frames", "labels", "children", "buttonMode", "mouseChildren", "stops", "comment"});
    SymbolDef d;
    d.file = file;
    if (!j.contains("class")) c.fail("class", "missing: expected the clip's class name");
    d.className = str(c, j, "class", "(top)", "");
    if (d.className.empty()) c.fail("class", "expected a non-empty class name");
    // Must be read before the labels and children, whose frame numbers are checked against it.
    d.totalFrames = integer(c, j, "frames", "(top)", 1, 1);
    d.buttonMode = flag(c, j, "buttonMode", "(top)", false);
    d.mouseChildren = flag(c, j, "mouseChildren", "(top)", true);
    d.stopsOnEveryFrame = flag(c, j, "stops", "(top)", false);
    if (j.contains("labels")) {
        if (!j["labels"].is_object()) c.fail("labels", "expected an object of label: frame");
        for (auto it = j["labels"].begin(); it != j["labels"].end(); ++it) {
            if (!it.value().is_number_integer()) c.fail("labels." + it.key(), "expected a frame number");
            int f = it.value().get<int>();
            if (f < 1 || f > d.totalFrames)
                c.fail("labels." + it.key(), "expected a frame from 1 to " + std::to_string(d.totalFrames));
            d.labels[it.key()] = f;
        }
    }
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array()) c.fail("children", "expected a list");
        // The index goes into the member name, so a fault in the third child reads "children[2]".
        for (std::size_t i = 0; i < ch.size(); ++i)
            d.children.push_back(child(c, ch[i], "children[" + std::to_string(i) + "]", d.totalFrames));
    }
    return d;
}

SymbolLibrary::SymbolLibrary(std::string artDir) : artDir_(std::move(artDir)) {}

void SymbolLibrary::loadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(dir)) throw LibraryError(dir + ": the library folder does not exist");
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes each run load the same files in the
    // same order and report the same file when two define one class.
    std::sort(files.begin(), files.end());
    // If a file throws, the definitions from the files before it stay loaded.
    for (auto& p : files) {
        // A file that cannot be opened gives an empty text, which then fails as invalid JSON.
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        loadText(ss.str(), p.string());
    }
}

// Stores the definition only after its checks have passed, so a bad text leaves the library as it
// was.
void SymbolLibrary::loadText(const std::string& json, const std::string& file) {
    SymbolDef d = parseSymbolDef(json, file);
    // Parsing the drawings is most of a library's load and the first frame needs few of them, so they
    // are read when first placed; a path that leaves the art folder is refused here already.
    for (std::size_t i = 0; i < d.children.size(); ++i) {
        const std::string& art = d.children[i].art;
        // Two dots anywhere in the path are refused, even inside a file name such as "a..b.svg".
        if (d.children[i].kind == ChildKind::Art && (art.find("..") != std::string::npos || art.starts_with('/')))
            throw LibraryError(file + ": children[" + std::to_string(i) + "].art: \"" + art +
                               "\": art paths stay inside the art folder");
    }
    // Duplicates have to be caught here because add() replaces an entry without complaint.
    if (defs_.count(d.className))
        throw LibraryError(file + ": class: \"" + d.className + "\" is already defined in " + defs_[d.className].file);
    add(std::move(d));
}

// Replacing a class assigns into the existing map entry. A pointer from find() stays valid and
// shows the new definition, but references to the old one's children do not survive.
void SymbolLibrary::add(SymbolDef def) { defs_[def.className] = std::move(def); }

void SymbolLibrary::validate() const {
    for (auto& [name, d] : defs_)
        for (std::size_t i = 0; i < d.children.size(); ++i) {
            auto& c = d.children[i];
            // A registered class is enough on its own, since construct() can make a clip without a
            // definition.
            if (c.kind == ChildKind::Symbol && !defs_.count(c.symbol) && !classes_.count(c.symbol))
                throw LibraryError(d.file + ": children[" + std::to_string(i) + "].symbol: no symbol \"" + c.symbol +
                                   "\" in the library");
        }
    // A symbol that places itself, directly or through others, would be created without end.
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> chain;
    // Depth-first walk over the placed symbols. Open means the symbol is on the current chain, so
    // meeting it again closes a circle: if A places B and B places A, the message shows "A > B >
    // A". Done symbols are skipped, so two parents may share a child. It is a std::function so
    // that the lambda can call itself.
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& d) {
        mark[d.className] = Mark::Open;
        chain.push_back(d.className);
        for (std::size_t i = 0; i < d.children.size(); ++i) {
            auto& c = d.children[i];
            if (c.kind != ChildKind::Symbol) continue;
            auto it = defs_.find(c.symbol);
            // A symbol that has only a registered class places nothing through the library, so
            // there is nothing to follow.
            if (it == defs_.end()) continue;
            // An absent name is added with the enum's zero value, which is Unseen; that value must
            // therefore stay first in the list.
            Mark m = mark[c.symbol];
            if (m == Mark::Open) {
                std::string path;
                for (auto& n : chain) path += n + " > ";
                throw LibraryError(d.file + ": children[" + std::to_string(i) + "].symbol: \"" + c.symbol +
                                   "\" ends up placing itself (" + path + c.symbol + ")");
            }
            if (m == Mark::Unseen) visit(it->second);
        }
        chain.pop_back();
        mark[d.className] = Mark::Done;
    };
    for (auto& [name, d] : defs_)
        if (mark[name] == Mark::Unseen) visit(d);
}

// Goes through childArt() for its error naming. The drawings stay in the art_ cache, so placing
// them later does no loading.
void SymbolLibrary::loadArt() {
    for (auto& [name, d] : defs_)
        for (auto& c : d.children)
            if (c.kind == ChildKind::Art) childArt(c);
}

// The search on failure compares addresses, not contents. `cd` must be the element stored in defs_
// for the message to name its file; a copy gets the shorter "art:" message.
std::shared_ptr<const Drawing> SymbolLibrary::childArt(const ChildDef& cd) {
    try {
        return art(cd.art);
    } catch (const std::runtime_error& e) {
        // Only on failure: find the definition that places this child, to name its file and member.
        for (auto& [name, d] : defs_)
            for (std::size_t i = 0; i < d.children.size(); ++i)
                if (&d.children[i] == &cd)
                    throw LibraryError(d.file + ": children[" + std::to_string(i) + "].art: " + e.what());
        throw LibraryError(std::string("art: ") + e.what());
    }
}

// A second registration under the same name replaces the first and affects only clips created
// afterwards.
void SymbolLibrary::registerClass(const std::string& className, Factory f) { classes_[className] = std::move(f); }

bool SymbolLibrary::hasClass(const std::string& className) const {
    return defs_.count(className) || classes_.count(className);
}

// The pointer refers to the map's own entry. It stays valid when more definitions are added,
// because map nodes do not move, but not beyond the library's life.
const SymbolDef* SymbolLibrary::find(const std::string& className) const {
    auto it = defs_.find(className);
    return it == defs_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Drawing> SymbolLibrary::art(const std::string& path) {
    // The cache key is the path as written, so "a.svg" and "./a.svg" would be loaded separately.
    auto it = art_.find(path);
    if (it != art_.end()) return it->second;
    // Checked again because definitions passed to add() and direct callers do not go through
    // loadText().
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/'))
        throw std::runtime_error("\"" + path + "\": art paths stay inside the art folder");
    // With artDir "assets/art", "tree.svg" is read from "assets/art/tree.svg"; with no artDir the
    // path is used as it stands. If loading throws, nothing is cached and the next call tries
    // again.
    auto d = SvgDrawing::load(artDir_.empty() ? path : artDir_ + "/" + path);
    art_[path] = d;
    return d;
}

std::shared_ptr<MovieClip> SymbolLibrary::create(const std::string& className) {
    auto clip = construct(className);
    // The runtime was already set by construct(), so it is there before begin() runs. A class
    // without a definition passes null as its definition.
    if (clip) clip->begin(find(className), this);
    return clip;
}

std::shared_ptr<MovieClip> SymbolLibrary::construct(const std::string& className) {
    const SymbolDef* def = find(className);
    auto cls = classes_.find(className);
    if (!def && cls == classes_.end()) {
        // insert() reports true only the first time a name goes in, which keeps a symbol missing
        // from every frame from flooding the log.
        if (namedMissing_.insert(className).second)
            platform::logPrintf("[engine] no symbol \"%s\" in the library\n", className.c_str());
        return nullptr;
    }
    // A registered factory wins over the plain MovieClip even when a definition exists; the
    // definition is attached later, by create() or createChild().
    std::shared_ptr<MovieClip> clip = cls != classes_.end() ? cls->second() : std::make_shared<MovieClip>();
    // A factory may return null; callers then see the same result as for an unknown name, but
    // nothing is logged.
    if (!clip) return nullptr;
    clip->setRuntime(runtime_);
    return clip;
}

// Builds the object for the child's kind, then applies the settings shared by all kinds. Position,
// scale and alpha are not set here, nor is the frame range looked at.
std::shared_ptr<DisplayObject> SymbolLibrary::createChild(const ChildDef& cd) {
    std::shared_ptr<DisplayObject> o;
    switch (cd.kind) {
        case ChildKind::Symbol: {
            auto clip = construct(cd.symbol);
            // create() calls begin() at this point; a placed clip is only bound to its definition
            // here.
            if (clip) clip->bindForPlacement(find(cd.symbol), this);
            o = clip;
            break;
        }
        case ChildKind::Art:
            // Shapes placed from the same art path share one cached drawing, while a rectangle
            // gets a new drawing for each instance.
            o = std::make_shared<Shape>(childArt(cd));
            break;
        case ChildKind::Rect:
            o = std::make_shared<Shape>(std::make_shared<RectDrawing>(cd.rect, cd.rectStyle));
            break;
        case ChildKind::Text: {
            auto t = std::make_shared<TextField>();
            TextFormat f;
            f.font = cd.text.font;
            f.size = cd.text.size;
            f.bold = cd.text.bold;
            f.color = cd.text.color;
            // Any other value falls to Left. The parser lets only three values through, but a
            // definition given to add() is not checked.
            f.align = cd.text.align == "center"  ? TextAlign::Center
                      : cd.text.align == "right" ? TextAlign::Right
                                                 : TextAlign::Left;
            t->setDefaultTextFormat(f);
            t->setBoxSize(cd.text.width, cd.text.height);
            t->setMultiline(cd.text.multiline);
            t->setWordWrap(cd.text.wordWrap);
            t->setSelectable(cd.text.selectable);
            t->setText(cd.text.text);
            o = t;
            break;
        }
    }
    // Only a symbol child can be null here, when its name is unknown or its factory returned null.
    if (!o) return nullptr;
    o->setName(cd.name);
    o->setVisible(cd.visible);
    o->setMouseEnabled(cd.mouseEnabled);
    // The first time for shapes and text fields; a clip already has the same pointer from
    // construct().
    o->setRuntime(runtime_);
    return o;
}

}  // namespace lullen::engine
