/*
 * Draws the 3D world of the drawn scenes through one camera into a render target. Draw runs the
 * frame: LookThrough and GatherLights fill the camera and light fields, DrawBackground paints sky
 * and video into a half-size image, Collect culls the mesh renderers and sorts their materials
 * into opaque, blended and additive lists, and three passes draw those, with symbols, trails and
 * particles last. Meshes are uploaded once by Init and drawn instanced from a streaming buffer.
 * The passes rely on GL state left by the one before, so their order is fixed.
 */
#include "backends/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "backends/sdl/Shaders.h"
#include "engine/media/Media.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace prismroll::sdl {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::ShaderKind;
using engine::Vector3;

// A component without a scene is left out. Meshes, lights, trails, particles and video players are
// all filtered through this test.
bool InDrawnScene(const engine::Component& c) {
  const engine::Scene* s = c.scene();
  return s &&
         (s == engine::SceneManager::GetActiveScene() || s == &engine::SceneManager::persistent());
}

namespace {

constexpr float kDefaultGloss = 0.6f;
constexpr float kDefaultRim = 0.35f;

void Set3(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
}

// A plane as (normal, distance) from a row combination of the view-projection matrix.
struct Plane {
  // Points with a*x + b*y + c*z + d >= 0 lie on the inner side; once (a, b, c) has unit length,
  // that sum is the signed distance to the plane.
  float a, b, c, d;
};

// A point is in view when x, y and z lie between -w and w in clip space. Each bound is linear in
// the world position: x >= -w means (row 3 + row 0) times the point is at least 0, and x <= w uses
// row 3 - row 0. The planes therefore come out in world space.
std::array<Plane, 6> FrustumPlanes(const Mat4& m) {
  auto row = [&](int r) {
    return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
  };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<Plane, 6> planes{};
  const std::array<float, 4>* rows[3] = {&r0, &r1, &r2};
  for (int i = 0; i < 3; ++i) {
    const auto& r = *rows[i];
    for (int s = 0; s < 2; ++s) {
      const float sign = s == 0 ? 1.0f : -1.0f;
      Plane p{r3[0] + sign * r[0], r3[1] + sign * r[1], r3[2] + sign * r[2], r3[3] + sign * r[3]};
      const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (len > 0) p = {p.a / len, p.b / len, p.c / len, p.d / len};
      planes[static_cast<size_t>(i * 2 + s)] = p;
    }
  }
  return planes;
}

// Rejects a sphere only when it lies wholly outside one plane: with radius 2, a centre 1.5 outside
// passes and one 2.5 outside fails. A sphere beyond a corner may pass, which only costs a needless
// draw.
bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float r) {
  for (const Plane& p : planes)
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
  return true;
}

// An instance is seven vec4, 28 floats: four for the model matrix and one each for colour,
// emission and params, at locations 3 to 9 after the three mesh attributes. The pointers are
// recorded in the bound vertex array, so that must be bound first.
void SetupInstanceAttributes(GLuint instanceVbo, size_t baseBytes) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  constexpr GLsizei stride = 28 * sizeof(float);
  for (int i = 0; i < 7; ++i) {
    const GLuint loc = static_cast<GLuint>(3 + i);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(baseBytes + sizeof(float) * 4 * i));
  }
}

}  // namespace

// The PASS numbers are the ones UseMesh takes: 0 for opaque meshes, 1 for blended and 2 for
// additive. The CLIP variants are picked by a video clip's index.
WorldRenderer::WorldRenderer()
    : mesh_("mesh", shaders::kMeshVertex, shaders::kMeshFragment,
            std::array<std::string_view, 3>{"#define PASS 0\n", "#define PASS 1\n",
                                            "#define PASS 2\n"}),
      backdrop_("video backdrop", shaders::kFullscreenVertex, shaders::kBackdropFragment,
                std::array<std::string_view, 4>{"#define CLIP 0\n", "#define CLIP 1\n",
                                                "#define CLIP 2\n", "#define CLIP 3\n"}),
      sky_("sky", shaders::kFullscreenVertex, shaders::kSkyFragment),
      particles_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      trails_("trails", shaders::kTrailVertex, shaders::kTrailFragment) {}

WorldRenderer::~WorldRenderer() {
  for (GpuMesh& m : meshes_) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
  }
  const GLuint buffers[] = {instanceVbo_, particleVbo_, trailVbo_};
  for (GLuint b : buffers)
    if (b) gl::DeleteBuffers(1, &b);
  const GLuint arrays[] = {particleVao_, trailVao_};
  for (GLuint a : arrays)
    if (a) gl::DeleteVertexArrays(1, &a);
}

bool WorldRenderer::Init(std::string* error) {
  // Every world frame draws opaque meshes: a driver that rejects them is reported at start-up.
  // The other programs are made when a frame first draws with them, or ahead in the frames
  // after the first (PrepareNext).
  if (!mesh_.Prepare(0, error) || !symbols_.Init(error)) return false;
  // The instance buffer needs its name before the meshes are uploaded, because each mesh's vertex
  // array records that buffer in its instance attributes.
  gl::GenBuffers(1, &instanceVbo_);
  for (int k = 0; k < kBuckets; ++k)
    UploadMesh(k == kLowSphere ? BuildLowSphere() : BuildMesh(static_cast<engine::MeshKind>(k)),
               meshes_[static_cast<size_t>(k)]);
  MakeParticleBuffers();
  MakeTrailBuffers();
  gl::BindVertexArray(0);
  return true;
}

// The chain stops at the first set that still had a program to make, so the compiling is spread
// over several calls instead of stalling one frame.
bool WorldRenderer::PrepareNext() {
  return mesh_.PrepareNext() || sky_.PrepareNext() || particles_.PrepareNext() ||
         trails_.PrepareNext();
}

// The mesh's vertices and indices go to the driver; the caller's copy can go once this returns.
void WorldRenderer::UploadMesh(const MeshData& data, GpuMesh& m) {
  gl::GenVertexArrays(1, &m.vao);
  gl::BindVertexArray(m.vao);
  gl::GenBuffers(1, &m.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  gl::GenBuffers(1, &m.ibo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  // Indices are 16-bit, matching GL_UNSIGNED_SHORT in DrawRun, so one mesh can address at most
  // 65536 vertices.
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  constexpr GLsizei stride = sizeof(MeshVertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
  for (GLuint loc = 3; loc < 10; ++loc) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribDivisor(loc, 1);
  }
  SetupInstanceAttributes(instanceVbo_, 0);
}

// Two vec4 per particle, in the order DrawParticles writes them: position with half size, then
// colour with alpha. Both advance once per particle, not per corner.
void WorldRenderer::MakeParticleBuffers() {
  gl::GenVertexArrays(1, &particleVao_);
  gl::BindVertexArray(particleVao_);
  gl::GenBuffers(1, &particleVbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  for (GLuint loc = 0; loc < 2; ++loc) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                            reinterpret_cast<const void*>(sizeof(float) * 4 * loc));
    gl::VertexAttribDivisor(loc, 1);
  }
}

void WorldRenderer::MakeTrailBuffers() {
  gl::GenVertexArrays(1, &trailVao_);
  gl::BindVertexArray(trailVao_);
  gl::GenBuffers(1, &trailVbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, along)));
}

// The colour-blind symbol of the first material, on a ball or on a switcher's pad.
void WorldRenderer::MarkSymbol(const MeshRenderer& r, const engine::Transform::Pose& pose,
                               Vector3 camPos) {
  if (r.sharedMaterials.empty() || !r.sharedMaterials[0]) return;
  // Adding a half before the cut to int rounds the stored float, so 1.9999 gives 2. Zero, the
  // default, means no symbol.
  const int symbol = static_cast<int>(r.sharedMaterials[0]->GetFloat("_Symbol", 0) + 0.5f);
  if (symbol > 0 && r.mesh == engine::MeshKind::Sphere)
    symbols_.AddOnBall(pose, symbol, camPos, cameraRight_, cameraUp_);
  if (symbol > 0 && r.mesh == engine::MeshKind::Box) symbols_.AddOnBox(pose, symbol);
}

// Packs one material and matrix for the shader. emission[3] is 0 for Lit and 1 for other kinds.
// Gloss is held within 0 to 1, while rim has only a lower limit.
WorldRenderer::Instance WorldRenderer::MakeInstance(const Material& m, const Mat4& model) {
  Instance inst;
  std::memcpy(inst.model, model.m.data(), sizeof inst.model);
  inst.color[0] = m.color.r;
  inst.color[1] = m.color.g;
  inst.color[2] = m.color.b;
  inst.color[3] = m.color.a;
  Set3(inst.emission, m.emission);
  inst.emission[3] = m.shader == ShaderKind::Lit ? 0.0f : 1.0f;
  inst.params[0] = engine::Mathf::Clamp01(m.GetFloat("_Glossiness", kDefaultGloss));
  inst.params[1] = std::max(m.GetFloat("_Rim", kDefaultRim), 0.0f);
  inst.params[2] = m.GetFloat("_Pattern", 0);
  inst.params[3] = 0;
  return inst;
}

// Sorts what the camera can see into the lists the mesh passes draw. Clearing the vectors keeps
// their memory for reuse. LookThrough must have run first, as the low-sphere choice reads
// pixelsPerUnitAtOne_.
void WorldRenderer::Collect(const Mat4& viewProj, Vector3 camPos) {
  for (auto& b : opaque_) b.clear();
  for (auto& b : additive_) b.clear();
  blended_.clear();
  symbols_.Clear();
  const auto planes = FrustumPlanes(viewProj);
  static const Material fallback("Default", Color{0.7f, 0.7f, 0.75f, 1});

  for (MeshRenderer* r : MeshRenderer::all()) {
    if (!r->isActiveAndEnabled() || !InDrawnScene(*r)) continue;
    const engine::Transform::Pose pose = r->transform()->worldPose();
    // 0.87 is just over half the diagonal of a unit cube (0.866), so the sphere holds a mesh that
    // fits that cube at any rotation; scale (1, 4, 2) gives 0.87 * 4 = 3.48.
    const float radius = 0.87f * std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y),
                                           std::fabs(pose.scale.z)});
    if (!SphereVisible(planes, pose.position, radius)) continue;
    const Mat4 model = Mat4::TRS(pose.position, pose.rotation, pose.scale);
    int mesh = static_cast<int>(r->mesh);
    if (mesh < 0 || mesh >= kMeshKindCount) continue;
    // A sphere a few pixels across looks the same with a quarter of the facets.
    if (r->mesh == engine::MeshKind::Sphere) {
      // The floor of 0.01 avoids dividing by zero with the camera at the centre. At 1000 pixels
      // high and a 90 degree view, pixelsPerUnitAtOne_ is 500, so a sphere of scale 1 switches
      // beyond about 24 units: 0.87 / 24.2 * 500 is just under 18.
      const float distance = std::max((pose.position - camPos).magnitude(), 0.01f);
      if (radius / distance * pixelsPerUnitAtOne_ < 18.0f) mesh = kLowSphere;
    }
    MarkSymbol(*r, pose, camPos);
    const size_t slots = std::max<size_t>(r->sharedMaterials.size(), 1);
    // Each slot adds another instance of the whole mesh, so further materials are layers over the
    // first and not parts of the mesh. An empty slot, or an empty list, draws with the fallback.
    for (size_t slot = 0; slot < slots; ++slot) {
      const Material* m = slot < r->sharedMaterials.size() && r->sharedMaterials[slot]
                              ? r->sharedMaterials[slot].get()
                              : &fallback;
      const Instance inst = MakeInstance(*m, model);
      // Tested first because added light gives the same sum in any order, so these need no sorting
      // even when layered.
      if (m->shader == ShaderKind::Additive) {
        additive_[static_cast<size_t>(mesh)].push_back(inst);
      } else if (slot > 0 || m->color.a < 0.999f || inst.params[2] > 0.5f) {
        // Layers over the first material and see-through materials blend, farthest first;
        // a layer sits on its base, so it keeps the base's distance and draws after it.
        const float d = (pose.position - camPos).magnitude() - 0.001f * static_cast<float>(slot);
        // The running index breaks ties, so equal distances keep their order of collection;
        // std::sort alone does not promise that.
        blended_.push_back({d, static_cast<int>(blended_.size()), mesh, inst});
      } else {
        opaque_[static_cast<size_t>(mesh)].push_back(inst);
      }
    }
  }
  // A see-through base at distance 10 keeps 10 and the layer in slot 1 gets 9.999, so the base is
  // drawn first.
  std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
}

// The program must already be in use, as glUniform calls write to the current one. Turning fog off
// needs no other program: the third value of uFog becomes 0.
void WorldRenderer::SetFrameUniforms(const Program& p) const {
  gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, viewProj_.m.data());
  gl::Uniform3f(p.Uniform("uCamPos"), cameraPos_.x, cameraPos_.y, cameraPos_.z);
  const auto& rs = engine::RenderSettings::fogColor;
  gl::Uniform4f(p.Uniform("uFog"), engine::RenderSettings::fogStart, engine::RenderSettings::fogEnd,
                engine::RenderSettings::fog ? 1.0f : 0.0f, 0.0f);
  gl::Uniform3f(p.Uniform("uFogColor"), rs.r, rs.g, rs.b);
}

// Selects a mesh program and sets its frame values, anew for each pass because every program has
// its own uniforms. On false the caller must not draw, or the meshes would go through whichever
// program was current.
bool WorldRenderer::UseMesh(int pass) {
  const Program* program = mesh_.Get(static_cast<size_t>(pass));
  if (!program) return false;
  const Program& p = *program;
  p.Use();
  SetFrameUniforms(p);
  gl::Uniform3f(p.Uniform("uLightDir"), lightDir_.x, lightDir_.y, lightDir_.z);
  gl::Uniform3f(p.Uniform("uLightColor"), lightColor_.x, lightColor_.y, lightColor_.z);
  gl::Uniform3f(p.Uniform("uFillDir"), fillDir_.x, fillDir_.y, fillDir_.z);
  gl::Uniform3f(p.Uniform("uFillColor"), fillColor_.x, fillColor_.y, fillColor_.z);
  const Color amb = engine::RenderSettings::ambientLight;
  gl::Uniform3f(p.Uniform("uAmbient"), amb.r, amb.g, amb.b);
  // All four slots are sent whatever the count; those past uPointCount may hold lights of an
  // earlier frame.
  gl::Uniform4fv(p.Uniform("uPointPos"), 4, pointPos_.data());
  gl::Uniform4fv(p.Uniform("uPointColor"), 4, pointColor_.data());
  gl::Uniform1i(p.Uniform("uPointCount"), pointCount_);
  // Texture unit 3 is where DrawOpaque binds the background image.
  gl::Uniform1i(p.Uniform("uBackground"), 3);
  gl::Uniform2f(p.Uniform("uViewport"), viewport_[0], viewport_[1]);
  return true;
}

// Draws count copies of one mesh in one call. The store is replaced under the same buffer name, so
// the pointers recorded in the vertex arrays stay valid. Empty buckets from DrawBuckets return at
// once.
void WorldRenderer::DrawRun(int mesh, const Instance* instances, int count) {
  if (count <= 0) return;
  const size_t bytes = static_cast<size_t>(count) * sizeof(Instance);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_STREAM_DRAW);
  } else {
    // Orphan the old contents so the driver need not wait for the previous draw.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
  const GpuMesh& m = meshes_[static_cast<size_t>(mesh)];
  gl::BindVertexArray(m.vao);
  gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
  drawnInstances_ += count;
}

void WorldRenderer::DrawBuckets(const std::array<std::vector<Instance>, kBuckets>& buckets) {
  for (int k = 0; k < kBuckets; ++k) {
    const auto& b = buckets[static_cast<size_t>(k)];
    DrawRun(k, b.data(), static_cast<int>(b.size()));
  }
}

// Without a skybox the zenith is made from the camera's background colour, darkened mostly in red
// and green: a grey of 0.5 gives (0.2, 0.2, 0.45). DrawBackground has already switched off depth
// test, blending and culling.
void WorldRenderer::DrawSky(const engine::Camera& camera, GLuint vao) {
  const Material* sky = engine::RenderSettings::skybox.get();
  const Color bg = camera.backgroundColor;
  const Color zenith = sky ? sky->color : Color{bg.r * 0.4f, bg.g * 0.4f, bg.b * 0.9f, 1};
  // A sky without a horizon colour of its own meets the fog there.
  const bool ownHorizon = sky && sky->emission.r + sky->emission.g + sky->emission.b > 0.001f;
  const Color horizon = ownHorizon                    ? sky->emission
                        : engine::RenderSettings::fog ? engine::RenderSettings::fogColor
                                                      : bg;
  const float rotation = sky ? sky->GetFloat("_Rotation", 0) : 0.0f;
  const Program* program = sky_.Get(0);
  if (!program) return;
  const Program& p = *program;
  p.Use();
  // Half the view's height at distance 1, and with the aspect half its width, for scaling the
  // camera axes into view rays; a 90 degree view with aspect 2 gives (2, 1).
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::kDeg2Rad);
  gl::Uniform3f(p.Uniform("uCamRight"), cameraRight_.x, cameraRight_.y, cameraRight_.z);
  gl::Uniform3f(p.Uniform("uCamUp"), cameraUp_.x, cameraUp_.y, cameraUp_.z);
  gl::Uniform3f(p.Uniform("uCamForward"), cameraForward_.x, cameraForward_.y, cameraForward_.z);
  gl::Uniform2f(p.Uniform("uTan"), tanHalf * aspect_, tanHalf);
  gl::Uniform3f(p.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
  gl::Uniform3f(p.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  const Color fog = engine::RenderSettings::fog ? engine::RenderSettings::fogColor : horizon;
  gl::Uniform3f(p.Uniform("uFogColor"), fog.r, fog.g, fog.b);
  gl::Uniform1f(p.Uniform("uRotation"), rotation * engine::kDeg2Rad);
  gl::Uniform1f(p.Uniform("uTime"), engine::Time::realtimeSinceStartup());
  gl::BindVertexArray(vao);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// Adds the first video player found playing or paused over the sky and ignores the rest. Counting
// paused players means that pausing does not remove the layer.
void WorldRenderer::DrawBackdrop(GLuint vao) {
  const engine::VideoPlayer* shown = nullptr;
  for (const engine::VideoPlayer* v : engine::VideoPlayer::all()) {
    if (!v->clip || !v->isActiveAndEnabled() || !InDrawnScene(*v)) continue;
    if (!v->isPlaying() && !v->isPaused()) continue;
    shown = v;
    break;
  }
  if (!shown) return;
  // Wraps the clip's index onto the four programs and keeps it from going negative: 5 uses program
  // 1 and -1 uses program 0.
  const Program* clip = backdrop_.Get(static_cast<size_t>(std::max(shown->clip->index, 0) % 4));
  if (!clip) return;
  const Program& p = *clip;
  p.Use();
  gl::Uniform1f(p.Uniform("uTime"), static_cast<float>(shown->time()));
  gl::Uniform1i(p.Uniform("uLow"), shown->clip->lowQuality ? 1 : 0);
  gl::Uniform1f(p.Uniform("uAspect"), aspect_);
  gl::Uniform1f(p.Uniform("uStrength"), 0.45f);
  gl::Uniform3f(p.Uniform("uTint"), 1, 1, 1);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE);
  gl::BindVertexArray(vao);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  // DrawOpaque does not set blending itself and needs it off.
  gl::Disable(GL_BLEND);
}

// Keeps a point history for each trail across frames, keyed by instance id. DrawTrails calls it
// before building ribbons, so each one includes this frame's position.
void WorldRenderer::FollowTrails() {
  const float now = engine::Time::time();
  // Entries whose renderer is gone are dropped, or the map would keep growing. erase returns the
  // next entry, so the loop header has no step.
  for (auto it = trailHistory_.begin(); it != trailHistory_.end();)
    it = it->second.owner ? std::next(it) : trailHistory_.erase(it);
  for (engine::TrailRenderer* tr : engine::TrailRenderer::all()) {
    if (!InDrawnScene(*tr)) continue;
    Trail& trail = trailHistory_[tr->instanceId()];
    // A new entry, or an id now held by another renderer, starts without points, so a trail can't
    // inherit another's path.
    if (trail.owner.get() != tr) {
      trail.owner = tr;
      trail.points.clear();
    }
    // A hidden trail starts afresh when shown again, instead of streaking from where it was.
    if (!tr->isActiveAndEnabled()) {
      trail.points.clear();
      continue;
    }
    UpdateTrail(trail.points, tr->transform()->position(), now, tr->time, tr->emitting);
  }
}

// Builds the visible ribbons into one array and uploads it once, then draws each as its own strip,
// so that no triangles join two trails. Ribbons of 10 and 6 vertices give draws (0, 10) and (10,
// 6).
void WorldRenderer::DrawTrails() {
  FollowTrails();
  const float now = engine::Time::time();
  ribbon_.clear();
  trailDraws_.clear();
  for (engine::TrailRenderer* tr : engine::TrailRenderer::all()) {
    if (!InDrawnScene(*tr) || !tr->isActiveAndEnabled()) continue;
    const Trail& trail = trailHistory_[tr->instanceId()];
    const size_t first = ribbon_.size();
    BuildRibbon(trail.points, now, tr->time, tr->startWidth, tr->endWidth, cameraPos_, ribbon_);
    // BuildRibbon appends to ribbon_, so an unchanged size means this trail has nothing to show.
    if (ribbon_.size() == first) continue;
    const Material* m = tr->sharedMaterial.get();
    trailDraws_.push_back({static_cast<GLint>(first), static_cast<GLsizei>(ribbon_.size() - first),
                           m ? m->color : Color::white(), m ? m->emission : Color::black()});
  }
  if (trailDraws_.empty()) return;
  gl::BindVertexArray(trailVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  const size_t bytes = ribbon_.size() * sizeof(RibbonVertex);
  if (bytes > trailCapacity_) trailCapacity_ = std::max(bytes, trailCapacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trailCapacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ribbon_.data());
  const Program* program = trails_.Get(0);
  if (!program) return;
  const Program& p = *program;
  p.Use();
  SetFrameUniforms(p);
  for (const TrailDraw& d : trailDraws_) {
    gl::Uniform4f(p.Uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
    gl::Uniform3f(p.Uniform("uEmission"), d.emission.r, d.emission.g, d.emission.b);
    gl::DrawArrays(GL_TRIANGLE_STRIP, d.first, d.count);
  }
}

// Gathers the particles of the world-space systems into one buffer, eight floats each, so one draw
// call serves them all. They are not sorted, as added light doesn't need it. Canvas-space systems
// belong to the interface pass.
void WorldRenderer::DrawParticles() {
  particleData_.clear();
  for (const engine::ParticleSystem* ps : engine::ParticleSystem::all()) {
    if (ps->particleCount() == 0 || ps->canvasSpace || !ps->isActiveAndEnabled() ||
        !InDrawnScene(*ps))
      continue;
    const Material* m = ps->sharedMaterial.get();
    const Color tint = m ? m->color : Color::white();
    const Color glow = m ? m->emission : Color::black();
    for (int i = 0; i < ps->particleCount(); ++i) {
      const engine::ParticleSystem::Particle& p = ps->particle(i);
      // A particle without a positive lifetime counts as finished: life 1 makes its alpha 0.
      const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      // Quick fade-in, slow fade-out, shrinking as it goes.
      const float alpha = p.color.a * tint.a * std::min(life * 10.0f, 1.0f) * (1.0f - life);
      // The half size falls from 0.5 to 0.25 of the particle's size. The fade above peaks at a
      // tenth of the life: 0.05 gives 0.5 * 0.95 = 0.475, and 0.1 gives 0.9.
      const float half = p.size * 0.5f * (1.0f - 0.5f * life);
      particleData_.insert(
          particleData_.end(),
          {p.position.x, p.position.y, p.position.z, half, p.color.r * tint.r + glow.r,
           p.color.g * tint.g + glow.g, p.color.b * tint.b + glow.b, alpha});
    }
  }
  if (particleData_.empty()) return;
  gl::BindVertexArray(particleVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const size_t bytes = particleData_.size() * sizeof(float);
  if (bytes > particleCapacity_) particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
                 GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleData_.data());
  const Program* program = particles_.Get(0);
  if (!program) return;
  const Program& p = *program;
  p.Use();
  SetFrameUniforms(p);
  gl::Uniform3f(p.Uniform("uCamRight"), cameraRight_.x, cameraRight_.y, cameraRight_.z);
  gl::Uniform3f(p.Uniform("uCamUp"), cameraUp_.x, cameraUp_.y, cameraUp_.z);
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleData_.size() / 8));
}

// LookThrough sets the axes that GatherLights and DrawSky read and the matrix Collect culls with.
// Opaque meshes write the depth that later passes are tested against, and DrawBlended leaves
// blending on and depth writes off for DrawGlowing.
void WorldRenderer::Draw(const engine::Camera* camera, const RenderTarget& target, GLuint vao) {
  drawnInstances_ = 0;
  if (!camera) {
    target.Bind();
    gl::ClearColor(0.02f, 0.02f, 0.06f, 1);
    // glClear obeys the depth mask, so depth writes must be on or the old depth would stay.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  LookThrough(*camera, target.width(), target.height());
  GatherLights();
  DrawBackground(*camera, target, vao);
  Collect(viewProj_, cameraPos_);
  DrawOpaque();
  DrawBlended();
  DrawGlowing();
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
  gl::BindVertexArray(0);
}

// Stores the camera values the later steps share. The matrix product applies the view first, then
// the projection. A target without height gets aspect 1 instead of a division by zero.
void WorldRenderer::LookThrough(const engine::Camera& camera, int width, int height) {
  const engine::Transform* t = camera.transform();
  const engine::Transform::Pose pose = t->worldPose();
  cameraPos_ = pose.position;
  cameraRight_ = pose.rotation * Vector3::right();
  cameraUp_ = pose.rotation * Vector3::up();
  cameraForward_ = pose.rotation * Vector3::forward();
  aspect_ = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  pixelsPerUnitAtOne_ =
      static_cast<float>(height) * 0.5f / std::tan(camera.fieldOfView * 0.5f * engine::kDeg2Rad);
  viewProj_ =
      Mat4::Perspective(camera.fieldOfView, aspect_, camera.nearClipPlane, camera.farClipPlane) *
      Mat4::View(pose.position, pose.rotation);
  viewport_ = {static_cast<float>(width), static_cast<float>(height)};
}

void WorldRenderer::GatherLights() {
  // The scene light: the first directional light; point lights, nearest four.
  lightDir_ = Vector3{0.35f, -1.0f, 0.55f}.normalized();
  // This default sun stays when no directional light is active, so a scene without lights is still
  // lit.
  lightColor_ = {1.0f, 0.96f, 0.9f};
  pointCount_ = 0;
  bool haveSun = false;
  for (const engine::Light* l : engine::Light::all()) {
    if (!l->isActiveAndEnabled() || !InDrawnScene(*l)) continue;
    const Color c = l->color * l->intensity;
    if (l->type == engine::LightType::Directional) {
      if (haveSun) continue;
      haveSun = true;
      lightDir_ = l->transform()->forward().normalized();
      lightColor_ = {c.r, c.g, c.b};
    } else if (pointCount_ < 4) {
      const Vector3 p = l->transform()->position();
      // Each light takes four floats in both arrays, so the third one starts at index 8; its range
      // travels as the fourth float of the position.
      const size_t i = static_cast<size_t>(pointCount_++) * 4;
      pointPos_[i] = p.x;
      pointPos_[i + 1] = p.y;
      pointPos_[i + 2] = p.z;
      pointPos_[i + 3] = l->range;
      pointColor_[i] = c.r;
      pointColor_[i + 1] = c.g;
      pointColor_[i + 2] = c.b;
      pointColor_[i + 3] = 0;
    }
  }
  // The fill light comes from the camera's lower side, cool and soft, so shadowed faces keep
  // their shape.
  fillDir_ = (cameraForward_ + cameraRight_ * -0.6f + cameraUp_ * 0.5f).normalized();
  fillColor_ = {0.16f, 0.18f, 0.28f};
}

// The sky and the video layer, drawn at half size; the world's image is cleared to nothing so
// the composite stretches them in behind whatever the world leaves uncovered (a full-size copy
// would cost a software renderer a whole pass).
void WorldRenderer::DrawBackground(const engine::Camera& camera, const RenderTarget& target,
                                   GLuint vao) {
  const int width = target.width(), height = target.height();
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  const int bw = std::max(width / 2, 1), bh = std::max(height / 2, 1);
  // Remade only when the size changes: 1281 by 721 gives 640 by 360, and the limit of 1 keeps a
  // tiny target valid. If half-float colour is refused, 8-bit colour is tried.
  if (background_.width() != bw || background_.height() != bh) {
    const bool high = background_.Create(bw, bh, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, false);
    if (!high) background_.Create(bw, bh, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false);
  }
  background_.Bind();
  DrawSky(camera, vao);
  DrawBackdrop(vao);
  // The world's target starts with alpha 0, so coverage builds up only where the world is drawn.
  target.Bind();
  gl::ClearColor(0, 0, 0, 0);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::DrawOpaque() {
  background_.color().Bind(3);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // Our meshes wind clockwise seen from outside (a left-handed world drawn by a library that
  // thinks right-handed).
  gl::FrontFace(GL_CW);
  gl::DepthMask(GL_TRUE);
  if (UseMesh(0)) DrawBuckets(opaque_);
}

// See-through things, far to near.
void WorldRenderer::DrawBlended() {
  // Blending and the depth mask are set before the program check, because DrawGlowing needs both
  // even when this pass has no program.
  gl::Enable(GL_BLEND);
  gl::DepthMask(GL_FALSE);
  // The separate alpha factors add up coverage: 0.5 over nothing stores 0.5, and another 0.5 over
  // that gives 0.75. With the colour's factors the first would store only 0.25.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!UseMesh(1)) return;
  for (size_t i = 0; i < blended_.size();) {
    // Runs of one mesh keep the far-to-near order and still draw together.
    size_t j = i;
    // Meshes in the order A A B A make three draws, not two: joining the last A to the first run
    // would draw it before the farther B.
    run_.clear();
    while (j < blended_.size() && blended_[j].mesh == blended_[i].mesh)
      run_.push_back(blended_[j++].instance);
    DrawRun(blended_[i].mesh, run_.data(), static_cast<int>(run_.size()));
    i = j;
  }
}

// What adds light: glowing meshes, trails and particles. Light covers nothing, so the
// coverage in alpha stays as it was.
void WorldRenderer::DrawGlowing() {
  gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  if (UseMesh(2)) DrawBuckets(additive_);

  // Ribbons and particle quads are flat, and culling would drop those whose winding faces away.
  // DrawOpaque turns it on again in the next frame.
  gl::Disable(GL_CULL_FACE);
  symbols_.Draw(viewProj_, cameraPos_);
  gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // trails and particles add light
  DrawTrails();
  DrawParticles();
}

}  // namespace prismroll::sdl
