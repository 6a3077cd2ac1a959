// The SVG reader accepts the art's subset and refuses anything else loudly, naming the file, the
// element and the attribute; hostile files are stopped by its limits on the real load path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/render/SvgDrawing.h"
#include "engine/svg/SvgParser.h"
#include "engine/svg/SvgPathData.h"

using namespace lullen::engine;
namespace fs = std::filesystem;

namespace {

// Leaves the root element open, so every user appends its body and then "</svg>". Its xmlns and
// viewBox are both valid, so an error from a fragment put after it comes from the fragment and not
// from the root.
const std::string kHead = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)svg";

// Turns a refusal into its message so a test can search the words. If the parse succeeds no
// message comes back, and the searches for wanted words then fail the test. Only
// std::runtime_error is caught: another exception type leaves the helper and fails the test on its
// own.
std::string errorOf(const std::string& svg, const std::string& name = "pic.svg") {
    try {
        SvgDrawing::parse(svg, name);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Puts text on disk for SvgDrawing::load and removes it at the end of the scope, also when an
// expectation fails. The path depends on the running test's name, so it must be created inside a
// test body, and two alive at once in one test would share one file; the tests below give each its
// own scope.
struct TempFile {
    fs::path path =
        fs::temp_directory_path() / ("lullen_svg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".svg");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the test loads the path. Binary mode keeps the byte count equal to the string's size.
    explicit TempFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    ~TempFile() { fs::remove(path); }
};

}  // namespace

TEST(SvgParser, RefusesWhatIsOutsideTheSubset) {
    struct Case {
        // Both strings must occur in the message, in whatever order: usually the element or
        // attribute at fault, and the reason.
        std::string body, wants[2];
    };
    const Case cases[] = {
        {R"svg(<text x="1" y="1">hi</text>)svg", {"<text>", "not supported"}},
        {R"svg(<rect width="4" height="4" style="fill:red"/>)svg", {"<rect>", "\"style\""}},
        {R"svg(<rect width="4" height="4" fill="red"/>)svg", {"\"fill\"", "#rrggbb"}},
        {R"svg(<rect width="4" height="4" fill="url(#g)"/>)svg", {"<rect>", "\"fill\""}},
        {R"svg(<rect width="4px" height="4"/>)svg", {"\"width\"", "no units"}},
        {R"svg(<rect width="-4" height="4"/>)svg", {"\"width\"", "negative"}},
        {R"svg(<rect width="4"/>)svg", {"<rect>", "height"}},
        {R"svg(<circle cx="1" cy="1" r="2" transform="rotate(1 2)"/>)svg", {"\"transform\"", "rotate"}},
        {R"svg(<circle cx="1" cy="1" r="2" stroke-linecap="blunt"/>)svg", {"\"stroke-linecap\"", "blunt"}},
        {R"svg(<circle cx="1" cy="1" r="2" stroke-dasharray="2 -1"/>)svg", {"\"stroke-dasharray\"", "non-negative"}},
        {R"svg(<path d="M1 1 L 2"/>)svg", {"<path>", "\"d\""}},
        {R"svg(<path d="L1 1"/>)svg", {"\"d\"", "start with a move"}},
        {R"svg(<path d="M1 1 X 2 2"/>)svg", {"\"d\"", "'X'"}},
        {R"svg(<path d="M1 1 A 1 1 0 2 0 3 3"/>)svg", {"\"d\"", "arc flag"}},
        {R"svg(<polygon points="1,1 2"/>)svg", {"\"points\"", "without its y"}},
        {R"svg(<g clip-path="url(#nowhere)"/>)svg", {"\"clip-path\"", "nowhere"}},
        {R"svg(<defs><mask id="m"/></defs><g clip-path="url(#m)"/>)svg", {"\"clip-path\"", "not a <clipPath>"}},
        {R"svg(<defs><mask id="m" x="0"/></defs>)svg", {"<mask>", "\"x\""}},
        {R"svg(<defs><clipPath id="c"><g/></clipPath></defs>)svg", {"<g>", "clipPath"}},
        {R"svg(<defs><clipPath id="c"><rect width="1" height="1"/><rect width="2" height="2"/></clipPath></defs>)svg",
         {"<clipPath>", "more than one"}},
        {R"svg(<g id="a"/><g id="a"/>)svg", {"\"id\"", "twice"}},
        {R"svg(<rect width="4" height="4" xlink:href="#x" xmlns:xlink="http://www.w3.org/1999/xlink"/>)svg",
         {"<rect>", "namespace"}},
        {R"svg(<svg viewBox="0 0 1 1"/>)svg", {"nested <svg>", ""}},
        {R"svg(loose text)svg", {"text", "<svg>"}},
    };
    for (const Case& c : cases) {
        const std::string msg = errorOf(kHead + c.body + "</svg>", "art/odd.svg");
        // Searching backwards from position 0 can only match at the start, so this asks that the
        // message begins with the file name exactly as it was passed, directory included.
        EXPECT_EQ(msg.rfind("art/odd.svg: ", 0), 0u) << c.body << " -> " << msg;
        for (const std::string& w : c.wants) EXPECT_NE(msg.find(w), std::string::npos) << c.body << " -> " << msg;
    }
    // The root itself: no viewBox, a bad one, another root.
    EXPECT_NE(errorOf(R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg").find("viewBox"), std::string::npos);
    // The height of 5 is fine here; the zero width alone must be enough to refuse the box.
    EXPECT_NE(errorOf(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 5"/>)svg").find("viewBox"),
              std::string::npos);
    // Numbers past double's range read as infinite: no hit test or paint could place such a box.
    for (const char* box : {"-1e999 0 5 5", "0 1e999 5 5", "0 0 1e999 5", "0 0 5 1e999"})
        EXPECT_NE(
            errorOf(std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")svg") + box + R"svg("/>)svg")
                .find("viewBox"),
            std::string::npos)
            << box;
    // Right namespace with the wrong root name; the next check is the reverse, the right name with
    // no namespace.
    EXPECT_NE(errorOf(R"svg(<html xmlns="http://www.w3.org/2000/svg"/>)svg").find("<svg>"), std::string::npos);
    EXPECT_NE(errorOf(R"svg(<svg viewBox="0 0 5 5"/>)svg").find("SVG namespace"), std::string::npos);
}

TEST(SvgParser, ReadsTheSubsetIntoNodes) {
    auto d = SvgDrawing::parse(
        kHead +
            R"svg(<g fill="#102030" fill-opacity="0.5" stroke="#ffffff80" stroke-width="2">)svg"
            R"svg(<rect x="1" y="2" width="3" height="4" rx="1"/><circle cx="5" cy="5" r="2" fill="none"/></g></svg>)svg",
        "pic.svg");
    const auto& nodes = d->document().nodes;
    ASSERT_EQ(nodes.size(), 4u);  // svg, g, rect, circle
    // Nodes lie in document order and `end` is the index just past a node's last descendant: the
    // group is 1, its children are 2 and 3, so its end is 4.
    EXPECT_EQ(nodes[1].end, 4);
    const auto& rect = nodes[2];
    EXPECT_EQ(rect.kind, svg::NodeKind::Rect);
    EXPECT_DOUBLE_EQ(rect.geom[5], 1);  // ry takes rx
    // The rect sets no paint itself, so the colour, both alphas and the stroke width checked here
    // are inherited from the group.
    EXPECT_FLOAT_EQ(rect.fill.r, 0x10 / 255.f);
    EXPECT_FLOAT_EQ(rect.fill.a, 0.5f);
    // The last two digits of #rrggbbaa are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(rect.stroke.a, 0x80 / 255.f);
    EXPECT_FLOAT_EQ(rect.strokeWidth, 2);
    // The circle's own "none" beats the group's fill, while the stroke it does not mention is
    // still inherited.
    EXPECT_FALSE(nodes[3].fill.on);
    EXPECT_TRUE(nodes[3].stroke.on);
}

TEST(SvgParser, HostileFilesAreStoppedOnTheLoadPath) {
    // Larger than the limit: refused before it is read whole.
    {
        // Whole valid elements are added until the text passes the limit, so it is well formed and
        // the wording checked below tells the size refusal from others.
        std::string big = kHead;
        while (big.size() <= svg::ParseLimits{}.maxBytes) big += R"svg(<rect width="1" height="1"/>)svg";
        TempFile f(big + "</svg>");
        try {
            SvgDrawing::load(f.path.string());
            ADD_FAILURE() << "an oversized file loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
        }
    }
    // Nested deeper than the limit.
    {
        std::string deep = kHead;
        // With the root this makes 41 open elements. The count has to stay above the parser's
        // depth limit, or the file would load and the test would fail.
        for (int i = 0; i < 40; ++i) deep += "<g>";
        for (int i = 0; i < 40; ++i) deep += "</g>";
        TempFile f(deep + "</svg>");
        try {
            SvgDrawing::load(f.path.string());
            ADD_FAILURE() << "an over-deep file loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("nested more than"), std::string::npos) << e.what();
        }
    }
    // Entities (an expanding one, an external one): no DTD at all is read.
    for (const char* dtd : {R"svg(<!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)svg",
                            R"svg(<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)svg"}) {
        // The first DTD declares the `b` used here, which would expand to 8 times 10 characters;
        // the second does not declare it. In both cases the message must name the DOCTYPE, not the
        // entity.
        TempFile f(std::string(dtd) + R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" id="&b;"/>)svg");
        try {
            SvgDrawing::load(f.path.string());
            ADD_FAILURE() << "a file with a DTD loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("DOCTYPE"), std::string::npos) << e.what();
        }
    }
}

TEST(SvgParser, ArcsNearDoublesLimitsStayFinite) {
    // Radii scaled up to reach an end point this far away overflow on the way to the arc's centre: the
    // arc is drawn as its chord, with no undefined point.
    for (const char* d :
         {"M0 0 A1 1 0 0 1 1e300 1e300", "M-1e308 0 A1e308 1e308 0 1 0 1e308 1e308", "M0 0 a1 1 0 1 1 1e200 -1e300"}) {
        // Calls the path reader directly, so no drawing or viewBox check can refuse the numbers
        // first. In the second path the ends are 2e308 apart in x, already beyond double's largest
        // value of about 1.8e308.
        const svg::PathData p = svg::parsePathData(d);
        // Without a point the loop below would check nothing and pass.
        ASSERT_FALSE(p.points.empty()) << d;
        for (const Point& pt : p.points) EXPECT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y)) << d;
        // A final Line, not a curve, shows that the arc was replaced by its chord.
        EXPECT_EQ(p.verbs.back(), svg::PathData::Verb::Line) << d;
    }
}

TEST(SvgParser, AHugeDrawingIsHitTestedOnABoundedMask) {
    // The hit mask's cells grow with the drawing, so a drawing ten million units wide still answers.
    auto d = SvgDrawing::parse(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1e7 1e7">)svg"
                               R"svg(<rect width="5e6" height="1e7"/></svg>)svg",
                               "huge.svg");
    // The rect fills the left half, x from 0 to 5e6, so this point is on paint; the next is inside
    // the viewBox but on its empty half.
    EXPECT_TRUE(d->contains({1e6, 5e6}));
    EXPECT_FALSE(d->contains({9e6, 5e6}));
    // One unit outside is a tiny part of a cell at this size. Truncated towards zero it would fall
    // in the first column, which the rect covers, so the answer must still be no.
    EXPECT_FALSE(d->contains({-1, 5e6}));
}
