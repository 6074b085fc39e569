// Start-up of the windowed program.
#pragma once

// True when a window system can be reached (an X or Wayland display, or a Qt
// platform chosen explicitly).
bool PelsarDisplayAvailable();

// Installs every real layer of the program: the engine's (InstallEngineLayers)
// and the windows' (PelsarViewLayer).
void InstallLayers();

// Initialises the application, shows the main window and runs the event loop.
int RunPelsar(int argc, char** argv);
