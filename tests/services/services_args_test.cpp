// The "services ..." argument list of the scenario runner.
#include <gtest/gtest.h>

#include "services/LocalServices.h"
#include "services/ServicesOptions.h"

namespace lullen::services {
namespace {

// Turns argument lists into service options and checks the result field by field, then checks that
// starting the services refuses unusable data files. The parsing tests use two made-up folders,
// one for paths given in a scenario and one for the default data, so a path in the result shows
// which folder it was resolved against. Failures are reported through an error text that must name
// the offending argument or path. The start tests instead begin with the shipped data and replace
// a single path.
const std::filesystem::path kScenarios = "/scenarios/consent";
const std::filesystem::path kData = "/data";

TEST(ServicesArgs, ReadsFilesRelativeToTheScenarioAndFaultsInOrder) {
    auto args = parseServicesArgs(
        {"--popup-script", "ask_age.txt", "--promo", "/abs/promo", "--fault", "consent.php=delay:2500", "--fault",
         "index.php?r=sendData/click=drop", "--fault", "images=status:404", "--fault", "consent.php=redirect:303"},
        kScenarios, kData);
    ASSERT_TRUE(args.ok()) << args.error;
    EXPECT_EQ(args.options.popupScript, kScenarios / "ask_age.txt");
    // An absolute path is kept as given and does not go under the scenario folder.
    EXPECT_EQ(args.options.promoDir, "/abs/promo");
    // No privacy page was passed, so this one comes from the data folder.
    EXPECT_EQ(args.options.privacyPage, kData / "privacy" / "privacy.mobile.html");
    // Both consent.php entries survive as separate faults in the order given; a later one does not
    // replace an earlier one.
    ASSERT_EQ(args.options.faults.size(), 4u);
    EXPECT_EQ(args.options.faults[0].route, "consent.php");
    EXPECT_EQ(args.options.faults[0].fault.kind, FaultKind::Delay);
    EXPECT_EQ(args.options.faults[0].fault.value, 2500);
    // The script name and the r= prefix are dropped, so the fault is stored under the bare route
    // name.
    EXPECT_EQ(args.options.faults[1].route, "sendData/click");
    EXPECT_EQ(faultText(args.options.faults[2].fault), "status:404");
    EXPECT_EQ(faultText(args.options.faults[3].fault), "redirect:303");
    EXPECT_FALSE(args.options.offline);
}

TEST(ServicesArgs, AllowedOriginsAreRepeatable) {
    auto args = parseServicesArgs({"--allow-origin", "https://a.example", "--allow-origin", "https://b.example"},
                                  kScenarios, kData);
    ASSERT_TRUE(args.ok()) << args.error;
    EXPECT_EQ(args.options.allowedOrigins, (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_TRUE(parseServicesArgs({}, kScenarios, kData).options.allowedOrigins.empty());
    EXPECT_FALSE(parseServicesArgs({"--allow-origin"}, kScenarios, kData).ok());
}

TEST(ServicesArgs, OfflineStandsAlone) {
    EXPECT_TRUE(parseServicesArgs({"offline"}, kScenarios, kData).options.offline);
    // The fault is well formed by itself; it is its company with offline that makes the list fail.
    EXPECT_FALSE(parseServicesArgs({"offline", "--fault", "images=drop"}, kScenarios, kData).ok());
}

TEST(ServicesArgs, BadArgumentsGiveClearErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The expected texts are fragments, so the wording around them may change. The numeric rows
    // cover different failures: "soon" is no number, -5 is negative, 42 lies below the status
    // range, and 200 is a valid status but no redirect.
    const Case cases[] = {
        {{"--fault", "weather.php=drop"}, "unknown route 'weather.php'"},
        {{"--fault", "consent.php=explode"}, "unknown fault kind 'explode'"},
        {{"--fault", "consent.php=delay:soon"}, "whole number of milliseconds"},
        {{"--fault", "consent.php=delay:-5"}, "whole number of milliseconds"},
        {{"--fault", "consent.php=status:42"}, "from 100 to 599"},
        {{"--fault", "consent.php=redirect:200"}, "301, 302, 303, 307 or 308"},
        {{"--fault", "consent.php"}, "ROUTE=KIND"},
        {{"--popup-script"}, "needs a value"},
        {{"--colour", "red"}, "unknown argument '--colour'"},
    };
    for (const auto& c : cases) {
        auto args = parseServicesArgs(c.args, kScenarios, kData);
        EXPECT_FALSE(args.ok());
        EXPECT_NE(args.error.find(c.mentions), std::string::npos) << args.error;
    }
}

}  // namespace
}  // namespace lullen::services

namespace lullen::services {
namespace {

TEST(ServicesStart, ADataFileThatIsNoFileIsRefusedWithItsReason) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // /dev/zero would be read until memory runs out; a folder would be served as empty.
    const Case cases[] = {{"/dev/zero", "/dev/zero: is not a regular file"}, {"/tmp", "/tmp: is a folder"}};
    for (const auto& c : cases) {
        // Starting from the shipped data leaves the popup script as the only path changed, so the
        // refusal can be traced to it.
        ServicesOptions o = ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data");
        o.popupScript = c.path;
        LocalServices s(o);
        std::string error;
        // The file is checked at start, not when the object is built, and the reason arrives
        // through the error pointer.
        EXPECT_FALSE(s.start(&error));
        EXPECT_NE(error.find(std::string("cannot read the popup script ") + c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lullen::services
