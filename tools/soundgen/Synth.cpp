// Additive rendering of note events: oscillator -> filters -> envelope/tremolo, mixed and normalised.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace lullen::soundgen {
namespace {

// Rendering works note by note. For each event, renderNote steps through the samples, taking a raw
// value from the oscillator, filtering it, then scaling it by envelope, tremolo and gains. Phases,
// filter memories and the noise generator are local to that call, so notes influence each other
// only when render adds them into the shared mix. After the last note, render fades a shortened
// end if needed and scales the whole mix to the recipe's peak.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small deterministic noise source, so that a recipe always renders to the same file.
class Noise {
public:
    // Zero would stay zero under the shifts and xors in next(), so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Band-limiting correction of a square wave's jumps, which keeps high square notes from sounding harsh.
double polyBlep(double t, double dt) {
    // Both t and dt are in cycles, dt being the phase step of one sample. Only samples within one
    // step of a jump are changed: at t = 0 the result is -1, which turns a fresh +1 into 0, midway
    // through the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(const Voice& v, double phase, double dt, Noise& noise) {
    switch (v.wave) {
        case Wave::Sine: {
            if (v.partials.empty()) return std::sin(kTwoPi * phase);
            double sum = 0, norm = 0;
            for (std::size_t k = 0; k < v.partials.size(); ++k) {
                sum += v.partials[k] * std::sin(kTwoPi * phase * static_cast<double>(k + 1));
                norm += std::abs(v.partials[k]);
            }
            // Dividing by the sum of absolute amplitudes keeps the result within -1..1 however
            // many partials there are.
            return norm > 0 ? sum / norm : 0.0;
        }
        case Wave::Square: {
            double s = phase < v.duty ? 1.0 : -1.0;
            s += polyBlep(phase, dt);
            // The shift moves the falling edge to phase 0: with duty 0.25, phase 0.25 gives
            // fmod(1.0, 1.0) = 0.
            s -= polyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
            return s;
        }
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Noise:
            return noise.next();
    }
    return 0.0;
}

// Level of the attack/decay/sustain part at time t (before the release).
double held(const Voice& v, double t) {
    double attack = std::max(v.attack, 0.001);
    if (t < attack) return t / attack;
    if (v.decay <= 0) return v.sustain;
    double x = (t - attack) / v.decay;
    // The curve nears the sustain level without quite landing on it: at the end of the decay
    // exp(-5) leaves about 0.7% of the drop, so sustain 0.7 reads about 0.702.
    return v.sustain + (1.0 - v.sustain) * std::exp(-5.0 * x);
}

double envelope(const Voice& v, double t, double duration) {
    if (t < duration) return held(v, t);
    double release = std::max(v.release, 0.002);
    double x = (t - duration) / release;
    if (x >= 1.0) return 0.0;
    // Starting from the level reached at the note's end avoids a jump when the note stops during
    // attack or decay. Halfway through the release a quarter of that level is left.
    return held(v, duration) * (1.0 - x) * (1.0 - x);
}

// One-pole filter coefficient for a cut-off frequency.
double onePole(double cutoff) { return 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate); }

std::vector<double> renderNote(const NoteEvent& e, std::uint32_t seed) {
    const Voice& v = e.voice;
    double total = e.duration + std::max(v.release, 0.002);
    auto count = static_cast<std::size_t>(std::ceil(total * kSampleRate));
    std::vector<double> out(count);
    Noise noise(seed);
    double phase = 0, phase2 = 0;
    double lpA = v.lowpass > 0 ? onePole(std::min(v.lowpass, kSampleRate * 0.45)) : 1.0;
    double hpA = v.highpass > 0 ? onePole(v.highpass) : 0.0;
    double lp1 = 0, lp2 = 0, hpLow = 0;
    double ratio = e.freqEnd / e.freq;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The glide is even in pitch, not in Hz: from 220 to 880 the midpoint is 440. The cap at
        // 1.0 holds freqEnd through the release.
        double f = e.freq * std::pow(ratio, std::min(t / e.duration, 1.0));
        if (v.vibDepth > 0) f *= std::pow(2.0, v.vibDepth * std::sin(kTwoPi * v.vibRate * t) / 1200.0);
        double dt = f / kSampleRate;
        double s = oscillator(v, phase, dt, noise);
        if (v.detune != 0) {
            double dt2 = dt * std::pow(2.0, v.detune / 1200.0);
            s = 0.5 * (s + oscillator(v, phase2, dt2, noise));
            phase2 = std::fmod(phase2 + dt2, 1.0);
        }
        phase = std::fmod(phase + dt, 1.0);
        if (v.highpass > 0) {
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        if (v.lowpass > 0) {
            lp1 += lpA * (s - lp1);
            lp2 += lpA * (lp1 - lp2);
            s = lp2;
        }
        // Tremolo only lowers the level, starting from full: depth 0.4 swings between 1.0 and 0.6.
        double trem = 1.0 - v.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremRate * t));
        out[i] = s * envelope(v, t, e.duration) * trem * v.gain * e.gain;
    }
    return out;
}

}  // namespace

std::vector<float> render(const Recipe& recipe) {
    double end = 0;
    // The 0.002 floor must match the one in renderNote, or the last tail would be cut.
    for (const auto& e : recipe.events) end = std::max(end, e.start + e.duration + std::max(e.voice.release, 0.002));
    double seconds = recipe.length > 0 ? recipe.length : end;
    auto length = static_cast<std::size_t>(std::llround(seconds * kSampleRate));
    std::vector<double> mix(std::max<std::size_t>(length, 1));
    std::uint32_t seed = hashName(recipe.name);
    for (std::size_t n = 0; n < recipe.events.size(); ++n) {
        const NoteEvent& e = recipe.events[n];
        // The event's index varies the seed, so noise notes differ within a sound, and reordering
        // events changes their noise.
        std::vector<double> note = renderNote(e, seed + static_cast<std::uint32_t>(n) * 7919u);
        auto offset = static_cast<std::size_t>(std::llround(e.start * kSampleRate));
        for (std::size_t i = 0; i < note.size(); ++i) {
            std::size_t at = offset + i;
            if (recipe.loop)
                at %= mix.size();
            else if (at >= mix.size())
                break;
            mix[at] += note[i];
        }
    }
    if (!recipe.loop && recipe.length > 0) {
        // A length that cuts a tail short gets a short fade instead of a click.
        std::size_t fade = std::min<std::size_t>(mix.size(), kSampleRate / 200);
        // The last sample is multiplied by 0, and the gain rises going backwards over at most 220
        // samples, about 5 ms.
        for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    double top = 0;
    for (double s : mix) top = std::max(top, std::abs(s));
    double scale = top > 0 ? recipe.peak / top : 0.0;
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

}  // namespace lullen::soundgen
