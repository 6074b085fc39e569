// The analysis layer in the windowed program.
#pragma once

// Installs the analysis operations the engine's lower layers call
// (InstallAnalysisHooks) and those of the main window: the data check of
// "&Nuovo", EnsureModel and "Genera Modello". Called once at start-up.
void InstallAnalysisIntoMainForm();
