#include "nonlinear/pushover/control_point.h"

#include "analysis/frame/telaio3d.h"
#include "model/messages.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/riks.h"

namespace {

constexpr int kMsgControlPointMissing = 29700;
constexpr int kMsgControlPointFixed = 29701;

}  // namespace

bool CheckControlPoint(const cRiks& riks, std::string& error) {
  if (!riks.checks.assignedControl) return true;
  const PushoverControlSettingsRecord& s = PushoverControlSettings;
  const int node = riks.checks.controlNode;
  if (!riks.frame || node < 0 || node >= riks.nodeCount) {
    error = FormatResStringII(kMsgControlPointMissing, s.columnLine, s.level);
    return false;
  }
  // A node at the base, or one no element reaches, has no free horizontal
  // displacement: its curve would stay at zero.
  const AnalysisNode& n = riks.frame->nodes[node];
  auto free = [&riks](int32_t eq) { return eq >= 0 && eq < riks.equationCount; };
  if (!free(n.eq[0]) || !free(n.eq[1])) {
    error = FormatResStringII(kMsgControlPointFixed, s.columnLine, s.level);
    return false;
  }
  return true;
}
