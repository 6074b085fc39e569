// The raft mesh generator.
//
// cTriMesh turns the outline of one raft into a graded triangle mesh and then
// into the cFlat, cNode and cSide arrays of the plate analysis. Points are
// inserted into a Delaunay triangulation (empty-circumcircle edge swaps); the
// outline is subdivided by the sizes of its points, the inside is refined
// frontally (each new point on the Voronoi segment of a front edge), then
// swapped towards valence 6, smoothed and numbered from the first triangle
// outwards. Coordinates in cm; every input point carries a target size.
//
// The work arrays have fixed capacities. An outline whose subdivision does not
// fit is refused with a message naming the raft; a refinement that reaches
// the point cap stops there and leaves a warning in the message list of the
// running phase. A node with more sides than its patch holds refuses the mesh.
#pragma once

#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

#include "analysis/raft/plate_node.h"

enum {
  kMeshTriangleCapacity = 27000,
  kMeshPointCapacity = 9000,
  kMeshPointCap = 8999,  // the refinement stops here (super-triangle points included)
  kMeshEdgeCapacity = 27000,
  kMeshInputPointCapacity = 4500,
};

// Triangle classes of the refinement.
enum { kTriActive = 3, kTriAccepted = 4, kTriWaiting = 5 };

struct MeshPoint {
  double x = 0.0, y = 0.0;
  double h = 0.0;  // target size
  double sumX = 0.0, sumY = 0.0;
  int32_t valence = 0;
  int32_t mark = 0;
  int32_t next = -1;  // next boundary point, -1 at the end of an open loop
  int32_t loop = 0;
  int32_t degree = 0;  // input points: segments touching it
  int32_t number = -1;
};

struct MeshSegment {
  int32_t a = -1, b = -1;  // input point indices
  int32_t W = 0;           // subdivision count
  int32_t loop = 0;
  int32_t tag = 0;
};

struct MeshLoop {
  int32_t first = 0, last = 0;
  int32_t kind = 0;  // 0 closed, 1 open, 2 open with both ends of degree 1
};

struct MeshTriangle {
  int32_t p[3] = {-1, -1, -1};
  int32_t nb[3] = {-1, -1, -1};  // across the edge opposite p[i]
  int32_t e[3] = {-1, -1, -1};   // edge opposite p[i]
  int32_t state = 0;             // -1 deleted
  int32_t cls = kTriWaiting;
  int32_t region = -1;
  double cx = 0.0, cy = 0.0;  // circumcentre
  double ix = 0.0, iy = 0.0;  // incentre
  double R = 0.0, r = 0.0;
  int32_t number = -1;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  int32_t barren = 0;  // its front point fell outside every live triangle
  int32_t small = 0;   // 0.7 x the mean size of its points exceeds R
};

struct MeshEdge {
  int32_t t[2] = {-1, -1};
  int32_t opp[2] = {-1, -1};
  int32_t a = -1, b = -1;  // a < b
  int32_t tag = 0;         // -1 deleted, 0 free, > 0 boundary
  int32_t number = -1;
  double length = 0.0;
};

class cTriMesh {
 public:
  explicit cTriMesh(int raftNumber = 0);
  ~cTriMesh() { PlateNodeArray = PlateNodeArray == nodes.data() ? nullptr : PlateNodeArray; }
  cTriMesh(const cTriMesh&) = delete;
  cTriMesh& operator=(const cTriMesh&) = delete;

  // The input of Triangulate. False (nothing added) when the input arrays
  // are full or an index is out of range.
  bool AddInputPoint(double x, double y, double size, int mark);
  bool AddInputSegment(int a, int b, int tag);
  // The test of the input that InsertBoundary makes first (SoundOutline on
  // the input's loops), alone: the data check asks it of every raft.
  bool InputOutlineSound();

  int raftNumber = 0;
  int inputPointCount = 0, inputSegmentCount = 0;
  int triangleCount = 0, pointCount = 0, edgeCount = 0;
  int chosenTriangle = -1;
  int finalTriangleCount = 0, finalNodeCount = 0, finalSideCount = 0;
  bool reachedPointCap = false;
  int walkStart = -1;  // where the search for the next point's triangle starts

  std::vector<MeshTriangle> tri;
  std::vector<MeshPoint> pt;
  std::vector<MeshEdge> edge;
  std::vector<MeshPoint> input;
  std::vector<MeshSegment> segment;  // inputSegmentCount + 1, the last (-1, -1)
  std::vector<MeshLoop> loops;

  std::vector<cFlat> flats;
  std::vector<cNode> nodes;
  std::vector<cSide> sides;

  // Primitives.
  double SignedArea(int a, int b, int c) const;
  double PointDistance(int a, int b) const;
  // The first live triangle, in array order, whose bounding box holds the
  // point and whose three sides have it on their left or on them; -1 none.
  int FindTriangle(double x, double y) const;
  // The same triangle, found by walking from `start` (a live triangle, or -1
  // for the whole search) and looking around where the walk ends.
  int LocateTriangle(double x, double y, int start);
  void UpdateTriangleGeometry(int t);
  double InterpolateSize(int t, double x, double y) const;
  // Appends a point and splits the triangle holding it. Returns the new
  // point, or -1 when the arrays are full or no live triangle holds it.
  int InsertPoint(double x, double y, bool interpolate, double size, int mark, int prevBoundary,
                  int closing, int tag, int closingTag);
  bool FlipEdge(int e);
  // Records that a triangle changed (its points, neighbours, edges, geometry
  // or its barren mark) for the next classification.
  void Touch(int t);
  void LegalizeAroundPoint(int p, int t0, int t1, int t2);

  // Phases.
  bool InsertBoundary();
  void RemoveOuterTriangles();
  void ClassifyTriangles();
  void MarkBoundaryStrips();
  bool InsertFrontPoint();
  void CountValences();
  void SwapByValence();
  void SmoothPoints();
  void RenumberMesh();
  void LabelRegions();
  bool BuildPlateMesh();

 private:
  // The triangulation's arrays (points, triangles, edges and the stamps of
  // the refinement) grow with the counts in use, up to their capacities:
  // the data check's outline test allocates none of them and a small raft
  // only what it fills. They grow only when the boundary starts and in
  // InsertPoint once the point is sure to go in; so that no element moves
  // under a reference, no phase holds one into them across an insertion
  // that succeeds.
  void GrowWorkArrays(int points, int triangles, int edges);
  void FindLoops();
  // False, with a message naming the raft, for input the generator cannot
  // mesh: fewer than three points or segments, a coordinate or size that is
  // not a finite positive number, or a closed loop that crosses or touches
  // itself or has no area.
  bool SoundOutline();
  void OrientLoops();
  int BoundaryPointCount() const;
  void TagBoundaryEdges();
  int NewEdge(int a, int b, int t0, int o0, int t1, int o1);
  void SetEdge(int e, int a, int b, int t0, int o0, int t1, int o1);
  bool ChooseActive();

  // The refinement reclassifies only what an insertion touched. A pass
  // first takes every triangle whose size or neighbours accept it, in array
  // order, each reading the new verdict of the neighbours before it and the
  // last pass's class of the ones after it (scanAccepted_); then, in edge
  // order, the pairs across an edge with no unaccepted triangle around them
  // are accepted too (stripFired_). A changed verdict queues the verdicts
  // that read it; the rest stand.
  bool Holds(int t, double x, double y) const;
  void TouchEdge(int e);
  void ReplaceNeighbour(int t, int oldN, int newN);
  void ReplaceEdgeTriangle(int e, int oldT, int newT, int newOpp);
  bool AcceptedBefore(int t, int e) const;
  bool StripOpen(int t, int other, int e) const;
  bool Accepted(int t) const { return tri[t].cls == kTriAccepted; }
  double Quality(int t) const { return tri[t].r > 0.0 ? tri[t].R / tri[t].r : 1e30; }
  bool TaggedCandidate(int t) const;
  bool FrontCandidate(int t) const;
  void Offer(int t);

  bool classified_ = false;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> triSeen_, edgeSeen_, walkSeen_;
  std::vector<char> scanAccepted_, passStart_, stripFired_;
  std::vector<int> touchedTriangles_, touchedEdges_, changedClass_;
  std::vector<uint32_t> touchedStamp_, touchedEdgeStamp_;
  uint32_t touchRound_ = 1;
  uint32_t walkStamp_ = 0;
  std::vector<int> walkStack_, edgeSeeds_;
  // The passes' working lists, kept so that a pass per inserted point
  // allocates nothing once they have grown.
  std::vector<int> triangleQueue_, edgeQueue_, offered_, changedScan_, changedNext_;
  // Candidates by quality, best first, ties to the lower index; an entry
  // stands while its triangle is still a candidate of that quality.
  using Candidate = std::pair<double, int>;
  struct Worse {
    bool operator()(const Candidate& a, const Candidate& b) const {
      return a.first < b.first || (a.first == b.first && a.second > b.second);
    }
  };
  std::priority_queue<Candidate, std::vector<Candidate>, Worse> tagged_, front_;
};

// The whole run on the input already given: boundary, refinement, valence
// swaps, smoothing, numbering, plate mesh. False, with a message in the
// running phase naming the raft, when the outline is refused or the mesh is
// not usable.
bool Triangulate(cTriMesh& mesh);

// Fills the mesh input from a raft outline (cm, either orientation): drops a
// vertex that repeats its predecessor or where the outline turns back on
// itself along a line, gives every kept vertex the size `size` and the mark
// 1 and joins them into one closed loop of boundary segments.
bool SetRaftOutline(cTriMesh& mesh, const double* xs, const double* ys, int n, double size = 25.0);
