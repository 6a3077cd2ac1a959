/*
 * Answers a scenario's words about the check on show and about opened links. For the check, a null
 * or nullopt with `error` untouched means the words are not ours, and with `error` set that no
 * check shows. Nothing is kept between calls: check and links are looked up in the run's registry
 * each time.
 */
#include "launcher/GateScenario.h"

#include "engine/display/PathLookup.h"
#include "game/parentgate/CheckOnShow.h"
#include "game/parentgate/GrownUpCheck.h"
#include "game/parentgate/RunLinks.h"
#include "game/run/GameContext.h"

namespace lullen::game {

using engine::ScenarioValue;

namespace {
constexpr const char* kNotShowing = "parentgate (no grown-ups' check is showing)";
}

engine::DisplayObject* gateObject(GameContext& ctx, const std::vector<std::string>& names, std::size_t& used,
                                  std::string& error) {
    if (names.empty() || names[0] != "parentgate") return nullptr;
    auto* check = checkOnShow(ctx.registry);
    if (!check) {
        error = kNotShowing;
        return nullptr;
    }
    // Only the first name is consumed: of `parentgate.key.3`, `key` and `3` are left for the
    // caller to find below the clip.
    used = 1;
    return check->clip().get();
}

std::optional<ScenarioValue> gateValue(GameContext& ctx, const std::string& path, std::string& error) {
    if (path != "parentgate.answer" && path != "parentgate.locked") return std::nullopt;
    auto* check = checkOnShow(ctx.registry);
    if (!check) {
        error = kNotShowing;
        return std::nullopt;
    }
    if (path == "parentgate.answer") return ScenarioValue{double(check->answer())};
    return ScenarioValue{check->locked()};
}

std::optional<bool> linksCondition(GameContext* ctx, const std::vector<std::string>& w, std::string& error) {
    if (w.empty() || w[0] != "links") return std::nullopt;
    const char* usage = "usage: links opened count OP N | links opened contains \"TEXT\"";
    auto* links = ctx ? ctx->registry.find<RunLinks>() : nullptr;
    const std::vector<std::string> none;
    // Without a run, its links or an opener, the empty list stands in: the count is 0 and no text
    // is found, with no error.
    const auto& opened = links && links->opener ? links->opener->opened() : none;
    if (w.size() == 4 && w[1] == "opened" && w[2] == "contains") {
        auto text = engine::parseLiteral(w[3]);
        if (!text || !std::holds_alternative<std::string>(*text)) {
            error = usage;
            return false;
        }
        for (const auto& url : opened)
            if (url.find(std::get<std::string>(*text)) != std::string::npos) return true;
        return false;
    }
    if (w.size() == 5 && w[1] == "opened" && w[2] == "count") {
        auto want = engine::parseLiteral(w[4]);
        if (!want || !std::holds_alternative<double>(*want)) {
            error = usage;
            return false;
        }
        // The count stands on the left: with three links opened and N given as 2, this evaluates 3
        // OP 2.
        return engine::compareValues(double(opened.size()), w[3], *want);
    }
    error = usage;
    return false;
}

}  // namespace lullen::game
