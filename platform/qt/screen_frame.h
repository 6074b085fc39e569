// Top-level windows whose whole frame, title bar and borders as the window
// manager draws them, lies within the work area of their screen.
//
// The window manager draws a window's frame once it has the window: before
// that Qt knows the window's client area only, and a window placed by its
// client area alone on a small screen (a laptop's 1366 x 768, 1000 x 700,
// 800 x 600) opens with its title bar above the screen. So a window is
// placed by the frame it is expected to get (that of a window already on
// the screen, else one estimated from the style), then, each time it shows
// or its size changes, looked at until its whole frame is seen within the
// work area, and moved there when it is not: on X by the frame and the
// place the X server tells (platform/qt/x11_frame.h), which Qt may not yet
// have heard of.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The work area (the screen less its panels) of the screen top-level
// `window` opens on: that of its parent's window when it has a parent, else
// its own; invalid without a screen.
QRect WorkAreaOf(const QWidget* window);

// The frame around top-level `window`: its own once the window is on the
// screen; before, that of a window already on the screen (its parent's
// window first); with none, a title bar and a border of the style's sizes.
QMargins ExpectedFrameMargins(const QWidget* window);

// `frame` moved by the least needed to lie within `area`; its top left
// corner wins when it is larger.
QRect MovedWithin(QRect frame, const QRect& area);

// Moves top-level `window` by the least needed for its frame (as expected)
// to lie within its work area; first, when `mayShrink`, makes it as small
// as the area less the frame, where it is larger and its minimum size
// allows. A window already within, a maximised, minimised or full-screen
// one, stays as it is. True when the window moved or changed size.
bool KeepFrameWithinWorkArea(QWidget* window, bool mayShrink);

// Keeps top-level `window`'s frame within its work area from now on: each
// time it shows or its size changes, until its frame is seen within (the
// window manager may frame it, or answer a request, late). A move the user
// makes stays as the user made it, unless `always`: then every move that
// takes the frame past the work area is undone (a message box, which the
// window manager may still move after it answered its requests). Watching
// a window again only adds `always`.
void WatchFrameOnScreen(QWidget* window, bool mayShrink, bool always = false);

// Every top-level window the program shows from now on (a dialog, a tool
// window, the main window) is watched so: made smaller where it is larger
// than the work area and not of a fixed size, moved within it.
void KeepEveryWindowOnScreen();
