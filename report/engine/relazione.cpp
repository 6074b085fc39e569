// The report object, its options and the constant tables of the report unit.
#include "report/engine/relazione.h"

#include <string>

#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/settings.h"

const char* const ReportFontNames[kReportFontCount] = {
    "Times New Roman", "Arial", "Comic Sans MS", "Lucida Sans", "Italic", "Romans", "Simplex"};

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

bool AnyDesign() {
  return Flag(FlagBeamsDesigned) || Flag(FlagColumnsDesigned) || Flag(FlagFootingsDesigned) ||
         Flag(FlagRaftsDesigned);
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
  const bool e = Flag(FlagElastic);
  const bool k = Flag(FlagPushoverCurves);
  const bool s = ProjectParameters.seismicLimitStates != 0;
  const int d = ProjectParameters.designCode;
  const bool a = AnyDesign();
  ReportOptionsFlags& o = ReportOptions;
  o.BoxIntroRel = o.BoxIntroLeg = o.BoxIntroSom = o.BoxDatiGlo = o.BoxDatiElm = 1;
  o.BoxScaFnd = o.BoxScaTrv = o.BoxAnaEla = e;
  o.BoxAnaPsh = k;
  o.BoxAzPer = o.BoxAzTer = o.BoxAzVar = o.BoxAzSis = o.BoxAzDis = 0;
  for (int i = 0; i <= 3; ++i) o.LimitStateSelected[i] = e && d != 1;
  for (int i = 4; i <= 7; ++i) o.LimitStateSelected[i] = e && s;
  o.LimitStateSelected[8] = e && d != 0;
  o.BoxDistFe = 0;
  o.BoxAreaFe = o.BoxConsGlo = o.BoxConsDet = a;
  o.BoxInvSl = e;
  o.BoxMnodGr = 0;
  o.BoxVeRes = e && a;
  o.BoxVeFes = e && a && d != 1;
  o.BoxVeSpo = o.BoxVeTer = e;
  o.BoxSdSlu = 0;
  SetElementKindsFromCounts(o);
  LevelText = "0 .. " + std::to_string(Dimensions.nl - 1);
}

void cRelazione::ClearOptions() {
  ReportOptions = ReportOptionsFlags{};
  LevelText.clear();
}

void cRelazione::SelectAllOptions() {
  const bool e = Flag(FlagElastic);
  const bool s = ProjectParameters.seismicLimitStates != 0;
  const int d = ProjectParameters.designCode;
  const bool a = AnyDesign();
  ReportOptionsFlags& o = ReportOptions;
  o.BoxIntroRel = o.BoxIntroLeg = o.BoxIntroSom = o.BoxDatiGlo = o.BoxDatiElm = 1;
  o.BoxScaFnd = o.BoxScaTrv = o.BoxAnaEla = o.BoxAnaPsh = 1;
  o.BoxAzPer = o.BoxAzTer = o.BoxAzVar = o.BoxAzSis = o.BoxAzDis = 1;
  o.LimitStateSelected[0] = o.LimitStateSelected[1] = e && a;
  o.LimitStateSelected[2] = e && a && d != 1;
  o.LimitStateSelected[3] = o.LimitStateSelected[4] = o.LimitStateSelected[5] = 1;
  // SLO (6) stays as the user left it.
  o.LimitStateSelected[7] = o.LimitStateSelected[8] = 1;
  o.BoxDistFe = o.BoxAreaFe = o.BoxConsGlo = o.BoxConsDet = a;
  o.BoxInvSl = e;
  o.BoxMnodGr = e && s;
  o.BoxVeRes = e && a;
  o.BoxVeFes = e && a && d != 1;
  o.BoxVeSpo = o.BoxVeTer = e;
  o.BoxSdSlu = e && a;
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
  return ReportFontNames[index >= 0 && index < kReportFontCount ? index : 0];
}
