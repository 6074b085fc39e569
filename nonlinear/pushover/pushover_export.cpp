/*
 * Turns the stored capacity curves into tab-separated text and saves it. The whole text is built
 * in memory before the target is opened, so the file step handles one finished string. The unit
 * changes only the ordinate's legend line and the first column; the records are read and never
 * modified.
 */
#include "nonlinear/pushover/pushover_export.h"

#include <algorithm>
#include <vector>

#include "model/files/file_io.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/text.h"

namespace {

// The lines of the file, each ended by CR LF.
class CurvesText {
 public:
  void Line(const std::string& line) {
    text += line;
    text += "\r\n";
  }
  std::string text;
};

}  // namespace

std::string PushoverCurvesText(int unit) {
  // Any unit other than base shear gives accelerations.
  const bool baseShear = unit == PushoverUnitBaseShear;
  CurvesText out;
  out.Line("Curve di equilibrio di analisi pushover");
  out.Line("");
  out.Line("Legenda:");
  if (baseShear)
    out.Line("T = Taglio sismico alla base [T]");
  else
    out.Line("a = Accelerazione sismica [%g]");  // one percent sign
  out.Line("u   Spostamento orizzontale corrispondente (alla quota della risultante sismica) [cm]");
  out.Line("cd= Rapporto max spostamento orizzontale/spostamento orizzontale limite SLD");
  out.Line("cy= Rapporto max rotazione plastica/rotazione plastica limite SLV");
  out.Line("cu= Rapporto max rotazione plastica/rotazione plastica limite SLC");
  out.Line(FormatC("Valore limite di cy corrispondente al raggiungimento dello s.l. di SLD: %.2f", 1.0));
  // The reduction is held in percent: 75 prints as 0.75.
  out.Line(FormatC("Valore limite di cu corrispondente al raggiungimento dello s.l. di SLV: %.2f",
                   ProjectParameters.rotationReductionSLV * 0.01));
  out.Line("");
  const std::vector<cNolinRiks>& records = PushoverResults();
  // The plan can ask for more runs than are stored, or fewer; the smaller count keeps the index
  // within the vector. A negative count becomes 0 before the cast, which would otherwise make it
  // huge.
  const size_t count =
      std::min(records.size(), static_cast<size_t>(std::max(PushoverRecordCount(CurrentPushoverPlan()), 0)));
  for (size_t k = 0; k < count; ++k) {
    const PushoverRecordImage& r = records[k].image;
    out.Line(FormatC("Direzione sismica: %d\xB0 %c - ecc.%d cm", r.direction, r.distribution != 0 ? 'L' : 'C',
                     r.eccentricity));
    out.Line(FormatC("Massa totale attiva [t] %12.3f", r.totalWeight * 0.001));
    out.Line("        a\t       u\t      cd\t      cy\t      cu\t");
    // Bounds the loop by the fixed size of the points array, whatever count the record holds.
    const int points = std::clamp<int>(r.pointCount, 0, kPushoverCurvePoints);
    for (int i = 0; i < points; ++i) {
      const float* p = r.points[i];
      // Load factor in g times weight in kg, then to tonnes: 0.15 on 200000 kg gives 30 T.
      const double a = baseShear ? p[PointLoadFactor] * r.totalWeight * 0.001 : p[PointLoadFactor];
      out.Line(FormatC(" %8.3f\t %8.3f\t %8.2f\t %8.2f\t %8.2f\t ", a, static_cast<double>(p[PointDisplacement]),
                       static_cast<double>(p[PointDriftRatioSld]), static_cast<double>(p[PointYieldRatio]),
                       static_cast<double>(p[PointUltimateRatio])));
    }
    out.Line("");
  }
  return out.text;
}

int ExportPushoverCurves(const std::string& path, int unit) {
  const std::string text = PushoverCurvesText(unit);
  SafeFileWriter file;
  if (!file.Open(path)) return 0;
  // Returning before Commit leaves the target unreplaced.
  if (!file.WriteText(text)) return 0;
  return file.Commit() ? 1 : 0;
}

int ExportPushoverCurves(const std::string& path) { return ExportPushoverCurves(path, PushoverControlSettings.resultUnit); }
