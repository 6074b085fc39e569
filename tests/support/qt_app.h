// The QApplication of the window tests, made on first use inside a test
// (never in main or a static: the build lists the tests without a display).
#pragma once

class QApplication;

QApplication* TestApplication();
