// The local rating service: its counters live in SQLite and survive a restart; its conditions follow the
// launches, events, days and the player's choices.
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/rating/LocalRatingService.h"
#include "platform/storage/KeyValueDatabase.h"
#include "platform/temp_folder.h"

namespace lullen::platform {
namespace {

// Answers the dialog with a prepared choice, as a player would.
class ChoosingDialog : public RatingDialogPresenter {
public:
    // While this is empty the dialog stays unanswered, because showRatingDialog() returns without
    // calling chosen.
    std::optional<Choice> next;
    int shown = 0;
    RatingDialogTexts lastTexts;
    // Calls chosen before returning, so a prepared choice is delivered within the call and no
    // event loop is needed.
    void showRatingDialog(const RatingDialogTexts& texts, std::function<void(Choice)> chosen) override {
        ++shown;
        lastTexts = texts;
        if (next) chosen(*next);
    }
};

class RatingTest : public ::testing::Test {
protected:
    // Each call builds a new service over the given database with the same thresholds, so a test
    // can reopen a file and see only the stored counters carry over. With -1 for the days, the
    // conditions can already be met on the day of the first launch.
    std::unique_ptr<LocalRatingService> service(KeyValueDatabase& db) {
        LocalRatingOptions o;
        // Reads the fixture's member at each call, so a test moves the calendar simply by changing
        // today.
        o.today = [this] { return today; };
        o.defaultAppId = "com.lullen.game";
        auto s = std::make_unique<LocalRatingService>(db, dialog, opener, o);
        s->setLaunchesUntilPrompt(2);
        s->setSignificantEventsUntilPrompt(1);
        s->setDaysUntilPrompt(-1);
        s->setDaysBeforeReminding(1);
        return s;
    }
    test_support::TempFolder dir;
    ChoosingDialog dialog;
    std::vector<std::string> opened;
    UrlOpener opener{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
    std::int64_t today = 20000;
};

TEST_F(RatingTest, CountsSurviveARestartAndMeetTheConditions) {
    {
        // The block closes the first service and its database before the same file is opened
        // again, so the counts checked below must come from the file.
        KeyValueDatabase db(dir.path() / "a.db");
        auto s = service(db);
        s->appLaunched();
        s->incrementSignificantEvents();
        EXPECT_FALSE(s->areConditionsMet());  // one launch of two
    }
    KeyValueDatabase db(dir.path() / "a.db");
    auto s = service(db);
    EXPECT_EQ(s->launches(), 1);
    EXPECT_EQ(s->events(), 1);
    // One launch from the file plus this one reaches the threshold of 2; the single event was met
    // before the restart.
    s->appLaunched();
    EXPECT_TRUE(s->areConditionsMet());
}

struct ChoiceCase {
    const char* name;
    RatingDialogPresenter::Choice choice;
    int daysLater;
    bool metAfter;
    std::size_t storePages;
};

TEST_F(RatingTest, ThePlayersChoiceDecidesWhetherTheDialogComesBack) {
    using C = RatingDialogPresenter::Choice;
    const ChoiceCase cases[] = {
        {"rate: opens the store page, never again", C::Rate, 30, false, 1},
        {"later: not the same day", C::Later, 0, false, 0},
        {"later: again a day after", C::Later, 1, true, 0},
        {"never", C::Never, 30, false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and choices persist, so each case gets its own file, c0.db to c3.db.
        KeyValueDatabase db(dir.path() / ("c" + std::to_string(n++) + ".db"));
        opened.clear();
        // The previous case moved the day forward; without this the second case would start on day
        // 20030.
        today = 20000;
        auto s = service(db);
        s->appLaunched();
        s->appLaunched();
        s->incrementSignificantEvents();
        // If the conditions were not met before the dialog, a false result after it would prove
        // nothing about the choice.
        ASSERT_TRUE(s->areConditionsMet());
        dialog.next = c.choice;
        s->showRatingDialog();
        today += c.daysLater;
        EXPECT_EQ(s->areConditionsMet(), c.metAfter);
        EXPECT_EQ(opened.size(), c.storePages);
    }
}

TEST_F(RatingTest, DayConditionAndStorePageAddress) {
    KeyValueDatabase db(dir.path() / "d.db");
    auto s = service(db);
    s->setDaysUntilPrompt(3);
    s->appLaunched();
    s->appLaunched();
    s->incrementSignificantEvents();
    // Launched on day 20000 with a threshold of 3: day 20002 is too early and day 20003 is enough.
    today += 2;
    EXPECT_FALSE(s->areConditionsMet());
    today += 1;
    EXPECT_TRUE(s->areConditionsMet());
    EXPECT_EQ(s->storePageUrl(), "https://store.quillora.example/app/com.lullen.game");
    s->setAppId("com.x/../evil?q=1");
    // The slashes, the question mark and the equals sign are dropped while the dots stay, so an
    // app id cannot add path parts or a query to the address.
    EXPECT_EQ(s->storePageUrl(), "https://store.quillora.example/app/com.x..evilq1");
    s->resetCounters();
    EXPECT_EQ(s->launches(), 0);
    EXPECT_FALSE(s->areConditionsMet());
}

}  // namespace
}  // namespace lullen::platform
