/*
 * Answers the building data's requests about pushover results by forwarding each one to the
 * pushover functions, keeping no state of its own; only the SLV displacements are looked up here,
 * by the current curve index.
 */
#include "nonlinear/nonlinear_layer.h"

#include "model/hub/flux.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"

bool PelsarNonlinearLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::FreePushoverResults:
    case Operation::HandlesPushoverResults:
    case Operation::ReadPushoverResults:
    case Operation::WritePushoverResults:
    case Operation::ExportPushoverCurves:
    case Operation::PushoverSlvDisplacements:
      return true;
    default:
      return false;
  }
}

// The leading :: reaches the free function; without it the method would call itself without end.
void PelsarNonlinearLayer::FreePushoverResults() {
  ::FreePushoverResults();
  ClearPushoverEngagement();
}

bool PelsarNonlinearLayer::HandlesPushoverResults() { return true; }

int PelsarNonlinearLayer::ReadPushoverResults() { return ReadPushoverResultBlock(); }

bool PelsarNonlinearLayer::WritePushoverResults() { return WritePushoverResultBlock(); }

bool PelsarNonlinearLayer::ExportPushoverCurves(const std::string& path) { return ::ExportPushoverCurves(path) == 1; }

const double* PelsarNonlinearLayer::PushoverSlvDisplacements() {
  const std::vector<cNolinRiks>& records = PushoverResults();
  const int index = Flux.CurrentCurveIndex();
  // With 3 records, indices 0 to 2 pass while -1 and 3 give null.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
  const std::vector<double>& v = records[static_cast<size_t>(index)].slv;
  // Points into the record's own storage, so it goes stale once that vector is resized or
  // destroyed.
  return v.empty() ? nullptr : v.data();
}
