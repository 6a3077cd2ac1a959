// Entry point of the game binary. The real command line lives in game/app once it exists.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("lullen: not yet playable");
    return 0;
}
