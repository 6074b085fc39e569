// The scales of the internal-force diagrams of column stacks and beam lines:
// the step of each quantity from the global maxima of the analysis, the
// model units per kg cm or kg, the half-width (half-height) of a panel
// (band), the scale ticks, and the place of the column panels side by side.
//
// The diagram mode of the two force-diagram views is kept here, process
// wide: 0 one load condition, 1 the envelope of a limit state; zero at start,
// never saved, kept when a view is closed and opened again.
#pragma once

#include <cstdint>

enum DiagramMode { DiagramAction = 0, DiagramCombination = 1 };
extern int16_t BeamDiagramMode;
extern int16_t ColumnDiagramMode;

// The factors offered as "0.10 x" ... "2.50 x" (option word 15); one step is
// drawn factor metres wide.
enum { kDiagramScaleFactors = 8 };
extern const double DiagramScaleFactors[kDiagramScaleFactors];
// The factor of an option value; 1.00 outside the table.
double DiagramScaleFactor(int option);

enum DiagramQuantity { DiagramMoment = 0, DiagramShear = 1, DiagramAxial = 2 };

// A quantity's scale: step (kg cm for moments, kg otherwise), model units per
// kg cm or kg, and the half-width of its panel.
struct DiagramScale {
  int32_t step = 0;
  double scale = 0.0;
  int32_t halfWidth = 0;
};

// Column stacks: the step from the global maximum of the quantity over all
// stacks, doubled, times 5 or times 10 for moments and shears whose local
// maximum exceeds 1.2 times the global one (by less than 3, 8 times or more).
int32_t ColumnDiagramStep(DiagramQuantity quantity, double globalMaximum, double localMaximum);
DiagramScale ColumnDiagramScale(DiagramQuantity quantity, double factor, double globalMaximum, double localMaximum);

// Beam lines: the step (kg) of the shear, a hundredth of it per cm the
// moment's, from the line's moment maximum (kg cm, the foundation beams' when
// the line holds one).
int32_t BeamDiagramStep(int32_t momentMaximum);
struct BeamDiagramScales {
  DiagramScale moment;  // halfWidth: the half-height of the moment band
  DiagramScale shear;
};
BeamDiagramScales ComputeBeamDiagramScales(double factor, int32_t momentMaximum, double localMoment, double localShear);

// The ticks of a panel each side of its axis: their count, spacing and the
// value written at the first (tm for moments, t for forces).
struct DiagramTicks {
  int32_t count = 0;
  int32_t spacing = 0;
  int32_t value = 0;
};
DiagramTicks ComputeDiagramTicks(const DiagramScale& scale, DiagramQuantity quantity);

// The panels of a column storey: 0 M1, 1 M2, 2 T1, 3 T2, 4 N (N1), 5 N2.
enum { kColumnDiagramPanels = 6 };
// The x of each shown panel's axis from the panel origin (0 for a panel not
// shown), and the width the panels take, with the inner spacing g between
// the diagrams. Panel 5 is drawn only in combination mode but counts in the
// width whenever it is shown.
struct ColumnPanelLayout {
  int32_t axis[kColumnDiagramPanels] = {};
  int32_t width = 0;
};
ColumnPanelLayout LayOutColumnPanels(const DiagramScale& moment, const DiagramScale& shear, const DiagramScale& axial,
                                     const bool shown[kColumnDiagramPanels], int mode, int32_t spacing);
