// The folders of this build and the programs the tests start, read at run
// time: CMake writes them into pelsar_test_paths.txt beside the test
// programs. No source file carries a clone's folder, so a clone in another
// folder takes every test file from the compilation cache, and the test
// files compile in the test programs' batches. A test program finds the
// file through its own path, whatever the working folder it runs in.
#pragma once

#include <string>

// The folder of the sources (the clone) and of the build.
const std::string& TestSourceDir();
const std::string& TestBuildDir();
// pelsar-batch and the peak-memory probe (tests/helpers/peak_rss.cpp).
const std::string& BatchExe();
const std::string& PeakRssExe();
// Whether this build is the sanitizer build (scripts/build.sh --sanitize),
// its pelsar-batch instrumented.
bool SanitizerBuild();
