// lullen-soundgen: renders every sound of a recipe file into NAME.wav files.
//   lullen-soundgen RECIPES OUTDIR     write one WAV per sound into OUTDIR
//   lullen-soundgen --list RECIPES     print the sound names, one a line
#include <cstdio>
#include <filesystem>
#include <string>

#include "Recipe.h"
#include "Synth.h"
#include "WavWriter.h"

using namespace lullen::soundgen;

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--list") {
            for (const auto& r : loadRecipes(argv[2])) std::printf("%s\n", r.name.c_str());
            return 0;
        }
        if (argc != 3) {
            std::fprintf(stderr, "usage: lullen-soundgen RECIPES OUTDIR | --list RECIPES\n");
            return 2;
        }
        auto recipes = loadRecipes(argv[1]);
        std::filesystem::path outDir = argv[2];
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        if (ec) {
            std::fprintf(stderr, "lullen-soundgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
            return 1;
        }
        for (const auto& r : recipes) {
            auto file = outDir / (r.name + ".wav");
            if (!writeWav(file, render(r), kSampleRate)) {
                std::fprintf(stderr, "lullen-soundgen: cannot write %s\n", file.c_str());
                return 1;
            }
        }
        std::printf("lullen-soundgen: %zu sounds in %s\n", recipes.size(), outDir.c_str());
        return 0;
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "lullen-soundgen: %s\n", e.what());
        return 1;
    }
}
