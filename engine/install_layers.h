// The engine's real layers, installed together: the analysis, design and
// nonlinear layers of model/layers.h. Every executable calls this from its
// InstallLayers (the application adds its window layer). It lives above
// every engine layer, in a library of its own that every executable links.
#pragma once

void InstallEngineLayers();
