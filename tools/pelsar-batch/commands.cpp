#include "tools/pelsar-batch/commands.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "analysis/check/check_data.h"
#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "design/design_command.h"
#include "model/building.h"
#include "model/design_state.h"
#include "model/hub/invalidate.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "platform/text.h"
#include "tools/pelsar-batch/held_values.h"

namespace {

// The extension of a path, lower case, without the dot ("" when none).
std::string Extension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}


// The kind of an input path: the text file by its extension, else binary.
int InputKind(const std::string& path) { return Extension(path) == "txt" ? ProjectFileText : ProjectFileBinary; }

}  // namespace

int OutputKind(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == "pel") return ProjectFileBinary;
  if (ext == "txt") return ProjectFileText;
  return 0;
}

bool WrongArgs(const char* command, size_t given, size_t wanted) {
  if (given == wanted) return false;
  std::fprintf(stderr, "pelsar-batch: %s takes %zu argument%s\n", command, wanted, wanted == 1 ? "" : "s");
  return true;
}

// Opens `path` into a new building; prints why on failure.
bool OpenProject(const std::string& path) {
  CreateBuilding();
  const int kind = InputKind(path);
  if (Building->Open(kind, path)) return true;
  if (ProjectFileFailure().empty())
    std::fprintf(stderr, "pelsar-batch: cannot read '%s': missing, truncated, damaged or not a project file\n",
                 path.c_str());
  else
    std::fprintf(stderr, "pelsar-batch: cannot read '%s': %s\n", path.c_str(),
                 Cp1252ToUtf8(ProjectFileFailure()).c_str());
  return false;
}

namespace {

// Whether the building just opened holds the results of an analysis of its
// own model: the file's flags say so and its result blocks were read whole
// (any change since the analysis clears the flag before the file is saved).
bool HoldsCurrentResults() {
  return ProjectStateFlags.flag[FlagModel] && ProjectStateFlags.flag[FlagElastic] && Telaio3d &&
         Telaio3d->restoredResults && Telaio3d->stage >= StageMemberForcesDone;
}

int AnalyseOpened();

}  // namespace

int OpenAndAnalyse(const std::string& path) {
  if (!OpenProject(path)) return 2;
  return AnalyseOpened();
}

int OpenAnalysed(const std::string& path) {
  if (!OpenProject(path)) return 2;
  // The results read with the project stand as the analysis left them, as
  // in the main window after opening: no second analysis.
  if (HoldsCurrentResults()) return 0;
  return AnalyseOpened();
}

namespace {

int AnalyseOpened() {
  // The designs the file holds stay designed: the model is made again from
  // the same data and the analysis finds the same forces, so their bars still
  // belong to it. Without their flags a later save would drop their bars.
  const ProjectStateFlagsRecord opened = ProjectStateFlags;
  // The data check runs here, not inside the analysis action: the action
  // passes over a building without column lines without a word.
  InvalidateModel();
  ProjectStateFlags.flag[FlagModel] = CheckData() ? 1 : 0;
  if (!ProjectStateFlags.flag[FlagModel]) {
    PrintPhaseMessages(PhaseModel);
    return 1;
  }
  const bool analysed = RunElasticAnalysisAction();
  std::fflush(stderr);
  // Complete means: the analysis flag set, the frame solved, and with a
  // modal analysis every mode the settings ask for found.
  const bool complete = analysed && Telaio3d && ProjectStateFlags.flag[FlagElastic] &&
                        Telaio3d->stage == StageMemberForcesDone &&
                        (ProjectParameters.seismicZone == 0 || ProjectParameters.analysisKind == 0 ||
                         Dimensions.modesInUse > 0);
  if (!complete) {
    if (analysed) std::fprintf(stderr, "pelsar-batch: the analysis did not complete\n");
    PrintPhaseMessages(PhaseElastic);
    return 1;
  }
  for (const int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    ProjectStateFlags.flag[flag] = opened.flag[flag];
  // The new analysis has no shakedown: its slots hold no residual forces,
  // so neither shakedown is done, as the windows' invalidation of the
  // analysis clears both (the data check above keeps the life-safety flag).
  ProjectStateFlags.flag[FlagShakedownUL] = 0;
  ProjectStateFlags.flag[FlagShakedownSV] = 0;
  ClearShakedownSummary();
  // The model made again starts with empty check results: every design kept
  // is checked again, as the analysis in the windows checks it, so that no
  // file says designed with no checks.
  RecheckDesigns();
  return 0;
}

}  // namespace

void PrintCannotWrite(const std::string& path, const std::string& why) {
  const std::string reason = why.empty() ? LastFileWriteFailureText() : why;
  if (reason.empty())
    std::fprintf(stderr, "pelsar-batch: cannot write '%s'\n", path.c_str());
  else
    std::fprintf(stderr, "pelsar-batch: cannot write '%s': %s\n", path.c_str(), Cp1252ToUtf8(reason).c_str());
}

// Saves the building to `path` by its extension; prints why on failure and
// which derived data the file could not keep.
bool SaveByExtension(const std::string& path) {
  const int kind = OutputKind(path);
  if (kind == 0) {
    std::fprintf(stderr, "pelsar-batch: '%s': the output must end in .pel or .txt\n", path.c_str());
    return false;
  }
  // The text file keeps the building data only; the binary file keeps what
  // its writer can honour.
  // What the flags announced before the save: a save that left a part out
  // clears its flags in memory too.
  const ProjectStateFlagsRecord held = ProjectStateFlags;
  if (!SaveProject(kind, path)) {
    PrintCannotWrite(path, ProjectFileFailure());
    return false;
  }
  ProjectStateFlagsRecord written = {};
  if (kind == ProjectFileBinary) written = BinaryFlagsLastWritten();
  std::string dropped;
  for (int i = 0; i < 32; ++i) {
    if (!held.flag[i] || written.flag[i]) continue;
    // A design of a kind the model has no element of (the beams of a
    // building without beams) is nothing lost: the binary file leaves its
    // flag out, and it reads designed all the same (KindDesigned).
    const bool design = i == FlagBeamsDesigned || i == FlagColumnsDesigned || i == FlagFootingsDesigned ||
                        i == FlagRaftsDesigned;
    if (design && written.flag[FlagModel] && !DesignHasElements(i)) continue;
    dropped += " " + std::to_string(i);
  }
  if (!dropped.empty())
    std::fprintf(stderr, "pelsar-batch: '%s' does not keep the derived data of state flags%s\n", path.c_str(),
                 dropped.c_str());
  return true;
}

void PrintBuildingInfo(std::FILE* out) {
  const DimensionsRecord& d = Dimensions;
  std::fprintf(out, "levels %d\n", d.nl);
  std::fprintf(out, "concretes %d\n", d.ncls);
  std::fprintf(out, "load conditions %d\n", d.nlod);
  std::fprintf(out, "column lines %d\n", d.nc - d.dnc);
  std::fprintf(out, "spans %d\n", d.nb - d.dnb);
  std::fprintf(out, "slab zones %d\n", d.ns);
  std::fprintf(out, "beam section types %d\n", d.nzt - d.dnzt);
  std::fprintf(out, "column section types %d\n", d.nzp - d.dnzp);
  std::fprintf(out, "slab types %d\n", d.nf);
  std::fprintf(out, "bar types %d\n", d.na);
  std::fprintf(out, "footing types %d\n", d.ntpln);
  std::fprintf(out, "frames %d\n", d.nt);
  std::fprintf(out, "flags");
  for (int i = 0; i < 32; ++i) std::fprintf(out, "%s%d", i ? "" : " ", ProjectStateFlags.flag[i]);
  std::fprintf(out, "\n");
  const char* word = DesignCodeWord(ProjectParameters.designCode);
  std::fprintf(out, "design code %d %s\n", ProjectParameters.designCode, word ? word : "?");
  std::fprintf(out, "saved %d\n", Building ? Building->saved : 0);
}

namespace {

struct CommandEntry {
  const char* name;
  const char* usage;
  BatchCommandFunction run;
};

std::vector<CommandEntry>& Commands() {
  static std::vector<CommandEntry> commands;
  return commands;
}

int RunInfo(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "pelsar-batch: info takes at most 1 argument\n");
    return 2;
  }
  if (args.empty()) {
    CreateBuilding();
  } else if (!OpenProject(args[0])) {
    return 1;
  }
  PrintBuildingInfo(stdout);
  return 0;
}

int RunNew(const std::vector<std::string>& args) {
  if (WrongArgs("new", args.size(), 1)) return 2;
  CreateBuilding();
  return SaveByExtension(args[0]) ? 0 : 1;
}

int RunConvert(const std::vector<std::string>& args) {
  if (WrongArgs("convert", args.size(), 2)) return 2;
  if (!OpenProject(args[0])) return 1;
  return SaveByExtension(args[1]) ? 0 : 1;
}

}  // namespace

BatchCommand::BatchCommand(const char* name, const char* usage, BatchCommandFunction run) {
  Commands().push_back({name, usage, run});
}

static BatchCommand infoCommand("info", "info [IN]           counts, state flags and design code (of IN, or of a new building)",
                                RunInfo);
static BatchCommand newCommand("new", "new OUT.pel         save a new default building", RunNew);
static BatchCommand convertCommand("convert",
                                   "convert IN OUT      open IN (.pel of any known version, or .txt) and save it as OUT (.pel or .txt)",
                                   RunConvert);

std::string BatchCommandsUsage() {
  std::vector<CommandEntry> sorted = Commands();
  std::sort(sorted.begin(), sorted.end(),
            [](const CommandEntry& a, const CommandEntry& b) { return std::strcmp(a.name, b.name) < 0; });
  std::string text;
  for (const CommandEntry& c : sorted) text += std::string("  ") + c.usage + "\n";
  return text;
}

int RunBatchCommand(const std::string& name, const std::vector<std::string>& args) {
  for (const CommandEntry& c : Commands())
    if (name == c.name) {
      ResetHeldValues();
      const int rc = c.run(args);
      std::fflush(stdout);
      PrintHeldValuesNote(stderr);
      return rc;
    }
  return kUnknownCommand;
}

void PrintPhaseMessages(int phase) {
  const int n = std::min<int>(MessageList.count[phase], kMessagesPerCategory);
  for (int k = 0; k < n; ++k) {
    const tMessage& m = MessageList.items[phase][k];
    const int severity = MessageTextSeverity(m.text);
    const char* word = severity == SeverityError ? "error" : severity == SeverityWarning ? "warning" : "note";
    std::printf("%s %d %d %d %s\n", word, m.kind, m.number, m.level, Cp1252ToUtf8(m.text).c_str());
  }
}

bool DesignBeamsAndColumnsFor(const char* command, bool beamsDesigned, bool columnsDesigned) {
  const struct {
    DesignKind kind;
    bool designed;
    const char* name;
  } kinds[2] = {{DesignKind::Beams, beamsDesigned, "beams"}, {DesignKind::Columns, columnsDesigned, "columns"}};
  DesignLayer& design = Design();
  // The kinds missing are designed as `design` designs them: the columns
  // the project held designed are checked again once the beams' bars are
  // laid (their capacity design and joint checks read them).
  DesignCommand designCommand;
  for (const auto& k : kinds) {
    const DesignKindFacts& facts = FactsOfDesignKind(k.kind);
    if (!design.Provides(facts.operation)) {
      std::fprintf(stderr, "pelsar-batch: %s: no design of the %s\n", command, k.name);
      return false;
    }
    ProjectPhase = facts.phase;
    std::fprintf(stderr, "pelsar-batch: %s: %s %s\n", command, k.designed ? "checking the designed" : "designing the",
                 k.name);
    if (!k.designed) designCommand.Run(k.kind);
    ProjectStateFlags.flag[facts.designedFlag] = 1;
  }
  designCommand.Finish();
  return true;
}
