#include "backends/sdl/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace prismroll::sdl {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Has(const std::string& name, const std::vector<const char*>& words) {
  for (const char* w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

// The number a name ends with ("Star2" -> 2), or 0.
int Variation(std::string_view name) {
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // No digits at the end, or more than three, count as no variation. The limit also keeps stoi
  // from overflowing.
  if (i == name.size() || name.size() - i > 3) return 0;
  return std::stoi(std::string(name.substr(i)));
}

// With a start position of 0, rfind can match only at the beginning, so "MusicBox" is music and
// "BoxMusic" is an effect.
bool IsMusic(std::string_view name) {
  return Lower(name).rfind("music", 0) == 0;
}

// Hashes n to a value from -1 to 1. The same n gives the same value on every call, which lets both
// the noise and the melodies be recomputed at any time instead of stored. Noise(0) is exactly -1,
// as a zero hash stays zero through all the steps.
float Noise(int64_t n) {
  uint32_t h = static_cast<uint32_t>(n) * 2654435761u ^ static_cast<uint32_t>(n >> 32) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  h *= 3266489917u;
  h ^= h >> 16;
  return static_cast<float>(h) / 2147483648.0f - 1.0f;
}

// Rises in a straight line from 0 to 1 over the attack, then falls to 1/e of its level every decay
// seconds. Env(0.11, 0.01, 0.1) is exp(-1), about 0.37. Starting at zero lets a note begin without
// a click, and a time before the note gives silence.
double Env(double t, double attack, double decay) {
  if (t < 0) return 0;
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz.
double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A tone with a few odd harmonics, softer than a square.
double Square(double phase) {
  return std::sin(phase) + std::sin(3 * phase) / 3.0 * 0.6 + std::sin(5 * phase) / 5.0 * 0.3;
}

constexpr double kDt = 1.0 / kSampleRate;

// What a generator keeps from one sample to the next: an oscillator's phase and a filter's
// three outputs.
struct Voice {
  double phase = 0, low = 0, band = 0, high = 0;
};

// One sample of an effect: i counts samples from its start, t is the same in seconds, k the
// variation's pitch factor.
using Generator = double (*)(Voice& v, size_t i, double t, double k);

// A run of ticks, quicker and higher as the count goes up.
double CountUp(Voice&, size_t, double t, double k) {
  const double period = 0.05;
  const double n = std::floor(t / period);
  const double tn = t - n * period;
  const double f = (1400.0 + 60.0 * n) * k;
  return (std::sin(kTwoPi * f * tn) + 0.3 * std::sin(kTwoPi * 2 * f * tn)) * Env(tn, 0.001, 0.012);
}

// A major chord of bells swelling out of a shimmer of noise.
double Burst(Voice& v, size_t i, double t, double k) {
  static constexpr double kNotes[] = {84, 88, 91, 96};
  double s = 0;
  for (int p = 0; p < 4; ++p) {
    const double start = p * 0.03;
    if (t < start) break;
    s += std::sin(kTwoPi * MidiHz(kNotes[p]) * k * (t - start)) * Env(t - start, 0.004, 0.5) * 0.3;
  }
  v.high = Noise(static_cast<int64_t>(i)) - v.low;
  v.low += v.high * 0.35;
  s += v.high * Env(t, 0.06, 0.25) * 0.25;
  return s;
}

// A quick upward bloop.
double Grab(Voice& v, size_t, double t, double k) {
  const double f = (520.0 + 900.0 * std::min(t / 0.12, 1.0)) * k;
  v.phase += kTwoPi * f * kDt;
  return (Square(v.phase) * 0.5 + std::sin(2 * v.phase) * 0.2) * Env(t, 0.003, 0.09);
}

// A bright pluck that bends up a fifth.
double Pluck(Voice& v, size_t, double t, double k) {
  const double f = 880.0 * k * (1.0 + 0.5 * std::min(t / 0.02, 1.0));
  v.phase += kTwoPi * f * kDt;
  return (std::sin(v.phase) * 0.6 + std::sin(2 * v.phase) * 0.25 * std::exp(-t / 0.03) +
          std::sin(3 * v.phase) * 0.1) *
         Env(t, 0.002, 0.08);
}

// Falling noise over a falling growl.
double Crash(Voice& v, size_t i, double t, double k) {
  const double cutoff = 0.05 + 0.4 * std::exp(-t / 0.15);
  v.low += (Noise(static_cast<int64_t>(i)) - v.low) * cutoff;
  const double f = 55.0 + 165.0 * std::exp(-t / 0.2);
  v.phase += kTwoPi * f * k * kDt;
  return (v.low * 1.4 + Square(v.phase) * 0.45) * Env(t, 0.004, 0.3);
}

// A band-pass sweeping up through noise, and a little rising tone.
double Whoosh(Voice& v, size_t i, double t, double k) {
  const double fc = 400.0 + 2600.0 * std::min(t / 0.3, 1.0);
  const double f = 2.0 * std::sin(kTwoPi * 0.5 * fc * kDt);
  v.high = Noise(static_cast<int64_t>(i)) - v.low - 0.6 * v.band;
  v.band += f * v.high;
  v.low += f * v.band;
  v.phase += kTwoPi * (660.0 + 330.0 * std::min(t / 0.15, 1.0)) * k * kDt;
  return (v.band * 0.7 + std::sin(v.phase) * 0.25 * std::exp(-t / 0.1)) * Env(t, 0.05, 0.12);
}

// Two notes of a coin chime, a fourth apart.
double Coin(Voice& v, size_t, double t, double k) {
  const double f = (t < 0.07 ? 988.0 : 1319.0) * k;
  v.phase += kTwoPi * f * kDt;
  return Square(v.phase) * (t < 0.07 ? Env(t, 0.002, 0.2) : Env(t - 0.07, 0.002, 0.12)) * 0.6;
}

// A bell: four partials, the higher ones dying first.
double Bell(Voice&, size_t, double t, double k) {
  static constexpr double kRatio[] = {1.0, 2.0, 2.76, 5.4};
  static constexpr double kAmp[] = {1.0, 0.5, 0.35, 0.15};
  static constexpr double kDecay[] = {0.8, 0.4, 0.3, 0.15};
  double s = 0;
  for (int p = 0; p < 4; ++p)
    s += std::sin(kTwoPi * 1047.0 * k * kRatio[p] * t) * kAmp[p] * Env(t, 0.003, kDecay[p]);
  return s * 0.5;
}

// Four rising notes, the last held.
double Fanfare(Voice&, size_t, double t, double k) {
  static constexpr double kNotes[] = {72, 76, 79, 84};
  double s = 0;
  for (int n = 0; n < 4; ++n) {
    const double start = n * 0.12;
    if (t < start) break;
    const double f = MidiHz(kNotes[n]) * k;
    const double tn = t - start;
    if (n < 3 && tn > 1.2) continue;  // faded below hearing: spare the work
    s += (std::sin(kTwoPi * f * tn) + 0.3 * std::sin(kTwoPi * 2 * f * tn)) *
         Env(tn, 0.01, n == 3 ? 0.5 : 0.15) * 0.4;
  }
  return s;
}

// Six notes climbing, the last held.
double Arpeggio(Voice& v, size_t, double t, double k) {
  static constexpr double kNotes[] = {72, 74, 76, 79, 81, 84};
  const int n = std::min(static_cast<int>(t / 0.06), 5);
  const double tn = t - n * 0.06;
  const double f = MidiHz(kNotes[n]) * k;
  v.phase += kTwoPi * f * kDt;
  return (std::sin(v.phase) * 0.7 + std::sin(2 * v.phase) * 0.2) *
         Env(tn, 0.003, n == 5 ? 0.25 : 0.07);
}

// A ringing tone with a scatter of high glints.
double Sparkle(Voice&, size_t, double t, double k) {
  double s = std::sin(kTwoPi * 1568.0 * k * t) * Env(t, 0.005, 0.3) * 0.4;
  for (int n = 0; n < 14; ++n) {
    const double start = 0.05 + 0.055 * n;
    if (t < start) break;
    if (t - start > 0.4) continue;  // faded below hearing: spare the work
    const double f = (2000.0 + 3000.0 * (Noise(n * 7 + 1) * 0.5 + 0.5)) * k;
    s += std::sin(kTwoPi * f * (t - start)) * Env(t - start, 0.002, 0.05) * 0.3;
  }
  return s;
}

double Tick(Voice&, size_t, double t, double k) {
  return std::sin(kTwoPi * 2000.0 * k * t) * Env(t, 0.001, 0.012);
}

double Click(Voice&, size_t i, double t, double k) {
  return (Noise(static_cast<int64_t>(i)) * 0.4 + std::sin(kTwoPi * 1200.0 * k * t)) *
         Env(t, 0.001, 0.012);
}

// A short blip, for any other name.
double Blip(Voice& v, size_t, double t, double k) {
  v.phase += kTwoPi * 660.0 * k * (1.0 + 0.2 * std::min(t / 0.05, 1.0)) * kDt;
  return std::sin(v.phase) * Env(t, 0.003, 0.06);
}

// The effects: the words a name is matched by (the first row whose word it holds wins), the
// length when the clip declares none, and the generator. The last row takes any other name.
struct EffectRecipe {
  std::vector<const char*> words;
  float naturalLength;
  Generator generate;
};

const std::vector<EffectRecipe>& Effects() {
  static const std::vector<EffectRecipe> effects = {
      {{"countup"}, 1.6f, CountUp},
      {{"burst"}, 1.4f, Burst},
      {{"grab"}, 0.35f, Grab},
      {{"collect", "pickup", "pick", "ball"}, 0.3f, Pluck},
      {{"death", "die", "dead", "fail", "crash", "lose"}, 0.9f, Crash},
      {{"switch", "swap", "colour", "color"}, 0.4f, Whoosh},
      {{"coin", "currency", "cash", "money"}, 0.4f, Coin},
      {{"star"}, 1.3f, Bell},
      {{"crown", "win", "victory"}, 1.3f, Fanfare},
      {{"bonus", "power"}, 0.7f, Arpeggio},
      {{"reward", "box", "gift", "chest"}, 1.0f, Sparkle},
      {{"count", "tick", "score"}, 0.06f, Tick},
      {{"click", "button", "tap", "ui"}, 0.08f, Click},
      {{}, 0.18f, Blip},
  };
  return effects;
}

const EffectRecipe& RecipeFor(std::string_view name) {
  const std::string n = Lower(name);
  for (const EffectRecipe& r : Effects())
    if (Has(n, r.words)) return r;
  return Effects().back();
}

void Effect(const EffectRecipe& recipe, double k, std::vector<float>& out) {
  Voice voice;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    out[i] = static_cast<float>(recipe.generate(voice, i, t, k));
  }
}

std::vector<int16_t> ToPcm(const std::vector<float>& in, float peakTarget) {
  // The tiny starting peak avoids a division by zero when the input is empty or silent; silence
  // then stays silent.
  float peak = 1e-6f;
  for (float v : in) peak = std::max(peak, std::fabs(v));
  const float gain = peakTarget / peak * 32767.0f;
  std::vector<int16_t> out(in.size());
  for (size_t i = 0; i < in.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(in[i] * gain, -32767.0f, 32767.0f));
  return out;
}

// ---------------------------------------------------------------- music

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

struct Track {
  double bpm;
  int key;  // midi note of the bass
  Chord chords[4];
  double length;
  int seed;  // the melodies drawn for this track
};

// A track lasts as long as its clip says; one that says nothing, this long.
constexpr double kUndeclaredTrackSeconds = 180.0;

Track TrackFor(std::string_view name, float length) {
  const int n = Variation(name);
  Track t{};
  if (n % 2 == 0) {
    t = {110.0, 45, {{0, true}, {8, false}, {3, false}, {10, false}}, 0, 0};
  } else {
    t = {124.0, 40, {{0, true}, {8, false}, {10, false}, {5, true}}, 0, 0};
  }
  if (n >= 2) {
    t.bpm += 6.0 * (n / 2);
    t.key = 40 + (n * 5) % 12;
  }
  t.length = length > 0 ? length : kUndeclaredTrackSeconds;
  t.seed = n;
  return t;
}

// A sawtooth built from its first few harmonics only, which keeps it soft and free of the very
// high partials of a true one.
double Saw(double phase, int harmonics) {
  double s = 0;
  for (int h = 1; h <= harmonics; ++h) s += std::sin(phase * h) / h;
  return s;
}

// Plays the chord's triad two octaves above the bass. Detune moves the fundamental one way and its
// octave the other; the caller passes opposite signs for left and right, so the two sides drift
// apart and sound wide.
double Pad(const Track& tr, const Chord& c, double t, double detune) {
  static constexpr int kMajor[] = {0, 4, 7};
  static constexpr int kMinor[] = {0, 3, 7};
  double s = 0;
  for (int i = 0; i < 3; ++i) {
    const int tone = (c.minor ? kMinor : kMajor)[i];
    const double f = MidiHz(tr.key + 24 + c.root + tone);
    s += std::sin(kTwoPi * f * (1.0 + detune) * t) +
         0.25 * std::sin(kTwoPi * 2 * f * (1.0 - detune) * t);
  }
  return s / 3.0;
}

// ---- the lead: a two-bar motif over the chords, played four times with the last time ending
// differently, and a new motif every eight bars. Rhythms on eighth notes, one per motif.
constexpr const char* kRhythms[] = {"x.x.xx..x...x.x.", "x..x..x.x.x.x...", "x.xx.x..x..xx...",
                                    "xx..x.x.x...x..x"};
constexpr int kStepsPerBar = 8;
// Each string in kRhythms must have this many characters, since OnsetAt indexes it with step
// modulo this value.
constexpr int kMotifSteps = 16;

// Maps a pair of numbers to an integer from 0 to about two million, repeatable for the same pair.
uint32_t Hash(int64_t a, int64_t b) {
  return static_cast<uint32_t>((Noise(a * 7919 + b * 104729 + 17) + 1.0f) * 1e6f);
}

struct LeadNote {
  bool on = false;
  double start = 0;  // seconds
  double hz = 0;
};

bool OnsetAt(const Track& tr, int64_t step) {
  // A negative step would give a negative index into the rhythm string.
  if (step < 0) return false;
  const int64_t block = step / (kStepsPerBar * 8);
  const int rhythm = static_cast<int>(Hash(tr.seed, block) % 4);
  return kRhythms[rhythm][step % kMotifSteps] == 'x';
}

double LeadPitch(const Track& tr, int64_t step) {
  const int64_t bar = step / kStepsPerBar;
  const int64_t block = bar / 8;
  const int i = static_cast<int>(step % kMotifSteps);
  // The fourth time through, the second bar answers with other notes.
  const bool answer = (bar % 8) == 7;
  // Must pick the same chord as chordIndex in MusicFrame, or the lead would play against the
  // harmony.
  const Chord& chord = tr.chords[(bar / 2) % 4];
  // h % 4 reaches only the first four entries, the triad and its octave. The last two are colour
  // notes that only h % 6 can pick.
  static constexpr int kMinorTones[] = {0, 3, 7, 12, 2, 10};
  static constexpr int kMajorTones[] = {0, 4, 7, 12, 2, 9};
  const uint32_t h = Hash(tr.seed * 1000 + block, i + (answer ? 100 : 0));
  const int pick = static_cast<int>(i % 4 == 0 ? h % 4 : h % 6);  // chord tones on the beat
  // Folding down by octaves keeps the melody in a narrow range: root 8 plus tone 12 makes 20,
  // which becomes 8.
  int offset = chord.root + (chord.minor ? kMinorTones : kMajorTones)[pick];
  while (offset > 16) offset -= 12;
  return MidiHz(tr.key + 24 + offset);
}

// The note sounding at a step: the latest onset at most three steps back.
LeadNote LeadAt(const Track& tr, int64_t step, double stepLen) {
  // No rhythm has more than three dots in a row and all begin with an onset, so any step from 0 on
  // finds a note. A sparser rhythm would leave rests.
  for (int64_t s = step; s >= 0 && s > step - 4; --s)
    if (OnsetAt(tr, s)) return {true, static_cast<double>(s) * stepLen, LeadPitch(tr, s)};
  return {};
}

double LeadVoice(const LeadNote& n, double t) {
  const double tn = t - n.start;
  const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * tn) * std::min(tn / 0.3, 1.0);
  const double ph = kTwoPi * n.hz * vibrato * tn;
  return (std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.12 * std::sin(3 * ph)) * Env(tn, 0.012, 0.35);
}

double Lead(const Track& tr, double t) {
  // The echo asks for times before the track has begun.
  if (t < 0) return 0;
  const double stepLen = 60.0 / tr.bpm / 2;
  const int64_t step = static_cast<int64_t>(t / stepLen);
  const int64_t section = (step / kStepsPerBar) % 32;
  if (section < 8) return 0;  // the intro and the groove come first
  const LeadNote now = LeadAt(tr, step, stepLen);
  double s = now.on ? LeadVoice(now, t) : 0;
  // The note before fades out quickly instead of clicking off.
  if (now.on && t - now.start < 0.02 && step > 0) {
    // LeadAt returns one note only, so without this the old note would stop dead at the new onset.
    // 5 ms after it, the old note still has three quarters of its level.
    const LeadNote before = LeadAt(tr, static_cast<int64_t>(now.start / stepLen) - 1, stepLen);
    if (before.on) s += LeadVoice(before, t) * (1.0 - (t - now.start) / 0.02);
  }
  return s;
}

// Where a frame falls in the track's 32-bar cycle.
struct Moment {
  double t, beatLen, beat, barLen;
  int64_t bar;
  bool intro, breakdown;
  const Chord* chord;
  const Chord* previous;
  double inChord;  // seconds since the chord began
};

Moment MomentAt(const Track& tr, double t) {
  Moment m{};
  m.t = t;
  m.beatLen = 60.0 / tr.bpm;
  m.beat = t / m.beatLen;
  m.bar = static_cast<int64_t>(m.beat / 4);
  m.breakdown = m.bar % 32 >= 24;
  m.intro = m.bar < 4;
  m.barLen = m.beatLen * 4;
  const int64_t chordIndex = (m.bar / 2) % 4;
  m.chord = &tr.chords[chordIndex];
  m.previous = &tr.chords[(chordIndex + 3) % 4];
  m.inChord = t - static_cast<double>(m.bar / 2) * 2 * m.barLen;
  return m;
}

struct Stereo {
  double l = 0, r = 0;
};

// Pad: a slow swell, crossfading from the previous chord.
void AddPad(const Track& tr, const Moment& m, Stereo& out) {
  const double t = m.t;
  const double fade = std::min(m.inChord / 0.6, 1.0);
  const double padL = Pad(tr, *m.chord, t, -0.0015) * fade +
                      (fade < 1 ? Pad(tr, *m.previous, t, -0.0015) * (1 - fade) : 0);
  const double padR = Pad(tr, *m.chord, t, 0.0015) * fade +
                      (fade < 1 ? Pad(tr, *m.previous, t, 0.0015) * (1 - fade) : 0);
  const double padGain = 0.16 * (0.8 + 0.2 * std::sin(kTwoPi * t / (m.barLen * 2)));
  out.l += padL * padGain;
  out.r += padR * padGain;
}

// Bass on eighths, octave on the off-beats.
void AddBass(const Track& tr, const Moment& m, Stereo& out) {
  const double eighth = m.beat * 2;
  const int64_t e = static_cast<int64_t>(eighth);
  const double te = (eighth - static_cast<double>(e)) * m.beatLen * 0.5;
  const double f = MidiHz(tr.key + m.chord->root + (e % 2 ? 12 : 0));
  const double bass = Saw(kTwoPi * f * m.t, 4) * Env(te, 0.004, 0.16) * (m.breakdown ? 0.12 : 0.22);
  out.l += bass;
  out.r += bass;
}

// Arpeggio on sixteenths over the chord, two octaves up.
void AddArpeggio(const Track& tr, const Moment& m, Stereo& out) {
  static constexpr int kPattern[] = {0, 1, 2, 1};
  const double sixteenth = m.beat * 4;
  const int64_t s = static_cast<int64_t>(sixteenth);
  const double ts = (sixteenth - static_cast<double>(s)) * m.beatLen * 0.25;
  const int tone = kPattern[s % 4] == 0 ? 0 : kPattern[s % 4] == 1 ? (m.chord->minor ? 3 : 4) : 7;
  const double f = MidiHz(tr.key + 36 + m.chord->root + tone + (s % 8 >= 4 ? 12 : 0));
  const double ph = kTwoPi * f * m.t;
  const double arp = (std::sin(ph) + std::sin(3 * ph) / 9.0) * Env(ts, 0.002, 0.09) * 0.1;
  const double pan = s % 2 ? 0.3 : -0.3;
  out.l += arp * (1 - pan);
  out.r += arp * (1 + pan);
}

// The lead, softer in the breakdown, with an echo three sixteenths later on the other side.
void AddLead(const Track& tr, const Moment& m, Stereo& out) {
  const double gain = m.breakdown ? 0.09 : 0.13;
  const double dry = Lead(tr, m.t) * gain;
  const double echo = Lead(tr, m.t - m.beatLen * 0.75) * gain * 0.35;
  out.l += dry * 1.1 + echo * 0.6;
  out.r += dry * 0.9 + echo * 1.4;
}

// Kick on every beat, snare on the off-beats, a hat between.
void AddDrums(const Moment& m, int64_t frame, Stereo& out) {
  const int64_t b = static_cast<int64_t>(m.beat);
  const double tb = (m.beat - static_cast<double>(b)) * m.beatLen;
  const double kickPhase = kTwoPi * (50.0 * tb + 100.0 * 0.03 * (1 - std::exp(-tb / 0.03)));
  const double kick = std::sin(kickPhase) * Env(tb, 0.001, 0.22) * 0.55;
  out.l += kick;
  out.r += kick;
  if (b % 2 == 1) {
    const double snare = Noise(frame) * Env(tb, 0.001, 0.1) * 0.16 +
                         std::sin(kTwoPi * 185.0 * tb) * Env(tb, 0.001, 0.06) * 0.12;
    out.l += snare;
    out.r += snare;
  }
  const double half = m.beat * 2;
  const double th = (half - std::floor(half)) * m.beatLen * 0.5;
  if (static_cast<int64_t>(half) % 2 == 1) {
    const double hat = (Noise(frame) - Noise(frame - 1)) * Env(th, 0.001, 0.025) * 0.07;
    out.l += hat * 0.7;
    out.r += hat * 1.3;
  }
}

void MusicFrame(const Track& tr, int64_t frame, float& left, float& right) {
  const double t = static_cast<double>(frame) / kSampleRate;
  if (t >= tr.length) {
    left = right = 0;
    return;
  }
  const Moment m = MomentAt(tr, t);
  Stereo mix;
  AddPad(tr, m, mix);
  if (!m.intro) AddBass(tr, m, mix);
  if (m.bar >= 8 && !m.breakdown) AddArpeggio(tr, m, mix);
  AddLead(tr, m, mix);
  if (!m.intro && !m.breakdown) AddDrums(m, frame, mix);
  // Fade in at the start and out before the end, then a gentle limiter.
  const double master = std::min(t / 2.0, 1.0) * std::clamp((tr.length - t) / 3.0, 0.0, 1.0) * 0.9;
  left = static_cast<float>(std::tanh(mix.l * master * 1.2));
  right = static_cast<float>(std::tanh(mix.r * master * 1.2));
}

}  // namespace

SoundInfo DescribeSound(std::string_view name, float declaredLength) {
  if (IsMusic(name)) return {true, static_cast<float>(TrackFor(name, declaredLength).length)};
  return {false, declaredLength > 0 ? declaredLength : RecipeFor(name).naturalLength};
}

std::vector<int16_t> RenderEffect(std::string_view name, float length) {
  const EffectRecipe& recipe = RecipeFor(name);
  const float natural = recipe.naturalLength;
  const float seconds = std::clamp(length > 0 ? length : natural, 0.01f, 30.0f);
  std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate));
  // Each variation is a whole tone above the one before.
  const double k = std::pow(2.0, 2.0 * Variation(name) / 12.0);
  Effect(recipe, k, samples);
  // A clip cut shorter than its sound ends with a short fade instead of a click.
  const size_t fadeLen = std::min<size_t>(samples.size(), kSampleRate / 200);
  for (size_t i = 0; i < fadeLen; ++i)
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeLen);
  return ToPcm(samples, 0.8f);
}

// Writes count stereo frames from frame first as left and right in turn, so out needs room for 2 *
// count values. Pass the same name and length for every block of a track, because the closing fade
// is placed from the length. Frames past the end come out silent.
void RenderMusic(std::string_view name, float length, int64_t first, int count, int16_t* out) {
  const Track tr = TrackFor(name, length);
  for (int i = 0; i < count; ++i) {
    float l, r;
    MusicFrame(tr, first + i, l, r);
    out[2 * i] = static_cast<int16_t>(std::clamp(l * 30000.0f, -32767.0f, 32767.0f));
    out[2 * i + 1] = static_cast<int16_t>(std::clamp(r * 30000.0f, -32767.0f, 32767.0f));
  }
}

}  // namespace prismroll::sdl
