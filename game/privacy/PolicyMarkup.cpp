/*
 * Turns an HTML page into two parallel forms: a markup string, and plain text with byte ranges for
 * its styles and links. libxml2 builds the tree and one writer walks it, calling enter on the way
 * down and leave on the way up for nodes that enter accepted. Text and breaks go to both outputs
 * through raw, tags to the markup alone, so ranges are measured in the plain text. Stacks of open
 * links and spans, a pending blank and a line-start flag carry state between nodes.
 */
#include "game/privacy/PolicyMarkup.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/privacy/MarkupEscape.h"

namespace lullen::game {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Walks the parsed tree and writes markup and plain text side by side.
class MarkupWriter {
public:
    explicit MarkupWriter(std::string_view linkColour) : linkColour_(linkColour) {}

    // Walks the nodes from `first` and their siblings depth first without recursion, so no nesting depth
    // can exhaust the stack.
    void walk(xmlNode* first) {
        // Climbing back to this parent ends the walk, so no node above the starting level is left
        // without having been entered.
        xmlNode* stop = first ? first->parent : nullptr;
        xmlNode* cur = first;
        while (cur) {
            const bool descend = enter(cur);
            if (descend && cur->children) {
                ++depth_;
                cur = cur->children;
                continue;
            }
            if (descend) leave(cur);
            // Climbs until a node has a next sibling. Each parent reached has had its last child
            // finished, so it is left here, once depth_ is back at the value enter saw for it;
            // both then decide alike about kMaxDepth.
            while (cur && !cur->next) {
                cur = cur->parent;
                if (cur == stop) return;
                --depth_;
                leave(cur);
            }
            if (cur) cur = cur->next;
        }
    }

    PolicyMarkup result() && {
        // Trailing line breaks go where the markup ends in them too (not behind a closing tag).
        while (!out_.plainText.empty() && out_.plainText.back() == '\n' && out_.markup.back() == '\n') {
            out_.plainText.pop_back();
            out_.markup.pop_back();
        }
        for (auto& span : out_.spans) span.end = std::min(span.end, out_.plainText.size());
        return std::move(out_);
    }

private:
    // Below this depth elements still show their text, but add no styling or breaks.
    static constexpr int kMaxDepth = 256;

    static std::string nameOf(const xmlNode* n) { return n->name ? reinterpret_cast<const char*>(n->name) : ""; }
    static bool isParagraph(const std::string& name) {
        return name == "p" || name == "ul" || name == "ol" || name == "table" || isHeading(name);
    }
    static bool isHeading(const std::string& name) {
        return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
    }
    static bool isBlock(const std::string& name) {
        return isParagraph(name) || name == "div" || name == "li" || name == "tr" || name == "section" ||
               name == "article" || name == "header" || name == "footer" || name == "blockquote";
    }
    static bool isSkipped(const std::string& name) {
        return name == "script" || name == "style" || name == "head" || name == "title" || name == "noscript";
    }
    static std::string hrefOf(xmlNode* n) {
        std::string href;
        // xmlGetProp returns a copy that must be released with xmlFree. A missing attribute and an
        // empty one both end as an empty string.
        if (xmlChar* h = xmlGetProp(n, reinterpret_cast<const xmlChar*>("href"))) {
            href = reinterpret_cast<const char*>(h);
            xmlFree(h);
        }
        return href;
    }

    // Starts a node; false when its children are not to be walked.
    bool enter(xmlNode* n) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            text(reinterpret_cast<const char*>(n->content));
            return false;
        }
        if (n->type != XML_ELEMENT_NODE) return false;
        const std::string name = nameOf(n);
        // Returning false also means that leave isn't called, so a skipped element adds neither
        // tags nor breaks.
        if (isSkipped(name)) return false;
        if (name == "br") {
            lineBreak();
            return false;
        }
        if (depth_ >= kMaxDepth) return true;
        // The line ends before the tag opens, which keeps the break out of a heading's bold range;
        // leave mirrors this by closing the tag first.
        if (isBlock(name)) endLine(isParagraph(name));
        if (name == "li") raw("\u2022 ", "\u2022 ");
        if (name == "a") {
            std::string href = hrefOf(n);
            if (!href.empty()) {
                // Writing the waiting blank first keeps it out of the link's range: in "see here"
                // with a link on the second word, the link begins at byte 4 and ends at 8.
                flushSpace();
                out_.markup += "<span foreground=\"" + linkColour_ + "\" weight=\"bold\">";
                openLinks_.push_back({std::move(href), out_.plainText.size(), 0});
                engine::TextFormat f;
                f.bold = true;
                f.color = colourValue(linkColour_);
                openSpans_.push_back({out_.plainText.size(), 0, f, false});
            }
        } else if (name == "b" || name == "strong" || isHeading(name)) {
            flushSpace();
            out_.markup += "<b>";
            engine::TextFormat f;
            f.bold = true;
            openSpans_.push_back({out_.plainText.size(), 0, f, false});
        } else if (name == "i" || name == "em") {
            flushSpace();
            out_.markup += "<i>";
            engine::TextFormat f;
            f.italic = true;
            openSpans_.push_back({out_.plainText.size(), 0, f, false});
        }
        return true;
    }

    // Ends an element whose children have been walked.
    void leave(xmlNode* n) {
        if (n->type != XML_ELEMENT_NODE || depth_ >= kMaxDepth) return;
        const std::string name = nameOf(n);
        if (name == "a") {
            // The address is tested again because an anchor without one opened nothing in enter;
            // closing a span for it would end that of an element around it.
            if (!hrefOf(n).empty() && !openLinks_.empty()) {
                out_.markup += "</span>";
                closeSpan();
                PolicyLink l = std::move(openLinks_.back());
                openLinks_.pop_back();
                l.end = out_.plainText.size();
                if (l.end > l.begin) out_.links.push_back(std::move(l));
            }
        } else if (name == "b" || name == "strong" || isHeading(name)) {
            out_.markup += "</b>";
            closeSpan();
        } else if (name == "i" || name == "em") {
            out_.markup += "</i>";
            closeSpan();
        }
        if (isBlock(name)) endLine(isParagraph(name));
    }

    // Ends the span opened last, keeping it when it holds any text.
    void closeSpan() {
        // Elements nest, so the span opened last belongs to the element being left. Spans are
        // stored in closing order, an inner one before the one around it.
        if (openSpans_.empty()) return;
        engine::TextSpan span = openSpans_.back();
        openSpans_.pop_back();
        span.end = out_.plainText.size();
        if (span.end > span.begin) out_.spans.push_back(span);
    }

    // Reads up to six hex digits, with or without the leading #: "#FF9715" gives 0xFF9715. Any
    // other character counts as 0.
    static std::uint32_t colourValue(std::string_view hex) {
        if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
        std::uint32_t v = 0;
        for (char c : hex.substr(0, 6)) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : 0;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return v;
    }

    // Text with runs of white space collapsed to one blank, none at a line's start.
    void text(const char* s) {
        if (!s) return;
        std::string collapsed;
        for (const char* p = s; *p; ++p) {
            if (isSpace(*p)) {
                pendingSpace_ = true;
                continue;
            }
            // A blank is written only when a visible character follows, so trailing white space
            // stays pending for the next node. At a line's start it is dropped: there, "  a   b "
            // gives "a b" with one blank left waiting.
            if (pendingSpace_ && (!collapsed.empty() || !atLineStart())) collapsed += ' ';
            pendingSpace_ = false;
            collapsed += *p;
            lineStart_ = false;
        }
        if (collapsed.empty()) return;
        // Both outputs come from this one string and differ only by the escaping, which may
        // lengthen the markup but doesn't move the byte ranges.
        const std::string valid = validUtf8(collapsed);
        raw(escapeMarkup(valid), valid);
    }

    // A blank waiting before a styled element goes in front of it, not into its style.
    void flushSpace() {
        if (pendingSpace_ && !atLineStart()) raw(" ", " ");
        pendingSpace_ = false;
    }

    bool atLineStart() const { return out_.plainText.empty() || lineStart_; }

    void raw(std::string_view markup, std::string_view plain) {
        out_.markup += markup;
        out_.plainText += plain;
        if (!plain.empty()) lineStart_ = plain.back() == '\n';
    }

    void lineBreak() {
        raw("\n", "\n");
        pendingSpace_ = false;
    }
    // Ends the current line (once), and for a paragraph leaves one empty line after it.
    void endLine(bool paragraph) {
        pendingSpace_ = false;
        // Before any text a block adds no break. Later, neighbouring blocks don't add up: leaving
        // one paragraph and entering the next still makes a single empty line.
        if (out_.plainText.empty()) return;
        if (!lineStart_) lineBreak();
        if (paragraph && !endsWith("\n\n")) lineBreak();
    }
    bool endsWith(std::string_view s) const {
        return out_.plainText.size() >= s.size() &&
               out_.plainText.compare(out_.plainText.size() - s.size(), s.size(), s) == 0;
    }

    std::string linkColour_;
    PolicyMarkup out_;
    std::vector<PolicyLink> openLinks_;
    std::vector<engine::TextSpan> openSpans_;
    int depth_ = 0;
    bool pendingSpace_ = false;
    bool lineStart_ = true;
};

}  // namespace

PolicyMarkup policyHtmlToMarkup(std::string_view html, std::string_view linkColour) {
    if (html.empty()) return {};
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED;
    // This pointer frees the tree on every return. The writer copies the strings it keeps, so the
    // result doesn't refer into the tree.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options), &xmlFreeDoc);
    if (!doc) return {};
    MarkupWriter writer(linkColour);
    writer.walk(doc->children);
    return std::move(writer).result();
}

}  // namespace lullen::game
