// The analysis layer's entry point: what the layers below reach of it.
#pragma once

// Installs the analysis operations that the building data, the selection
// hub and the invalidation cascade call (the span lists of the column lines,
// the structural model's existence and deletion, EnsureModel). Every
// executable calls it once at start-up; a second call changes nothing.
void InstallAnalysisHooks();
