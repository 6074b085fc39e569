// Ear clipping of a simple plan polygon with integer vertices: the top and
// bottom faces of the slab and raft solids of the 3D view.
#pragma once

#include <cstdint>

#include "model/geometry.h"

enum {
  // Most vertices a polygon may have; a longer one yields no triangles.
  kTriangulateMaxVertices = 64,
};

// Cross product of the edge a->b and the edge b->c:
// (b.x - a.x)(c.y - b.y) - (c.x - b.x)(b.y - a.y). Positive for a left
// (counter-clockwise) turn at b, zero when the three points are collinear or
// two coincide. Exact for any 32-bit coordinates (saturated to the 64-bit
// range, so the sign is always right).
int64_t PolygonTurn(const TPoint* points, int a, int b, int c);

// Cuts the polygon of `n` points (closed implicitly, counter-clockwise) into
// triangles: writes three vertex indices per triangle into `out`, at most
// `capacity` of them (3 (n - 2) are enough), and returns the number written.
// The first ear met walking from vertex 0 is taken; collinear vertices are
// dropped without a triangle; a reflex vertex is never cut. A clockwise
// polygon, fewer than three points or more than kTriangulateMaxVertices
// give 0. When a whole lap finds no ear the triangles so far are returned.
int TriangulatePolygon(int n, const TPoint* points, int16_t* out, int capacity);
