// The bill of quantities (cConsuntivo): per level the slab area, the formwork
// and concrete of beams and of columns with their footings, the raft
// concrete and the weight of reinforcing steel in six classes, with the bar
// lengths per diameter behind them; and the totals over the levels.
//
// Every member is measured through its geometry and its bar layout (beam
// lines, column stacks, footings, raft fields), so the bars are those laid
// out from the present reinforcement tables, designed or edited. The
// computation leaves each geometry holding the last member it measured.
//
// Units inside the computation: cm, cm2, cm3; results in m2, m3 and quintals
// of 100 kg (qt). A weight is length (cm) x BarArea x 7.85e-7 qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The six steel classes, in the order of the per-diameter tables.
enum QuantityClass {
  QuantityBeamBars,
  QuantityBeamStirrups,
  QuantityColumnBars,
  QuantityColumnStirrups,
  QuantityRaftBars,
  QuantityRaftMeshes,
  kQuantityClassCount
};

// Per level, in level order.
struct LevelQuantities {
  double slabArea = 0;         // m2
  double beamFormwork = 0;     // m2
  double columnFormwork = 0;   // columns of the level and footings whose foundation level it is, m2
  double beamConcrete = 0;     // m3
  double columnConcrete = 0;   // columns and footings, m3
  double raftConcrete = 0;     // m3
  double beamBars = 0;         // qt
  double beamStirrups = 0;
  double columnBars = 0;       // column and footing bars
  double columnStirrups = 0;
  double raftBars = 0;
  double raftMeshes = 0;
  // Total bar length (cm) per diameter index k (diameter div 2: an odd
  // diameter counts with the even one below it) for each class. The tables
  // are as long as the largest diameter present needs.
  std::vector<double> lengths[kQuantityClassCount];

  double Length(int cls, int k) const {
    const std::vector<double>& t = lengths[cls];
    return k >= 0 && static_cast<size_t>(k) < t.size() ? t[static_cast<size_t>(k)] : 0.0;
  }
};

// The three perimeters (whole cm, rounded half away from zero) of a section
// type: the full perimeter, the formwork of a beam (sides and soffit) and the
// sides alone (a ground beam is formed on its sides only).
struct SectionQuantitiesRecord {
  int32_t fullPerimeter = 0;
  int32_t beamFormworkPerimeter = 0;
  int32_t sidePerimeter = 0;
  double area = 0;  // cm2
};

struct SectionTypeRecord;

// One record per section type of `types` (count of them).
void SectionQuantities(SectionQuantitiesRecord* out, int count, const SectionTypeRecord* types);

// True when the stored bars come from a design whose analysis is gone: a
// change of the data (a storey height, a section...) invalidated the model
// and its analysis after the members were designed. The quantities then
// measure bars that the next design will replace.
bool QuantitiesStale();

class cConsuntivo {
 public:
  // All totals zero, no diameter listed, one zeroed record per level.
  cConsuntivo();
  ~cConsuntivo() = default;
  cConsuntivo(const cConsuntivo&) = delete;
  cConsuntivo& operator=(const cConsuntivo&) = delete;

  // Recomputes everything from the present geometry and reinforcement; false
  // when no bar length at all was found (nothing designed). Computing again
  // gives the same figures.
  bool ComputeQuantities();

  int diameterCount = 0;
  std::vector<int> diameters;  // indices k (diameter 2k mm) carrying any length, ascending
  double slabArea = 0;         // m2
  double formwork = 0;         // beams and columns, m2
  double concrete = 0;         // beams, columns with footings, rafts, m3
  double beamBars = 0, columnBars = 0, raftBars = 0;  // qt
  double beamStirrups = 0, columnStirrups = 0, raftMeshes = 0;
  double totalSteel = 0;
  std::vector<LevelQuantities> levels;
  // What the computation could not count, one line each (stirrup zones with
  // fewer than two legs or without spacing).
  std::vector<std::string> notes;

  // The weight (qt) of one cm of bar of index k: BarArea(2k) x 7.85e-7.
  static double WeightPerCm(int k);

 private:
  void Clear();
  void AddLength(int level, int cls, int diameter, double cm);
  void MeasureBeams(int level, const std::vector<SectionQuantitiesRecord>& sections);
  void MeasureColumns(const std::vector<SectionQuantitiesRecord>& sections);
  void MeasureRafts();
};
