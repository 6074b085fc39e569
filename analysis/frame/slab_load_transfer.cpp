#include "analysis/frame/slab_load_transfer.h"

#include "analysis/frame/telaio3d.h"

double AnalyzeLevelSlabs(int level) { return Telaio3d ? AnalyzeLevelSlabs(level, *Telaio3d) : 0.0; }

double AnalyzeLevelSlabs(int, cTelaio3d&) { return 0.0; }
