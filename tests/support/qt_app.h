// The QApplication of the window tests, made on first use inside a test
// (never in main or a static: the build lists the tests without a display).
#pragma once

#include <functional>

class QApplication;

QApplication* TestApplication();

// Runs the event loop until `done` holds or `ms` milliseconds have passed;
// true when it holds. Window tests wait on what they need to see this way,
// never on a number of event-loop passes or a sleep.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);
