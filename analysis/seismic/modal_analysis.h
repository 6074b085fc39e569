// The modal seismic analysis: the mass vectors, the vibration modes, the
// participation, effective masses and response amplitudes of every mode for
// each spectrum, the modal responses in the mode slots, and the three
// residual cases (x, y, vertical) that carry the mass the computed modes
// miss. Also the choice of the modes that drive the pushover analysis.
//
// The records go to LoadSlotTables.seismicCases, one per mode and then the
// residual records x, y, vertical; ProjectParameters.modeCount,
// modalMassShare and Dimensions.modesInUse / seismicCases follow.
#pragma once

#include <cstdint>

#include "analysis/solver/lanczos.h"

// What the modal analysis needs of the structural model. Vectors have
// VectorLength() entries.
class ModalModel {
 public:
  virtual ~ModalModel() = default;
  // The length of the mass and mode vectors.
  virtual int32_t VectorLength() const = 0;
  // The largest number of modes the eigen solver may look for.
  virtual int32_t WorkingSize() const = 0;
  // K^-1 and M over the vector length (owned by the model).
  virtual EigenOperators& Operators() = 0;
  // The load and displacement vector of load slot `slot`; null when the slot
  // has none.
  virtual double* LoadVector(int slot) = 0;
  virtual double* DisplacementVector(int slot) = 0;
  // r := the rigid translation (x, y, z) on every free node translation, q :=
  // M r; returns r^T M r.
  virtual double RigidTranslationMass(double* r, double* q, double x, double y, double z) = 0;
  // The mass centre of every level from M e_x and M e_y.
  virtual void ComputeLevelMassCentres(const double* massX, const double* massY) = 0;
  // The torsion load of a rigid floor rotation about each level's mass centre
  // scaled by the accidental eccentricity; returns the torsional mass.
  virtual double BuildTorsionForces(const double* massX, const double* massY, double eccentricity, double* out,
                                    double* work) = 0;
  // The nodal forces of the equivalent static analysis along x (direction 0)
  // or y (1).
  virtual void BuildSeismicForces(double* out, int direction) = 0;
};

// The dynamic analysis on `model`: code 4 with the seismic limit states of
// the 2008 code, else 3. Returns the number of modes found; 0, after an
// error box and with the site made non-seismic, when the masses are missing.
int RunModalAnalysis(ModalModel& model, int code);

// The load participation of every mode in the static force distributions x
// and y, relative to sqrt(meanMass).
void ComputeModalLoadParticipation(ModalModel& model, double meanMass);

// ---- pushover modes ----

struct PushoverModeRecord {
  int32_t direction;  // 2 x pushover direction, + 1 when the second measure governs
  int32_t mode;       // 0-based mode record
  double first[16];   // |cos px + sin py| of the normalised participations, per direction
  double second[16];  // the same of the load participations
};
constexpr int kPushoverModes = 6;
struct PushoverModeTableRecord {
  int32_t count = 0;
  PushoverModeRecord modes[kPushoverModes];
};
extern PushoverModeTableRecord PushoverModeTable;

// Picks the modes that drive the pushover analysis and the governing
// direction of each; returns how many.
int SelectPushoverModes();
