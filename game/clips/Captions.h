#pragma once
// The caption clips: each puts one translated text, in upper case, into its field `txt`, fitted in
// at most a given number of lines with the field's vertical centre kept.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// When a caption writes its text.
enum class CaptionTiming {
    Now,       ///< within the frame script
    NextTurn,  ///< from a 0 ms timer, once the clip is in place on the stage
    Later10,   ///< 10 ms later
};

/// One caption clip.
class CaptionClip : public ScriptedClip {
public:
    CaptionClip(std::string key, int maxLine, CaptionTiming timing);

protected:
    /// A caption on a scene's first frame runs its script before the scene is in the document's tree;
    /// it writes once it arrives there.
    void onAddedToStage() override;

private:
    void write();
    std::string key_;
    int maxLine_;
    bool waitingForHost_ = false;
};

/// The caption classes by name, with their keys, line limits and timings.
struct CaptionSpec {
    const char* className;
    const char* key;
    int maxLine;
    CaptionTiming timing;
};
extern const CaptionSpec kCaptions[10];

}  // namespace lullen::game
