// What the readers of the binary project files do to the building blocks
// they have read, before the model part: the holds of the values a damaged
// file brings, each said once, and the count of those the stored results
// stand on (ReadChanges), by which the results of other data than those kept
// are passed over.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/files/project_file.h"
#include "model/hub/invalidate.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/parameter_ranges.h"
#include "model/records/record_checks.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

ReadChangesRecord ReadChanges;

namespace {

// Beyond the properties of any section the grids let in (cm units: a column
// 320 m square has an area of 1E+9 and second moments of 1E+17).
constexpr double kSectionPropertyLimit = 1e20;

enum {
  kMsgResultsOfHeldData = 29806,      // results of other values than those kept
  kMsgResultsOfOtherLengths = 29807,  // results of members of other lengths than the model's
  kMsgHeldSettings = 29808,           // values held that the elastic analysis does not read
  kMsgPushoverPassedOver = 29809,     // ... the pushover results dropped
  kMsgShakedownPassedOver = 29810,    // ... the shakedowns dropped
  kMsgChecksMadeAgain = 29811,        // ... the stored checks made again
  // The same in the singular, for a count of 1.
  kMsgOneRecordValue = 29502,
  kMsgOneFrameValue = 29503,
  kMsgOneMaterialFactor = 29504,
  kMsgOneLimitStateFactor = 29505,
  kMsgOneBeamTypeHeld = 29506,
  kMsgOneSectionRemade = 29507,
  kMsgOneResultOfHeldData = 29508,
  kMsgOneResultOfOtherLength = 29509,
  kMsgOneHeldSetting = 29510,
  // What the results kept: "I risultati %s sono stati mantenuti", its parts
  // and the word that joins the last.
  kMsgResultsKept = 29520,
  kWordElastic = 29521,
  kWordPushover = 29522,
  kWordShakedown = 29523,
  kMsgChecksKept = 29524,
  kWordAnd = 29525,
  // The names of the values.
  kMsgBeam = 29400,            // "Trave %d al livello %d"
  kMsgBeamSection = 29532,     // "Sezione tipo travi %d"
  kMsgColumnSection = 29533,   // "Sezione tipo pilastri %d"
  kFieldSectionType = 29553,   // "tipo di sezione"
  kFieldCentroid = 29554,      // "baricentro"
  kMsgParametersFixed = 29596, // the heading of the parameters the program fixes
  kWordNoNumber = 29556,       // "non numerico"
};

void SayOnOpening(const std::string& text) { UI().MessageBox(text, LoadResString(9033), IconWarning, ButtonsOk); }

// A message's heading, then the values it names.
void SayNamed(const std::string& heading, const std::vector<std::string>& lines) {
  NoteBuildingChangedOnOpening();
  SayOnOpening(lines.empty() ? heading : heading + "\n" + NamedValuesText(lines));
}

// A record's name as it stands in its fixed field, blanks cut.
template <size_t N>
std::string RecordNameOf(const char (&name)[N]) {
  std::string text(name, strnlen(name, N));
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string RecordNamed(const std::string& record, const std::string& name) {
  return name.empty() ? record : record + " (" + name + ")";
}

// A value as the windows show it; one that is no number said so.
std::string HeldValueShown(double v) { return std::isfinite(v) ? FormatC("%.10g", v) : LoadResString(kWordNoNumber); }

}  // namespace

void NoteBuildingChangedOnOpening() { ReadChanges.buildingChanged = true; }

bool BuildingChangedOnOpening() {
  const ReadChangesRecord& c = ReadChanges;
  if (c.buildingChanged) return true;
  // What a layer dropped as it read its part (a damaged shakedown or
  // pushover, a part that could not be read) leaves a flag the file has.
  if (!c.flagsStoredKnown) return false;
  for (size_t i = 0; i < sizeof c.flagsStored.flag; ++i)
    if (c.flagsStored.flag[i] != ProjectStateFlags.flag[i]) return true;
  return false;
}

int HoldSectionsAsRead() {
  const DimensionsRecord& d = Dimensions;
  const int nl = std::min<int>(d.nl, LevelSpanTable.Levels());
  // A beam names a beam section type of the table, or none: another one is
  // held to the table, and said. The user's beams name the user's types: the
  // last dnzt types are the data check's own, made for the wall panels' beams
  // (the last dnb), and dropped when the check runs again, which would leave a
  // user's beam on one of them naming a type that no longer exists.
  const int userSpans = d.nb - d.dnb;   // the counts are checked: 0 <= dnb <= nb
  const int userTypes = d.nzt - d.dnzt;
  int heldUser = 0, heldGenerated = 0;
  std::vector<std::string> userLines, generatedLines;
  for (int l = 0; l < nl; ++l)
    for (int i = 0; i < std::min<int>(d.nb, LevelSpanTable.RowCapacity()); ++i) {
      SpanRecord& beam = LevelSpanTable.At(l, i);
      const bool user = i < userSpans;
      const int16_t held =
          static_cast<int16_t>(std::min<int>(std::max<int>(beam.sezione, 0), user ? userTypes : d.nzt));
      if (held != beam.sezione)
        (user ? userLines : generatedLines)
            .push_back(FormatResStringII(kMsgBeam, i + 1, l) + ", " + LoadResString(kFieldSectionType) + ": " +
                       std::to_string(beam.sezione) + " -> " + std::to_string(held));
      (user ? heldUser : heldGenerated) += held != beam.sezione;
      beam.sezione = held;
    }
  if (heldUser) SayNamed(FormatCountII(29915, kMsgOneBeamTypeHeld, heldUser, userTypes), userLines);
  if (heldGenerated) SayNamed(FormatCountII(29915, kMsgOneBeamTypeHeld, heldGenerated, d.nzt), generatedLines);
  // The properties of a section type are made from its shape and sizes: a
  // stored one that is no number, or beyond any section the grids let in (a
  // damaged file's shear area of 1E+277), is made again, and said.
  int remade = 0;
  std::vector<std::string> lines;
  auto remake = [&remade, &lines](RecordTable<SectionTypeRecord>& table, int count, int kind) {
    static const char* const kNames[7] = {"EA", "GA0", "GA1", "EJ0", "EJ1", "GJP", nullptr};
    for (int k = 0; k < std::min(count, table.Capacity()); ++k) {
      SectionTypeRecord& t = table[k];
      const double properties[] = {t.EA, t.GA0, t.GA1, t.EJ0, t.EJ1, t.GJP, t.centroid};
      bool sound = true;
      for (double v : properties) sound = sound && std::isfinite(v) && std::fabs(v) <= kSectionPropertyLimit;
      if (sound) continue;
      // Sizes that give no section (the data check names them) leave none.
      if (!ComputeSectionProperties(t)) t.EA = t.GA0 = t.GA1 = t.EJ0 = t.EJ1 = t.GJP = t.centroid = 0;
      const double kept[] = {t.EA, t.GA0, t.GA1, t.EJ0, t.EJ1, t.GJP, t.centroid};
      const std::string name = RecordNamed(FormatResStringI(kind, k + 1), RecordNameOf(t.nome));
      for (int p = 0; p < 7; ++p)
        if (!(properties[p] == kept[p]))
          lines.push_back(name + ", " + (kNames[p] ? std::string(kNames[p]) : LoadResString(kFieldCentroid)) + ": " +
                          HeldValueShown(properties[p]) + " -> " + HeldValueShown(kept[p]));
      ++remade;
    }
  };
  remake(BeamSectionTable, d.nzt, kMsgBeamSection);
  remake(ColumnSectionTable, d.nzp, kMsgColumnSection);
  if (remade) SayNamed(FormatCountI(29916, kMsgOneSectionRemade, remade), lines);
  return heldUser + heldGenerated + remade;
}

int RestoreLimitStateFactorsAsRead() {
  std::vector<std::string> lines;
  const int material = RestoreLimitStateMaterialFactors(ProjectParameters.designCode, &lines);
  if (material) SayNamed(FormatCountI(29745, kMsgOneMaterialFactor, material), lines);
  lines.clear();
  const int others = RestoreLimitStateFactorsOutOfRange(ProjectParameters.designCode, &lines);
  if (others) SayNamed(FormatCountI(29910, kMsgOneLimitStateFactor, others), lines);
  return material + others;
}

int HoldRecordRangesAsRead() {
  std::vector<std::string> lines;
  const int held = HoldStoredRecordRanges(&lines);
  if (held) SayNamed(FormatCountI(29800, kMsgOneRecordValue, held), lines);
  return held;
}

void SayHeldOnOpening(const std::string& heading, const std::vector<std::string>& lines) { SayNamed(heading, lines); }

int SetModellingSwitchesAsRead(ProjectParametersRecord& p) {
  using P = ProjectParametersRecord;
  static const struct {
    uint8_t P::*field;
    int label;
  } kSwitches[] = {{&P::shearDeformation, 29580}, {&P::axialDeformation, 29581}, {&P::torsionalDeformation, 29582},
                   {&P::nodeOffsets, 29583},      {&P::finiteNodeSize, 29584}};
  std::vector<std::string> lines;
  for (const auto& s : kSwitches) {
    if (p.*s.field != 1) lines.push_back(LoadResString(s.label) + ": " + std::to_string(p.*s.field) + " -> 1");
    p.*s.field = 1;
  }
  if (!lines.empty()) SayNamed(LoadResString(kMsgParametersFixed), lines);
  return static_cast<int>(lines.size());
}

int SetHoopIncreaseAsRead(ProjectParametersRecord& p) {
  const int16_t read = p.hoopIncrease;
  if (read >= 100) return 0;
  // An increase below 1 is no value the rules know (files that never set it
  // hold 0): the project's default stands for it, as it always has.
  p.hoopIncrease = kDefaultProjectParameters.hoopIncrease;
  const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::hoopIncrease);
  CountHeldValue(r.readers);
  SayNamed(LoadResString(kMsgParametersFixed),
           {std::string(r.label) + ": " + HeldValueShown(read / r.factor) + " -> " + HeldValueShown(p.hoopIncrease / r.factor)});
  return 1;
}

int SetFoundationFactorAsRead(ProjectParametersRecord& p, bool say) {
  const int16_t read = p.gammaFoundation;
  p.gammaFoundation = p.ductilityClass == 0 ? 130 : 110;
  if (read == p.gammaFoundation) return 0;
  if (say) {
    const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::gammaFoundation);
    SayNamed(LoadResString(kMsgParametersFixed),
             {std::string(r.label) + ": " + HeldValueShown(read / r.factor) + " -> " + HeldValueShown(p.gammaFoundation / r.factor)});
  }
  return 1;
}

int HoldFrameRangesAsRead() {
  std::vector<std::string> lines;
  const int held = HoldStoredFrameRanges(&lines);
  if (held) SayNamed(FormatCountI(29803, kMsgOneFrameValue, held), lines);
  return held;
}

void CountHeldValue(unsigned readers) {
  ReadChangesRecord& c = ReadChanges;
  if ((readers & ReadByAnalysis) != 0 || (readers & (ReadByPushover | ReadByShakedown | ReadByChecks)) == 0) {
    ++c.valuesHeld;
    return;
  }
  ++c.settingsHeld;
  c.pushoverSettingsHeld += (readers & ReadByPushover) != 0;
  c.shakedownSettingsHeld += (readers & ReadByShakedown) != 0;
  c.checkSettingsHeld += (readers & ReadByChecks) != 0;
}

bool ResultsStandOnOtherData() { return ReadChanges.valuesHeld > 0 || ReadChanges.membersOfOtherLength > 0; }

void PassOverResultsOfOtherData() {
  // Every value held counts, those the analysis does not read too: their
  // results go with it.
  NoteBuildingChangedOnOpening();
  if (ReadChanges.valuesHeld > 0)
    SayOnOpening(FormatCountI(kMsgResultsOfHeldData, kMsgOneResultOfHeldData,
                              ReadChanges.valuesHeld + ReadChanges.settingsHeld));
  else
    SayOnOpening(FormatCountI(kMsgResultsOfOtherLengths, kMsgOneResultOfOtherLength,
                              ReadChanges.membersOfOtherLength));
  // The shakedowns stand on the analysis: the reader clears them with it.
  for (const int flag : {FlagElastic, FlagPushover, FlagPushoverCurves}) ProjectStateFlags.flag[flag] = 0;
  Nonlinear().FreePushoverResults();
  // The model part as read was made of other data: the model is made again
  // from the data as read, as the data check leaves them, so that the next
  // analysis (in the windows, which take the model as it stands, as in
  // pelsar-batch, which makes it again) works from them. The designs stay;
  // data the check refuses leave no model, as after any change.
  ProjectStateFlags.flag[FlagModel] = 0;
  if (Analysis().CheckData())
    ProjectStateFlags.flag[FlagModel] = 1;
  else
    InvalidateModel();
}

void PassOverResultsOfHeldSettings() {
  ReadChangesRecord& c = ReadChanges;
  uint8_t* flag = ProjectStateFlags.flag;
  if (c.settingsHeld <= 0) return;
  const bool pushover = c.pushoverSettingsHeld > 0 && (flag[FlagPushover] || flag[FlagPushoverCurves]);
  const bool shakedown = c.shakedownSettingsHeld > 0 && (flag[FlagShakedownUL] || flag[FlagShakedownSV]);
  bool designs = false;
  for (const int f : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    designs = designs || flag[f];
  // The checks read the shakedowns' residual forces: without the shakedowns
  // they are made again too, as after an edit of the bars.
  const bool checks = designs && flag[FlagElastic] && (c.checkSettingsHeld > 0 || shakedown);
  if (!pushover && !shakedown && !checks) return;
  // What is kept, then what is dropped or made again.
  std::vector<std::string> kept;
  if (flag[FlagElastic]) kept.push_back(LoadResString(kWordElastic));
  if (!pushover && (flag[FlagPushover] || flag[FlagPushoverCurves])) kept.push_back(LoadResString(kWordPushover));
  if (!shakedown && (flag[FlagShakedownUL] || flag[FlagShakedownSV])) kept.push_back(LoadResString(kWordShakedown));
  std::string text = FormatCountI(kMsgHeldSettings, kMsgOneHeldSetting, c.settingsHeld);
  if (!kept.empty()) {
    std::string parts;
    for (size_t k = 0; k < kept.size(); ++k)
      parts += (k == 0 ? "" : k + 1 == kept.size() ? " " + LoadResString(kWordAnd) + " " : ", ") + kept[k];
    text += ". " + FormatC(LoadResString(kMsgResultsKept).c_str(), parts.c_str());
  }
  NoteBuildingChangedOnOpening();
  if (pushover) {
    flag[FlagPushover] = flag[FlagPushoverCurves] = 0;
    Nonlinear().FreePushoverResults();
    text += "\n" + LoadResString(kMsgPushoverPassedOver);
  }
  if (shakedown) {
    flag[FlagShakedownUL] = flag[FlagShakedownSV] = 0;
    ClearShakedownResults();
    text += "\n" + LoadResString(kMsgShakedownPassedOver);
  }
  if (checks) {
    c.checksToMakeAgain = true;
    text += "\n" + LoadResString(kMsgChecksMadeAgain);
  } else if (designs) {
    text += "\n" + LoadResString(kMsgChecksKept);
  }
  SayOnOpening(text);
}

void MakeChecksAgainAsRead() {
  if (!ReadChanges.checksToMakeAgain) return;
  ReadChanges.checksToMakeAgain = false;
  if (ProjectStateFlags.flag[FlagElastic]) RecheckDesignsWithStresses();
}
