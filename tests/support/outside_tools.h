// The programs outside this project that some tests read the program's files
// back with: LibreOffice for RTF, python3's ezdxf for DXF.
//
// A test whose program is missing is skipped and says which program it
// lacks; when CI is set in the environment (continuous integration) the
// missing program fails the test instead, so that a run there never passes
// for want of a tool.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// "" when LibreOffice's soffice is on the PATH, else the reason.
std::string MissingLibreOffice();
// "" when poppler's pdftotext is on the PATH, else the reason.
std::string MissingPdftotext();
// "" when python3 with ezdxf is installed, else the reason.
std::string MissingEzdxf();
// The python3 that holds ezdxf, or "" when there is none.
std::string EzdxfPython();
// What ezdxf makes of one DXF file read with recover.readfile and checked
// with audit(): the errors and fixes of both together (0 for a clean file),
// and the entities of its model space.
struct EzdxfAudit {
  std::string name;  // the file's name without its folder
  int problems = 0;
  int entities = 0;
};
// The files in one python3 run, in their order; empty, with a failed
// expectation that shows ezdxf's output, when the run failed.
std::vector<EzdxfAudit> AuditWithEzdxf(const std::vector<std::filesystem::path>& files);
// Whether a missing program fails a test: CI is set and not empty.
bool OutsideToolsRequired();

// In a test body (or a helper returning void): skips the test, or under CI
// fails it, when `missing` (one of the above) gives a reason.
#define REQUIRE_OUTSIDE_TOOL(missing)                                                     \
  do {                                                                                    \
    const std::string pelsarMissingTool_ = (missing);                                     \
    if (!pelsarMissingTool_.empty()) {                                                    \
      if (OutsideToolsRequired()) FAIL() << pelsarMissingTool_ << " (CI is set: required)"; \
      GTEST_SKIP() << pelsarMissingTool_;                                                 \
    }                                                                                     \
  } while (0)
#define REQUIRE_LIBREOFFICE() REQUIRE_OUTSIDE_TOOL(MissingLibreOffice())
#define REQUIRE_EZDXF() REQUIRE_OUTSIDE_TOOL(MissingEzdxf())
#define REQUIRE_PDFTOTEXT() REQUIRE_OUTSIDE_TOOL(MissingPdftotext())

// Converts `files` (absolute paths) with LibreOffice into `outdir` by
// `filter` ("txt:Text (encoded):UTF8", "pdf"), all in one call; "" when it
// ran, else its output. Under ctest the call goes to the one LibreOffice the
// run keeps open (tests/support/libreoffice_instance.sh), which spares each
// test LibreOffice's start; the tests it serves carry "LibreOffice" in their
// name (CMakeLists.txt). Run otherwise (one test program by hand, the
// sanitizer shards' instance gone) it starts a LibreOffice of its own with a
// profile in `outdir`.
std::string ConvertWithLibreOffice(const std::filesystem::path& outdir, const std::string& filter,
                                   const std::vector<std::filesystem::path>& files);
