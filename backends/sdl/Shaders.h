#pragma once
// The renderer's shader sources, without their first line (see Gpu.h). Written in the part of
// the language that desktop GLSL 3.30 and GLSL ES 3.00 share: float literals everywhere, no
// implicit conversions, texture() only.

#include <string>

namespace prismroll::sdl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kBackdropFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kTrailVertex;
extern const char* const kTrailFragment;
extern const char* const kBrightFragment;
extern const char* const kDownFragment;
extern const char* const kUpFragment;
extern const char* const kFlareFragment;
extern const char* const kCompositeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;  // declares the pictures' Skin(), which it leaves undefined
extern const char* const kSymbolVertex;
extern const char* const kSymbolFragment;

// kUiFragment with Skin() defined from the pictures registered so far
// (engine/ui/PictureRegistry.h).
std::string UiFragment();

}  // namespace prismroll::sdl::shaders
