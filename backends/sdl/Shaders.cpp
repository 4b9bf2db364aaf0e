/*
 * Holds the GLSL text for the world, sky, backdrop, particle, trail, glow, interface and symbol
 * passes as constant strings, and builds the interface's fragment text at run time. The strings
 * carry no version line, and macros such as PASS, CLIP, WIDE and ICONS pick variants, so the
 * version and any defines must go in front before compiling. Each vertex text hands its out
 * variables to a fragment text by name, so a rename must touch both. The world image and the
 * background behind it feed the bright pass, which blurring turns into bloom and flare. The
 * composite pass joins them all and rolls off the highlights.
 */
#include "backends/sdl/Shaders.h"

#include "backends/sdl/UiBuilder.h"
#include "engine/ui/PictureRegistry.h"

namespace prismroll::sdl::shaders {

// ---------------------------------------------------------------- world meshes, instanced

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;  // rgb; w: 0 lit, 1 unlit
layout(location = 9) in vec4 iParams;    // glossiness, rim, pattern, unused
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
// One value per instance: flat, so a software renderer does not interpolate them per pixel.
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vParams;
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  vec4 world = model * vec4(aPos, 1.0);
  // Rotation times inverse scale: the normal transform of a scaled, rotated mesh.
  vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
  vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vLocal = aPos;
  vUv = aUv;
  vColor = iColor;
  vEmission = iEmission;
  vParams = iParams;
  gl_Position = uViewProj * world;
}
)";

// Variants: PASS 0 opaque, 1 blended layers (with their patterns), 2 additive.
const char* const kMeshFragment = R"(
#ifndef PASS
#define PASS 0
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vParams;
uniform vec3 uCamPos;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbient;
uniform vec4 uPointPos[4];    // xyz, range
uniform vec4 uPointColor[4];  // rgb times intensity
uniform int uPointCount;
uniform vec4 uFog;            // start, end, on (1) or off (0)
uniform sampler2D uBackground;  // the sky and video layer behind this pixel
uniform vec2 uViewport;
layout(location = 0) out vec4 fragColor;

float Pattern(float kind) {
  if (kind < 0.5) return 1.0;
  if (kind < 1.5) return step(0.5, fract(vUv.x * 8.0 + vUv.y * 2.0));
  if (kind < 2.5) {
    vec2 cell = fract(vUv * vec2(12.0, 6.0)) - 0.5;
    return 1.0 - smoothstep(0.18, 0.24, length(cell));
  }
  if (kind < 3.5) {
    vec2 c = floor(vUv * vec2(8.0, 4.0));
    return mod(c.x + c.y, 2.0);
  }
  return step(0.5, fract(vUv.y * 6.0));
}

void main() {
  vec3 base = vColor.rgb;
#if PASS == 1
  float alpha = vColor.a * Pattern(vParams.z);
#else
  float alpha = vColor.a;
#endif
  vec3 color;
  float dist = length(uCamPos - vWorld);
  float fog = uFog.z > 0.5 ? clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
#if PASS != 2
  if (vEmission.w < 0.5) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float fill = max(dot(n, -uFillDir), 0.0);
    vec3 diffuse = uAmbient + uLightColor * ndl + uFillColor * fill;
    float gloss = vParams.x;
    float shininess = mix(8.0, 160.0, gloss);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), shininess) * gloss * 1.4;
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing * vParams.y;
    vec3 points = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i].xyz - vWorld;
      float falloff = clamp(1.0 - length(d) / max(uPointPos[i].w, 0.001), 0.0, 1.0);
      points += uPointColor[i].rgb * max(dot(n, normalize(d)), 0.0) * falloff * falloff;
    }
    color = base * (diffuse + points) + (uLightColor * specular) + (base * 1.2 + vec3(0.05)) * rim;
    color += vEmission.rgb;
  } else {
    color = base + vEmission.rgb;
  }
  // Far things fade into whatever is behind them, so a new segment never shows as a silhouette
  // against a bright sky.
  vec3 behind = texture(uBackground, gl_FragCoord.xy / uViewport).rgb;
  fragColor = vec4(mix(color, behind, fog), alpha);
#else
  color = base + vEmission.rgb;
  fragColor = vec4(color * alpha * (1.0 - fog), 1.0);
#endif
}
)";

// ---------------------------------------------------------------- full-screen passes

const char* const kFullscreenVertex = R"(
out vec2 vUv;
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
in vec2 vNdc;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamForward;
uniform vec2 uTan;        // tan(fov / 2) times aspect, tan(fov / 2)
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uRotation;  // radians about the vertical axis
uniform float uTime;
layout(location = 0) out vec4 fragColor;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1.0, 0.0, 0.0)), f.x),
                 mix(Hash(i + vec3(0.0, 1.0, 0.0)), Hash(i + vec3(1.0, 1.0, 0.0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0.0, 0.0, 1.0)), Hash(i + vec3(1.0, 0.0, 1.0)), f.x),
                 mix(Hash(i + vec3(0.0, 1.0, 1.0)), Hash(i + vec3(1.0, 1.0, 1.0)), f.x), f.y),
             f.z);
}

void main() {
  vec3 d = normalize(uCamForward + vNdc.x * uTan.x * uCamRight + vNdc.y * uTan.y * uCamUp);
  float c = cos(uRotation), s = sin(uRotation);
  vec3 r = vec3(c * d.x + s * d.z, d.y, -s * d.x + c * d.z);
  float h = d.y;
  vec3 color = mix(uHorizon, uZenith, smoothstep(-0.02, 0.55, h));
  // Nebula bands that turn with the sky.
  float n = Noise(r * 2.5) * 0.6 + Noise(r * 5.0 + vec3(3.1)) * 0.3 + Noise(r * 11.0) * 0.1;
  float band = smoothstep(0.45, 0.85, n) * smoothstep(-0.1, 0.3, h);
  color += mix(uZenith * 3.0, uHorizon * 2.0 + vec3(0.05, 0.0, 0.08), Noise(r * 1.7)) * band * 0.6;
  // Stars in cells of the turned direction.
  vec3 cell = floor(r * 90.0);
  float star = Hash(cell);
  if (star > 0.985 && h > 0.0) {
    vec3 centre = (cell + 0.5) / 90.0;
    float dd = length(r - normalize(centre)) * 90.0;
    float twinkle = 0.6 + 0.4 * sin(uTime * 2.0 + star * 100.0);
    color += vec3(0.9, 0.9, 1.0) * (1.0 - smoothstep(0.0, 0.35, dd)) * twinkle * (star - 0.985) * 90.0;
  }
  // Sink into the fog at the horizon, so the road's far end meets the sky without a seam.
  color = mix(color, uFogColor, (1.0 - smoothstep(-0.08, 0.12, h)) * 0.85);
  fragColor = vec4(color, 1.0);
}
)";

// Procedural clips for the video layer: each index is its own animated backdrop (the CLIP
// variant, 0 to 3); the low quality variant draws fewer layers.
const char* const kBackdropFragment = R"(
#ifndef CLIP
#define CLIP 0
#endif
in vec2 vUv;
in vec2 vNdc;
uniform float uTime;
uniform int uLow;
uniform float uAspect;
uniform float uStrength;
uniform vec3 uTint;
layout(location = 0) out vec4 fragColor;

float Hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 Grid(vec2 p, float t, bool low) {
  vec3 col = vec3(0.0);
  // A sun over the horizon with scrolling bars.
  vec2 sp = p - vec2(0.0, 0.25);
  float r = length(sp * vec2(1.0, 1.1));
  float sun = 1.0 - smoothstep(0.28, 0.3, r);
  float bars = step(0.5, fract((sp.y + t * 0.05) * 14.0)) + step(0.05, sp.y);
  col += mix(vec3(1.0, 0.2, 0.6), vec3(1.0, 0.8, 0.2), clamp(sp.y * 3.0 + 0.5, 0.0, 1.0)) * sun * clamp(bars, 0.0, 1.0);
  if (!low) col += vec3(1.0, 0.3, 0.6) * exp(-r * 4.0) * 0.35;
  // A floor of lines rushing towards the viewer below the horizon.
  if (p.y < 0.0) {
    float z = 0.35 / max(-p.y, 0.02);
    vec2 g = vec2(p.x * z, z + t * 2.0);
    vec2 f = abs(fract(g) - 0.5);
    float w = low ? 0.06 : 0.03;
    float line = max(1.0 - smoothstep(0.0, w * z, f.x), 1.0 - smoothstep(0.0, w * z * 0.5, f.y));
    col += vec3(0.2, 0.6, 1.0) * line * clamp(1.5 - z * 0.12, 0.0, 1.0);
  }
  return col;
}

vec3 Aurora(vec2 p, float t, bool low) {
  vec3 col = vec3(0.0);
  int layers = low ? 2 : 5;
  for (int i = 0; i < 5; ++i) {
    if (i >= layers) break;
    float fi = float(i);
    float y = 0.15 + fi * 0.09 + 0.08 * sin(p.x * (2.0 + fi) + t * (0.4 + fi * 0.15) + fi);
    float band = exp(-abs(p.y - y) * (18.0 - fi * 2.0));
    vec3 hue = 0.5 + 0.5 * cos(vec3(0.0, 2.0, 4.0) + fi * 0.9 + t * 0.1);
    col += hue * band * 0.5;
  }
  return col;
}

vec3 Tunnel(vec2 p, float t, bool low) {
  float r = length(p);
  float a = atan(p.y, p.x);
  float rings = low ? 6.0 : 12.0;
  float z = 0.4 / max(r, 0.01) + t * 1.5;
  float ring = 1.0 - smoothstep(0.0, 0.08, abs(fract(z) - 0.5) * 2.0 - 0.8);
  float spokes = low ? 0.0 : pow(0.5 + 0.5 * cos(a * rings), 24.0);
  vec3 hue = 0.5 + 0.5 * cos(vec3(0.0, 2.1, 4.2) + z * 0.4);
  return hue * (ring * 0.6 + spokes * 0.3) * smoothstep(0.05, 0.6, r);
}

vec3 Warp(vec2 p, float t, bool low) {
  vec3 col = vec3(0.0);
  int count = low ? 24 : 64;
  for (int i = 0; i < 64; ++i) {
    if (i >= count) break;
    float fi = float(i);
    float a = Hash2(vec2(fi, 1.0)) * 6.2831;
    float speed = 0.3 + Hash2(vec2(fi, 2.0)) * 0.7;
    float d = fract(Hash2(vec2(fi, 3.0)) + t * speed * 0.25);
    vec2 dir = vec2(cos(a), sin(a));
    vec2 head = dir * d * d * 1.6;
    vec2 tail = dir * max(d - 0.08, 0.0) * max(d - 0.08, 0.0) * 1.6;
    vec2 pa = p - tail, ba = head - tail;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-5), 0.0, 1.0);
    float line = 1.0 - smoothstep(0.0, 0.004 + d * 0.004, length(pa - ba * h));
    col += vec3(0.6, 0.8, 1.0) * line * d;
  }
  return col;
}

void main() {
  vec2 p = vec2(vNdc.x * uAspect, vNdc.y);
  float t = uTime;
  bool low = uLow != 0;
#if CLIP == 0
  vec3 col = Grid(p, t, low);
#elif CLIP == 1
  vec3 col = Aurora(p, t, low);
#elif CLIP == 2
  vec3 col = Tunnel(p, t, low);
#else
  vec3 col = Warp(p, t, low);
#endif
  fragColor = vec4(col * uTint * uStrength, 1.0);
}
)";

// ---------------------------------------------------------------- particles and trails

const char* const kParticleVertex = R"(
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform vec4 uFog;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = iPosSize.xyz + (uCamRight * corner.x + uCamUp * corner.y) * iPosSize.w;
  float dist = length(uCamPos - iPosSize.xyz);
  float fog = uFog.z > 0.5 ? clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
  vCorner = corner;
  vColor = vec4(iColor.rgb, iColor.a * (1.0 - fog));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The round spot comes from the distance to the quad's centre: full strength up to r = 0.2, half
// at 0.6, nothing from 1.0 on, so the quad's corners come out black. Colour is already multiplied
// by a and the output alpha is fixed at 1, which suits additive blending, where black adds
// nothing; ordinary alpha blending would show dark squares. The core term whitens the inner 0.35.
// For colour (1, 0.5, 0) with alpha 0.5 the centre gives (1.6, 1.1, 0.6) * 0.5 * 1.6 = (1.28,
// 0.88, 0.48), so a target limited to 0..1 clips it. Fog has already lowered vColor.a in the
// vertex stage.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = (1.0 - smoothstep(0.2, 1.0, r)) * vColor.a;
  float core = 1.0 - smoothstep(0.0, 0.35, r);
  fragColor = vec4((vColor.rgb + vec3(core * 0.6)) * a * 1.6, 1.0);
}
)";

// Positions arrive in world space with the ribbon's width already in them; no model matrix or
// camera axis is applied, unlike the particle quads, which are spread out here on the GPU. Fog is
// worked out at each vertex and interpolated, so a long segment fades evenly between its ends
// instead of following the true distance. With uFog = (40, 90, 1) a vertex 65 units away gets (65
// - 40) / 50 = 0.5. The 0.001 floor keeps equal start and end from dividing by zero, and a z of 0
// turns fog off. aUv.x must run from head to tail, because the fragment stage fades along it.
const char* const kTrailVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;   // along (0 head .. 1 tail), across (0 .. 1)
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uFog;
out vec2 vUv;
out float vFog;
void main() {
  float dist = length(uCamPos - aPos);
  vFog = uFog.z > 0.5 ? clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kTrailFragment = R"(
in vec2 vUv;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
layout(location = 0) out vec4 fragColor;
void main() {
  float across = 1.0 - abs(vUv.y * 2.0 - 1.0);
  float fade = (1.0 - vUv.x) * smoothstep(0.0, 0.6, across);
  vec3 c = (uColor.rgb + uEmission) * uColor.a * fade * (1.0 - vFog);
  fragColor = vec4(c, 1.0);
}
)";

// ---------------------------------------------------------------- glow

const char* const kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;      // the world, premultiplied, coverage in alpha
uniform sampler2D uBackground;  // the sky and video layer behind it
uniform vec2 uTexel;       // one source texel
uniform float uThreshold;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 w = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0))
         + texture(uSource, vUv + uTexel * vec2(1.0, -1.0))
         + texture(uSource, vUv + uTexel * vec2(-1.0, 1.0))
         + texture(uSource, vUv + uTexel * vec2(1.0, 1.0));
  w *= 0.25;
  vec3 c = w.rgb + texture(uBackground, vUv).rgb * clamp(1.0 - w.a, 0.0, 1.0);
  float bright = max(c.r, max(c.g, c.b));
  float knee = uThreshold * 0.5;
  float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float keep = max(soft, bright - uThreshold) / max(bright, 1e-4);
  fragColor = vec4(c * keep, 1.0);
}
)";

// Variant WIDE: thirteen taps instead of four.
const char* const kDownFragment = R"(
#ifndef WIDE
#define WIDE 0
#endif
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb
         + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb
         + texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb
         + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
#if WIDE
    vec3 outer = texture(uSource, vUv + uTexel * vec2(-2.0, 0.0)).rgb
               + texture(uSource, vUv + uTexel * vec2(2.0, 0.0)).rgb
               + texture(uSource, vUv + uTexel * vec2(0.0, -2.0)).rgb
               + texture(uSource, vUv + uTexel * vec2(0.0, 2.0)).rgb;
    vec3 corners = texture(uSource, vUv + uTexel * vec2(-2.0, -2.0)).rgb
                 + texture(uSource, vUv + uTexel * vec2(2.0, -2.0)).rgb
                 + texture(uSource, vUv + uTexel * vec2(-2.0, 2.0)).rgb
                 + texture(uSource, vUv + uTexel * vec2(2.0, 2.0)).rgb;
    vec3 centre = texture(uSource, vUv).rgb;
    c = c * 0.125 + outer * 0.0625 + corners * 0.03125 + centre * 0.125;
#else
    c *= 0.25;
#endif
  fragColor = vec4(c, 1.0);
}
)";

// Variant WIDE: a nine-tap tent instead of four taps.
const char* const kUpFragment = R"(
#ifndef WIDE
#define WIDE 0
#endif
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uWeight;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c;
#if WIDE
    c = texture(uSource, vUv).rgb * 4.0;
    c += (texture(uSource, vUv + uTexel * vec2(-1.0, 0.0)).rgb
        + texture(uSource, vUv + uTexel * vec2(1.0, 0.0)).rgb
        + texture(uSource, vUv + uTexel * vec2(0.0, -1.0)).rgb
        + texture(uSource, vUv + uTexel * vec2(0.0, 1.0)).rgb) * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb
       + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb
       + texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb
       + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 1.0 / 16.0;
#else
    c = (texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb
       + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb
       + texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb
       + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb) * 0.25;
#endif
  fragColor = vec4(c * uWeight, 1.0);
}
)";

// Ghosts mirrored through the centre and a halo, from the blurred bright parts.
const char* const kFlareFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uAspect;
layout(location = 0) out vec4 fragColor;
vec3 Chromatic(vec2 uv, vec2 dir) {
  return vec3(texture(uSource, uv + dir * 0.006).r, texture(uSource, uv).g,
              texture(uSource, uv - dir * 0.006).b);
}
void main() {
  vec2 uv = vec2(1.0) - vUv;
  vec2 toCentre = vec2(0.5) - uv;
  vec2 dir = normalize(toCentre + vec2(1e-5));
  vec3 c = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    vec2 at = fract(uv + toCentre * 0.42 * float(i));
    float w = pow(1.0 - clamp(length(vec2(0.5) - at) / 0.7071, 0.0, 1.0), 6.0);
    c += Chromatic(at, dir) * w;
  }
  vec2 haloVec = dir * 0.45;
  haloVec.x /= max(uAspect, 0.01);
  float hw = pow(1.0 - clamp(length(vec2(0.5) - fract(uv + haloVec)) / 0.7071, 0.0, 1.0), 5.0);
  c += Chromatic(fract(uv + haloVec), dir) * hw * 0.8;
  vec3 tint = 0.6 + 0.4 * cos(vec3(0.0, 2.0, 4.0) + length(toCentre) * 9.0);
  fragColor = vec4(c * tint, 1.0);
}
)";

// Variants: SMOOTH (edge smoothing and vignette), BLOOM, FLARE; ONE_PASS (a benchmark's floor).
const char* const kCompositeFragment = R"(
#ifndef SMOOTH
#define SMOOTH 0
#endif
#ifndef BLOOM
#define BLOOM 0
#endif
#ifndef FLARE
#define FLARE 0
#endif
#ifndef ONE_PASS
#define ONE_PASS 0
#endif
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBackground;
uniform sampler2D uBloom;
uniform sampler2D uFlare;
uniform vec2 uTexel;        // one scene texel
uniform float uBloomStrength;
uniform float uFlareStrength;
layout(location = 0) out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// The world image holds what was drawn, premultiplied, with its coverage in alpha; the sky and
// the video layer (a half-size image) show through where nothing covers them.
vec3 OverBackground(vec4 world, vec3 behind) {
  return world.rgb + behind * clamp(1.0 - world.a, 0.0, 1.0);
}

// How bright a world texel looks over the background (whose brightness here is lb).
float Seen(vec4 world, float lb) {
  return Luma(world.rgb) + lb * clamp(1.0 - world.a, 0.0, 1.0);
}

// A cheap edge smoothing: where the contrast is strong, blend in the neighbour along the edge.
// The neighbours are the pixel's partners in its 2 x 2 quad, read from the derivatives the
// rasteriser keeps anyway, so the smoothing costs no texture read.
vec4 Smooth(vec2 uv, float lb) {
  vec4 m = texture(uScene, uv);
  vec2 side = vec2(fract(gl_FragCoord.x * 0.5) < 0.5 ? 1.0 : -1.0,
                   fract(gl_FragCoord.y * 0.5) < 0.5 ? 1.0 : -1.0);
  vec4 h = m + dFdx(m) * side.x;
  vec4 v = m + dFdy(m) * side.y;
  float lm = Seen(m, lb);
  float gx = abs(Seen(h, lb) - lm);
  float gy = abs(Seen(v, lb) - lm);
  if (max(gx, gy) < max(0.05, lm * 0.12)) return m;
  // Along a horizontal edge (contrast across it, in y) the horizontal neighbour, and so on.
  return mix(m, mix(v, h, gy / (gx + gy)), 0.3);
}

// Rolls values above 0.8 off towards 1 (a rational curve: cheap on software renderers).
vec3 Roll(vec3 v) {
  vec3 over = max(v - vec3(0.8), vec3(0.0));
  return min(v, vec3(0.8)) + over / (over * 5.0 + vec3(1.0));
}

vec3 Shoulder(vec3 c) {
  // The roll-off follows the brightest channel so a glowing red ball stays red instead of
  // washing out to pink; a little of the per-channel roll-off lets the hottest spots go white.
  float m = max(c.r, max(c.g, c.b));
  if (m <= 0.8) return c;
  vec3 keepHue = c * (Roll(vec3(m)).x / m);
  return mix(keepHue, Roll(c), 0.25);
}

void main() {
#if ONE_PASS
  fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
#else
  vec3 behind = texture(uBackground, vUv).rgb;
#if SMOOTH
  vec3 c = OverBackground(Smooth(vUv, Luma(behind)), behind);
  vec2 v = vUv - 0.5;
  c *= 1.0 - dot(v, v) * 0.35;
#else
  vec3 c = OverBackground(texture(uScene, vUv), behind);
#endif
#if BLOOM
  c += texture(uBloom, vUv).rgb * uBloomStrength;
#endif
#if FLARE
  c += texture(uFlare, vUv).rgb * uFlareStrength;
#endif
  fragColor = vec4(Shoulder(c), 1.0);
#endif
}
)";

// ---------------------------------------------------------------- interface

// Every widget part is a quad given by an origin and two edge vectors in screen pixels, so
// scaled and turned widgets need nothing special.
const char* const kUiVertex = R"(
layout(location = 0) in vec4 iOrigin;  // origin xy, size in pixels zw
layout(location = 1) in vec4 iAxes;    // unit x axis xy, unit y axis zw
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iUv;      // atlas rectangle for glyphs: u0, v0, u1, v1
layout(location = 4) in vec4 iShape;   // shape, fill method, fill amount, corner radius px
uniform vec2 uViewport;
out vec2 vLocal;   // 0..1 across the quad
out vec2 vPixels;  // size in pixels
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec2 p = iOrigin.xy + iAxes.xy * corner.x * iOrigin.z + iAxes.zw * corner.y * iOrigin.w;
  vLocal = corner;
  vPixels = iOrigin.zw;
  vUv = mix(iUv.xy, iUv.zw, corner);
  vColor = iColor;
  vShape = iShape;
  gl_Position = vec4(p / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Variants: GLYPH (text from the atlas), ICONS (the pictures from the star on), else the plain
// shapes (rectangle, rounded rectangle, disc, ring).
const char* const kUiFragment = R"(
#ifndef GLYPH
#define GLYPH 0
#endif
#ifndef ICONS
#define ICONS 0
#endif
in vec2 vLocal;
in vec2 vPixels;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;

float Box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
// Five points, the first straight up; r the tip radius, rf the valley depth.
float Star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-0.809016994, -0.587785252);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Dot2(vec2 v) { return dot(v, v); }
// A heart with its tip at y = 0 and its lobes near y = 1.
float Heart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(Dot2(p - vec2(0.25, 0.75))) - 0.35355339;
  return sqrt(min(Dot2(p - vec2(0.0, 1.0)), Dot2(p - 0.5 * max(p.x + p.y, 0.0)))) *
         sign(p.x - p.y);
}
// Pointing up, centred, with circumradius-like size r.
float Triangle(vec2 p, float r) {
  const float k = 1.7320508;
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}

// Pointy-side-up hexagon of inradius r.
float Hexagon(vec2 p, float r) {
  const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
  p = abs(p);
  p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
  p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
  return length(p) * sign(p.y);
}
// An outline of a flattened circle turned by a (radians): an orbit seen from the side.
float Orbit(vec2 u, float a, float r, float squash, float width) {
  vec2 q = vec2(cos(a) * u.x + sin(a) * u.y, -sin(a) * u.x + cos(a) * u.y);
  return (abs(length(vec2(q.x, q.y * squash)) - r) - width) / squash;
}
// A lightning bolt, in unit space: a six-cornered zigzag.
float Bolt(vec2 p) {
  vec2 v[6] = vec2[6](vec2(0.3, 0.95), vec2(-0.5, -0.08), vec2(-0.02, -0.08), vec2(-0.3, -0.95),
                      vec2(0.5, 0.12), vec2(0.02, 0.12));
  float d = dot(p - v[0], p - v[0]);
  float s = 1.0;
  for (int i = 0, j = 5; i < 6; j = i, i++) {
    vec2 e = v[j] - v[i];
    vec2 w = p - v[i];
    vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    d = min(d, dot(b, b));
    bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
    if (all(c) || all(not(c))) s = -s;
  }
  return s * sqrt(d);
}
// The pictures a game registers, numbered from 16 in unit space; defined after this text from
// their bodies (UiFragment below).
float Skin(int shape, vec2 u);

// Signed distance in pixels (negative inside) of the shape over the quad.
float Shape(int shape, vec2 p, vec2 halfSize, float radius) {
  float m = min(halfSize.x, halfSize.y);
  vec2 u = p / m;  // unit space: the shorter side spans -1..1
#if !ICONS
  if (shape == 0) return Box(p, halfSize, 0.0);
  if (shape == 2) return length(p) - m;
  if (shape == 3) return abs(length(p) - m * 0.8) - m * 0.2;
  return Box(p, halfSize, min(radius, m));
#else
  if (shape == 4) return Star(u + vec2(0.0, 0.1), 1.0, 0.45) * m;
  if (shape == 5) return Heart(vec2(u.x * 0.6, (u.y + 1.0) * 0.58 - 0.05)) / 0.6 * m;
  if (shape == 6) {  // check mark
    float d = min(Segment(u, vec2(-0.6, 0.0), vec2(-0.15, -0.45)),
                  Segment(u, vec2(-0.15, -0.45), vec2(0.65, 0.45)));
    return (d - 0.16) * m;
  }
  if (shape == 7) {  // cross
    float d = min(Segment(u, vec2(-0.55, -0.55), vec2(0.55, 0.55)),
                  Segment(u, vec2(-0.55, 0.55), vec2(0.55, -0.55)));
    return (d - 0.16) * m;
  }
  if (shape == 8) return Triangle(vec2(u.y, u.x + 0.1), 0.8) * m;  // play, pointing right
  if (shape == 9) {  // pause
    return min(Box(u - vec2(-0.35, 0.0), vec2(0.18, 0.7), 0.05),
               Box(u - vec2(0.35, 0.0), vec2(0.18, 0.7), 0.05)) * m;
  }
  if (shape == 10) {  // lock: body and shackle
    float body = Box(u - vec2(0.0, -0.3), vec2(0.7, 0.55), 0.12);
    float shackle = abs(length(vec2(u.x, max(u.y - 0.3, 0.0))) - 0.42) - 0.12;
    shackle = max(shackle, -(u.y - 0.2));
    float hole = length(u - vec2(0.0, -0.3)) - 0.14;
    return max(min(body, shackle), -hole) * m;
  }
  if (shape == 11) {  // coin: a disc with an inner ring cut
    float d = length(u) - 1.0;
    return max(d, -(abs(length(u) - 0.7) - 0.07)) * m;
  }
  if (shape == 12) {  // crown
    float base = Box(u - vec2(0.0, -0.45), vec2(0.8, 0.2), 0.05);
    float body = Box(u - vec2(0.0, -0.05), vec2(0.8, 0.3), 0.0);
    vec2 q = vec2(mod(u.x + 0.8, 0.8) - 0.4, u.y - 0.25);
    float teeth = max(abs(q.x) * 1.4 + q.y - 0.55, -q.y - 0.2);
    return min(base, min(body, teeth)) * m;
  }
  if (shape == 13) {  // gift: box with a ribbon cut
    float box = Box(u - vec2(0.0, -0.15), vec2(0.8, 0.7), 0.08);
    float ribbon = min(abs(u.x) - 0.1, abs(u.y - 0.15) - 0.08);
    return max(box, -ribbon) * m;
  }
  if (shape == 15) return Bolt(u) * m;
  if (shape >= 16) return Skin(shape, u) * m;
  // 14: arrow pointing right
  float shaft = Box(u - vec2(-0.2, 0.0), vec2(0.5, 0.14), 0.0);
  vec2 q = vec2(u.x - 0.25, abs(u.y));
  float head = max(-q.x, q.y * 1.1 + q.x - 0.6);
  return min(shaft, head) * m;
#endif
}

void main() {
  int shape = int(vShape.x + 0.5);
  int fill = int(vShape.y + 0.5);
  float amount = vShape.z;
  // Fills: 1 horizontal (from the left), 2 vertical (from the bottom), 3 radial (clockwise
  // from the top).
  if (fill == 1 && vLocal.x > amount) discard;
  if (fill == 2 && vLocal.y > amount) discard;
  if (fill == 3) {
    vec2 c = vLocal - 0.5;
    float a = atan(c.x, c.y) / 6.2831853;
    if (a < 0.0) a += 1.0;
    if (a > amount || amount <= 0.0) discard;
  }
#if GLYPH
  // Glyphs: a distance field with its edge at 0.5.
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d), 1e-3) * 0.75;
  float alpha = smoothstep(0.5 - w, 0.5 + w, d);
#else
  vec2 halfSize = vPixels * 0.5;
  vec2 p = (vLocal - 0.5) * vPixels;
  float alpha = clamp(0.5 - Shape(shape, p, halfSize, vShape.w), 0.0, 1.0);
#endif
  float a = vColor.a * alpha;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb * a, a);
}
)";

// ---------------------------------------------------------------- colour symbols on balls

// One quad per mark, spanned by its two half axes: facing the camera over a ball, lying on the
// top face of a pad.
const char* const kSymbolVertex = R"(
layout(location = 0) in vec4 iCentre;  // xyz; w: symbol 1..6
layout(location = 1) in vec4 iAcross;  // half axis to the quad's right
layout(location = 2) in vec4 iUp;      // half axis to the quad's top
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uFog;
out vec2 vCorner;
out float vShape;
out float vFade;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = iCentre.xyz + iAcross.xyz * corner.x + iUp.xyz * corner.y;
  float dist = length(uCamPos - iCentre.xyz);
  float fog = uFog.z > 0.5 ? clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
  vCorner = corner;
  vShape = iCentre.w;
  vFade = 1.0 - fog;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Each symbol is a distance to its outline (negative inside) in the quad's -1..1 square: a
// ring, a triangle, a square, a tall diamond, a five-pointed star and a plus. Dark ink inside,
// a pale edge around it, so the mark reads on every ball colour and on the road behind.
const char* const kSymbolFragment = R"(
in vec2 vCorner;
in float vShape;
in float vFade;
layout(location = 0) out vec4 fragColor;
float Shape(vec2 p, float s) {
  vec2 a = abs(p);
  float ring = abs(length(p) - 0.6) - 0.17;
  float triangle = max(-p.y - 0.1, max(dot(p, vec2(-0.866, 0.5)), dot(p, vec2(0.866, 0.5))) - 0.48);
  float square = max(a.x, a.y) - 0.6;
  float diamond = (a.x / 0.58 + a.y / 0.9 - 1.0) * 0.48;
  float seg = 1.2566371;
  float angle = atan(p.x, p.y);
  float f = abs(mod(angle + seg * 0.5, seg) - seg * 0.5) / (seg * 0.5);
  float star = length(p) - mix(0.92, 0.4, f);
  float plus = min(max(a.x - 0.85, a.y - 0.24), max(a.x - 0.24, a.y - 0.85));
  float d = ring;
  if (s > 1.5) d = triangle;
  if (s > 2.5) d = square;
  if (s > 3.5) d = diamond;
  if (s > 4.5) d = star;
  if (s > 5.5) d = plus;
  return d;
}
void main() {
  float d = Shape(vCorner, vShape);
  float aa = max(fwidth(d), 0.01);
  float ink = 1.0 - smoothstep(-aa, aa, d);
  float edge = 1.0 - smoothstep(-aa, aa, d - 0.14);
  // The ink is below black where the scene keeps a high range: the glow of the ball around it
  // is added later, and would otherwise lift the ink to the ball's own colour.
  vec3 color = mix(vec3(0.96, 0.96, 1.0), vec3(-1.5), ink);
  fragColor = vec4(color, edge * vFade);
}
)";

// The registered pictures' bodies become Skin's cases, in registration order from the first
// number after the interface's own shapes; a shape no picture has is drawn as nothing.
static_assert(kShapeBolt == 15 && kShapeFirstPicture == 16,
              "the numbers the shader's Shape() uses");

// Joins the fixed interface text with a generated Skin function, which Shape calls for numbers
// from 16 up. Call it after the pictures are registered: the text is a snapshot, and a picture
// added later is missing from a program already built from it, where its number draws nothing.
// Skin is written even when no picture exists, since the ICONS variant calls it and a function
// that is declared and called but never defined does not link. The result still needs the version
// line and the GLYPH or ICONS define in front, because the #ifndef defaults at its top would
// otherwise choose plain shapes.
std::string UiFragment() {
  // The fixed text has to come first. It declares Skin before Shape uses it, and it defines the
  // helpers Box, Segment, Star, Heart, Triangle, Hexagon, Orbit and Bolt. GLSL, like C, wants a
  // function declared before its use, so a picture's body can call these helpers only because it
  // is appended behind them. Removing or renaming a helper that looks idle here, such as Hexagon
  // or Orbit, can therefore stop a registered picture from compiling. Defining Skin after main is
  // fine, as the earlier declaration already fixes its signature; the line generated below must
  // keep matching that signature.
  std::string text = kUiFragment;
  // The names u, r and a are what the picture bodies have to work with, so changing them here
  // breaks the bodies that read them. In unit space the quad's centre is (0, 0), y points up and
  // the shorter side spans -1 to 1, while the longer side goes beyond that. r is the distance from
  // the centre, and a the angle in radians, counterclockwise from the right, between -pi and pi: u
  // = (0, 0.5) gives r = 0.5 and a = 1.5708. Both are computed once ahead of the cases and not
  // again in every body.
  text += "float Skin(int shape, vec2 u) {\n  float r = length(u);\n  float a = atan(u.y, u.x);\n";
  // A picture's place in this list is the only source of its shape number; no number is read from
  // the picture itself. The shape value sent with a quad has to come from the same order. If a
  // picture were inserted at the front, the one drawn as 16 would become 17 and all behind it
  // would move up by one, so programs built earlier would show the wrong pictures until rebuilt.
  const std::vector<engine::Picture>& pictures = engine::Pictures();
  // Each picture becomes one if block: the third, i = 2, gets "if (shape == 18) {". Its body is
  // pasted unchanged, so it must be valid GLSL statements that return a signed distance in unit
  // space, negative inside. Shape multiplies that by half the shorter side: on a 64 pixel icon,
  // -0.25 becomes -8 pixels. The braces give each body its own scope, so two pictures can use the
  // same local names. The newline before the closing brace keeps a line comment at the end of a
  // body from swallowing it. A syntax error in one body fails the whole ICONS program, not just
  // that picture.
  for (size_t i = 0; i < pictures.size(); ++i)
    text += "  if (shape == " + std::to_string(kShapeFirstPicture + static_cast<int>(i)) + ") {\n" +
            pictures[i].distance + "\n  }\n";
  // Reached when no case matches, or when a body ends without returning. A distance of 1 in unit
  // space lies outside the shape: on a 48 pixel quad Shape turns it into 24 pixels, main computes
  // clamp(0.5 - 24) = 0 and discards the pixel. This holds as long as the quad's shorter side is
  // at least one pixel, since half of it must reach 0.5. With no pictures registered this line is
  // all that follows r and a, and it gives the function a value on every path.
  text += "  return 1.0;\n}\n";
  // Unlike the other shader texts, which are literals that live as long as the program, this one
  // is owned by the returned string. A caller that takes c_str() from it must keep the string
  // alive until glShaderSource has copied the text. Every call assembles the text anew, so it
  // belongs where programs are built and not in the drawing of a frame.
  return text;
}

}  // namespace prismroll::sdl::shaders
