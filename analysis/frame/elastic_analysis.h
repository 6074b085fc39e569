// The staged elastic analysis of the frame model and what it calls outside
// the frame: the modal analysis, the member forces, the rafts.
#pragma once

class cTelaio3d;

// The elastic analysis action: the model (generated when needed), the rafts
// (AnalyseRafts) and the frame analysis from its current stage, with the
// modal analysis (RunDynamicAnalysis) when the site asks for it, then the
// foundation beams (RunFoundationAnalysis); the analysis flag is set only
// when all three succeeded. After a success: the drift checks, the soil
// pressure under the foundation beams, the force envelopes of the design layer
// (DesignLayer::EnvelopeStresses) and, on a seismic site, the storey torsion
// (ComputeLevelTorsion). True when the flag is set.
bool RunElasticAnalysisAction();

// The sums (x, y, z, kg) of what slot `slot` puts on the supports: the loads
// that fall on the restrained equations directly less the element forces
// there, so that they balance the loads of the slot (a downward load gives a
// negative z, a load along +x a positive x).
void SumSupportReactions(cTelaio3d& frame, int slot, double out[3]);
// The largest translation (cm) of a node in slot `slot`.
double LargestDisplacement(const cTelaio3d& frame, int slot);
