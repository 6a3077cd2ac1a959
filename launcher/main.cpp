// Entry point of the game binary.
#include "launcher/Main.h"

int main(int argc, char** argv) { return lullen::game::runMain(argc, argv); }
