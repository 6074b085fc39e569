// The per-object operations of the plan editor: what a click (and, for the
// two-step operations, the release or a second click) does for each object
// kind and tool.
#include "views/plan_view.h"

void TfrmVistaPia::ColumnLineDown() {}
void TfrmVistaPia::ColumnLineUp() {}
void TfrmVistaPia::SpanDown() {}
void TfrmVistaPia::SpanUp() {}
void TfrmVistaPia::SlabZoneDown() {}
void TfrmVistaPia::SlabZoneUp() {}
void TfrmVistaPia::ColumnDown() {}
void TfrmVistaPia::ColumnUp() {}
void TfrmVistaPia::BeamDown() {}
void TfrmVistaPia::BeamUp() {}
void TfrmVistaPia::SlabDown() {}
void TfrmVistaPia::SlabUp() {}
void TfrmVistaPia::UnderlayDown() {}
void TfrmVistaPia::UnderlayUp() {}
