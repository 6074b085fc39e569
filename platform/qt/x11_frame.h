// The frame a window manager draws around a top-level window on an X
// server, as the server itself tells it, and the window manager asked
// directly to move that frame.
//
// Qt learns a window's frame late (after the window manager framed it, and
// anew after each move); a place asked of Qt by the frame's corner before it
// has heard of the frame, or while what it heard is being updated, is taken
// by the client area's corner (or the reverse), and the title bar goes off
// the screen. These functions go to the server instead, on Qt's own
// connection: what they read is where the window is, and a move is asked in
// the terms of the gravity the window holds at that moment, as the window
// manager takes it.
//
// All of them do nothing (and say false) on a platform other than X.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWindow;

// True when the program runs on an X server.
bool OnX11();

// True when a window manager runs on the X server (one that tells the frames
// it draws and takes requests to move them).
bool X11WindowManagerRuns();

// The client area of top-level `window` on the screen and the frame around
// it (none without a window manager), in the program's coordinates; false
// while the window is not on the screen, or is on it but not yet framed by
// the window manager that runs.
bool X11WindowFrame(const QWindow* window, QRect* client, QMargins* frame);

// The x and y to ask of top-level `window` for the top left corner of a
// frame of `frame` around it to go to `frameTopLeft`: in the terms of the
// gravity the window holds (the frame's corner for north-west, the default;
// the window's own for static, which Qt's windows mostly hold), as the
// window manager takes them; `frameTopLeft` itself off X.
QPoint X11PlaceToAsk(const QWindow* window, QPoint frameTopLeft, const QMargins& frame);

// Asks for the top left corner of `window`'s frame at `frameTopLeft`
// (without a window manager, the window itself there); false, asking
// nothing, while the window is not on the screen and framed.
bool X11MoveFrameTo(QWindow* window, QPoint frameTopLeft);
