#pragma once
// Level 7: styling the nursery. Seven objects each take four looks, switched by their own buttons on
// a panel in any order and as often as wanted; the done button ends the scene and hands over to
// level 8.
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level7".
class level7 : public Scene {
public:
    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void slideIn();
    void pressButton(int n);
    void done();

    int chosen_ = 0;  // the object last chosen
    engine::Handle donePress_;
};

}  // namespace lullen::game
