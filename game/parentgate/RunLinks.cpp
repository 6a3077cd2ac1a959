/*
 * Builds the run's opener and check as one registry entry and looks them up again. With the check
 * on, the opener's guard hands a request to the gate, which runs the proceed action only after a
 * right answer.
 */
#include "game/parentgate/RunLinks.h"

#include "game/run/GameContext.h"

namespace lullen::game {

RunLinks& makeRunLinks(GameContext& ctx, bool systemBackend) {
    auto& links = ctx.registry.emplace<RunLinks>();
    links.opener = systemBackend ? std::make_unique<platform::UrlOpener>() : platform::UrlOpener::recording();
    if (ctx.options.parentGateLinks) {
        links.gate = std::make_unique<ParentGate>(ctx);
        auto* gate = links.gate.get();
        // The address plays no part in the check, and the asker's scope goes along so that the
        // check closes with it.
        links.opener->setGuard([gate](const std::string&, platform::Scope* owner, std::function<void()> proceed) {
            gate->ask(owner, std::move(proceed));
        });
    }
    return links;
}

platform::UrlOpener& runUrlOpener(GameContext& ctx) {
    if (auto* links = ctx.registry.find<RunLinks>(); links && links->opener) return *links->opener;
    return *makeRunLinks(ctx, false).opener;
}

ParentGate* runParentGate(GameContext& ctx) {
    auto* links = ctx.registry.find<RunLinks>();
    return links ? links->gate.get() : nullptr;
}

}  // namespace lullen::game
