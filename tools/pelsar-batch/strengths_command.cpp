// pelsar-batch strengths IN [--for beams|columns|footings|rafts]: the design
// strengths of every level as the design object of that member kind fills
// them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "design/beams/beam_design.h"
#include "design/columns/column_design.h"
#include "design/footings/footing_design.h"
#include "model/messages.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// The member kinds whose design objects the command builds.
enum StrengthsKind { KindBeams, KindColumns, KindFootings, KindRafts, KindUnknown };

StrengthsKind KindOf(const std::string& word) {
  if (word == "beams") return KindBeams;
  if (word == "columns") return KindColumns;
  if (word == "footings") return KindFootings;
  if (word == "rafts") return KindRafts;
  return KindUnknown;
}

// The raft's design record of the foundation level: the mesh steel as bar
// steel, the edge steel as stirrup steel, the level's beam concrete.
class RaftStrengths : public CProgetto {
 public:
  RaftStrengths() { FillLevelDesignData(0, FoundationSteel(0), BeamConcrete(0), FoundationSteel(1)); }
};

std::unique_ptr<CProgetto> MakeDesign(StrengthsKind kind) {
  switch (kind) {
    case KindColumns: return std::make_unique<CPrgPil>();
    case KindFootings: return std::make_unique<CPrgPln>();
    case KindRafts: return std::make_unique<RaftStrengths>();
    default: return std::make_unique<CPrgTrv>();
  }
}

// Prints, per level the design object fills, one line per limit state it
// computes and one line of the level's bond and steel values (kg/mm2).
int RunStrengths(const std::vector<std::string>& args) {
  StrengthsKind kind = KindBeams;
  if (args.size() == 3 && args[1] == "--for") kind = KindOf(args[2]);
  if (args.empty() || (args.size() != 1 && args.size() != 3) || (args.size() == 3 && args[1] != "--for") ||
      kind == KindUnknown) {
    std::fprintf(stderr, "pelsar-batch: strengths takes IN [--for beams|columns|footings|rafts]\n");
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  // The warnings of the strengths left uncomputed go to the kind's design
  // phase, as in a design, and are printed after the values.
  static const int kPhases[4] = {PhaseBeams, PhaseColumns, PhaseFootings, PhaseRafts};
  ProjectPhase = kPhases[kind];
  MessageList.Clear(ProjectPhase);
  const std::unique_ptr<CProgetto> design = MakeDesign(kind);
  if (!design->HasLevelData()) {
    std::fprintf(stderr, "pelsar-batch: the building has no levels\n");
    return 1;
  }
  // Footings and rafts stand on the foundation level only.
  const int levels = kind == KindFootings || kind == KindRafts ? 1 : design->LevelCount();
  for (int l = 0; l < levels; ++l) {
    const LevelDesignRecord& d = design->LevelDesignData(l);
    for (int k = 0; k < kLimitStateCount; ++k) {
      if (!LimitStateHasStrengths(k)) continue;
      std::printf("level %d ls %d fc %.5f ft %.5f fy %.5f fyw %.5f tau_base %.5f tau_limit %.5f\n", l, k,
                  d.concreteCompression[k], d.concreteTension[k], d.barSteel[k], d.stirrupSteel[k], d.shearBase[k],
                  d.shearLimit[k]);
    }
    std::printf("level %d bond %.5f anchorage_diam %d min_anchorage_diam %d steel_modulus %d ultimate_strain %.5f "
                "high_yield %d\n",
                l, d.bondStrength, d.anchorageDiameters, d.minAnchorageDiameters, d.steelModulus,
                d.steelUltimateStrain, d.highYieldSteel);
  }
  PrintPhaseMessages(ProjectPhase);
  return 0;
}

}  // namespace

static BatchCommand strengthsCommand(
    "strengths", "strengths IN [--for beams|columns|footings|rafts]  design strengths per level and limit state",
    RunStrengths);
