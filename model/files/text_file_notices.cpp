#include "model/files/text_file_notices.h"

#include <string>
#include <vector>

#include "model/files/text_rows.h"
#include "model/messages.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

// What the text project file tells the user beyond refusing it: the sections
// it passed over, the values it held, and the designs it cannot carry.

namespace {

enum {
  kMsgPushoverNotKept = 29920,   // written: the pushover settings the file has no place for
  kPushoverRuns = 29921,         // "numero di analisi pushover"
  kPushoverSwitchWords = 29922,  // the switches: eccentricity, three conditions, five mechanisms
  kYes = 29931,
  kNo = 29932,
  kMsgDesignsNotKept = 29210,    // written: the designed kinds the file cannot give back
  kMsgSchedulesNotRead = 29211,  // read: the kinds whose schedules the file lists
  kKindWords = 29214,            // "travi", "pilastri", "plinti", "platee"
};

// The four designed kinds in the order of their words: beams, columns,
// footings, rafts.
constexpr int kDesignFlags[4] = {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned};

// The kinds marked in `kinds`, named for the user ("travi, pilastri").
std::string KindWords(const bool kinds[4]) {
  std::string words;
  for (int k = 0; k < 4; ++k)
    if (kinds[k]) words += (words.empty() ? "" : ", ") + LoadResString(kKindWords + k);
  return words;
}

// The designs the building holds; the file lists the schedules of some of
// them for the eye, and no reader takes any of them back.
std::string DesignedKinds() {
  bool kinds[4] = {};
  for (int k = 0; k < 4; ++k) kinds[k] = ProjectStateFlags.flag[kDesignFlags[k]] != 0;
  return KindWords(kinds);
}

// The designs whose schedules the file at `path` lists (beams DIARTR,
// DIFETR; columns DIARPI, DISTPI, DIFEPI; footings DIZOPL, DIFEPL).
std::string ScheduledKinds(const std::string& path) {
  static const struct {
    const char* tag;
    int kind;
  } kTags[] = {{"DIARTR", 0}, {"DIFETR", 0}, {"DIARPI", 1}, {"DISTPI", 1},
               {"DIFEPI", 1}, {"DIZOPL", 2}, {"DIFEPL", 2}};
  bool kinds[4] = {};
  TextIn in;
  if (!in.Load(path)) return std::string();
  std::string line;
  while (in.Next(line))
    for (const auto& t : kTags)
      if (line.compare(0, 6, t.tag) == 0) kinds[t.kind] = true;
  return KindWords(kinds);
}

void TellKinds(int id, const std::string& kinds) {
  if (!kinds.empty())
    UI().MessageBox(FormatC(LoadResString(id).c_str(), kinds.c_str()), LoadResString(9038), IconWarning, ButtonsOk);
}

using P = ProjectParametersRecord;

// The runs a pushover of these settings makes.
int PushoverRuns(const P& p) {
  return PushoverRunCount(p.pushoverDirections, p.pushoverDistribution, p.pushoverEccentricityOn != 0,
                          p.pushoverEccentricity);
}

// The pushover panel's settings that differ from the defaults, one a line:
// "n.direzioni: 16 -> 4", in the panel's unit; the run count first when it
// differs. Empty when none does.
std::string PushoverSettingsChanged() {
  const P& p = ProjectParameters;
  const P& d = kDefaultProjectParameters;
  std::string lines;
  const auto line = [&lines](const std::string& name, const std::string& value, const std::string& byDefault) {
    lines += "\n" + name + ": " + value + " -> " + byDefault;
  };
  if (PushoverRuns(p) != PushoverRuns(d))
    line(LoadResString(kPushoverRuns), std::to_string(PushoverRuns(p)), std::to_string(PushoverRuns(d)));
  // The panel's fields of the ranged table, in its order.
  for (int16_t P::*field : {&P::pushoverDirections, &P::pushoverDistribution, &P::pushoverEccentricity,
                            &P::ductilityReductionFrames, &P::ductilityReductionWalls,
                            &P::ductilityReductionDetailing, &P::confinementFactor, &P::rotationReductionSLV}) {
    if (p.*field == d.*field) continue;
    const ParameterRange& r = ParameterRangeOf(field);
    line(r.label, FormatC("%.10g", p.*field / r.factor), FormatC("%.10g", d.*field / r.factor));
  }
  // The switches: on or off.
  const auto onOff = [](bool on) { return LoadResString(on ? kYes : kNo); };
  const bool switches[4][2] = {{p.pushoverEccentricityOn != 0, d.pushoverEccentricityOn != 0},
                               {p.pushoverYieldRotationLimit != 0, d.pushoverYieldRotationLimit != 0},
                               {p.pushoverShearLimit != 0, d.pushoverShearLimit != 0},
                               {p.pushoverJointLimit != 0, d.pushoverJointLimit != 0}};
  for (int k = 0; k < 4; ++k)
    if (switches[k][0] != switches[k][1])
      line(LoadResString(kPushoverSwitchWords + k), onOff(switches[k][0]), onOff(switches[k][1]));
  // The collapse mechanisms, checked where their bit of the mask is clear.
  for (int k = 0; k < 5; ++k) {
    const bool on = (p.pushoverDisabledCollapse & (1 << k)) == 0, byDefault = (d.pushoverDisabledCollapse & (1 << k)) == 0;
    if (on != byDefault) line(LoadResString(kPushoverSwitchWords + 4 + k), onOff(on), onOff(byDefault));
  }
  return lines;
}

}  // namespace

void TellPushoverSettingsNotKept() {
  const std::string changed = PushoverSettingsChanged();
  if (!changed.empty())
    UI().MessageBox(LoadResString(kMsgPushoverNotKept) + changed, LoadResString(9038), IconWarning, ButtonsOk);
}

void TellDesignsNotKept() { TellKinds(kMsgDesignsNotKept, DesignedKinds()); }

void TellSchedulesNotRead(const std::string& path) { TellKinds(kMsgSchedulesNotRead, ScheduledKinds(path)); }

// The sections the forward search did not find, named for the user: a
// section once, a per-level section with its levels ("DATPIL (liv. 0-3)").
std::string SkippedText(const std::vector<TextSectionReader::Skipped>& skipped) {
  std::string text;
  for (size_t s = 0; s < skipped.size();) {
    // The run of one tag: its levels, in order.
    std::vector<int> levels;
    size_t e = s;
    for (; e < skipped.size() && skipped[e].tag == skipped[s].tag; ++e)
      if (skipped[e].level >= 0) levels.push_back(skipped[e].level);
    if (!text.empty()) text += ", ";
    text += skipped[s].tag;
    s = e;
    if (levels.empty()) continue;
    text += " (liv. ";
    for (size_t i = 0; i < levels.size();) {
      size_t j = i;
      while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
      if (i) text += ", ";
      text += std::to_string(levels[i]);
      if (j > i) text += "-" + std::to_string(levels[j]);
      i = j + 1;
    }
    text += ")";
  }
  return text;
}

// The values stored at the limit of their field, one a line: "DATTRV (liv. 1)
// riga 2: 40000 -> 32767", in the file's unit.
std::string ClampedText(const std::vector<TextSectionReader::ClampedValue>& clamped) {
  std::vector<std::string> lines;
  for (const TextSectionReader::ClampedValue& c : clamped) {
    std::string text = c.tag;
    if (c.level >= 0) text += FormatC(" (liv. %d)", c.level);
    text += FormatC(" riga %d", c.row);
    if (!c.field.empty()) text += " (" + c.field + ")";
    text += ": " + c.read + FormatC(" -> %.10g", c.stored);
    lines.push_back(text);
  }
  return NamedValuesText(lines);
}

