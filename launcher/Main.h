#pragma once
// The game binary's main: tools, scenarios, headless pictures, or the window.
namespace lullen::game {

/// Runs the program; returns the exit status.
int runMain(int argc, char** argv);

}  // namespace lullen::game
