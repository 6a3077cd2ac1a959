#pragma once
// The scenario language's `window` command: the game a scenario has brought somewhere goes on in a real
// window, on the wall clock and the window's own loop, as a player's game does (to measure a scene at rest).
#include <string>
#include <vector>

namespace lullen::game {

class GameApp;

/// `window`: opens a window on `app`'s stage, lets its manual clock follow the wall clock from where it
/// stands and runs the window's loop until the window closes or the process gets SIGTERM or SIGINT.
/// Prints "resting in a window" once the window is open. False for other commands.
bool windowCommand(const std::vector<std::string>& words, GameApp* app, std::string& error);

}  // namespace lullen::game
