// The engine's real layers, installed together: the analysis, design and
// nonlinear layers of model/layers.h. Every executable calls this from its
// InstallLayers (the application adds its window layer).
#pragma once

void InstallEngineLayers();
