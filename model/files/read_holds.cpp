// What the readers of the binary project files do to the building blocks
// they have read, before the model part: the holds of the values a damaged
// file brings, each said once, and the count of those the stored results
// stand on (ReadChanges), by which the results of other data than those kept
// are passed over.
#include <algorithm>
#include <cmath>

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
#include "platform/ui.h"

ReadChangesRecord ReadChanges;

namespace {

// Beyond the properties of any section the grids let in (cm units: a column
// 320 m square has an area of 1E+9 and second moments of 1E+17).
constexpr double kSectionPropertyLimit = 1e20;

enum {
  kMsgResultsOfHeldData = 29806,      // results of other values than those kept
  kMsgResultsOfOtherLengths = 29807,  // results of members of other lengths than the model's
  kMsgHeldSettings = 29808,           // values held that the elastic analysis does not read: its results kept
  kMsgPushoverPassedOver = 29809,     // ... the pushover results dropped
  kMsgShakedownPassedOver = 29810,    // ... the shakedowns dropped
  kMsgChecksMadeAgain = 29811,        // ... the stored checks made again
};

void SayOnOpening(const std::string& text) { UI().MessageBox(text, LoadResString(9033), IconWarning, ButtonsOk); }

}  // namespace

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
  for (int l = 0; l < nl; ++l)
    for (int i = 0; i < std::min<int>(d.nb, LevelSpanTable.RowCapacity()); ++i) {
      SpanRecord& beam = LevelSpanTable.At(l, i);
      const bool user = i < userSpans;
      const int16_t held =
          static_cast<int16_t>(std::min<int>(std::max<int>(beam.sezione, 0), user ? userTypes : d.nzt));
      (user ? heldUser : heldGenerated) += held != beam.sezione;
      beam.sezione = held;
    }
  if (heldUser) SayOnOpening(FormatResStringII(29915, heldUser, userTypes));
  if (heldGenerated) SayOnOpening(FormatResStringII(29915, heldGenerated, d.nzt));
  // The properties of a section type are made from its shape and sizes: a
  // stored one that is no number, or beyond any section the grids let in (a
  // damaged file's shear area of 1E+277), is made again, and said.
  int remade = 0;
  auto remake = [&remade](RecordTable<SectionTypeRecord>& table, int count) {
    for (int k = 0; k < std::min(count, table.Capacity()); ++k) {
      SectionTypeRecord& t = table[k];
      const double properties[] = {t.EA, t.GA0, t.GA1, t.EJ0, t.EJ1, t.GJP, t.centroid};
      bool sound = true;
      for (double v : properties) sound = sound && std::isfinite(v) && std::fabs(v) <= kSectionPropertyLimit;
      if (sound) continue;
      // Sizes that give no section (the data check names them) leave none.
      if (!ComputeSectionProperties(t)) t.EA = t.GA0 = t.GA1 = t.EJ0 = t.EJ1 = t.GJP = t.centroid = 0;
      ++remade;
    }
  };
  remake(BeamSectionTable, d.nzt);
  remake(ColumnSectionTable, d.nzp);
  if (remade) SayOnOpening(FormatResStringI(29916, remade));
  return heldUser + heldGenerated + remade;
}

int RestoreLimitStateFactorsAsRead() {
  const int material = RestoreLimitStateMaterialFactors(ProjectParameters.designCode);
  if (material) SayOnOpening(FormatResStringI(29745, material));
  const int others = RestoreLimitStateFactorsOutOfRange(ProjectParameters.designCode);
  if (others) SayOnOpening(FormatResStringI(29910, others));
  return material + others;
}

int HoldRecordRangesAsRead() {
  const int held = HoldStoredRecordRanges();
  if (held) SayOnOpening(FormatResStringI(29800, held));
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
  if (ReadChanges.valuesHeld > 0)
    SayOnOpening(FormatResStringI(kMsgResultsOfHeldData, ReadChanges.valuesHeld + ReadChanges.settingsHeld));
  else
    SayOnOpening(FormatResStringI(kMsgResultsOfOtherLengths, ReadChanges.membersOfOtherLength));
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
  std::string text = FormatResStringI(kMsgHeldSettings, c.settingsHeld);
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
  }
  SayOnOpening(text);
}

void MakeChecksAgainAsRead() {
  if (!ReadChanges.checksToMakeAgain) return;
  ReadChanges.checksToMakeAgain = false;
  if (ProjectStateFlags.flag[FlagElastic]) RecheckDesignsWithStresses();
}
