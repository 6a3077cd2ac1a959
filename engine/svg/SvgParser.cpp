/*
 * Turns SVG text into a Document, and throws a runtime_error naming the drawing for whatever it
 * does not support instead of skipping it. parseSvg checks the size and declarations and has
 * libxml2 build a tree, which a Parser then walks. readElement handles one element at a time:
 * attributes, geometry checks, the node itself, then its children. Nodes are appended parent
 * first, so the tree becomes a flat list in which end marks where a subtree stops. References to
 * clip paths and masks are gathered on the way and turned into node indices after the walk, when
 * all ids are known.
 */
#include "engine/svg/SvgParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/svg/SvgNumbers.h"
#include "engine/svg/SvgPathData.h"

namespace lullen::engine::svg {

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr double kPi = 3.14159265358979323846;

// Inherited properties as they stand at an element.
struct Inherited {
    // The starting values for the root: an opaque black fill, no stroke, and a width of 1 for any
    // stroke switched on later.
    Paint fill{true, 0, 0, 0, 1};
    Paint stroke;
    double fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4;
    // Cap 0 is butt, 1 round, 2 square; join 0 is miter, 1 round, 2 bevel. The painter reads the
    // same codes.
    std::uint8_t cap = 0, join = 0;
    bool fillEvenOdd = false, clipEvenOdd = false;
    // An index into the document's dash lists; -1 means a solid line.
    std::int32_t dash = -1;
};

// Gives an empty view for null and otherwise borrows the string, so the result must not outlive
// the libxml2 memory behind it.
std::string_view str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Good for one document: run moves the result out, and ids and references pile up in the members.
// The name and limits are borrowed and must outlive the parser.
class Parser {
public:
    Parser(std::string_view name, const ParseLimits& limits) : name_(name), limits_(limits) {}

    Document run(xmlNode* root) {
        if (!root || str(root->name) != "svg" || !inSvgNamespace(root))
            fail("the root element must be <svg> in the SVG namespace");
        // Depth 0 marks the root, the one place where <svg> is accepted.
        readElement(root, Inherited{}, 0, false);
        // The viewBox can be checked once the walk is over, because an absent attribute leaves it
        // as it was.
        if (doc_.viewBox.empty()) fail("the <svg> element needs a viewBox with a positive width and height");
        // Has to follow the walk, since an element may refer to a clip path or mask defined
        // further down.
        for (auto& [index, ref] : refs_) resolve(index, ref);
        return std::move(doc_);
    }

private:
    // A clip-path or mask attribute waiting for its target. Element and attribute are kept so that
    // a late error can still say where it came from.
    struct Ref {
        std::string id, element, attribute;
        bool mask;
    };

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(std::string(name_) + ": " + what);
    }
    [[noreturn]] void fail(const std::string& element, const std::string& attribute, const std::string& what) const {
        fail("<" + element + "> attribute \"" + attribute + "\": " + what);
    }

    static bool inSvgNamespace(const xmlNode* n) { return n->ns && str(n->ns->href) == kSvgNamespace; }

    double number(const std::string& el, const std::string& at, std::string_view v, bool nonNegative = false) const {
        double d;
        if (!parseNumber(v, d)) fail(el, at, "\"" + std::string(v) + "\" is not a plain number (no units)");
        if (nonNegative && d < 0) fail(el, at, "must not be negative");
        return d;
    }

    // Values out of range are pulled in, not refused: 1.5 becomes 1 and -2 becomes 0.
    double opacity(const std::string& el, const std::string& at, std::string_view v) const {
        return std::clamp(number(el, at, v), 0.0, 1.0);
    }

    Paint paint(const std::string& el, const std::string& at, std::string_view v) const {
        // The default Paint is switched off, so neither fill nor stroke is drawn with it.
        if (v == "none") return {};
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // The lengths count the #, so they stand for 3, 4, 6 or 8 digits.
        bool ok = !v.empty() && v[0] == '#' && (v.size() == 4 || v.size() == 5 || v.size() == 7 || v.size() == 9);
        for (std::size_t i = 1; ok && i < v.size(); ++i) ok = hex(v[i]) >= 0;
        if (!ok) fail(el, at, "\"" + std::string(v) + "\" is not none, #rgb, #rgba, #rrggbb or #rrggbbaa");
        // Alpha stays at 255 unless the colour brings its own digits.
        int channels[4] = {0, 0, 0, 255};
        // A short digit is doubled by multiplying by 17: #f80 gives 255, 136, 0. In the long form
        // two digits make a channel, so #ff880080 gives the same colour with alpha 128, about 0.5.
        bool shortForm = v.size() <= 5;
        int count = int(shortForm ? v.size() - 1 : (v.size() - 1) / 2);
        for (int k = 0; k < count; ++k)
            channels[k] = shortForm ? hex(v[1 + k]) * 17 : hex(v[1 + 2 * k]) * 16 + hex(v[2 + 2 * k]);
        return {true, channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
    }

    Matrix transform(const std::string& el, std::string_view v) const {
        Matrix m;
        std::size_t pos = 0;
        skipSeparators(v, pos);
        while (pos < v.size()) {
            std::size_t open = v.find('(', pos), close = v.find(')', pos);
            // Also catches leftover text after the last function, since no further parenthesis is
            // found there.
            if (open == std::string_view::npos || close == std::string_view::npos || close < open)
                fail(el, "transform", "\"" + std::string(v) + "\" is not a transform list");
            std::string fn(v.substr(pos, open - pos));
            while (!fn.empty() && fn.back() == ' ') fn.pop_back();
            std::string_view args = v.substr(open + 1, close - open - 1);
            double a[6];
            int n = 0;
            std::size_t p = 0;
            // No comma is accepted before the first argument; between arguments one is.
            skipSeparators(args, p, false);
            while (p < args.size()) {
                // The count is tested before the read, so a seventh argument fails without being
                // written past the array.
                if (n == 6 || !readNumber(args, p, a[n]) || !std::isfinite(a[n]))
                    fail(el, "transform", "bad arguments to " + fn + "(" + std::string(args) + ")");
                ++n;
                skipSeparators(args, p);
            }
            Matrix t;
            if (fn == "matrix" && n == 6) {
                t = {a[0], a[1], a[2], a[3], a[4], a[5]};
            } else if (fn == "translate" && (n == 1 || n == 2)) {
                // A missing second argument means no vertical shift here, but for scale below it
                // means the same factor on both axes.
                t = {1, 0, 0, 1, a[0], n == 2 ? a[1] : 0};
            } else if (fn == "scale" && (n == 1 || n == 2)) {
                t = {a[0], 0, 0, n == 2 ? a[1] : a[0], 0, 0};
            } else if (fn == "rotate" && (n == 1 || n == 3)) {
                double r = a[0] * kPi / 180, c = std::cos(r), s = std::sin(r);
                t = {c, s, -s, c, 0, 0};
                // Moves the centre to the origin, rotates, and moves it back. The factors apply
                // from right to left.
                if (n == 3) t = Matrix{1, 0, 0, 1, a[1], a[2]} * t * Matrix{1, 0, 0, 1, -a[1], -a[2]};
            } else if ((fn == "skewX" || fn == "skewY") && n == 1) {
                double k = std::tan(a[0] * kPi / 180);
                t = fn == "skewX" ? Matrix{1, 0, k, 1, 0, 0} : Matrix{1, k, 0, 1, 0, 0};
            } else {
                fail(el, "transform", "unsupported " + fn + " with " + std::to_string(n) + " arguments");
            }
            // Functions nearer the end of the list act on a point first: "translate(10) scale(2)"
            // takes x = 3 to 6 and then to 16.
            m = m * t;
            pos = close + 1;
            skipSeparators(v, pos);
        }
        return m;
    }

    // Stores the list in the document and returns its index, which descendants inherit without
    // copying the list.
    std::int32_t dashes(const std::string& el, std::string_view v) {
        if (v == "none") return -1;
        std::vector<double> list;
        std::size_t pos = 0;
        skipSeparators(v, pos, false);
        double total = 0;
        while (pos < v.size()) {
            double d;
            if (!readNumber(v, pos, d) || !std::isfinite(d) || d < 0)
                fail(el, "stroke-dasharray", "\"" + std::string(v) + "\" is not a list of non-negative numbers");
            list.push_back(d);
            total += d;
            skipSeparators(v, pos);
        }
        // Cairo reports an error for a dash list of zeros alone, so such a list never reaches the
        // document.
        if (list.empty() || total == 0) return -1;  // a solid line
        if (list.size() % 2) list.insert(list.end(), list.begin(), list.end());
        doc_.dashes.push_back(std::move(list));
        return std::int32_t(doc_.dashes.size() - 1);
    }

    std::string_view reference(const std::string& el, const std::string& at, std::string_view v) const {
        // Seven characters is the shortest possible form, url(#a). Its id starts at 5 and is 7 - 6
        // = 1 long. The view points into v, so the caller copies it.
        if (v.size() < 7 || v.substr(0, 5) != "url(#" || v.back() != ')')
            fail(el, at, "\"" + std::string(v) + "\" is not url(#id)");
        return v.substr(5, v.size() - 6);
    }

    // Reads one element and its children into the nodes, with the properties inherited from above.
    void readElement(xmlNode* e, Inherited inh, int depth, bool inResource) {
        // The inherited properties arrive by value: what this element sets reaches its children
        // but not its siblings.
        std::string el(str(e->name));
        if (!inSvgNamespace(e)) fail("<" + el + "> is not an SVG element");
        // Checked before going deeper, because nesting in the drawing becomes recursion here and
        // again in the painter.
        if (depth > limits_.maxDepth)
            fail("elements are nested more than " + std::to_string(limits_.maxDepth) + " deep");
        // Tested before the node is added, so exactly maxNodes elements are still accepted.
        if (doc_.nodes.size() >= limits_.maxNodes) fail("more than " + std::to_string(limits_.maxNodes) + " elements");

        Node node;
        bool container = false;
        if (el == "svg") {
            if (depth != 0) fail("a nested <svg> is not supported");
            container = true;
        } else if (el == "g") {
            container = true;
        } else if (el == "defs" || el == "clipPath" || el == "mask") {
            // Hidden keeps definitions from being painted or measured where they stand in the
            // tree.
            node.kind = NodeKind::Hidden;
            container = true;
            if (el != "defs" && inResource) fail("<" + el + "> inside a <clipPath> or <mask> is not supported");
        } else if (el == "rect") {
            node.kind = NodeKind::Rect;
        } else if (el == "circle" || el == "ellipse") {
            node.kind = NodeKind::Ellipse;
        } else if (el == "line") {
            node.kind = NodeKind::Line;
        } else if (el == "polyline") {
            node.kind = NodeKind::Polyline;
        } else if (el == "polygon") {
            node.kind = NodeKind::Polygon;
        } else if (el == "path") {
            node.kind = NodeKind::Path;
        } else {
            fail("<" + el + "> is not supported");
        }
        // The flag is set while an enclosing <clipPath> reads its children. Refusing containers
        // there lets the painter treat each child as a shape.
        if (clipContent_ && container) fail("<" + el + "> inside a <clipPath> is not supported (only shapes)");
        bool resource = el == "clipPath" || el == "mask";
        // True for the resource itself and everything below it. It bars clip-path and mask
        // attributes there, so a mask can never lead back to itself and send the painter into
        // endless recursion.
        bool childrenInResource = inResource || resource;

        // Geometry attributes, collected and checked once every attribute is read.
        double g[6] = {0, 0, 0, 0, -1, -1};  // rect's rx, ry: -1 = not given
        // Tells a missing size from one given as 0, which is valid and simply draws nothing.
        bool given[6] = {};
        std::string pathText, pointsText;
        bool hasPath = false, hasPoints = false;
        auto geometry = [&](int slot, const std::string& at, std::string_view v, bool nonNegative) {
            g[slot] = number(el, at, v, nonNegative);
            given[slot] = true;
        };

        for (xmlAttr* a = e->properties; a; a = a->next) {
            std::string at(str(a->name));
            if (a->ns) fail(el, at, "attributes in another namespace are not supported");
            // libxml2 allocates this string for the caller, so it is copied and freed before any
            // check below can throw.
            xmlChar* raw = xmlNodeListGetString(e->doc, a->children, 1);
            std::string value(str(raw));
            xmlFree(raw);
            std::string_view v = value;
            // Presentation attributes, on every element.
            if (at == "fill") {
                // Paint and opacity are kept apart in the inherited set and multiplied at the
                // node, since a child may replace just one of them.
                inh.fill = paint(el, at, v);
            } else if (at == "stroke") {
                inh.stroke = paint(el, at, v);
            } else if (at == "fill-opacity") {
                inh.fillOpacity = opacity(el, at, v);
            } else if (at == "stroke-opacity") {
                inh.strokeOpacity = opacity(el, at, v);
            } else if (at == "stroke-width") {
                inh.strokeWidth = number(el, at, v, true);
            } else if (at == "stroke-miterlimit") {
                inh.miterLimit = number(el, at, v);
                if (inh.miterLimit < 1) fail(el, at, "must be at least 1");
            } else if (at == "stroke-linecap") {
                if (v == "butt" || v == "round" || v == "square")
                    inh.cap = v == "butt" ? 0 : v == "round" ? 1 : 2;
                else
                    fail(el, at, "\"" + value + "\" is not butt, round or square");
            } else if (at == "stroke-linejoin") {
                if (v == "miter" || v == "round" || v == "bevel")
                    inh.join = v == "miter" ? 0 : v == "round" ? 1 : 2;
                else
                    fail(el, at, "\"" + value + "\" is not miter, round or bevel");
            } else if (at == "fill-rule" || at == "clip-rule") {
                // Both rules are inherited side by side, because it depends on where a shape
                // stands which one it uses.
                if (v != "nonzero" && v != "evenodd") fail(el, at, "\"" + value + "\" is not nonzero or evenodd");
                (at == "fill-rule" ? inh.fillEvenOdd : inh.clipEvenOdd) = v == "evenodd";
            } else if (at == "stroke-dasharray") {
                inh.dash = dashes(el, v);
            } else if (at == "opacity") {
                // Stored on the node and not inherited: the painter fades the element with its
                // children as one group, and passing it down would fade them twice.
                node.opacity = float(opacity(el, at, v));
            } else if (at == "transform" && !resource && el != "svg") {
                node.transform = transform(el, v);
                node.hasTransform = true;
            } else if ((at == "clip-path" || at == "mask") && !childrenInResource && el != "svg") {
                if (v != "none")
                    refs_.emplace_back(doc_.nodes.size(), Ref{std::string(reference(el, at, v)), el, at, at == "mask"});
            } else if (at == "id") {
                // The node is not in the list yet; the current size is the index it will get, as
                // nothing is appended before it. References rely on the same fact.
                if (!ids_.emplace(value, Target{std::int32_t(doc_.nodes.size()), el}).second)
                    fail(el, at, "\"" + value + "\" is used twice");
            } else if (el == "svg" && at == "viewBox") {
                double box[4];
                std::size_t pos = 0;
                int n = 0;
                skipSeparators(v, pos, false);
                // Stops after four numbers, so a fifth leaves text behind and fails the position
                // check below.
                while (n < 4 && readNumber(v, pos, box[n])) {
                    ++n;
                    skipSeparators(v, pos);
                }
                const bool finite = n == 4 && std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) &&
                                    std::isfinite(box[3]);
                // Written as negated comparisons, so a zero size is refused along with a negative
                // one.
                if (!finite || pos != v.size() || !(box[2] > 0) || !(box[3] > 0))
                    fail(el, at, "\"" + value + "\" is not four numbers with a positive width and height");
                doc_.viewBox = {box[0], box[1], box[2], box[3]};
            } else if (el == "svg" &&
                       (at == "width" || at == "height" || at == "version" || at == "preserveAspectRatio")) {
                // The drawing is always shown at its viewBox's own size and aspect, in its user units,
                // so the intrinsic size and the aspect-ratio rule never change a pixel.
            } else if (el == "clipPath" && at == "clipPathUnits") {
                // Other units would need the shapes scaled to the element's box; the painter draws
                // them in the element's user space as they are. The same holds for mask content.
                if (v != "userSpaceOnUse") fail(el, at, "only userSpaceOnUse is supported");
            } else if (el == "mask" && (at == "maskContentUnits")) {
                if (v != "userSpaceOnUse") fail(el, at, "only userSpaceOnUse is supported");
            } else if (node.kind == NodeKind::Rect &&
                       (at == "x" || at == "y" || at == "width" || at == "height" || at == "rx" || at == "ry")) {
                // Position may be negative; sizes and radii, slots 2 and up, may not.
                int slot = at == "x" ? 0 : at == "y" ? 1 : at == "width" ? 2 : at == "height" ? 3 : at == "rx" ? 4 : 5;
                geometry(slot, at, v, slot >= 2);
            } else if (node.kind == NodeKind::Ellipse && (at == "cx" || at == "cy")) {
                geometry(at == "cx" ? 0 : 1, at, v, false);
            } else if (node.kind == NodeKind::Ellipse && el == "circle" && at == "r") {
                geometry(2, at, v, true);
            } else if (node.kind == NodeKind::Ellipse && el == "ellipse" && (at == "rx" || at == "ry")) {
                geometry(at == "rx" ? 2 : 3, at, v, true);
            } else if (node.kind == NodeKind::Line && (at == "x1" || at == "y1" || at == "x2" || at == "y2")) {
                geometry(at == "x1" ? 0 : at == "y1" ? 1 : at == "x2" ? 2 : 3, at, v, false);
            } else if ((node.kind == NodeKind::Polygon || node.kind == NodeKind::Polyline) && at == "points") {
                pointsText = value;
                hasPoints = true;
            } else if (node.kind == NodeKind::Path && at == "d") {
                pathText = value;
                hasPath = true;
            } else {
                // Any attribute not matched above stops the parse, so a drawing cannot quietly
                // look different from what its author wrote.
                fail(el, at, "is not supported");
            }
        }

        switch (node.kind) {
            case NodeKind::Rect:
                if (!given[2] || !given[3]) fail("<rect> needs a width and a height");
                // A missing radius takes the other's value; both are at most half the side.
                if (g[4] < 0) g[4] = g[5] < 0 ? 0 : g[5];
                if (g[5] < 0) g[5] = g[4];
                // Limited after the missing radius is filled in, so the copy starts from the full
                // value: rx 8 alone on a 10 by 40 rect gives radii of 5 and 8.
                g[4] = std::min(g[4], g[2] / 2);
                g[5] = std::min(g[5], g[3] / 2);
                break;
            case NodeKind::Ellipse:
                if (el == "circle") {
                    if (!given[2]) fail("<circle> needs an r");
                    // A circle is stored as an ellipse with equal radii, so the painter needs no
                    // case for it.
                    g[3] = g[2];
                } else if (!given[2] || !given[3]) {
                    fail("<ellipse> needs an rx and an ry");
                }
                break;
            case NodeKind::Polygon:
            case NodeKind::Polyline:
                if (!hasPoints) fail("<" + el + "> needs its points");
                try {
                    // The list parsers know nothing of elements; their invalid_argument is caught
                    // and raised again with the element and attribute named.
                    doc_.paths.push_back(parsePoints(pointsText, node.kind == NodeKind::Polygon));
                } catch (const std::invalid_argument& ex) {
                    fail(el, "points", ex.what());
                }
                // The node holds an index, which stays right when the vector of paths grows.
                node.path = std::int32_t(doc_.paths.size() - 1);
                break;
            case NodeKind::Path:
                if (!hasPath) fail("<path> needs its d");
                try {
                    doc_.paths.push_back(parsePathData(pathText));
                } catch (const std::invalid_argument& ex) {
                    fail(el, "d", ex.what());
                }
                node.path = std::int32_t(doc_.paths.size() - 1);
                break;
            default:
                break;
        }
        for (int k = 0; k < 6; ++k) node.geom[k] = g[k];
        node.fill = inh.fill;
        // Multiplies the colour's own alpha: 128 / 255 with a fill-opacity of 0.5 ends near 0.25.
        // This changes the node's copy and not inh, or each level of children would multiply
        // again.
        node.fill.a *= float(inh.fillOpacity);
        node.stroke = inh.stroke;
        node.stroke.a *= float(inh.strokeOpacity);
        node.strokeWidth = float(inh.strokeWidth);
        node.miterLimit = float(inh.miterLimit);
        node.cap = inh.cap;
        node.join = inh.join;
        node.dash = inh.dash;
        // A clip path's shapes are filled by their clip-rule, everything else by its fill-rule.
        node.evenOdd = clipContent_ ? inh.clipEvenOdd : inh.fillEvenOdd;

        // Children append to the same vector and may move it, so the node is found again by index
        // afterwards, never through a kept reference.
        std::size_t index = doc_.nodes.size();
        doc_.nodes.push_back(node);
        bool wasClipContent = clipContent_;
        // Set after this element's own checks and put back after its children, so that it covers
        // the content of the <clipPath> alone.
        if (el == "clipPath") clipContent_ = true;
        for (xmlNode* c = e->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                if (!container) fail("<" + el + "> cannot hold <" + std::string(str(c->name)) + ">");
                readElement(c, inh, depth + 1, childrenInResource);
            } else if (c->type == XML_TEXT_NODE) {
                for (const xmlChar* t = c->content; t && *t; ++t)
                    if (*t != ' ' && *t != '\t' && *t != '\n' && *t != '\r')
                        fail("text inside <" + el + "> is not supported");
            } else if (c->type != XML_COMMENT_NODE) {
                fail("unsupported markup inside <" + el + ">");
            }
        }
        clipContent_ = wasClipContent;
        // One shape per clip path: several would be joined into one path, which is not their union
        // where they overlap with opposite windings.
        if (el == "clipPath" && doc_.nodes.size() - index > 2)
            fail("a <clipPath> with more than one shape is not supported");
        // One past the last descendant. A node without children at index 5 gets 6, and a group at
        // 3 with two such children gets 6 as well.
        doc_.nodes[index].end = std::int32_t(doc_.nodes.size());
    }

    // Replaces an id by a node index. The element type is checked as well, because the painter
    // takes whatever lies below that index as clip shapes or mask content.
    void resolve(std::size_t index, const Ref& ref) {
        auto it = ids_.find(ref.id);
        const char* wanted = ref.mask ? "mask" : "clipPath";
        if (it == ids_.end()) fail(ref.element, ref.attribute, "no element has the id \"" + ref.id + "\"");
        if (it->second.element != wanted)
            fail(ref.element, ref.attribute, "\"" + ref.id + "\" is not a <" + wanted + ">");
        (ref.mask ? doc_.nodes[index].mask : doc_.nodes[index].clip) = it->second.index;
    }

    std::string_view name_;
    const ParseLimits& limits_;
    Document doc_;
    struct Target {
        std::int32_t index;
        std::string element;
    };
    // Covers ids on all elements, not just clip paths and masks, so duplicates are found anywhere
    // and a reference to the wrong kind gets its own message.
    std::unordered_map<std::string, Target> ids_;
    // Each entry pairs the index of the referring node with what it asked for.
    std::vector<std::pair<std::size_t, Ref>> refs_;
    // True while the children of a <clipPath> are being read.
    bool clipContent_ = false;
};

}  // namespace

Document parseSvg(std::string_view text, std::string_view name, const ParseLimits& limits) {
    std::string who(name);
    // Checked before any parsing. The length is passed on as an int below, so maxBytes must stay
    // within that range.
    if (text.size() > limits.maxBytes)
        throw std::runtime_error(who + ": the SVG file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    // A document type declaration is what brings entities and external subsets; art has none.
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos)
        throw std::runtime_error(who + ": a DOCTYPE or ENTITY declaration is not allowed in an SVG drawing");
    // Declared before the tree, so the tree is freed first and the context is still there when its
    // last error is read.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctxt) throw std::runtime_error(who + ": out of memory reading the SVG file");
    // Keeps libxml2 off the network and stops it printing messages itself; the error text is taken
    // from the context instead.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlCtxtReadMemory(ctxt.get(), text.data(), int(text.size()), nullptr, nullptr, options), &xmlFreeDoc);
    // A tree alone is not enough: the text must also have been well formed.
    if (!doc || !ctxt->wellFormed) {
        std::string msg = ctxt->lastError.message ? ctxt->lastError.message : "unknown error";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        throw std::runtime_error(who + ": not a valid SVG drawing: " + msg + " (line " +
                                 std::to_string(ctxt->lastError.line) + ")");
    }
    // The search above compares plain bytes, so it misses a declaration written in an encoding
    // such as UTF-16. The parsed tree shows one whatever the encoding.
    if (doc->intSubset || doc->extSubset)
        throw std::runtime_error(who + ": a DOCTYPE or ENTITY declaration is not allowed in an SVG drawing");
    // The tree stays alive until run returns, as the walk reads names and values straight from it.
    return Parser(name, limits).run(xmlDocGetRootElement(doc.get()));
}

}  // namespace lullen::engine::svg
