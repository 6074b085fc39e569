// The QApplication of the window tests, made on first use inside a test
// (never in main or a static: the build lists the tests without a display).
#pragma once

#include <functional>

class QApplication;
class QWidget;

QApplication* TestApplication();

// Runs the event loop until `done` holds or `ms` milliseconds have passed;
// true when it holds. Window tests wait on what they need to see this way,
// never on a number of event-loop passes or a sleep.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);

// Runs the event loop until every event posted so far, and what those post
// at their delivery, has been delivered (a marker posted behind them has
// arrived), or `ms` milliseconds have passed; true when they were. For the
// steps whose effect is a posted event (deferred reloads, deletions, queued
// calls); what depends on the window system (exposure, focus, activation,
// paints) is waited on by its own condition with WaitUntil.
bool Settle(int ms = 10000);

// Waits until the window of `w` is exposed on the screen (shown and mapped
// by the window system), then settles; true when it was.
bool WaitExposed(QWidget* w, int ms = 10000);
