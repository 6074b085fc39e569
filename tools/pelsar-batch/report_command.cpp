// pelsar-batch report IN OUT.rtf [--preset default|all|none] [--options NAME,...]
//                    [--levels TEXT] [--table-mode tabs|tables] [--rows]
//
// Writes the calculation report of IN as it is (no analysis is run) into an
// RTF file, with the options of the preset, then the named flags, then the
// composition window's enabling rule (a flag whose box would be disabled is
// cleared, with a note on stderr). Prints every chapter and section title as
// it is written (chapter "T", table "T"), with --rows every header line and
// body row (header c1|c2|..., row c1|c2|...), every missing table met
// (skipped NAME) and last "tables N steps N count N": titles written,
// progress steps made, and the count the progress run was started with.
// Exit 0 written; 1 not written (a message, no file left); 2 unreadable IN
// or bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/fields.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/settings.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/report_boxes.h"
#include "tools/pelsar-batch/commands.h"

namespace {

class PrintingListener : public ReportListener {
 public:
  explicit PrintingListener(bool rows) : rows_(rows) {}
  void Title(bool chapter, const std::string& title) override {
    std::printf("%s \"%s\"\n", chapter ? "chapter" : "table", Cp1252ToUtf8(title).c_str());
    ++titles_;
  }
  void Row(const std::vector<std::string>& cells) override { Print("row", cells); }
  void Header(const std::vector<std::string>& cells) override { Print("header", cells); }
  void Skipped(const std::string& name) override { std::printf("skipped %s\n", name.c_str()); }
  int Titles() const { return titles_; }

 private:
  // With --rows: "row c1|c2|..." or "header c1|c2|...".
  void Print(const char* what, const std::vector<std::string>& cells) const {
    if (!rows_) return;
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) line += '|';
      line += cells[i];
    }
    std::printf("%s %s\n", what, Cp1252ToUtf8(line).c_str());
  }

  bool rows_;
  int titles_ = 0;
};

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == ',') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else if (c != ' ') {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

int Usage(const char* why) {
  std::fprintf(stderr, "pelsar-batch: report: %s\n", why);
  std::fprintf(stderr,
               "usage: pelsar-batch report IN OUT.rtf [--preset default|all|none] [--options NAME,...] "
               "[--levels TEXT] [--table-mode tabs|tables] [--rows]\n");
  return 2;
}

int RunReport(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage("IN and OUT are needed");
  std::string preset = "default", levels = "*", tableMode;
  std::vector<std::string> options;
  bool rows = false;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--rows") {
      rows = true;
    } else if (a == "--preset" && hasValue) {
      preset = args[++i];
      if (preset != "default" && preset != "all" && preset != "none") return Usage("unknown preset");
    } else if (a == "--options" && hasValue) {
      for (const std::string& name : SplitCommas(args[++i])) options.push_back(name);
    } else if (a == "--levels" && hasValue) {
      levels = args[++i];
    } else if (a == "--table-mode" && hasValue) {
      tableMode = args[++i];
      if (tableMode != "tabs" && tableMode != "tables") return Usage("unknown table mode");
    } else {
      return Usage(("unknown or incomplete argument '" + a + "'").c_str());
    }
  }
  {
    ReportOptionsFlags probe{};
    for (const std::string& name : options)
      if (!ReportOptionFlag(probe, name)) return Usage(("unknown option '" + name + "'").c_str());
  }
  if (!OpenProject(args[0])) return 2;

  cRelazione& r = Relazione;
  if (preset == "default")
    r.SetDefaultOptions();
  else if (preset == "all")
    r.SelectAllOptions();
  else
    r.ClearOptions();
  for (const std::string& name : options) *ReportOptionFlag(r.ReportOptions, name) = 1;
  std::vector<std::string> notes;
  ApplyReportBoxEnabling(r.ReportOptions, &notes);
  for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
  r.LevelText = ParseLevelRanges(r.LevelRanges, levels, 0, Dimensions.nl - 1);
  if (!tableMode.empty()) ReportPageSettings.tableMode = tableMode == "tables" ? RtfTables : TabStops;

  PrintingListener listener(rows);
  r.Listener = &listener;
  ShowStatusText(LoadResString(10027));
  const int count = r.CountReportTables();
  ProgressStep(-count);
  const bool written = r.WriteRtfReportFile(args[1], [&r] { r.WriteReport(); });
  const int steps = Progress.accumulated;
  ShowStatusText(std::string());
  r.Listener = nullptr;
  if (!written) {
    PrintCannotWrite(args[1]);
    return 1;
  }
  std::printf("tables %d steps %d count %d\n", listener.Titles(), steps, count);
  return 0;
}

}  // namespace

static BatchCommand reportCommand("report",
                                  "report IN OUT.rtf [--preset default|all|none] [--options NAME,...] "
                                  "[--levels TEXT] [--table-mode tabs|tables] [--rows]  write the calculation "
                                  "report of IN (no analysis run)",
                                  RunReport);
