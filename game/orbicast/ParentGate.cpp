/*
 * Asks a small addition and runs a stored action only when the right button is clicked. The
 * constructor wires the buttons once; ask() then refills the texts and puts the same clip on the
 * stage, and every click ends in close().
 */
#include "game/orbicast/ParentGate.h"

#include <algorithm>
#include <array>

#include "engine/display/PathLookup.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"

namespace lullen::game {

using namespace lullen::engine;

ParentGate::ParentGate(Runtime& rt) : rt_(rt), random_(std::random_device{}()) {
    clip_ = rt_.library().create("McParentGate");
    // An empty clip stands in for a missing library symbol, so clip() stays valid and the lookups
    // below find nothing.
    if (!clip_) clip_ = std::make_shared<MovieClip>();
    clip_->setName("parentGate");
    for (int i = 1; i <= ANSWERS; ++i)
        if (auto b = clip_->getChildByName("btnAnswer" + std::to_string(i)))
            b->addEventListener(
                events::Click,
                [this, i](Event& e) {
                    e.stopImmediatePropagation();
                    answered(i);
                },
                scope_);
    if (auto b = clip_->getChildByName("btnClose"))
        b->addEventListener(
            events::Click,
            [this](Event& e) {
                e.stopImmediatePropagation();
                close();
            },
            scope_);
}

ParentGate::~ParentGate() {
    // The listeners capture this object, so they are cancelled before it goes.
    scope_.cancelAll();
    close();
}

void ParentGate::ask(std::function<void()> passed) {
    std::uniform_int_distribution<int> term(3, 9), slot(1, ANSWERS), offset(1, 3);
    int a = term(random_), b = term(random_), sum = a + b;
    right_ = slot(random_);
    // The other answers sit next to the sum, one below and one above, or two above.
    std::array<int, ANSWERS> others{sum - offset(random_), sum + offset(random_), 0};
    others[2] = others[1] + 1;
    int next = 0;
    // For 4 + 5 with offsets 2 and 3 and the right slot 2, the buttons read 7, 9 and 12.
    for (int i = 1; i <= ANSWERS; ++i) {
        int value = i == right_ ? sum : others[next++];
        if (auto t = findByPath<TextField>(*clip_, "btnAnswer" + std::to_string(i) + ".txt"))
            t->setText(std::to_string(value));
    }
    if (auto t = findByPath<TextField>(*clip_, "txtTask"))
        t->setText(std::to_string(a) + " + " + std::to_string(b) + " = ?");
    passed_ = std::move(passed);
    auto& stage = rt_.stage();
    stage.addChild(clip_);  // on top of everything, the more-games window included
    open_ = true;
}

void ParentGate::close() {
    passed_ = nullptr;
    open_ = false;
    if (clip_ && clip_->parent()) clip_->parent()->removeChild(clip_.get());
}

void ParentGate::answered(int button) {
    // The action is moved out first because close() clears it. It runs last, with the gate already
    // closed, so it may call ask() again.
    auto passed = std::move(passed_);
    bool right = button == right_;
    close();
    if (right && passed) passed();
}

}  // namespace lullen::game
