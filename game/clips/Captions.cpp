/*
 * Frame 1 carries the one script of a caption: it stops the clip and writes the text at once or
 * from a timer. A write that finds no host leaves a flag, and arriving on the stage then tries
 * again.
 */
#include "game/clips/Captions.h"

#include "engine/text/TextField.h"

namespace lullen::game {

// Classes that share a key differ in line limit or timing: `PlayCaption2` and `PlayCaption3` both
// use the timer, with at most 1 and 2 lines.
const CaptionSpec kCaptions[10] = {
    {"PlayCaption", "IDS_TR_PLAY", 1, CaptionTiming::Now},
    {"PlayCaption2", "IDS_TR_PLAY", 1, CaptionTiming::NextTurn},
    {"PlayCaption3", "IDS_TR_PLAY", 2, CaptionTiming::NextTurn},
    {"MoreGamesCaption", "IDS_TR_MORE_GAMES", 20, CaptionTiming::NextTurn},
    {"MoreGamesCaption2", "IDS_TR_MORE_GAMES", 3, CaptionTiming::NextTurn},
    {"DoneCaption", "IDS_TR_DONE", 1, CaptionTiming::Later10},
    {"DoneCaption2", "IDS_TR_DONE", 2, CaptionTiming::NextTurn},
    {"ReplayCaption", "IDS_TR_REPLAY", 2, CaptionTiming::NextTurn},
    {"TryAgainCaption", "IDS_TR_TRY_AGAIN", 2, CaptionTiming::Now},
    {"LoadingCaption", "IDS_TR_LOADING", 5, CaptionTiming::NextTurn},
};

CaptionClip::CaptionClip(std::string key, int maxLine, CaptionTiming timing) : key_(std::move(key)), maxLine_(maxLine) {
    addFrameScript(1, [this, timing] {
        stop();
        switch (timing) {
            case CaptionTiming::Now:
                write();
                break;
            case CaptionTiming::NextTurn:
                after(0, [this] { write(); });
                break;
            case CaptionTiming::Later10:
                after(10, [this] { write(); });
                break;
        }
    });
}

void CaptionClip::write() {
    auto field = child<engine::TextField>("txt");
    auto* h = host();
    // Only a missing host asks for another try; a missing `txt` does not.
    waitingForHost_ = !h;
    if (h && field) h->locText(field, key_, maxLine_, true, "caseUp");
}

void CaptionClip::onAddedToStage() {
    ScriptedClip::onAddedToStage();
    // The flag stays false until a write has missed the host, so a caption whose timer is still
    // pending is not written early.
    if (waitingForHost_) write();
}

}  // namespace lullen::game
