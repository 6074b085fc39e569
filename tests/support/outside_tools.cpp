/*
 * Runs the outside programs as shell commands and turns what they leave behind into results a test
 * can assert on. Presence is judged by exit status, LibreOffice's output is read from a log file,
 * and ezdxf's report comes through a pipe as one line a file. The probes keep their answer for the
 * life of the process, while each conversion looks for the shared LibreOffice anew.
 */
#include "tests/support/outside_tools.h"

#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_folder.h"

namespace {

// The exit status, or -1 when the command did not end normally, so a test against 0 also covers
// one that was killed.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The folder of the run's shared LibreOffice when ctest started one and it is
// still there: PELSAR_LIBREOFFICE_INSTANCE names the folder, its file "pid"
// the process group of the office.
std::filesystem::path SharedInstance() {
  const char* dir = std::getenv("PELSAR_LIBREOFFICE_INSTANCE");
  if (!dir || !*dir) return {};
  std::ifstream in(std::filesystem::path(dir) / "pid");
  long group = 0;
  // Signal 0 delivers nothing and only asks whether the group exists, so a pid file left by an
  // ended office gives an empty path. Groups of 1 or less are refused first: negated, 1 would
  // address every process the user may signal, and 0 the caller's own group.
  if (!(in >> group) || group <= 1 || kill(static_cast<pid_t>(-group), 0) != 0) return {};
  return dir;
}

}  // namespace

std::string MissingLibreOffice() {
  static const bool here = Shell("command -v soffice >/dev/null 2>&1") == 0;
  return here ? "" : "LibreOffice (soffice) is not installed: the RTF file is not read back";
}

std::string MissingPdftotext() {
  static const bool here = Shell("command -v pdftotext >/dev/null 2>&1") == 0;
  return here ? "" : "pdftotext (poppler-utils) is not installed: the places of the PDF's words are not read";
}

std::string EzdxfPython() {
  static const std::string python = [] {
    // The first interpreter that imports both modules wins; the one on the PATH may be another
    // environment without ezdxf.
    for (const char* p : {"/usr/bin/python3", "python3"})
      if (Shell(std::string(p) + " -c 'import ezdxf, ezdxf.recover' >/dev/null 2>&1") == 0) return std::string(p);
    return std::string();
  }();
  return python;
}

std::string MissingEzdxf() {
  return EzdxfPython().empty() ? "python3 with ezdxf (python3-ezdxf) is not installed: the DXF file is not read back"
                               : "";
}

bool OutsideToolsRequired() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

std::string ConvertWithLibreOffice(const std::filesystem::path& outdir, const std::string& filter,
                                   const std::vector<std::filesystem::path>& files) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()
                               ? ::testing::UnitTest::GetInstance()->current_test_info()->name()
                               : "";
  EXPECT_NE(test.find("LibreOffice"), std::string::npos)
      << "a test that reads files with LibreOffice carries \"LibreOffice\" in its name, so that the run's "
         "shared LibreOffice serves it";
  const std::filesystem::path shared = SharedInstance();
  // A soffice started on the profile of a running one hands its files over to it; a profile under
  // `outdir` starts a separate office.
  const std::filesystem::path profile = shared.empty() ? outdir / "lo-profile" : shared / "profile";
  std::string list;
  for (const auto& f : files) list += " '" + f.string() + "'";
  const std::filesystem::path log = outdir / "soffice.out";
  const std::string command = "cd '" + outdir.string() + "' && soffice '-env:UserInstallation=file://" +
                              profile.string() + "' --headless --convert-to '" + filter + "' --outdir '" +
                              outdir.string() + "'" + list + " >'" + log.string() + "' 2>&1";
  if (Shell(command) == 0) return "";
  const std::string out = ReadFileText(log);
  return out.empty() ? "soffice failed" : out;
}

std::vector<EzdxfAudit> AuditWithEzdxf(const std::vector<std::filesystem::path>& files) {
  std::vector<EzdxfAudit> audits;
  if (files.empty()) return audits;
  // One line a file: its name, the errors and fixes, the model space's entities.
  static const char kScript[] = R"(import sys
from ezdxf import recover
for path in sys.argv[1:]:
    doc, auditor = recover.readfile(path)
    audit = doc.audit()
    print(path.rsplit('/', 1)[-1], len(auditor.errors) + len(audit.errors) + len(auditor.fixes) + len(audit.fixes),
          len(doc.modelspace()))
)";
  // The process id keeps test programs running side by side from overwriting or removing each
  // other's script.
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("pelsar-ezdxf-audit-" + std::to_string(getpid()) + ".py");
  WriteFileText(script, kScript);
  std::string command = EzdxfPython() + " '" + script.string() + "'";
  for (const auto& f : files) command += " '" + f.string() + "'";
  command += " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int raw = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  } else {
    ADD_FAILURE() << "cannot run " << command;
  }
  std::filesystem::remove(script);
  std::istringstream in(out);
  // A line "plan.dxf 0 42" gives the name, 0 problems and 42 entities. Reading stops at the first
  // text that does not fit, and the count check below then shows the whole output.
  EzdxfAudit a;
  while (in >> a.name >> a.problems >> a.entities) audits.push_back(a);
  EXPECT_EQ(audits.size(), files.size()) << out;
  return audits;
}
