#include "design/beams/beam_drivers.h"

#include "design/base/design_run.h"
#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"

void CheckAllBeams(BeamLineCheckObserver* observer) {
  cGeoTrv* line = BeamLineGeometry;
  if (!line) return;
  ProgressStep(-(Dimensions.nt * Dimensions.nl));
  // The checks change no bars: the envelopes serve every line.
  const DesignRunScope run;
  for (int f = 0; f < Dimensions.nt; ++f)
    for (int l = 0; l < Dimensions.nl; ++l) {
      if (line->BuildBeamLine(f, l)) {
        line->LayoutBars();
        line->CheckReinforcement();
        if (observer) observer->LineChecked(*line);
      }
      ProgressStep(1);
    }
  Flux.SelectBeamWithBars(Flux.level, Flux.frame, false);
}
