// Sound recipes: the instruments, notes and timing that the synthesiser renders into one sound each.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace lullen::soundgen {

/// The oscillator shapes a voice can use.
enum class Wave { Sine, Square, Triangle, Noise };

/// An instrument: oscillator, envelope, modulation and filters shared by every note it plays.
struct Voice {
    Wave wave = Wave::Sine;
    double attack = 0.005;         ///< seconds from silence to full level
    double decay = 0.1;            ///< seconds from full level down to the sustain level
    double sustain = 0.7;          ///< level held until the note's duration ends (0..1)
    double release = 0.1;          ///< seconds of fade-out after the note's duration
    double gain = 1.0;             ///< loudness of this voice relative to the others
    double lowpass = 0.0;          ///< low-pass cut-off in Hz (0 = off), two poles
    double highpass = 0.0;         ///< high-pass cut-off in Hz (0 = off), one pole
    double bend = 1.0;             ///< pitch ratio reached at the end of every note (pitch sweep)
    double vibRate = 0.0;          ///< vibrato speed in Hz
    double vibDepth = 0.0;         ///< vibrato depth in cents
    double tremRate = 0.0;         ///< tremolo speed in Hz
    double tremDepth = 0.0;        ///< tremolo depth (0..1)
    double duty = 0.5;             ///< pulse width of the square wave (0..1)
    double detune = 0.0;           ///< a second oscillator this many cents higher (0 = none)
    std::vector<double> partials;  ///< harmonic amplitudes of the sine wave (empty = pure sine)
};

/// One rendered note: a voice sounding from `start` for `duration` seconds, gliding from `freq` to `freqEnd`.
struct NoteEvent {
    Voice voice;
    double start = 0.0;
    double duration = 0.0;
    double freq = 440.0;
    double freqEnd = 440.0;
    double gain = 1.0;
};

/// Everything needed to render one sound file.
struct Recipe {
    std::string name;
    int line = 0;          ///< line of the recipe file where the sound begins
    double length = -1.0;  ///< total length in seconds; negative = until the last tail ends
    bool loop = false;     ///< tails past `length` wrap to the start so the file loops seamlessly
    double peak = 0.5;     ///< the loudest sample after normalisation (0..1 of full scale)
    std::vector<NoteEvent> events;
};

/// A fault in a recipe file, with the file and line in its message.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses recipe text; `origin` names the file in error messages. Throws RecipeError.
std::vector<Recipe> parseRecipes(const std::string& text, const std::string& origin);

/// Reads and parses a recipe file. Throws RecipeError.
std::vector<Recipe> loadRecipes(const std::filesystem::path& file);

/// The frequency in Hz of a note name such as "A4", "C#5" or "Eb3" (A4 = 440 Hz); negative if malformed.
double noteFrequency(const std::string& note);

}  // namespace lullen::soundgen
