// pelsar-batch envelope IN --span S --level L: the combined force envelope of
// one span of an analysed project, per limit state and zone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "design/base/combinations.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "tools/pelsar-batch/commands.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

// A whole decimal number, else false.
bool ReadNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -100000 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

// Prints, for every limit state with a strength, stress or crack check and
// every zone, the (max, min) pairs of moment (kg cm), shear (kg) and torsion
// (kg cm) of span S (1-based) at level L (0-based); exit 1 without analysis,
// 2 on unreadable input or an unknown span.
int RunEnvelope(const std::vector<std::string>& args) {
  int span = 0, level = 0;
  bool haveSpan = false, haveLevel = false, ok = args.size() == 5;
  for (size_t i = 1; ok && i + 1 < args.size(); i += 2) {
    if (args[i] == "--span" && !haveSpan) haveSpan = ok = ReadNumber(args[i + 1], span);
    else if (args[i] == "--level" && !haveLevel) haveLevel = ok = ReadNumber(args[i + 1], level);
    else ok = false;
  }
  if (!ok || !haveSpan || !haveLevel) {
    std::fprintf(stderr, "pelsar-batch: envelope takes IN --span S --level L\n");
    return 2;
  }
  if (!OpenProject(args[0])) return 2;
  const int spans = Dimensions.nb - Dimensions.dnb;
  if (span < 1 || span > spans || level < 0 || level >= Dimensions.nl || level >= LevelSpanTable.Levels() ||
      span > LevelSpanTable.RowCapacity() || LevelSpanTable.At(level, span - 1).sezione == 0) {
    std::fprintf(stderr, "pelsar-batch: there is no span %d at level %d\n", span, level);
    return 2;
  }
  if (!ProjectStateFlags.flag[FlagElastic] || BeamResults[0].empty()) {
    std::fprintf(stderr, "pelsar-batch: the project holds no analysis\n");
    return 1;
  }
  const SpanRecord& record = LevelSpanTable.At(level, span - 1);
  static const char* const kZones[3] = {"left", "centre", "right"};
  for (int k = 0; k < kLimitStateCount; ++k) {
    if ((LimitStateTable[k].checkFlags & (CheckBitStrength | CheckBitStress | CheckBitCrack)) == 0) continue;
    const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(record, k);
    for (int z = 0; z < 3; ++z)
      std::printf("span %d level %d ls %d zone %s m_max %d m_min %d v_max %d v_min %d t_max %d t_min %d\n", span,
                  level, k, kZones[z], HeldInt32(e.moment[z][0]), HeldInt32(e.moment[z][1]), HeldInt32(e.shear[z][0]),
                  HeldInt32(e.shear[z][1]), HeldInt32(e.torsion[z][0]), HeldInt32(e.torsion[z][1]));
  }
  return 0;
}

}  // namespace

static BatchCommand envelopeCommand(
    "envelope", "envelope IN --span S --level L  combined force envelope of a span per limit state and zone",
    RunEnvelope);
