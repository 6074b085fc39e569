// The display lists of the 3D view: the faces of the solid model compiled
// for OpenGL 1.x, each face named by its object (index + 1) for picking.
// Plain C++ over OpenGL, without Qt, so that the benchmarks can compile them
// in a context of their own.
#pragma once

#include <functional>

#include "drawing/solid/solid_model.h"

// The material last sent to OpenGL: colour and the lighting options of
// SolidViewOptions; a repeat of the same material sends nothing.
class SolidMaterialCache {
 public:
  void Clear() { valid_ = false; }
  // Ambient, diffuse and specular = colour x option / 25600 per channel,
  // shininess = option x 0.01, for both faces.
  void Set(const SolidColour& colour, float alpha = 1);

 private:
  bool valid_ = false;
  SolidColour colour_{0, 0, 0};
  int options_[5] = {};
};

// Compiles `list` with the faces of every object of `model` that `accept`
// takes, in the material `colour` gives (alpha for translucent slabs). With
// `deformed` (a deformed copy of the model) each vertex is moved by its
// displacement times `factor`. Vertices are sent as integers less `target`.
void CompileSolidList(unsigned list, const cModelgl& model, const cModelgl* deformed, double factor,
                      const Vector3& target, const std::function<bool(const cObjectgl&)>& accept,
                      const std::function<SolidColour(const cObjectgl&)>& colour, float alpha,
                      SolidMaterialCache& cache);
