// The privacy page: its cleaning, its HTML as markup, and the page itself against the local services.
#include <gtest/gtest.h>

#include <glib.h>
#include <pango/pango.h>

#include <fstream>
#include <random>

#include "engine/display/Stage.h"
#include "game/privacy/ConsentStorage.h"
#include "game/privacy/PolicyCleaning.h"
#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PolicyText.h"
#include "game/privacy/PrivacyPage.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

// The cleaning as written: every pass searches from the start.
std::string cleanedSlowly(std::string s) {
    // Changes at most the first match per call, so repeated matches need repeated passes; when
    // nothing matches, the string stays as it is.
    const auto drop = [&](std::string_view what, std::string_view with) {
        const auto at = s.find(what);
        if (at != std::string::npos) s.replace(at, what.size(), with);
    };
    // The order inside a pass matters, because one removal can create the next match. "a \t b" has
    // no double space at first; pass one drops the tab, leaving "a  b", and pass two drops the
    // pair, giving "ab". The count is fixed, so a text with more than 500 tabs keeps the rest.
    for (int i = 0; i < 500; ++i) {
        drop("  ", "");
        drop("\t", "");
        drop("<br /><br />", "<br />");
        drop("<br />", "");
    }
    // The front is cut before the closing tag is looked for, so a "</body>" ahead of "<body>" is
    // already gone: "</body>x<body>y</body>z" becomes "<body>y</body>". If a tag is missing, its
    // side is left uncut.
    if (const auto b = s.find("<body>"); b != std::string::npos) s = s.substr(b);
    // 7 is the length of "</body>", which keeps the closing tag in the result.
    if (const auto e = s.find("</body>"); e != std::string::npos) s = s.substr(0, e + 7);
    return s;
}

TEST(PolicyCleaning, CasesAsWritten) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Three breaks in a row take several passes: the first collapses a pair and then drops one,
    // leaving "x<br />y<br />z", and the next two drop one break each, giving "xyz". An odd run of
    // spaces keeps one, since spaces go in pairs.
    const Case cases[] = {
        {"a  b", "ab"},
        {"a   b", "a b"},
        {"a\tb\t\tc", "abc"},
        {"x<br /><br />y", "xy"},
        {"x<br /><br /><br />y<br />z", "xyz"},
        {"a \t b", "ab"},
        {"head<body>text</body>tail", "<body>text</body>"},
        {"no body here", "no body here"},
        {"<p>x</p></body>after", "<p>x</p></body>"},
        {"before<body>open to the end", "<body>open to the end"},
        {"</body>x<body>y</body>z", "<body>y</body>"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanPolicyText(c.in), c.out) << c.in;
}

TEST(PolicyCleaning, SameAsSearchingFromTheStartOnRandomPages) {
    // "<b" and "r />" are halves of a break. They form a tag when drawn next to each other, or
    // when a tab between them is removed, so matches that appear during the cleaning are exercised
    // too.
    const std::string_view pieces[] = {" ",    "  ",     "\t",      "<br />", "<br /><br />", "a", "<b",
                                       "r />", "<body>", "</body>", "\n"};
    // A fixed seed repeats the same pages from run to run with the same standard library, so a
    // failing page can be reproduced.
    std::mt19937 gen(11);
    for (int round = 0; round < 400; ++round) {
        std::string page;
        // The first 200 rounds stay at 40 pieces or fewer, which keeps failures readable; later
        // rounds go up to 1500 to stress many removals in one page.
        const int n = std::uniform_int_distribution<int>(0, round < 200 ? 40 : 1500)(gen);
        for (int i = 0; i < n; ++i) page += pieces[std::uniform_int_distribution<std::size_t>(0, 10)(gen)];
        ASSERT_EQ(cleanPolicyText(page), cleanedSlowly(page)) << page;
    }
}

TEST(PolicyMarkup, BlocksBreaksBoldAndLinks) {
    const auto m = policyHtmlToMarkup(
        "<body><h1>The  Rules</h1><p>One &amp; <b>two</b><br>three</p>\n<p>See <a href=\"https://x.example/a\">our "
        "page</a>.</p><script>var x=1;</script><style>p{}</style><p><i>Bye</i> &lt;3</p></body>",
        "#FF9715");
    EXPECT_EQ(m.plainText, "The Rules\n\nOne & two\nthree\n\nSee our page.\n\nBye <3");
    EXPECT_NE(m.markup.find("<b>The Rules</b>"), std::string::npos) << m.markup;
    EXPECT_NE(m.markup.find("One &amp; <b>two</b>\nthree"), std::string::npos) << m.markup;
    EXPECT_NE(m.markup.find("<span foreground=\"#FF9715\" weight=\"bold\">our page</span>"), std::string::npos);
    EXPECT_NE(m.markup.find("<i>Bye</i> &lt;3"), std::string::npos) << m.markup;
    ASSERT_EQ(m.links.size(), 1u);
    EXPECT_EQ(m.links[0].href, "https://x.example/a");
    // A link's range is a pair of offsets into plainText with the end exclusive, not offsets into
    // the markup, where tags and entities shift the positions.
    EXPECT_EQ(m.plainText.substr(m.links[0].begin, m.links[0].end - m.links[0].begin), "our page");
}

TEST(PolicyMarkup, HostileInputStaysValidMarkup) {
    std::string deep;
    // This opens 40000 nested tags and closes none, so the converter has to balance them itself
    // and cope with the depth; Pango rejects unbalanced markup.
    for (int i = 0; i < 20000; ++i) deep += "<b><i>";
    deep += "deep";
    const std::string cases[] = {
        "",
        "<",
        "<<<>>>",
        "<a href=\"javascript:x\"><a href='' >t</a>",
        "\xff\xfe bad \xc3 bytes <b>x",
        deep,
        "<p>unclosed <b>bold <a href=x>link",
        "<p>a  b\t<br /><br /><a href=\"x\"\xf7l</a></p>",  // found by the fuzz target: a link ending a block
        std::string("nul\0inside", 10),
    };
    for (const auto& c : cases) {
        const auto m = policyHtmlToMarkup(c, "#FF9715");
        char* text = nullptr;
        // The assertion comes before text is used because a failed parse leaves it without a
        // result to compare or free.
        ASSERT_TRUE(pango_parse_markup(m.markup.c_str(), static_cast<int>(m.markup.size()), 0, nullptr, &text, nullptr,
                                       nullptr))
            << "Pango takes the markup of " << c.substr(0, 40);
        // Pango returns a NUL-terminated string, so equality also shows that plainText holds no
        // embedded NUL, which matters for the "nul\0inside" case.
        EXPECT_EQ(m.plainText, text);
        g_free(text);
        PolicyText area(900, 26, 0x333333);
        area.setMarkup(m);
        EXPECT_GE(area.textHeight(), 0);
        // With an explicit length, g_utf8_validate fails on NUL bytes as well as on malformed
        // sequences.
        EXPECT_TRUE(g_utf8_validate(m.markup.data(), static_cast<gssize>(m.markup.size()), nullptr));
    }
}

// The page over the real library and the local services.
class PrivacyPageWorld : public testing::ConsentWorld {
protected:
    // Fills in serviceOptions for the services, so the tests call it before startPage, as they do
    // failPage.
    void servePage(const std::string& html) {
        const auto path = dir / "page.html";
        // The temporary stream closes at the end of this statement, so the page is fully written
        // before the services can read it.
        std::ofstream(path, std::ios::binary) << html;
        serviceOptions.privacyPage = path;
    }
    void failPage() {
        services::RouteFault f;
        f.route = "privacy.mobile.html";
        f.fault.kind = services::FaultKind::Status;
        f.fault.value = 503;
        serviceOptions.faults.push_back(f);
    }
    // The world has to start first, since the page is built from its context. The frame that
    // follows lets the page begin its work before a test looks at it.
    void startPage() {
        startWorld();
        page = std::make_unique<PrivacyPage>(*ctx, files);
        frame();
    }
    std::size_t pageRequests() { return services->countRequestsContaining("privacy.mobile.html"); }
    // Exactly `n` frame ticks.
    void ticks(int n) {
        const auto until = rt->ticks() + n;
        while (rt->ticks() < until) frame();
    }
    void TearDown() override {
        // The page was built from the world's context, so it is destroyed before the world is
        // taken down.
        page.reset();
        ConsentWorld::TearDown();
    }

    MemoryPrivacyFiles files;
    std::unique_ptr<PrivacyPage> page;
};

// A page of `chars` characters whose body holds paragraphs with double spaces, tabs and breaks.
std::string pageOf(std::size_t chars) {
    // Holds one double space, one tab and one pair of breaks for the cleaning to remove, so the
    // visible text begins "Privacyrulesfor help".
    std::string body = "<body><p>Privacy  rules\tfor <a href=\"https://help.example/\">help</a></p><br /><br />";
    std::string page = "<html><head><title>x</title></head>" + body;
    const std::string tail = "</body></html>";
    while (page.size() + tail.size() < chars) page += (page.size() % 50 == 0) ? "\n" : "w";
    // Filling one character at a time makes the length exactly `chars`, provided that is no
    // smaller than the fixed parts together.
    return page + tail;
}

TEST_F(PrivacyPageWorld, ShortPageAsksToConnectFullPageIsCleanedShownAndCached) {
    // The two sizes stand on either side of the limit: 2999 bytes count as no page, 3000 as a full
    // one.
    for (const std::size_t chars : {2999u, 3000u}) {
        SCOPED_TRACE(chars);
        const std::string html = pageOf(chars);
        ASSERT_EQ(html.size(), chars);
        servePage(html);
        // The fixture's store outlives a loop round, so it is emptied here; otherwise an earlier
        // round's cache could decide what is shown.
        files = MemoryPrivacyFiles{};
        startPage();
        if (chars < 3000) {
            EXPECT_TRUE(page->showsPleaseConnect());
            EXPECT_EQ(page->text().text(), PrivacyPage::TXT_PLEASE_CONNECT);
            EXPECT_FALSE(files.readBytes(kPrivacyPageFile)) << "nothing is cached";
        } else {
            EXPECT_FALSE(page->showsPleaseConnect());
            EXPECT_EQ(page->text().y(), -340);
            EXPECT_EQ(page->text().text().rfind("Privacyrulesfor help", 0), 0u) << page->text().text().substr(0, 40);
            EXPECT_EQ(readCountedTextFile(files, kPrivacyPageFile), cleanPolicyText(html));
            EXPECT_DOUBLE_EQ(page->text().areaHeight(), page->text().textHeight() + 100);
            // The lowest position follows from the padded height: a text 1900 high gives an area
            // of 2000 and a lower limit of -1600.
            EXPECT_DOUBLE_EQ(page->lowerScroll(), 400 - page->text().areaHeight());
        }
        page.reset();
        // Rebuilds the fixture between rounds. Ending on SetUp leaves a world for the framework's
        // own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(PrivacyPageWorld, OfflineWithCacheShowsItAtOnceAndNeverRetries) {
    ASSERT_TRUE(writeCountedTextFile(files, kPrivacyPageFile, cleanPolicyText(pageOf(5000))));
    failPage();
    startPage();
    EXPECT_FALSE(page->showsPleaseConnect());
    EXPECT_NE(page->text().text().find("help"), std::string::npos);
    // Runs past the time five retries would need, so a count still at one shows that the cached
    // copy suppresses them.
    ticks(6 * 240);
    EXPECT_EQ(pageRequests(), 1u);
    EXPECT_EQ(page->retries(), 0);
    EXPECT_TRUE(logged("[errorPrivacyLoad]:"));
}

TEST_F(PrivacyPageWorld, OfflineWithoutCacheRetriesFiveTimes240FramesApart) {
    failPage();
    startPage();
    EXPECT_TRUE(page->showsPleaseConnect());
    std::vector<std::uint64_t> at;
    const std::uint64_t start = rt->ticks();
    std::size_t seen = pageRequests();
    EXPECT_EQ(seen, 1u);
    // Steps one tick at a time to record exact retry times, and runs for eight periods so that a
    // sixth retry would be noticed.
    while (rt->ticks() - start < 8 * 240) {
        ticks(1);
        if (pageRequests() != seen) {
            seen = pageRequests();
            at.push_back(rt->ticks() - start);
        }
    }
    ASSERT_EQ(at.size(), 5u) << "five retries beyond the first download, and no more";
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 240u);
}

TEST_F(PrivacyPageWorld, RetriesStopWhenToldOrWhenTheHostLeavesItsFrame) {
    for (const bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame ? "the host's frame" : "disposeLoading");
        failPage();
        startPage();
        engine::SymbolDef def;
        def.className = "TwoFrames";
        def.totalFrames = 2;
        rt->library().add(def);
        auto root = rt->library().create("TwoFrames");
        root->gotoAndStop(1);
        // 250 ticks reach the first retry but not the second, which is due 240 ticks later.
        ticks(250);
        EXPECT_EQ(pageRequests(), 2u) << "one retry so far";
        if (byFrame) {
            // Called while the host stands on frame 1. Retries go on as long as it stays there,
            // and end after it moves to frame 2.
            page->stopRetriesOffFrame(*root);
            ticks(240);
            EXPECT_EQ(pageRequests(), 3u) << "the host still stands on its frame";
            root->gotoAndStop(2);
        } else {
            page->disposeLoading();
        }
        // Long enough for all the remaining retries, had they not been stopped.
        ticks(5 * 240);
        EXPECT_EQ(pageRequests(), byFrame ? 3u : 2u);
        EXPECT_TRUE(page->showsPleaseConnect());
        page.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(PrivacyPageWorld, DisposeScrollingThenShowDragsAgain) {
    servePage(pageOf(20000));
    startPage();
    page->show(*doc);
    page->disposeScrolling();
    const auto drag = [&] {
        rt->stage().pointerDown(640, 600);
        rt->stage().pointerMove(640, 400);
        rt->stage().pointerUp(640, 400);
    };
    drag();
    EXPECT_DOUBLE_EQ(page->text().y(), page->topScroll()) << "no drag handling";
    // Showing a page that is already shown has to attach the drag handling again after
    // disposeScrolling.
    page->show(*doc);
    drag();
    // The pointer went from 600 to 400, so the text moves up 200; the earlier drag added nothing.
    EXPECT_DOUBLE_EQ(page->text().y(), page->topScroll() - 200);
    page->hide();
    EXPECT_FALSE(page->shown());
}

TEST_F(PrivacyPageWorld, PageLongerThanTheCacheFormKeepsTheOldCopy) {
    const std::string old = cleanPolicyText(pageOf(4000));
    ASSERT_TRUE(writeCountedTextFile(files, kPrivacyPageFile, old));
    // Cleaning takes little out of this page, so it is still too long to store. It is shown all
    // the same, and the older copy stays.
    servePage(pageOf(70000));
    startPage();
    EXPECT_FALSE(page->showsPleaseConnect());
    EXPECT_EQ(readCountedTextFile(files, kPrivacyPageFile), old);
    EXPECT_TRUE(logged("too long for its cache"));
}

TEST_F(PrivacyPageWorld, PageAtTheCacheLimitRoundTripsByteForByte) {
    std::string limit = cleanPolicyText(pageOf(4000));
    // Leaves two bytes for the character inserted next, so the total comes to exactly
    // kMaxCountedTextBytes.
    limit.insert(limit.find("</body>"), kMaxCountedTextBytes - limit.size() - 2, 'w');
    limit.insert(limit.find("</body>"), "\xC3\xA9");  // a two-byte character right at the end
    ASSERT_EQ(limit.size(), kMaxCountedTextBytes);
    // The text must already be clean, or the page would store something other than `limit` and the
    // comparison below would fail.
    ASSERT_EQ(cleanPolicyText(limit), limit);
    servePage(limit);
    startPage();
    EXPECT_FALSE(page->showsPleaseConnect());
    EXPECT_EQ(readCountedTextFile(files, kPrivacyPageFile), limit);
    // The stored form takes two bytes more than the text itself.
    EXPECT_EQ(files.readBytes(kPrivacyPageFile)->size(), kMaxCountedTextBytes + 2);
}

TEST_F(PrivacyPageWorld, DragClampsAtBothEndsAndTheThumbRunsItsTrack) {
    servePage(pageOf(20000));
    startPage();
    page->show(*doc);
    auto thumb = page->clip()->getChildByName("btnScroll");
    EXPECT_DOUBLE_EQ(thumb->y(), -260);
    auto& stage = rt->stage();
    const auto drag = [&](double fromY, double toY) {
        stage.pointerDown(640, fromY);
        frame();
        stage.pointerMove(640, toY);
        frame();
        stage.pointerUp(640, toY);
        frame();
    };
    drag(400, 700);
    EXPECT_DOUBLE_EQ(page->text().y(), page->topScroll()) << "down past the start stops at the top";
    EXPECT_DOUBLE_EQ(thumb->y(), -260);
    drag(600, 300);
    EXPECT_DOUBLE_EQ(page->text().y(), page->topScroll() - 300);
    // The thumb covers 555 units, from -260 to 295, in proportion to the text. If the scroll range
    // were 3000, moving 300 would be a tenth of it and put the thumb at -204.5.
    EXPECT_NEAR(thumb->y(), -260 + 555 * (-300 / (page->lowerScroll() - page->topScroll())), 1e-9);
    // Each drag moves the text up by as much as 650; the bound of 200 ends the loop even if the
    // text stops moving short of the limit.
    for (int i = 0; i < 200 && page->text().y() > page->lowerScroll(); ++i) drag(700, 50);
    EXPECT_DOUBLE_EQ(page->text().y(), page->lowerScroll()) << "up past the end stops at the lower limit";
    EXPECT_DOUBLE_EQ(thumb->y(), 295);
}

TEST_F(PrivacyPageWorld, LinkTapOpensWebAddressesOnlyAndCloseHides) {
    std::string html = pageOf(5000);
    // Inserted before the first "</p>", the script link follows the help link in the same
    // paragraph and so becomes links()[1].
    html.insert(html.find("</p>"), " or <a href=\"javascript:alert(1)\">this</a>");
    servePage(html);
    startPage();
    std::vector<std::string> opened;
    // Records the addresses that get through the opener, so a refused one leaves the list
    // unchanged.
    platform::UrlOpener opener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    page->setUrlOpener(opener);
    page->show(*doc);
    ASSERT_EQ(page->text().links().size(), 2u);
    const auto tapLink = [&](std::size_t i) {
        const engine::Rect r = page->text().linkBounds(page->text().links()[i]);
        // Link bounds are in the text area's own coordinates, while the pointer works in stage
        // coordinates. Pressing and releasing at one point makes it a tap, not a drag.
        const engine::Point p = page->text().localToGlobal(r.center());
        rt->stage().pointerDown(p.x, p.y);
        rt->stage().pointerUp(p.x, p.y);
    };
    tapLink(0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://help.example/"});
    tapLink(1);
    EXPECT_EQ(opened.size(), 1u) << "a script address is refused by the device layer";
    EXPECT_TRUE(page->shown());
    pressOn(*page->clip()->getChildByName("btnClose"));
    EXPECT_FALSE(page->shown());
}

}  // namespace
}  // namespace lullen::game
