// Which grown-ups' check is on show (the modal one or a consent popup's), so that tests and scenarios can
// find its keys and read its answer. One entry of the run's registry, kept by the checks themselves.
#pragma once

namespace lullen::game {

class GrownUpCheck;
class RunRegistry;

/// The newest live check (null when there is none).
struct CheckOnShow {
    GrownUpCheck* check = nullptr;
};

/// The newest live check of the run that `run` holds whose clip is on a stage, or null.
GrownUpCheck* checkOnShow(RunRegistry& run);

}  // namespace lullen::game
