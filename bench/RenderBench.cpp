// Drawing the race: BM_RenderRaceFrame times chase-camera frames of a six-bike race on track 0 at 1280 × 720
// offscreen through the engine's renderer (scene walk, culling, sorting, GL backend; the median ms per frame with
// glFinish, the median CPU time of all threads, draw calls, triangles, heap allocations per frame).
// BM_RenderRaceFrameBareGL draws the very same frames (every camera's viewport and clears, the meshes, textures
// and matrices the engine drew, blended ones blended, and the sky dome where the engine drew it) with a bare GL
// loop and no engine, as the floor to compare with; it has no cut-outs, particles, glows, sun or fog.
// Each benchmark starts its own seeded race and steps it frame by frame, so each stands alone and both see the same
// frames; the bare loop takes what to draw from a recording renderer, outside the timed part. When both ran, their
// ratio and the frames per second (medians over the runs of each) go to stderr: stdout carries only what
// --benchmark_format asks for. Steadier on a shared machine: --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true. llvmpipe runs on four threads (LP_NUM_THREADS=4) unless the
// environment says otherwise.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GameModule.h"
#include "OffscreenGl.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyDome.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture.h"
#include "race/SceneLoader.h"
#include "sim/RaceSim.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WIDTH = 1280, HEIGHT = 720;

// One camera's pass as the renderer handed it to the device: its view, its draws in order and where the sky came.
struct RecordedView {
  rv::ViewState view;
  std::vector<rv::DrawItem> items;
  const rv::Material* sky = nullptr;
  std::size_t skyAt = 0;  // drawn before items[skyAt]
};

// Keeps what the renderer would draw for every camera, so the bare loop can draw the same.
class RecordingDevice : public rv::RenderDevice {
 public:
  std::vector<RecordedView> views;
  void beginFrame(int, int) override { views.clear(); }
  void beginView(const rv::ViewState& v) override { views.push_back({v, {}, nullptr, 0}); }
  void drawSky(const rv::Material& sky) override {
    views.back().sky = &sky;
    views.back().skyAt = views.back().items.size();
  }
  void drawMesh(const rv::DrawItem& item) override { views.back().items.push_back(item); }
  void drawQuads(const rv::Material*, rv::ShaderKind, const rv::QuadVertex*, int) override {}
  void endView() override {}
  void endFrame() override {}
  bool readPixels(const rv::RenderTexture*, std::shared_ptr<rv::Texture>&) override { return false; }
  bool drawsPixels() const override { return false; }
};

// One benchmark's world: an offscreen window, the engine's renderer, and a seeded race past its start. Built anew
// by each benchmark, so neither depends on the other having run and both draw the same frames.
struct Scene {
  std::filesystem::path save;
  rivora::bench::OffscreenGl gl;  // goes last, after the game that drew with it
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<rivora::RaceSim> sim;
  rv::GameObject* cameraObject = nullptr;
  bool ok = false;
  // What the engine would draw, for the bare loop. The recorder's renderer lives as long as the scene: the items
  // point at meshes it may own (the split track).
  RecordingDevice recording;
  std::unique_ptr<rv::Renderer> recorder;

  Scene() {
    if (!gl.open()) return;
    recorder = std::make_unique<rv::Renderer>(recording);
    save = std::filesystem::temp_directory_path() / "rivora-render-bench-save";
    app = rivora::bench::gameOnFreshSave(save, 7, gl.window.get());
    sim = rivora::bench::raceUnderWay(*app);
    ok = sim != nullptr;
    if (!ok) return;
    cameraObject = rivora::bench::mainOrBenchCamera(app->engine());
    placeCamera();
  }
  ~Scene() {
    recorder.reset();
    sim.reset();
    app.reset();
    if (!save.empty()) std::filesystem::remove_all(save);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The race's next frame, with the camera behind the player.
  void step() {
    sim->frame();
    placeCamera();
  }
  void placeCamera() { rivora::bench::placeBenchCamera(*cameraObject); }
};

// Medians of the per-frame times: other work on a shared machine makes single frames slow, not the median.
// One entry per run of each benchmark (--benchmark_repetitions makes several; with
// --benchmark_enable_random_interleaving they alternate, which evens out a machine whose load drifts).
std::vector<double> engineRuns, bareRuns, engineCpuRuns, bareCpuRuns;


// CPU time of every thread of the process (ours and llvmpipe's), in milliseconds: on a busy machine it moves much
// less than the wall clock.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double>& ms) {
  if (ms.empty()) return 0.0;
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

void BM_RenderRaceFrame(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  Scene s;
  if (!s.ok) {
    state.SkipWithError("no offscreen GL context or no race");
    return;
  }
  s.gl.renderer->render(s.app->engine());  // uploads happen here, not in the measured frames
  glFinish();
  std::vector<double> frames, cpu;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  cpu.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.step();
    state.ResumeTiming();
    const long long before = rv::test::allocationCount();
    const auto t0 = Clock::now();
    const double c0 = processCpuMs();
    s.gl.renderer->render(s.app->engine());
    glFinish();
    cpu.push_back(processCpuMs() - c0);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    allocations += rv::test::allocationCount() - before;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  const double engineMs = median(frames), engineCpuMs = median(cpu);
  engineRuns.push_back(engineMs);
  engineCpuRuns.push_back(engineCpuMs);
  state.counters["ms_per_frame"] = engineMs;
  state.counters["cpu_ms_per_frame"] = engineCpuMs;
  state.counters["fps"] = engineMs > 0.0 ? 1000.0 / engineMs : 0.0;
  state.counters["draw_calls"] = s.gl.renderer->stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(s.gl.renderer->stats().triangles);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_RenderRaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

const char* BARE_VS = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  v_normal = mat3(u_model) * a_normal;
  v_uv = a_uv;
  gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
)";
const char* BARE_FS = R"(#version 330 core
uniform sampler2D u_tex;
uniform vec4 u_color;
uniform vec3 u_ambient;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_tex, v_uv) * u_color;
  fragColor = vec4(c.rgb * (u_ambient + max(normalize(v_normal).y, 0.0)), c.a);
}
)";
// `version` goes first: the sky's shared sources come without a #version line.
unsigned shader(GLenum type, const char* version, const char* src) {
  unsigned s = glCreateShader(type);
  const char* sources[] = {version, src};
  glShaderSource(s, 2, sources, nullptr);
  glCompileShader(s);
  return s;
}

unsigned program(const char* vs, const char* fs, const char* version = "") {
  unsigned p = glCreateProgram();
  glAttachShader(p, shader(GL_VERTEX_SHADER, version, vs));
  glAttachShader(p, shader(GL_FRAGMENT_SHADER, version, fs));
  glLinkProgram(p);
  return p;
}

// The engine's sky dome, uploaded with bare GL.
unsigned skyDome(unsigned buffers[2], int& indexCount) {
  const rv::SkyDome dome = rv::SkyDome::build();
  const std::vector<rv::SkyDome::Vertex>& v = dome.vertices;
  const std::vector<std::uint32_t>& idx = dome.indices;
  indexCount = static_cast<int>(idx.size());
  unsigned vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(rv::SkyDome::Vertex)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  constexpr auto stride = static_cast<GLsizei>(sizeof(rv::SkyDome::Vertex));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(rv::SkyDome::Vertex, u)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return vao;
}

void BM_RenderRaceFrameBareGL(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  Scene s;
  if (!s.ok) {
    state.SkipWithError("no offscreen GL context or no race");
    return;
  }
  struct Gpu {
    unsigned vao = 0, buffers[4] = {};
    std::uint64_t revision = 0;
  };
  std::unordered_map<const rv::Mesh*, Gpu> meshes;
  std::unordered_map<const rv::Texture*, unsigned> textures;
  unsigned white = 0;
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  auto textureOf = [&](const rv::Material* mat) {
    if (!mat || !mat->mainTexture()) return white;
    const rv::Texture* t = mat->mainTexture().get();
    unsigned& id = textures[t];
    if (!id) {
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t->pixels().data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    return id;
  };
  // A mesh's GPU copy, made the first time a frame draws it and again when the engine changed it (the skid marks).
  auto meshOf = [&](const rv::Mesh& m) {
    Gpu& g = meshes[&m];
    if (!g.vao || g.revision != m.revision()) {
      if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(4, g.buffers);
      }
      g.revision = m.revision();
      glBindVertexArray(g.vao);
      std::vector<rv::Vector3> n = m.normals;
      n.resize(m.positions.size(), rv::Vector3::up());
      std::vector<rv::Vector2> uv = m.uvs;
      uv.resize(m.positions.size());
      glBindBuffer(GL_ARRAY_BUFFER, g.buffers[0]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.positions.size() * sizeof(rv::Vector3)),
                   m.positions.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
      glBindBuffer(GL_ARRAY_BUFFER, g.buffers[1]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n.size() * sizeof(rv::Vector3)), n.data(),
                   GL_STATIC_DRAW);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
      glBindBuffer(GL_ARRAY_BUFFER, g.buffers[2]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uv.size() * sizeof(rv::Vector2)), uv.data(),
                   GL_STATIC_DRAW);
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[3]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(),
                   GL_STATIC_DRAW);
      glBindVertexArray(0);
    }
    return g.vao;
  };
  struct Draw {
    unsigned vao, tex;
    std::uint32_t first, count;
    bool blended;
    rv::Matrix4x4 model;
    rv::Color color;
  };
  struct View {
    rv::ViewState view;
    std::vector<Draw> draws;
    unsigned skyTex = 0;  // 0: no sky
    rv::Color skyColor;
    std::size_t skyAt = 0;
  };
  // The frame the engine would draw now, each camera with its meshes, textures and matrices; outside the timing.
  std::vector<View> views;
  auto record = [&] {
    s.recorder->render(s.app->engine());
    views.resize(s.recording.views.size());
    for (std::size_t k = 0; k < views.size(); ++k) {
      const RecordedView& rec = s.recording.views[k];
      View& out = views[k];
      out.view = rec.view;
      out.skyAt = rec.skyAt;
      out.skyTex = rec.sky ? textureOf(rec.sky) : 0;
      if (rec.sky) out.skyColor = rec.sky->color();
      out.draws.clear();
      for (const rv::DrawItem& it : rec.items)
        out.draws.push_back({meshOf(**it.mesh), textureOf(it.material), it.firstIndex, it.indexCount,
                             rv::isBlended(it.shader), it.model,
                             it.material ? it.material->color() : rv::Color::white()});
    }
  };
  const unsigned prog = program(BARE_VS, BARE_FS);
  const unsigned skyProg = program(rv::SkyDome::VERTEX_SHADER, rv::SkyDome::FRAGMENT_SHADER, "#version 330 core\n");
  unsigned skyBuffers[2] = {};
  int skyIndices = 0;
  const unsigned skyVao = skyDome(skyBuffers, skyIndices);
  const int uModel = glGetUniformLocation(prog, "u_model");
  const int uViewProj = glGetUniformLocation(prog, "u_viewProj");
  const int uColor = glGetUniformLocation(prog, "u_color");
  const int uAmbient = glGetUniformLocation(prog, "u_ambient");
  const int uSkyViewProj = glGetUniformLocation(skyProg, "u_viewProj");
  const int uSkyColor = glGetUniformLocation(skyProg, "u_color");
  std::int64_t triangles = 0;
  int drawCalls = 0;
  record();  // the first frame's uploads, as the engine benchmark makes its own before timing
  glFinish();

  std::vector<double> frames, cpu;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  cpu.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    state.PauseTiming();
    s.step();
    record();
    glFinish();  // the uploads of meshes seen for the first time are not timed
    state.ResumeTiming();
    const auto t0 = Clock::now();
    const double c0 = processCpuMs();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    triangles = 0;
    drawCalls = 0;
    for (const View& v : views) {
      const rv::ViewState& rec = v.view;
      glViewport(rec.x, rec.y, rec.width, rec.height);
      glScissor(rec.x, rec.y, rec.width, rec.height);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      glEnable(GL_CULL_FACE);
      GLbitfield clear = rec.clearDepth ? GL_DEPTH_BUFFER_BIT : 0;
      if (rec.clearColor) {
        glClearColor(rec.clearColorValue.r, rec.clearColorValue.g, rec.clearColorValue.b, 1.f);
        clear |= GL_COLOR_BUFFER_BIT;
      }
      if (clear) glClear(clear);
      glUseProgram(prog);
      glUniformMatrix4fv(uViewProj, 1, GL_FALSE, rec.viewProjection.m);
      glUniform3f(uAmbient, rec.ambient.r, rec.ambient.g, rec.ambient.b);
      unsigned vao = 0, tex = 0;
      bool blended = false;
      for (std::size_t i = 0; i <= v.draws.size(); ++i) {
        if (v.skyTex && i == v.skyAt) {
          glUseProgram(skyProg);
          glUniformMatrix4fv(uSkyViewProj, 1, GL_FALSE, rec.viewProjection.m);
          glUniform4f(uSkyColor, v.skyColor.r, v.skyColor.g, v.skyColor.b, v.skyColor.a);
          glDepthMask(GL_FALSE);
          glDisable(GL_CULL_FACE);
          glBindVertexArray(vao = skyVao);
          glBindTexture(GL_TEXTURE_2D, tex = v.skyTex);
          glDrawElements(GL_TRIANGLES, skyIndices, GL_UNSIGNED_INT, nullptr);
          ++drawCalls;
          triangles += skyIndices / 3;
          glUseProgram(prog);
          glDepthMask(GL_TRUE);
          glEnable(GL_CULL_FACE);
        }
        if (i == v.draws.size()) break;
        const Draw& d = v.draws[i];
        if (d.blended != blended) {
          blended = d.blended;
          if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
          } else {
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            glDepthMask(GL_TRUE);
          }
        }
        if (d.vao != vao) glBindVertexArray(vao = d.vao);
        if (d.tex != tex) glBindTexture(GL_TEXTURE_2D, tex = d.tex);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, d.model.m);
        glUniform4f(uColor, d.color.r, d.color.g, d.color.b, d.color.a);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.first) * 4));
        ++drawCalls;
        triangles += d.count / 3;
      }
    }
    glBindVertexArray(0);
    glFinish();
    cpu.push_back(processCpuMs() - c0);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const double bareMs = median(frames), bareCpuMs = median(cpu);
  bareRuns.push_back(bareMs);
  bareCpuRuns.push_back(bareCpuMs);
  state.counters["cpu_ms_per_frame"] = bareCpuMs;
  state.counters["ms_per_frame"] = bareMs;
  state.counters["draw_calls"] = drawCalls;
  state.counters["triangles"] = static_cast<double>(triangles);
  for (auto& [m, g] : meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(4, g.buffers);
  }
  for (auto& [t, id] : textures) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white);
  glDeleteVertexArrays(1, &skyVao);
  glDeleteBuffers(2, skyBuffers);
  glDeleteProgram(prog);
  glDeleteProgram(skyProg);
}
BENCHMARK(BM_RenderRaceFrameBareGL)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // On stderr: stdout holds the report in the format the flags asked for. Medians over the runs of each.
  const double engineMs = median(engineRuns), bareMs = median(bareRuns);
  const double engineCpuMs = median(engineCpuRuns), bareCpuMs = median(bareCpuRuns);
  if (engineMs > 0.0 && bareMs > 0.0)
    std::fprintf(stderr,
                 "engine ÷ bare GL: %.2f by the clock, %.2f by CPU time (target ≤ 1.15); engine %.1f frames per "
                 "second (target ≥ 60)\n",
                 engineMs / bareMs, bareCpuMs > 0.0 ? engineCpuMs / bareCpuMs : 0.0, 1000.0 / engineMs);
  benchmark::Shutdown();
  return 0;
}
