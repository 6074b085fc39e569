// The solid model of the 3D view: the building as lit solids made of plane
// faces. Every column, wall panel and beam is cut into `res` segments (the
// animation resolution), every footing, slab field and raft field is one
// prism, and a joint plate closes every node where three or more beams meet.
// Lengths in mm, plan x and y, z upward. Engine code: the view compiles the
// faces into its display lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/geometry.h"

enum SolidObjectKind : int16_t {
  SolidBeam = 0,
  SolidColumn = 1,
  SolidFooting = 2,
  SolidWall = 3,
  SolidSlab = 4,
  SolidRaft = 5,
  SolidJoint = 6,
};

enum {
  // Vertices of one face: the triangles of a 16-vertex slab outline.
  kFaceVertexMax = 42,
  // Beam ends kept per node.
  kNodeBeamEndMax = 24,
  // The drawing primitives of the faces (the OpenGL values).
  kSolidTriangles = 4,
  kSolidQuads = 7,
  kSolidPolygon = 9,
};

struct SolidColour {
  uint8_t r, g, b;
};
// Concrete (every solid) and brick (slab fields of a kind other than 2).
extern const SolidColour kSolidConcrete;
extern const SolidColour kSolidBrick;

struct cFacegl {
  int16_t count = 0;
  int16_t primitive = 0;
  int16_t v[kFaceVertexMax] = {};  // vertices of the owning object, in drawing order
  Vector3 normal{0, 0, 0};
};

// The vertices or faces of one solid: a slice of the model's pool, so that a
// model of many thousand solids makes two allocations, not two per solid.
// Only the slice being built may grow (the solids are built one after the
// other); a slice that is not the last of its pool does not change size.
template <class T>
class SolidRange {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](size_t i) { return (*pool_)[first_ + i]; }
  const T& operator[](size_t i) const { return (*pool_)[first_ + i]; }
  T* begin() { return count_ ? pool_->data() + first_ : nullptr; }
  T* end() { return count_ ? pool_->data() + first_ + count_ : nullptr; }
  const T* begin() const { return count_ ? pool_->data() + first_ : nullptr; }
  const T* end() const { return count_ ? pool_->data() + first_ + count_ : nullptr; }
  T& back() { return (*pool_)[first_ + count_ - 1]; }

  void Attach(std::vector<T>* pool) {
    pool_ = pool;
    first_ = 0;
    count_ = 0;
  }
  void resize(size_t n) {
    if (!Growable()) return;
    pool_->resize(first_ + n);
    count_ = static_cast<uint32_t>(n);
  }
  void push_back(const T& v) {
    if (!Growable()) return;
    pool_->push_back(v);
    ++count_;
  }
  void clear() { resize(0); }
  SolidRange& operator=(std::initializer_list<T> values) {
    resize(0);
    for (const T& v : values) push_back(v);
    return *this;
  }

 private:
  bool Growable() {
    if (!pool_) return false;
    if (count_ == 0) first_ = static_cast<uint32_t>(pool_->size());
    return first_ + count_ == pool_->size();
  }
  std::vector<T>* pool_ = nullptr;
  uint32_t first_ = 0;
  uint32_t count_ = 0;
};

struct cObjectgl {
  SolidRange<Vector3> vertices;
  SolidRange<cFacegl> faces;
  uint8_t level = 0;
  const SolidColour* colour = &kSolidConcrete;
  int16_t kind = SolidBeam;
  int16_t number = 0;   // 1-based: span (beams), column line (columns, footings, walls, joints), slab zone
  int16_t segment = 0;  // 0-based segment of a column, wall or beam
  int32_t element = -1; // frame element of a column, wall or beam (its check record), else -1
  bool Empty() const { return faces.empty(); }
};

struct NodeBeamEnds {
  int32_t count = 0;
  int32_t object[kNodeBeamEndMax] = {};
  uint8_t starts[kNodeBeamEndMax] = {};  // 1: the beam starts at the node, 0: it ends there
};

class cModelgl {
 public:
  // Builds the whole model from the building tables (the model must have
  // been generated: frames, members and outlines come from the data check).
  cModelgl();
  // The solids point into the model's own pools.
  cModelgl(const cModelgl&) = delete;
  cModelgl& operator=(const cModelgl&) = delete;

  int32_t nodeCount = 0;    // levels x column lines
  int32_t objectCount = 0;  // objects allocated
  int32_t levelCount = 0;
  int32_t lineCount = 0;
  int32_t res = 1;          // segments per column, wall and beam
  std::vector<NodeBeamEnds> nodeEnds;
  std::vector<Vector3> nodes;  // node (level, line) at level x lineCount + line
  std::vector<cObjectgl> objects;
  std::vector<Vector3> vertexPool;  // the vertices of every solid
  std::vector<cFacegl> facePool;    // the faces of every solid
  double size = 0;             // diagonal of the nodes' bounding box
  Vector3 centre{0, 0, 0};     // centre of that box
  // Items that did not fit a fixed store (beam ends at a node, face
  // vertices) or a counted object: skipped, never written past the store.
  int32_t skipped = 0;

  // The objects actually built (objects past them stay empty).
  int32_t BuiltCount() const { return cursor_; }

 private:
  friend struct SolidBuilder;
  int32_t cursor_ = 0;
};

// Whether the kind of the object is shown at its level (the level's flag word:
// bit 0 columns, 1 beams and joints, 2 walls, 3 slabs, 4 rafts, 5 footings).
bool IsObjectVisible(const cObjectgl& object);

// Geometry helpers of the builders.
// n = (p0 - p1) x (p2 - p1) of the first three vertices, unit; zero when
// degenerate.
void ComputeFaceNormal(cFacegl& face, const SolidRange<Vector3>& vertices);
// The member frame: U = (P - Q) / |P - Q|, V and W across (mode 0
// horizontal members, 1 vertical ones), turned by `angle` (radians).
// Returns |P - Q| (0 leaves the frame unchanged).
double BuildMemberFrame(int mode, const Vector3& p, const Vector3& q, double angle, Vector3 frame[3]);
