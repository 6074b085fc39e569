// The deformed solid model: the vertices of a solid model moved by a
// displacement solution of the frame model (a vibration mode, a static load
// condition, a pushover step), members bent along their segments.
#pragma once

#include <cstdint>

#include "drawing/solid/solid_model.h"

class cTelaio3d;

// Deforms `model` in place by the solution `displacements` (one value per
// entry of the frame's vector layout, vectorLength of them) scaled so that
// the largest rotation, or the drift ratio of the whole height, equals
// `factor`. Restrained components count 0. A zero solution (or no frame
// model) leaves the model as it is. Normals and faces stay untouched.
void BuildDeformedShape(cModelgl& model, const cTelaio3d& frame, const double* displacements, double factor);

// The displacements at n stations (t = i / (n - 1)) of a member from A to B
// (mm) with end translations uA, uB, end rotations thA, thB and the mid-span
// amplitudes a and b of its two internal modes: cubic bending about both
// transverse axes plus the quartic internal terms plus the linear
// translation. A member whose ends coincide gets zero stations.
void InterpolateMemberDeflection(const Vector3& A, const Vector3& B, const Vector3& uA, const Vector3& uB,
                                 const Vector3& thA, const Vector3& thB, double a, double b, int n, Vector3* out);
