#pragma once
// The game ships no sound files: every clip is synthesised from its name at start-up or on
// first use. Short effects are rendered whole; music tracks are rendered piece by piece while
// they play, and any position can be rendered directly, so seeking costs nothing.
//
// Effect names are matched by the words they contain (case does not matter), and a trailing
// number picks a variation a step higher (a rising series "Currency0", "Currency1", ...):
//   collect pickup ball   bright pluck        death die fail crash   falling crash
//   switch swap colour    whoosh              coin currency cash     coin chime
//   star                  bell                crown win              fanfare
//   bonus power           rising arpeggio     reward box gift        sparkles
//   count tick score      tick                click button tap ui    click
//   countup               a run of rising ticks
//   burst                 a chord of bells     grab                  an upward bloop
// (the last three are looked for first). Anything else is a short blip. Names starting with
// "Music" are music tracks; each lasts as long as its clip says (the game's lengths are in
// game/services/Audio.h), else 180 s.
// A track is a 32-bar cycle: pad, then bass and drums, then an arpeggio and a lead whose motif
// changes every eight bars, and a breakdown; it fades in and out at its ends, so it loops.

#include <cstdint>
#include <string_view>
#include <vector>

namespace prismroll::sdl {

inline constexpr int kSampleRate = 44100;

struct SoundInfo {
  bool streamed;  // a music track, stereo, rendered while it plays
  float length;   // seconds
};

// How a clip of this name and (possibly zero) declared length is made.
SoundInfo DescribeSound(std::string_view name, float declaredLength);

// The whole effect, mono, at kSampleRate.
std::vector<int16_t> RenderEffect(std::string_view name, float length);

// Frames [first, first + count) of a music track, interleaved stereo, into out (2 * count).
// Frames past the track's end are silent.
void RenderMusic(std::string_view name, float length, int64_t first, int count, int16_t* out);

}  // namespace prismroll::sdl
