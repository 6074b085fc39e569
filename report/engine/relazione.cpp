// The report object, its options and the constant tables of the report unit.
#include "report/engine/relazione.h"

#include <string>

#include "drawing/core/drawing_types.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"

// Groups: 0-3 bar shape (straight, bent; singular and plural), 4-9 bar layer
// (top, wall face, bottom; singular and plural), 10-12 zone of a beam (left,
// middle, right), 13-16 side (right, left, bottom, top), 17-18 end of a
// column (foot, head).
const std::vector<std::string> BarWordTable = {
    "dritto ",   "dritti ",   "sagomato ", "sagomati ", "superiore", "superiori", "di parete",
    "di parete", "inferiore", "inferiori", "sin.",      "mez.",      "des.",      "destro",
    "sinistro",  "inferiore", "superiore", "piede",     "testa"};

const std::string DiameterSign = "\xF8";

cRelazione Relazione;

cRelazione::cRelazione() { LevelRanges.count = 0; }

namespace {

bool Flag(int index) { return ProjectStateFlags.flag[index] != 0; }

// What the presets read of the project: E elastic analysis, K pushover
// checks, S seismic design, D design code, A any element kind designed.
struct PresetInputs {
  bool e, k, s, a;
  int d;
};

PresetInputs ReadPresetInputs() {
  PresetInputs in;
  in.e = Flag(FlagElastic);
  in.k = Flag(FlagPushoverCurves);
  in.s = ProjectParameters.seismicLimitStates != 0;
  in.d = ProjectParameters.designCode;
  in.a = Flag(FlagBeamsDesigned) || Flag(FlagColumnsDesigned) || Flag(FlagFootingsDesigned) ||
         Flag(FlagRaftsDesigned);
  return in;
}

// The flags both presets set alike.
void SetCommonPresetFlags(ReportOptionsFlags& o, const PresetInputs& in) {
  o.BoxIntroRel = o.BoxIntroLeg = o.BoxIntroSom = o.BoxDatiGlo = o.BoxDatiElm = 1;
  o.BoxAreaFe = o.BoxConsGlo = o.BoxConsDet = in.a;
  o.BoxInvSl = in.e;
  o.BoxVeRes = in.e && in.a;
  o.BoxVeFes = in.e && in.a && in.d != 1;
  o.BoxVeSpo = o.BoxVeTer = in.e;
}

// The element-kind flags that follow the counts of the building.
void SetElementKindsFromCounts(ReportOptionsFlags& o) {
  const DimensionsRecord& d = Dimensions;
  o.BoxElmSez = (d.nzt - d.dnzt) + (d.nzp - d.dnzp) > 0;
  o.BoxElmSol = d.ns > 0;
  o.BoxElmTrv = d.nb > 0;
  o.BoxElmPil = d.nc > 0;
  o.BoxElmPar = 0;
  o.BoxElmPln = d.npl > 0;
  o.BoxElmPlt = d.nplt > 0;
}

}  // namespace

void cRelazione::SetDefaultOptions() {
  const PresetInputs in = ReadPresetInputs();
  ReportOptionsFlags& o = ReportOptions;
  SetCommonPresetFlags(o, in);
  o.BoxScaFnd = o.BoxScaTrv = o.BoxAnaEla = in.e;
  o.BoxAnaPsh = in.k;
  o.BoxAzPer = o.BoxAzTer = o.BoxAzVar = o.BoxAzSis = o.BoxAzDis = 0;
  for (int i = 0; i <= 3; ++i) o.LimitStateSelected[i] = in.e && in.d != 1;
  for (int i = 4; i <= 7; ++i) o.LimitStateSelected[i] = in.e && in.s;
  o.LimitStateSelected[8] = in.e && in.d != 0;
  o.BoxDistFe = 0;
  o.BoxMnodGr = 0;
  o.BoxSdSlu = 0;
  SetElementKindsFromCounts(o);
  LevelText = "0 .. " + std::to_string(Dimensions.nl - 1);
}

void cRelazione::ClearOptions() {
  ReportOptions = ReportOptionsFlags{};
  LevelText.clear();
}

void cRelazione::SelectAllOptions() {
  const PresetInputs in = ReadPresetInputs();
  ReportOptionsFlags& o = ReportOptions;
  SetCommonPresetFlags(o, in);
  o.BoxScaFnd = o.BoxScaTrv = o.BoxAnaEla = o.BoxAnaPsh = 1;
  o.BoxAzPer = o.BoxAzTer = o.BoxAzVar = o.BoxAzSis = o.BoxAzDis = 1;
  o.LimitStateSelected[0] = o.LimitStateSelected[1] = in.e && in.a;
  o.LimitStateSelected[2] = in.e && in.a && in.d != 1;
  o.LimitStateSelected[3] = o.LimitStateSelected[4] = o.LimitStateSelected[5] = 1;
  // SLO (6) stays as the user left it.
  o.LimitStateSelected[7] = o.LimitStateSelected[8] = 1;
  o.BoxDistFe = in.a;
  o.BoxMnodGr = in.e && in.s;
  o.BoxSdSlu = in.e && in.a;
  o.BoxElmSez = o.BoxElmSol = o.BoxElmTrv = o.BoxElmPil = o.BoxElmPar = o.BoxElmPln = o.BoxElmPlt = 1;
  LevelText = "*";
}

int cRelazione::BaseFontSize() const {
  const int size = ReportPageSettings.baseSize;
  return size < 4 || size > 72 ? kDefaultReportPageSettings.baseSize : size;
}

ReportTableMode cRelazione::TableMode() const {
  return ReportPageSettings.tableMode == RtfTables ? RtfTables : TabStops;
}

const char* cRelazione::FontName() const {
  const int index = ReportPageSettings.fontIndex;
  return FontFaceTable[index >= 0 && index < kFontFaces ? index : 0];
}
