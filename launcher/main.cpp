// Entry point of the game binary.
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "launcher/Main.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // glibc gives each thread that allocates an arena of its own (up to eight per core), and memory
    // freed in one is reused only by it: the network, audio and font threads each kept megabytes of
    // freed pages resident. Two arenas keep the main thread apart from the rest.
    mallopt(M_ARENA_MAX, 2);
#endif
    return lullen::game::runMain(argc, argv);
}
