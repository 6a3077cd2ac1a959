/*
 * Ties class names of the symbol library to C++ types, so that a clip can be made from its name
 * alone. A single function fills the library in one pass; the lambdas in it build their clip when
 * they are called, not while they are registered. Plain classes are given by type, two classes
 * also receive the run's context, and three families come from tables in which one C++ class
 * serves several names with different settings. Names are plain strings, so a misspelt one still
 * compiles.
 */
#include "game/run/GameClasses.h"

#include "engine/library/SymbolLibrary.h"
#include "game/Lullen/level1.h"
#include "game/Lullen/level11.h"
#include "game/Lullen/level12.h"
#include "game/Lullen/level2.h"
#include "game/Lullen/level3.h"
#include "game/Lullen/level4.h"
#include "game/Lullen/level5.h"
#include "game/Lullen/level6.h"
#include "game/Lullen/level7.h"
#include "game/Lullen/level8.h"
#include "game/ads/RateUsBtn.h"
#include "game/clips/Captions.h"
#include "game/clips/EffectClips.h"
#include "game/clips/HintDemoClip.h"
#include "game/clips/LevelClips.h"
#include "game/clips/StateClips.h"
#include "game/demo/DemoScene.h"
#include "game/orbicast/OrbicastClip.h"
#include "game/orbicast/PromoBannerScene.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/BtnConfigAnchor.h"
#include "game/run/GameContext.h"
#include "game/shell/LanguageBox.h"
#include "game/shell/LeaveUiTexts.h"
#include "game/shell/Loading.h"
#include "game/shell/Mainclass.h"

namespace lullen::game {

// `ctx` has to outlive every use of these entries: the factories for Mainclass and
// PromoBannerScene keep a reference to it, not a copy.
void registerGameClasses(engine::SymbolLibrary& lib, GameContext& ctx) {
    // The constructor takes the context, so this class needs a lambda; the form that names only a
    // type has no place for an argument.
    lib.registerClass("Mainclass", [&ctx] { return std::make_shared<Mainclass>(ctx); });
    // The registered name and the C++ type differ here: asking for LanguageButton gives a
    // LanguageBox.
    lib.registerClass<LanguageBox>("LanguageButton");
    lib.registerClass<Loading>("Loading");
    lib.registerClass<BtnConfig>("BtnConfig");
    lib.registerClass<BtnConfigAnchor>("BtnConfigAnchor");
    lib.registerClass<RateUsBtn>("RateUsBtn");
    lib.registerClass<DemoScene>("DemoScene");
    lib.registerClass<DemoTarget>("DemoTarget");
    lib.registerClass<Orbicast>("Orbicast");
    lib.registerClass("PromoBannerScene", [&ctx] { return std::make_shared<PromoBannerScene>(ctx); });
    // Each level is a type of its own, so a new one needs a line here besides its header.
    lib.registerClass<level1>("level1");
    lib.registerClass<level2>("level2");
    lib.registerClass<level3>("level3");
    lib.registerClass<level12>("level12");
    lib.registerClass<level4>("level4");
    lib.registerClass<level5>("level5");
    lib.registerClass<level6>("level6");
    lib.registerClass<level11>("level11");
    lib.registerClass<level7>("level7");
    lib.registerClass<level8>("level8");
    // The capture copies the row, so each factory holds its own key, maxLine and timing once the
    // loop has moved on.
    for (const auto& c : kCaptions)
        lib.registerClass(c.className, [c] { return std::make_shared<CaptionClip>(c.key, c.maxLine, c.timing); });
    // These clips differ just in lastFrame and stopsOnFirst, so another of the kind is a new table
    // row, not a new class.
    for (const auto& d : kHintDemos)
        lib.registerClass(d.className, [d] { return std::make_shared<HintDemoClip>(d.lastFrame, d.stopsOnFirst); });
    // One class again, told by its row which field to fill, with which key and toCase.
    for (const auto& t : kLeaveUiTexts)
        lib.registerClass(t.className, [t] { return std::make_shared<LeaveUiText>(t.field, t.key, t.toCase); });
    lib.registerClass<StarBurstClip>("StarBurstClip");
    lib.registerClass<PanelScrollerClip>("PanelScrollerClip");
    lib.registerClass<HeartbeatRestartClip>("HeartbeatRestartClip");
    lib.registerClass<HeartbeatOnceClip>("HeartbeatOnceClip");
    lib.registerClass<HeartbeatFiveClip>("HeartbeatFiveClip");
    lib.registerClass<FeedingSoundClip>("FeedingSoundClip");
    lib.registerClass<ChannelThreeLoopClip>("ChannelThreeLoopClip");
    lib.registerClass<InputOffClip>("InputOffClip");
    lib.registerClass<ArrowFigureClip>("ArrowFigureClip");
    lib.registerClass<ArrowStripClip>("ArrowStripClip");
    lib.registerClass<Level1BowlClip>("Level1BowlClip");
    lib.registerClass<Level1SecondBowlClip>("Level1SecondBowlClip");
    lib.registerClass<Level1FeedClip>("Level1FeedClip");
    lib.registerClass<Level2FigureClip>("Level2FigureClip");
    lib.registerClass<Level3FigureClip>("Level3FigureClip");
    lib.registerClass<Level4BowlClip>("Level4BowlClip");
    lib.registerClass<Level4PourClip>("Level4PourClip");
    lib.registerClass<Level5ChildClip>("Level5ChildClip");
    lib.registerClass<Level5BowlClip>("Level5BowlClip");
    lib.registerClass<Level11FigureClip>("Level11FigureClip");
}

}  // namespace lullen::game
