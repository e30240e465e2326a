// Two short original tracks for the default music folder, rendered from a
// tiny sequencer: drums, bass, pad and lead on a four-chord loop.
#include "catalogue.h"
#include "synth.h"

namespace forge {

namespace {

// Equal temperament: note 69 is 440 Hz and twelve notes double it, so note 57 gives 220 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

struct Song {
    float bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per bar, repeating
    std::vector<int> lead;                 // sixteenth-note steps, -1 rest, offsets into the chord
    float leadDuty;
    uint64_t seed;
    bool halfTime;
};

class Mixer {
public:
    Mixer(size_t frames) : left(frames), right(frames) {}
    void Add(size_t i, float v, float pan) {
        // Sounds may run past the end of the track: their tails and echoes are dropped here, so
        // callers need no length check.
        if (i >= left.size()) return;
        // Pan runs from -1 (left) to 1 (right). At 0.4 the left gain is 0.72 and the right 1.68.
        left[i] += v * (1 - pan) * 1.2f;
        right[i] += v * (1 + pan) * 1.2f;
    }
    std::vector<float> left, right;
};

void Kick(Mixer& m, size_t at, int rate) {
    float phase = 0;
    for (size_t k = 0; k < size_t(0.35f * rate); ++k) {
        float t = float(k) / rate;
        // The pitch drops from 135 Hz towards 45 Hz. Summing frequency over rate keeps the phase
        // continuous while it glides; sin(frequency * t) would not follow the falling pitch.
        phase += (45 + 90 * std::exp(-t / 0.03f)) / rate;
        m.Add(at + k, std::sin(kTau * phase) * Env(t, 0.001f, 0.12f) * 0.9f, 0);
    }
}

// The noise source is shared by reference with the hats, so each hit sounds slightly different,
// and changing the order or number of hits changes the noise of all later ones.
void Snare(Mixer& m, size_t at, int rate, WhiteNoise& noise) {
    Biquad bp = BandPass(1800, float(rate), 0.8f);
    for (size_t k = 0; k < size_t(0.25f * rate); ++k) {
        float t = float(k) / rate;
        float v = bp(noise()) * Env(t, 0.001f, 0.07f) * 1.4f + std::sin(kTau * 185 * t) * Env(t, 0.001f, 0.04f) * 0.4f;
        m.Add(at + k, v * 0.6f, 0.05f);
    }
}

void Hat(Mixer& m, size_t at, int rate, WhiteNoise& noise, float level, float pan) {
    Biquad hp = HighPass(7000, float(rate));
    for (size_t k = 0; k < size_t(0.06f * rate); ++k) {
        float t = float(k) / rate;
        m.Add(at + k, hp(noise()) * Env(t, 0.0005f, 0.015f) * level, pan);
    }
}

std::vector<float> Render(const Song& song, int rate) {
    // Times in seconds, four beats to a bar and four steps to a beat. At 128 bpm a beat is 0.469,
    // a bar 1.875 and a step 0.117, so 16 bars last 30 seconds, plus 1.5 for the tail.
    float beat = 60.0f / song.bpm, bar = beat * 4, step = beat / 4;
    float seconds = song.bars * bar + 1.5f;
    size_t frames = size_t(seconds * rate);
    Mixer mix(frames);
    WhiteNoise noise(song.seed);
    for (int b = 0; b < song.bars; ++b) {
        const std::vector<int>& chord = song.chords[size_t(b) % song.chords.size()];
        // With 16 bars the intro is bars 0 and 1, the breakdown 8 and 9, the outro 14 and 15. The
        // intro has just hats and pad, the breakdown adds bass, and the outro drops hats and lead
        // but keeps kick and snare.
        bool intro = b < 2, outro = b >= song.bars - 2, breakdown = b == song.bars / 2 || b == song.bars / 2 + 1;
        // Worked out from the bar number, not added up bar by bar, so rounding to whole frames
        // does not build up.
        size_t barStart = size_t(b * bar * rate);
        // Drums.
        for (int s = 0; s < 16; ++s) {
            size_t at = barStart + size_t(s * step * rate);
            if (!intro && !breakdown) {
                bool kick = song.halfTime ? (s == 0 || s == 10) : (s % 4 == 0);
                if (kick) Kick(mix, at, rate);
                bool snare = song.halfTime ? s == 8 : (s == 4 || s == 12);
                if (snare) Snare(mix, at, rate, noise);
            }
            if (!outro) Hat(mix, at, rate, noise, s % 2 ? 0.18f : 0.3f, s % 4 == 2 ? 0.4f : -0.3f);
        }
        // Pad: detuned saws through a slowly opening filter.
        Biquad padFilter = LowPass(900 + 500 * float(b % 4) / 4, float(rate), 0.9f);
        for (size_t k = 0; k < size_t(bar * rate); ++k) {
            float t = float(k) / rate;
            float v = 0;
            // Two saws per note, 0.3% sharp and flat, beat slowly against each other. Their phase
            // follows the time since the start of the song, so it does not restart at each bar.
            for (int note : chord)
                v += Saw(Midi(float(note)) * 1.003f * (t + b * bar)) + Saw(Midi(float(note)) * 0.997f * (t + b * bar));
            // Rises over 0.3 seconds, then sinks by 30% towards the end of the bar.
            float swell = std::min(1.0f, t / 0.3f) * (1 - 0.3f * t / bar);
            mix.Add(barStart + k, padFilter(v * 0.05f) * swell * (outro ? 1.0f - t / bar * 0.5f : 1.0f), std::sin(t) * 0.3f);
        }
        // Bass: the chord's root in eighths, an octave jump on the offbeats.
        if (!intro) {
            Biquad bassFilter = LowPass(500, float(rate), 1.2f);
            for (int e = 0; e < 8; ++e) {
                // Over A minor (root 57) this alternates between 45 and 57.
                float note = float(chord[0] - 12 + (e % 2 ? 12 : 0));
                size_t at = barStart + size_t(e * 2 * step * rate);
                for (size_t k = 0; k < size_t(2 * step * rate * 0.9f); ++k) {
                    float t = float(k) / rate;
                    mix.Add(at + k, bassFilter(Saw(Midi(note) * t) * 0.3f) * Env(t, 0.004f, 0.25f), 0);
                }
            }
        }
        // Lead: a pulse arpeggio with a dotted-eighth echo.
        if (!intro && !breakdown && !outro) {
            for (int s = 0; s < 16; ++s) {
                // Even bars play the first 16 steps of the pattern and odd bars the next 16.
                int off = song.lead[size_t((b % 2) * 16 + s) % song.lead.size()];
                if (off < 0) continue;
                // Offsets beyond the chord climb into higher octaves. With three notes, offset 4
                // takes the second note two octaves up: 60 becomes 84 over A minor.
                float note = float(chord[size_t(off) % chord.size()] + 12 * (1 + off / int(chord.size())));
                for (int echo = 0; echo < 3; ++echo) {
                    // Echoes come three steps apart, each at 0.45 of the level before, first to
                    // the left and then to the right. They may ring on into the next bar.
                    size_t at = barStart + size_t((s * step + echo * step * 3) * rate);
                    float level = 0.11f * std::pow(0.45f, float(echo));
                    float pan = echo == 0 ? 0.1f : (echo % 2 ? -0.5f : 0.5f);
                    Biquad lp = LowPass(3000, float(rate));
                    for (size_t k = 0; k < size_t(step * rate * 1.5f); ++k) {
                        float t = float(k) / rate;
                        mix.Add(at + k, lp(Square(Midi(note) * t, song.leadDuty)) * Env(t, 0.002f, 0.09f) * level, pan);
                    }
                }
            }
        }
    }
    // Gentle glue: soft clipping, then a fade at the end.
    std::vector<float> out(frames * 2);
    // The fade covers the last 1.2 seconds, inside the 1.5 second tail, so no bar is cut into. The
    // tanh keeps samples within 0.85 either way however many voices pile up.
    for (size_t i = 0; i < frames; ++i) {
        float fade = std::min(1.0f, float(frames - i) / (1.2f * rate));
        out[i * 2] = std::tanh(mix.left[i] * 0.9f) * 0.85f * fade;
        out[i * 2 + 1] = std::tanh(mix.right[i] * 0.9f) * 0.85f * fade;
    }
    return out;
}

}  // namespace

void AddMusic(std::vector<MusicRecipe>& out) {
    // A minor, driving: Am F C G.
    Song powder{128, 16, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}},
                {0, -1, 1, 2, -1, 2, 1, -1, 0, 1, 2, 3, -1, 2, 1, 0, 2, -1, 1, 0, -1, 3, 2, -1, 1, 2, -1, 4, 3, -1, 2, 1},
                0.25f, 401, false};
    // D minor, half time, darker: Dm Bb F C.
    Song night{96, 12, {{50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}},
               {0, -1, -1, 2, -1, -1, 1, -1, 3, -1, -1, 2, -1, 1, -1, -1, 0, -1, 2, -1, -1, 4, -1, 3, -1, -1, 2, -1, 1, -1, 0, -1},
               0.5f, 402, true};
    // Each recipe holds its own copy of the song, and nothing is rendered until it is called with
    // a rate.
    out.push_back({"Music/Powder Run.mp3", "Powder Run", [powder](int rate) { return Render(powder, rate); }});
    out.push_back({"Music/Night Rail.mp3", "Night Rail", [night](int rate) { return Render(night, rate); }});
}

}  // namespace forge
