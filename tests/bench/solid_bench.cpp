// Speed of the 3D view's solid model on a large building: a grid of 15 x 15
// bays of 5 m (256 column lines, 480 spans, 225 slab zones) on 30 storeys.
// The display lists are compiled in a surfaceless OpenGL context (Mesa) when
// the windows are built.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/check/check_data.h"
#include "analysis/frame/telaio3d.h"
#include "drawing/solid/deformed_shape.h"
#include "drawing/solid/solid_model.h"
#include "model/building.h"
#include "model/records/project.h"
#include "engine/install_layers.h"
#include "tests/support/grid_building.h"

#ifdef PELSAR_BENCH_GL
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include "views/solid_lists.h"
#endif

namespace {

// The building, checked once per benchmark.
bool MakeLargeBuilding() {
  // The result is only that of the data check: the building exists even when this returns false,
  // so callers still end with DestroyBuilding.
  CreateBuilding();
  InstallEngineLayers();
  MakeGridBuilding(15, 15, 30);
  return CheckData();
}

void BM_SolidModel(benchmark::State& state) {
  // No return is needed here: after SkipWithError the loop below runs no pass, the counters stay 0
  // and DestroyBuilding is still reached.
  if (!MakeLargeBuilding()) state.SkipWithError("the model was refused");
  size_t faces = 0, objects = 0;
  for (auto _ : state) {
    cModelgl model;
    objects = model.objects.size();
    benchmark::DoNotOptimize(model.objects.data());
    // Reset in every pass, so the counter gives the faces of one model and not the sum over the
    // passes.
    faces = 0;
    for (const cObjectgl& o : model.objects) faces += o.faces.size();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["faces"] = static_cast<double>(faces);
  DestroyBuilding();
}
BENCHMARK(BM_SolidModel)->Unit(benchmark::kMillisecond);

void BM_DeformedSolidModel(benchmark::State& state) {
  if (!MakeLargeBuilding()) state.SkipWithError("the model was refused");
  cTelaio3d frame;
  if (!frame.DefineElements()) state.SkipWithError("no frame model");
  // The length is read after DefineElements, which sets up the frame model.
  std::vector<double> u(static_cast<size_t>(frame.vectorLength));
  // Made-up displacements in place of a solution: they run from 0 to 0.096 and repeat every 97
  // entries, so entry 100 gets 0.003.
  for (size_t i = 0; i < u.size(); ++i) u[i] = 1e-3 * static_cast<double>(i % 97);
  for (auto _ : state) {
    // A fresh model in each pass, so the time covers building it as well as deforming it.
    cModelgl model;
    BuildDeformedShape(model, frame, u.data(), 1.0);
    benchmark::DoNotOptimize(model.objects.data());
  }
  DestroyBuilding();
}
BENCHMARK(BM_DeformedSolidModel)->Unit(benchmark::kMillisecond);

#ifdef PELSAR_BENCH_GL
// A surfaceless OpenGL compatibility context; false when there is none.
bool MakeGlContext() {
  // The library may call a benchmark several times, so the first outcome is kept for the process;
  // `made` is set before the attempt, so a failure is not retried either.
  static bool made = false, ok = false;
  if (made) return ok;
  made = true;
  // An extension entry point has to be looked up at run time; a null one becomes EGL_NO_DISPLAY
  // and ends in the false return below.
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay d = getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
  EGLint major = 0, minor = 0;
  // eglBindAPI must precede eglCreateContext, since EGL creates OpenGL ES contexts by default.
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) return false;
  EGLContext c = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
  ok = c != EGL_NO_CONTEXT && eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c);
  return ok;
}

void BM_SolidModelAndDisplayList(benchmark::State& state) {
  // Tested before the building is made, so this return has nothing to destroy.
  if (!MakeGlContext()) {
    state.SkipWithError("no surfaceless OpenGL context");
    return;
  }
  if (!MakeLargeBuilding()) state.SkipWithError("the model was refused");
  const GLuint list = glGenLists(1);
  for (auto _ : state) {
    cModelgl model;
    // Declared inside the loop so that no pass starts with materials cached by the one before.
    SolidMaterialCache cache;
    CompileSolidList(
        list, model, nullptr, 0, model.centre, [](const cObjectgl& o) { return IsObjectVisible(o); },
        [](const cObjectgl& o) { return *o.colour; }, 1, cache);
    // Waits until OpenGL has completed the commands, so their cost falls within the pass that
    // issued them.
    glFinish();
  }
  glDeleteLists(list, 1);
  DestroyBuilding();
}
BENCHMARK(BM_SolidModelAndDisplayList)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
