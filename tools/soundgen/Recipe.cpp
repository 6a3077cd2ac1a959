// Parser of the line-based recipe format described at the top of assets/sounds/recipes.txt.
#include "Recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace lullen::soundgen {
namespace {

// The longest recipes (the music) hold a few thousand notes.
constexpr std::size_t kMaxNotesPerSound = 100000;

// Splits at any run of white space; a blank line gives no words, which run uses to skip it.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The cast to unsigned char matters: isalnum is undefined for the negative values a plain char can
// hold.
bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Parses one recipe file line by line, keeping the state of the sound being read.
class Parser {
public:
    explicit Parser(std::string origin) : origin_(std::move(origin)) {}

    // Feeds each non-empty line to command and returns the finished sounds. The first error
    // throws, so a caller gets either all sounds or none. Use a Parser for one run only: the
    // result is moved out and the other state is not reset.
    std::vector<Recipe> run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
            auto words = splitWords(raw);
            if (words.empty()) continue;
            command(words);
        }
        // A sound still open after the last line never reached its "end", and so is not in
        // recipes_.
        if (current_) fail("sound \"" + current_->name + "\" has no \"end\"");
        if (recipes_.empty()) fail("no sounds defined");
        return std::move(recipes_);
    }

private:
    // Gives messages such as "recipes.txt:12: unknown command ...". As it never returns, number
    // and frequency can end with a call to it instead of a return value.
    [[noreturn]] void fail(const std::string& what) const {
        throw RecipeError(origin_ + ":" + std::to_string(line_) + ": " + what);
    }

    // The whole text must be a finite number: "3x" fails the length check, "inf" and "nan" fail
    // isfinite, and the exceptions of stod for no number or one out of range are caught, so that
    // all of them end in the same message with a line number.
    double number(const std::string& text, const std::string& what) const {
        try {
            std::size_t used = 0;
            double v = std::stod(text, &used);
            if (used == text.size() && std::isfinite(v)) return v;
        } catch (const std::exception&) {}
        fail("expected a number for " + what + ", got \"" + text + "\"");
    }

    // A time in seconds ("0.25") or in beats of the current tempo ("2b").
    double time(const std::string& text, const std::string& what) const {
        // At tempo 120, "2b" is 2 * 60 / 120 = 1 second. The conversion happens at once, so a
        // later "tempo" line does not move times already read.
        double v = (!text.empty() && text.back() == 'b') ? number(text.substr(0, text.size() - 1), what) * 60.0 / tempo_
                                                         : number(text, what);
        if (v < 0) fail(what + " must not be negative");
        return v;
    }

    // A frequency in Hz ("440") or a note name ("A4").
    double frequency(const std::string& text) const {
        // A leading letter selects the note name, anything else is read as Hz. noteFrequency
        // reports a bad name as -1, which the check turns into an error.
        if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
            double f = noteFrequency(text);
            if (f <= 0) fail("expected a note name such as C4 or F#5, got \"" + text + "\"");
            return f;
        }
        double f = number(text, "a frequency");
        if (f <= 0) fail("a frequency must be above 0");
        return f;
    }

    // Reads the words from index `from` on, splitting each at its first "=". Keys outside
    // `allowed` are errors; a repeated key keeps its last value. An empty value passes here and is
    // left to the code that reads it.
    std::map<std::string, std::string> keyValues(const std::vector<std::string>& words, std::size_t from,
                                                 const std::set<std::string>& allowed) const {
        std::map<std::string, std::string> kv;
        for (std::size_t i = from; i < words.size(); ++i) {
            auto eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) fail("expected key=value, got \"" + words[i] + "\"");
            std::string key = words[i].substr(0, eq);
            if (!allowed.count(key)) fail("unknown key \"" + key + "\"");
            kv[key] = words[i].substr(eq + 1);
        }
        return kv;
    }

    // Returns the open sound or fails. Several commands call it just for that check, before they
    // touch current_ or the per-sound state.
    Recipe& sound() {
        if (!current_) fail("\"" + verb_ + "\" outside a sound (start one with \"sound NAME\")");
        return *current_;
    }

    // Looks only among the voices of the open sound, since "sound" clears the map. The reference
    // points into voices_, so it must not be kept beyond the sound.
    const Voice& voiceNamed(const std::string& name) const {
        auto it = voices_.find(name);
        if (it == voices_.end()) fail("unknown voice \"" + name + "\" (define it with \"voice\" first)");
        return it->second;
    }

    // The limits count the command word itself, so "length 2" has two words.
    void expectWords(const std::vector<std::string>& words, std::size_t min, std::size_t max, const char* usage) const {
        if (words.size() < min || words.size() > max) fail(std::string("usage: ") + usage);
    }

    // Runs one line. The verb is stored first because sound() names it in its error message.
    void command(const std::vector<std::string>& w) {
        verb_ = w[0];
        if (verb_ == "sound") {
            expectWords(w, 2, 2, "sound NAME");
            if (current_) fail("sound \"" + current_->name + "\" is not closed with \"end\"");
            if (!validName(w[1])) fail("a sound name uses letters, digits, '_' and '-' only");
            // names_ is kept for the whole text, so a name stays taken after its sound has ended;
            // insert reports false in `second` for a duplicate.
            if (!names_.insert(w[1]).second) fail("sound \"" + w[1] + "\" is defined twice");
            current_ = Recipe{};
            current_->name = w[1];
            current_->line = line_;
            // Each sound starts from the same state, so its tempo, voices and note positions do
            // not depend on the sounds before it.
            tempo_ = 120.0;
            voices_.clear();
            noteEnds_.clear();
        } else if (verb_ == "end") {
            expectWords(w, 1, 1, "end");
            if (sound().events.empty()) fail("sound \"" + current_->name + "\" plays nothing");
            // Checked at "end" because "loop" and "length" may come in either order.
            if (current_->loop && current_->length <= 0) fail("a looping sound needs a \"length\"");
            recipes_.push_back(std::move(*current_));
            // The move leaves the optional engaged, so without the reset the next "sound" would be
            // refused as not closed.
            current_.reset();
        } else if (verb_ == "length") {
            expectWords(w, 2, 2, "length SECONDS");
            sound().length = time(w[1], "length");
            // time has already refused negative values; this adds zero.
            if (current_->length <= 0) fail("length must be above 0");
        } else if (verb_ == "loop") {
            expectWords(w, 1, 1, "loop");
            sound().loop = true;
        } else if (verb_ == "peak") {
            expectWords(w, 2, 2, "peak LEVEL");
            double p = number(w[1], "peak");
            if (p <= 0 || p > 1) fail("peak must be in (0, 1]");
            sound().peak = p;
        } else if (verb_ == "tempo") {
            expectWords(w, 2, 2, "tempo BPM");
            // Called for its check alone: a tempo outside a sound would be lost at the next
            // "sound".
            sound();
            tempo_ = number(w[1], "tempo");
            if (tempo_ <= 0) fail("tempo must be above 0");
        } else if (verb_ == "voice") {
            voiceCommand(w);
        } else if (verb_ == "tone") {
            toneCommand(w);
        } else if (verb_ == "notes") {
            notesCommand(w);
        } else if (verb_ == "repeat") {
            repeatCommand(w);
        } else {
            fail("unknown command \"" + verb_ + "\"");
        }
    }

    // Builds the voice in a local copy and stores it only after all checks. Keys not given keep
    // the value of the "like" voice or else the defaults of Voice.
    void voiceCommand(const std::vector<std::string>& w) {
        if (w.size() < 2) fail("usage: voice NAME key=value...");
        sound();
        if (!validName(w[1])) fail("a voice name uses letters, digits, '_' and '-' only");
        static const std::set<std::string> keys = {"like",    "wave",      "attack",   "decay",  "sustain", "release",
                                                   "gain",    "lowpass",   "highpass", "bend",   "vibrato", "vibdepth",
                                                   "tremolo", "tremdepth", "duty",     "detune", "partials"};
        auto kv = keyValues(w, 2, keys);
        Voice v;
        // Copied before the loop, because the map hands out its keys in alphabetical order:
        // "attack" comes before "like", and a copy made inside the loop would overwrite it.
        if (auto it = kv.find("like"); it != kv.end()) v = voiceNamed(it->second);
        for (const auto& [key, value] : kv) {
            if (key == "like") continue;
            if (key == "wave") {
                if (value == "sine")
                    v.wave = Wave::Sine;
                else if (value == "square")
                    v.wave = Wave::Square;
                else if (value == "triangle")
                    v.wave = Wave::Triangle;
                else if (value == "noise")
                    v.wave = Wave::Noise;
                else
                    fail("wave is one of sine, square, triangle, noise; got \"" + value + "\"");
            } else if (key == "partials") {
                // A given list replaces the one copied through "like" instead of extending it.
                // "1,0.5,0.25" gives three amplitudes; an empty value gives none and fails below.
                v.partials.clear();
                std::istringstream parts(value);
                std::string p;
                while (std::getline(parts, p, ',')) v.partials.push_back(number(p, "a partial"));
                if (v.partials.empty()) fail("partials needs at least one amplitude");
            } else if (key == "attack")
                v.attack = time(value, key);
            else if (key == "decay")
                v.decay = time(value, key);
            else if (key == "release")
                v.release = time(value, key);
            else {
                // The keys left over are plain numbers, unlike attack, decay and release above,
                // which also accept beats such as "1b".
                double x = number(value, key);
                if (key == "sustain")
                    v.sustain = x;
                else if (key == "gain")
                    v.gain = x;
                else if (key == "lowpass")
                    v.lowpass = x;
                else if (key == "highpass")
                    v.highpass = x;
                else if (key == "bend")
                    v.bend = x;
                else if (key == "vibrato")
                    v.vibRate = x;
                else if (key == "vibdepth")
                    v.vibDepth = x;
                else if (key == "tremolo")
                    v.tremRate = x;
                else if (key == "tremdepth")
                    v.tremDepth = x;
                else if (key == "duty")
                    v.duty = x;
                else if (key == "detune")
                    v.detune = x;
                // Detune is the one number here that may lie below zero.
                if (x < 0 && key != "detune") fail(key + " must not be negative");
            }
        }
        // Checked on the finished voice, so inherited values are covered as well. The lower limits
        // of sustain and tremdepth come from the sign check in the loop.
        if (v.sustain > 1 || v.tremDepth > 1 || v.duty <= 0 || v.duty >= 1 || v.bend <= 0)
            fail("sustain and tremdepth are at most 1, duty lies in (0, 1), bend is above 0");
        // Redefining a name replaces the voice for later lines only, as events already placed
        // carry their own copy. It also lets a voice be "like" its own earlier definition.
        voices_[w[1]] = v;
    }

    // Places one event at an explicit time. It neither reads nor changes noteEnds_, so a tone does
    // not shift the voice's next "notes" line.
    void toneCommand(const std::vector<std::string>& w) {
        if (w.size() < 2) fail("usage: tone VOICE at=TIME dur=TIME freq=HZ|NOTE [to=HZ|NOTE] [gain=G]");
        sound();
        auto kv = keyValues(w, 2, {"at", "dur", "freq", "to", "gain"});
        if (!kv.count("dur") || !kv.count("freq")) fail("tone needs dur= and freq=");
        NoteEvent e;
        e.voice = voiceNamed(w[1]);
        e.start = kv.count("at") ? time(kv["at"], "at") : 0.0;
        e.duration = time(kv["dur"], "dur");
        e.freq = frequency(kv["freq"]);
        // An explicit "to" wins over the voice's bend. Without it, 440 Hz and a bend of 0.5 end at
        // 220 Hz.
        e.freqEnd = kv.count("to") ? frequency(kv["to"]) : e.freq * e.voice.bend;
        e.gain = kv.count("gain") ? number(kv["gain"], "gain") : 1.0;
        if (e.duration <= 0) fail("dur must be above 0");
        current_->events.push_back(e);
    }

    // Lays notes one after another from a running time `at`. At tempo 120, "C4 E4/2" from 0 places
    // C4 at 0 for 0.5 s and E4 at 0.5 for 1 s, and leaves the voice's end at 1.5.
    void notesCommand(const std::vector<std::string>& w) {
        auto colon = std::find(w.begin(), w.end(), std::string(":"));
        // The colon must be a word of its own, with the voice name before it.
        if (w.size() < 2 || colon == w.end() || colon == w.begin() + 1)
            fail("usage: notes VOICE [at=TIME] [gain=G] : NOTE/BEATS ...");
        sound();
        std::vector<std::string> head(w.begin(), colon);
        auto kv = keyValues(head, 2, {"at", "gain"});
        const Voice& voice = voiceNamed(w[1]);
        // Without "at", the line continues where this voice's last one ended. For a voice without
        // an entry, operator[] creates one holding 0, the start of the sound.
        double at = kv.count("at") ? time(kv["at"], "at") : noteEnds_[w[1]];
        double gain = kv.count("gain") ? number(kv["gain"], "gain") : 1.0;
        for (auto it = colon + 1; it != w.end(); ++it) {
            const std::string& token = *it;
            auto slash = token.find('/');
            std::string pitches = token.substr(0, slash);
            // A note without a slash lasts one beat; substr with npos has then already taken the
            // whole token as pitches.
            double beats = slash == std::string::npos ? 1.0 : number(token.substr(slash + 1), "beats");
            if (beats <= 0) fail("a note lasts more than 0 beats: \"" + token + "\"");
            double seconds = beats * 60.0 / tempo_;
            // The word "r" is a rest: it adds no event, but the time below still advances.
            if (pitches != "r") {
                std::istringstream chord(pitches);
                std::string p;
                // "C4+E4+G4/2" is a chord: three events with the same start and duration.
                while (std::getline(chord, p, '+')) {
                    NoteEvent e;
                    e.voice = voice;
                    e.start = at;
                    e.duration = seconds;
                    e.freq = frequency(p);
                    e.freqEnd = e.freq * voice.bend;
                    e.gain = gain;
                    current_->events.push_back(e);
                }
            }
            // Advances once per token, outside the chord loop, so the notes of a chord stay
            // together.
            at += seconds;
        }
        noteEnds_[w[1]] = at;
    }

    // COUNT includes the original: "repeat 4 every=2b" at tempo 120 adds copies 1, 2 and 3 seconds
    // later. It repeats all events of the sound so far, whatever their voice. noteEnds_ stays as
    // it is, so the next "notes" line without "at" does not wait for the copies.
    void repeatCommand(const std::vector<std::string>& w) {
        expectWords(w, 3, 3, "repeat COUNT every=TIME");
        sound();
        double count = number(w[1], "count");
        if (count < 1 || count != std::floor(count) || count > 1000) fail("count is a whole number 1..1000");
        auto kv = keyValues(w, 2, {"every"});
        if (!kv.count("every")) fail("repeat needs every=");
        double every = time(kv["every"], "every");
        if (every <= 0) fail("every must be above 0");
        // A copy, because the loop appends to current_->events, and growing a vector while
        // iterating over it would invalidate the iterators.
        std::vector<NoteEvent> base = current_->events;
        // Repeats of repeats multiply: a sound is kept far below what would exhaust memory.
        if (static_cast<double>(base.size()) * count > kMaxNotesPerSound)
            fail("a sound holds at most " + std::to_string(kMaxNotesPerSound) + " notes");
        for (int k = 1; k < static_cast<int>(count); ++k)
            for (NoteEvent e : base) {
                e.start += k * every;
                current_->events.push_back(e);
            }
    }

    std::string origin_;
    int line_ = 0;
    std::string verb_;
    double tempo_ = 120.0;
    // Engaged from "sound" to "end"; this is how the parser knows whether it is inside a sound.
    std::optional<Recipe> current_;
    std::map<std::string, Voice> voices_;
    // Per voice name, the time in seconds at which its last "notes" line ended.
    std::map<std::string, double> noteEnds_;
    std::set<std::string> names_;
    std::vector<Recipe> recipes_;
};

}  // namespace

// Reads a letter in either case, an optional '#' or 'b', and an octave from 0 to 9; anything else
// gives -1. "A4" yields (4 + 1) * 12 + 9 = 69 and so exactly 440 Hz, and "C4" yields 60, about
// 261.6 Hz.
double noteFrequency(const std::string& note) {
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G relative to C
    if (note.size() < 2) return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int s = semitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++s;
        ++i;
    } else if (note[i] == 'b') {
        // May drop below 0, which simply reaches into the octave below: "Cb4" is 59, the same as
        // "B3".
        --s;
        ++i;
    }
    // Refuses a name that ends after its accidental, such as "Bb" without an octave.
    if (i >= note.size()) return -1;
    int octave = 0;
    for (std::size_t j = i; j < note.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(note[j]))) return -1;
        octave = octave * 10 + (note[j] - '0');
        if (octave > 9) return -1;  // checked per digit, so a long number cannot overflow
    }
    int midi = (octave + 1) * 12 + s;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Uses a fresh Parser per call, so sound names need to be unique within one text only.
std::vector<Recipe> parseRecipes(const std::string& text, const std::string& origin) {
    return Parser(origin).run(text);
}

std::vector<Recipe> loadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as origin, so parse errors name the file. An empty file gets here too and
    // fails with "no sounds defined".
    return parseRecipes(text.str(), file.string());
}

}  // namespace lullen::soundgen
