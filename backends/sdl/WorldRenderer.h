#pragma once
// Draws the world of the active and persistent scenes as the main camera sees it: the sky, the
// video layer, meshes with their materials and lights, then trails and particles. Instances of
// one mesh are drawn together; nothing allocates once the lists have grown to the scene.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Gpu.h"
#include "backends/sdl/MeshBuilder.h"
#include "backends/sdl/RenderMath.h"
#include "backends/sdl/SymbolMarks.h"
#include "backends/sdl/Trails.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"

namespace prismroll::sdl {

// True when the component belongs to a scene the window draws (the active or the persistent one).
bool InDrawnScene(const engine::Component& c);

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool Init(std::string* error);
  // Compiles one program of those most sessions draw with that no frame has needed yet; false
  // when all are made.
  bool PrepareNext();
  // Draws into the target, which needs a depth buffer: premultiplied colour with the coverage in
  // alpha, over background(). Without a camera only an opaque clear happens.
  void Draw(const engine::Camera* camera, const RenderTarget& target, GLuint fullscreenVao);

  // What a frame keeps of the world when it is not drawn (the trails' histories), so a frame
  // hidden behind the interface can skip Draw and the next drawn one looks the same.
  void FollowTrails();

  // The sky and video layer of the last Draw, at half size, to be shown where the target's
  // alpha (the world's coverage) leaves room.
  const Texture& background() const { return background_.color(); }

  // Instances drawn by the last Draw (for tests and benchmarks).
  int drawnInstances() const { return drawnInstances_; }

 private:
  struct Instance {
    float model[16];
    float color[4];
    float emission[4];
    float params[4];
  };
  struct Blended {
    float distance;
    int order;  // keeps equal distances in drawing order without a stable sort's buffer
    int mesh;
    Instance instance;
  };
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Trail {
    engine::Ref<engine::Component> owner;
    std::vector<TrailPoint> points;
  };
  struct TrailDraw {
    GLint first;
    GLsizei count;
    engine::Color color, emission;
  };

  // The stages of Draw, in order.
  void LookThrough(const engine::Camera& camera, int width, int height);
  void GatherLights();
  void DrawBackground(const engine::Camera& camera, const RenderTarget& target, GLuint vao);
  void DrawOpaque();
  void DrawBlended();
  void DrawGlowing();

  void Collect(const Mat4& viewProj, engine::Vector3 cameraPosition);
  void MarkSymbol(const engine::MeshRenderer& r, const engine::Transform::Pose& pose,
                  engine::Vector3 cameraPosition);
  static Instance MakeInstance(const engine::Material& m, const Mat4& model);
  void SetFrameUniforms(const Program& p) const;
  // Bucket kLowSphere holds spheres drawn with the coarse mesh.
  static constexpr int kLowSphere = kMeshKindCount;
  static constexpr int kBuckets = kMeshKindCount + 1;
  void DrawBuckets(const std::array<std::vector<Instance>, kBuckets>& buckets);
  void DrawRun(int mesh, const Instance* instances, int count);
  void DrawSky(const engine::Camera& camera, GLuint vao);
  void DrawBackdrop(GLuint vao);
  void DrawTrails();
  void DrawParticles();

  void UploadMesh(const MeshData& data, GpuMesh& m);
  void MakeParticleBuffers();
  void MakeTrailBuffers();
  // False (nothing to draw with) when the driver rejected the pass's program.
  bool UseMesh(int pass);

  ProgramVariants mesh_;      // by pass: opaque, blended, additive
  ProgramVariants backdrop_;  // by clip, made when a clip first plays
  ProgramVariants sky_, particles_, trails_;
  // The sky and the video layer are smooth: drawn at half size and stretched over the frame
  // when the world is composited.
  RenderTarget background_;
  std::array<GpuMesh, kBuckets> meshes_{};
  GLuint instanceVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, trailVao_ = 0, trailVbo_ = 0;
  size_t instanceCapacity_ = 0, particleCapacity_ = 0, trailCapacity_ = 0;

  std::array<std::vector<Instance>, kBuckets> opaque_, additive_;
  std::vector<Blended> blended_;
  std::vector<Instance> run_;
  std::vector<TrailDraw> trailDraws_;
  std::vector<float> particleData_;
  std::vector<RibbonVertex> ribbon_;
  std::unordered_map<uint32_t, Trail> trailHistory_;
  SymbolMarks symbols_;

  // Per frame.
  Mat4 viewProj_;
  engine::Vector3 cameraPos_, cameraRight_, cameraUp_, cameraForward_;
  engine::Vector3 lightDir_, lightColor_, fillDir_, fillColor_;
  std::array<float, 16> pointPos_{}, pointColor_{};
  int pointCount_ = 0;
  std::array<float, 2> viewport_{1, 1};
  float aspect_ = 1;
  float pixelsPerUnitAtOne_ = 1;  // screen pixels a unit covers one unit in front of the camera
  int drawnInstances_ = 0;
};

}  // namespace prismroll::sdl
