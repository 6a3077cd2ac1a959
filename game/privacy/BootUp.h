#pragma once
// The boot gate: holds the game back until the consent question is settled, then tells everybody
// what was decided ("CONSENT_ACQUIRE"). Created once per run through init(); instance() reaches it.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.h"

namespace lullen::game {

struct GameContext;

/// The gate (a clip the document adds to its tree).
class BootUp : public engine::MovieClip {
    struct Token {};

public:
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    static constexpr double STAGE_WIDTH = 1280, STAGE_HEIGHT = 768;

    /// Creates the gate on the first call of a run and returns the same one afterwards.
    static std::shared_ptr<BootUp> init(GameContext& ctx);
    /// The gate; throws std::logic_error("Call init method first") before init().
    static BootUp& instance();

    /// Only init() can pass the token; anything else fails with "Instantiate with init() first".
    BootUp(Token, GameContext& ctx);
    ~BootUp() override;

    bool isInit() const;
    bool isIBA() const;
    const std::optional<std::string>& advertiserId() const;
    bool isCoppa() const;
    bool isCoppaEU() const;
    std::string getContentRating() const;
    /// Adds the settings button clip into `btnT`.
    void addConfigBtn(engine::MovieClip& btnT);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lullen::game
