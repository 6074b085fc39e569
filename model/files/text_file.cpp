#include "model/files/text_file.h"
#include "model/files/text_results.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"


namespace {

// ============================================================================
// Numbers and texts
// ============================================================================

// Rounds half away from zero, saturating far outside any field's range.
int64_t RoundHalfAway(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= 9.0e18) return INT64_C(9000000000000000000);
  if (x <= -9.0e18) return -INT64_C(9000000000000000000);
  return static_cast<int64_t>(std::round(x));
}

int16_t To16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int32_t To32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A length in mm as whole cm for a "%.0f" field, rounded half away from zero.
double WholeCm(int32_t mm) { return static_cast<double>(RoundHalfAway(mm / 10.0)); }

// A stored real as the writer prints it; a value that is no number is 0.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// The text of a fixed char field: up to its NUL, at most N - 1 characters.
// Line breaks become blanks, so that a text can never split a row.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N - 1 && field[n] != '\0') ++n;
  std::string s(field, n);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// Reads the values of a row the way formatted scanning does: blanks are
// skipped, integers are an optional sign and digits, reals are read in the C
// locale. A failed read leaves the position where it was.
class Scan {
 public:
  explicit Scan(std::string_view text) : s_(text) {}

  bool Int(int64_t& value) {
    size_t p = SkipBlanks();
    bool negative = false;
    if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) negative = s_[p++] == '-';
    const size_t digits = p;
    int64_t v = 0;
    for (; p < s_.size() && s_[p] >= '0' && s_[p] <= '9'; ++p)
      if (v < INT64_C(100000000000000000)) v = v * 10 + (s_[p] - '0');  // saturates far beyond any field
    if (p == digits) return false;
    value = negative ? -v : v;
    p_ = p;
    return true;
  }

  bool Real(double& value) {
    const size_t p = SkipBlanks();
    if (p >= s_.size()) return false;
    const char c = s_[p];
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    double v = 0;
    size_t used = 0;
    if (!ParseDoubleC(s_.substr(p), v, &used) || used == 0 || !std::isfinite(v)) return false;
    value = v;
    p_ = p + used;
    return true;
  }

  bool Word(std::string& word) {
    size_t p = SkipBlanks();
    const size_t start = p;
    while (p < s_.size() && !IsBlank(s_[p])) ++p;
    if (p == start) return false;
    word.assign(s_.substr(start, p - start));
    p_ = p;
    return true;
  }

  // Reads `n` integers; false when fewer are there.
  bool Ints(int64_t* values, int n) {
    for (int i = 0; i < n; ++i)
      if (!Int(values[i])) return false;
    return true;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
  size_t SkipBlanks() const {
    size_t p = p_;
    while (p < s_.size() && IsBlank(s_[p])) ++p;
    return p;
  }

  std::string_view s_;
  size_t p_ = 0;
};

// ============================================================================
// Writing
// ============================================================================

class TextOut {
 public:
  void Line(const std::string& line) {
    text += line;
    text += "\r\n";
  }
  // The empty line and the tag line that open every section but DATGEN.
  void Tag(const char* tag) {
    text += "\r\n";
    Line(tag);
  }
  std::string text;
};

// The 25 counts of the DATDIM row, in file order.
int16_t DimensionsRecord::*const kDatdimFields[25] = {
    &DimensionsRecord::nlf,  &DimensionsRecord::nt,   &DimensionsRecord::nzt, &DimensionsRecord::dnzt,
    &DimensionsRecord::nzp,  &DimensionsRecord::dnzp, &DimensionsRecord::nf,  &DimensionsRecord::nc,
    &DimensionsRecord::dnc,  &DimensionsRecord::nb,   &DimensionsRecord::dnb, &DimensionsRecord::ns,
    &DimensionsRecord::nl,   &DimensionsRecord::nla,  &DimensionsRecord::nlc, &DimensionsRecord::nct,
    &DimensionsRecord::nbt,  &DimensionsRecord::nit,  &DimensionsRecord::na,  &DimensionsRecord::npl,
    &DimensionsRecord::npt,  &DimensionsRecord::nnt,  &DimensionsRecord::nztc, &DimensionsRecord::nmod,
    &DimensionsRecord::ntpln,
};

// Column and wall detailing words in the order of the SPEPIL and SPEPAR rows.
const int kColumnDetailingOrder[13] = {0, 1, 2, 4, 3, 11, 5, 6, 7, 8, 9, 10, 12};

// Row counts the writer can honour: a count never runs past the table that
// holds its records.
int Levels() {
  int n = std::min<int>(Dimensions.nl, LevelTable.Capacity());
  n = std::min({n, ColumnSpecTable.bars.Capacity(), ColumnSpecTable.detailing.Capacity(),
                WallSpecTable.bars.Capacity(), WallSpecTable.detailing.Capacity(), BeamSpecTable.bars.Capacity(),
                BeamSpecTable.detailing.Capacity()});
  return std::max(n, 0);
}
int Rows(int count, int capacity) { return std::max(0, std::min(count, capacity)); }

void WriteDatgen(TextOut& out) {
  out.Line("DATGEN");
  out.Line("//Righe=5, riportanti le intestazioni di: Edificio, Comune,\tCommittente, Progettista, Calcolatore, Dir.lavori");
  out.Line("//DATI GENERALI");
  for (int i = 0; i < 6; ++i) out.Line(FormatC("%-64s", FieldText(Dimensions.BuildingTitle[i]).c_str()));
}

void WriteDatdim(TextOut& out) {
  out.Tag("DATDIM");
  out.Line("//Righe=1, riportanti le dimensioni caratteristiche del modello");
  out.Line("//DATI DIMENSIONALI");
  out.Line("// nlf  nt  nzt dnzt nzp dnzp nf  nc dnc  nb dnb  ns  nl nla nlc nct nbt nit  na npl npt nnt nztc nmod ntpln");
  std::string row;
  for (int i = 0; i < 25; ++i) {
    row += i == 0 ? "   " : i == 3 ? "  " : " ";
    row += FormatC("%3d", Dimensions.*kDatdimFields[i]);
  }
  out.Line(row);
}

void WriteParana(TextOut& out) {
  const ProjectParametersRecord& p = ProjectParameters;
  out.Tag("PARANA");
  out.Line("//Righe=1, riportanti i parametri di analisi");
  out.Line("//PARAMETRI DI ANALISI");
  out.Line("//Norma  Analisi  nmd cmod   xi  cmv  cmh  frigf fsisol fsitrs frdsol dmin dmax  ema  fca  ra1  ra2");
  const char* code = DesignCodeWord(p.designCode);
  if (!code) code = DesignCodeWord(DesignCode2008);
  out.Line(FormatC("%7s %8s %4d %4d %4d %4d %4d %6d %6d %6d %6d %4d %4d %4d %4d %4d %4d", code,
                   p.analysisKind == 0 ? " Statica" : "Dinamica", p.modeCount, p.modalCombination, p.viscousDamping,
                   p.modalComplementV, p.modalComplementH, p.crackReductionSLV, p.slabFixity, p.supportTorsionFactor,
                   p.slabBendingFactor, p.dmin, p.dmax, p.extraEccentricity, p.columnCompressibility,
                   p.liveReductionAbove, p.liveReductionUpper));
}

void WriteParsis(TextOut& out) {
  const ProjectParametersRecord& p = ProjectParameters;
  out.Tag("PARSIS");
  out.Line("//Righe=1, riportanti i parametri sismici");
  out.Line("//PARAMETRI SISMICI");
  out.Line("//<----Dm 1996---->    <-----------Testo Unico 2008-------->");
  out.Line("//zs   ff   fs   fp    zs csl ftu ftd fp  qv  tipos regos dutts");
  out.Line(FormatC("%4d %4d %4d %4d %5d %3d %3d %3d %3d %3d  %5d %5d %5d", p.seismicZone, p.foundationCoefficient96,
                   p.structureCoefficient96, p.protectionCoefficient, p.seismicZone, p.soilCategory,
                   p.stHorizontal[SeismicSLV], p.stHorizontal[SeismicSLD], p.protectionCoefficient,
                   p.spectrumFactors[2 * SeismicSLV + 1], p.structureType, p.heightRegularity, p.ductilityClass));
}

void WriteParver(TextOut& out) {
  const ProjectParametersRecord& p = ProjectParameters;
  out.Tag("PARVER");
  out.Line("//Righe=1, riportanti i parametri di verifica");
  out.Line("//PARAMETRI DI VERIFICA");
  out.Line("//co sytp sylmb nint sycam syltr lmax lnom lres pmint pmaxt pminp pmaxp lztrv lzpil lzpib lzpim");
  out.Line(FormatC("%4d %4d %5d %4d %5d %5d %4d %4d %4d %5d %5d %5d %5d %5d %5d %5d %5d ", p.homogenisation,
                   p.columnSymmetryHeadFoot, p.columnSymmetryFaces, p.beamSymmetryFaces, p.taperGroups,
                   p.beamSymmetryEnds, p.beamBarMaxLength, p.columnBarMaxLength, p.shearResolution, p.beamMinSteel,
                   p.beamMaxSteel, p.columnMinSteel, p.columnMaxSteel, p.beamSupportZone, p.columnEndZoneL,
                   p.columnEndZoneB, p.columnEndZoneMin));
}

// The text naming a combination coefficient in the FATCOM rows.
const char* PsiText(int selector) {
  switch (selector) {
    case Psi0: return "psi_0";
    case Psi1: return "psi_1";
    case Psi2: return "psi_2";
    default: return "1.00 ";
  }
}

void WriteFatcom(TextOut& out) {
  static const char* const kLabels[kLimitStateCount] = {
      "Quasi permanente        ", "Frequente               ", "Rara                    ",
      "Ultima                  ", "Sismica Ultima          ", "Sismica Danno           ",
      "Sismica Operativit\xE0     ", "Gerarchia di Resistenze ", "Unica per t.a.          ",
  };
  out.Tag("FATCOM");
  out.Line("//Righe=Fattori di combinazione per l'inviluppo delle sollecitazioni");
  out.Line(" Combinazione            Permanente       Antropico       Naturale        Sismico        Coeff. Psi");
  out.Line("                          min  max        min  max        min  max        min  max        min  max");
  const int n = std::min<int>(kLimitStateCount, LimitStateTable.Capacity());
  for (int i = 0; i < n; ++i) {
    const LimitStateRecord& r = LimitStateTable[i];
    if (r.checkFlags == 0) continue;
    out.Line(kLabels[i] + FormatC(" %4.2f  %4.2f  %8.2f  %4.2f  %8.2f  %4.2f  %8.2f  %4.2f  %8s  %4s  ",
                                  r.permanentFavourable / 100.0, r.permanentAdverse / 100.0,
                                  r.manMadeFavourable / 100.0, r.manMadeAdverse / 100.0, r.naturalFavourable / 100.0,
                                  r.naturalAdverse / 100.0, -r.seismicFactor / 100.0, r.seismicFactor / 100.0,
                                  PsiText(r.accompanyingPsi), PsiText(r.leadingPsi)));
  }
}

void WriteFatlod(TextOut& out) {
  const int n = Rows(Dimensions.nlod, LoadConditionTable.Capacity());
  if (Dimensions.nlod < 1) return;
  out.Tag("FATLOD");
  out.Line("//Righe=Caratteristiche dei tipi di carico");
  out.Line("                                    Coefficienti di combinazione");
  out.Line("Lod   Denominazione         Tipo      psi0      psi1      psi2");
  for (int i = 0; i < n; ++i) {
    const LoadConditionRecord& r = LoadConditionTable[i];
    if (LoadConditionKind(r) == LoadClassNone) continue;  // a class other than none has a category 0..14
    out.Line(FormatC(" %2d  %20s  %3s    %8.2f  %8.2f  %8.2f  ", i + 1, FieldText(r.nome).c_str(),
                     LoadCategoryCodes[r.cat], r.psi_0 / 100.0, r.psi_1 / 100.0, r.psi_2 / 100.0));
  }
}

void WriteDatliv(TextOut& out) {
  out.Tag("DATLIV");
  out.Line("//Righe=numero livelli, riportanti i dati caratteristici dei livelli");
  out.Line("//DATI LIVELLI");
  out.Line("//liv nome                   hp clsPil clsTrv   kw  tdw");
  for (int l = 0; l < Levels(); ++l) {
    const LevelRecord& r = LevelTable[l];
    out.Line(FormatC("%5d %-19s %5.0f %4d %4d %4d %4d", l, FieldText(r.nome).c_str(), WholeCm(r.hp), r.clsPil,
                     r.clsTrv, r.kw, r.tdw));
  }
}

void WriteDatmon(TextOut& out) {
  out.Tag("DATMON");
  out.Line("//Righe=numero montanti, riportanti i dati caratteristici dei montanti");
  out.Line("//DATI MONTANTI");
  out.Line("//mon    fx    fy fv   kp   rc lf alfa");
  const int n = Rows(Dimensions.nc, ColumnLineTable.Capacity());
  for (int i = 0; i < n; ++i) {
    const ColumnLineRecord& r = ColumnLineTable[i];
    out.Line(FormatC("%5d %5.0f %5.0f %2d   %2d %4.0f %2d  %3d", i + 1, WholeCm(r.xf), WholeCm(r.yf), r.filo,
                     r.plinto, WholeCm(r.rc), r.lf, r.alfa));
  }
}

void WriteDatcam(TextOut& out) {
  out.Tag("DATCAM");
  out.Line("//Righe=numero campate, riportanti i dati caratteristici delle campate");
  out.Line("//DATI CAMPATE");
  out.Line("//cam   i   j     luce  lf");
  const int n = Rows(Dimensions.nb, SpanDefinitionTable.Capacity());
  for (int k = 0; k < n; ++k) {
    const SpanDefinition& r = SpanDefinitionTable[k];
    out.Line(FormatC("%5d %3d %3d %8d %3d ", k + 1, r.i, r.j, r.luce, r.lf));
  }
}

void WriteDatcso(TextOut& out) {
  out.Tag("DATCSO");
  out.Line("//Righe=numero campi solai, riportanti i dati caratteristici dei campi solai");
  out.Line("//DATI CAMPI SOLAI");
  out.Line("//cso  v1  v2  v3  v4  v5  v6  v7  v8  v9 v10  l1  l2  l3  l4  l5  l6  l7  l8  l9 l10  lf  nv        a");
  const int n = Rows(Dimensions.ns, SlabZoneTable.Capacity());
  for (int z = 0; z < n; ++z) {
    const SlabZoneRecord& r = SlabZoneTable[z];
    // Vertices and edges beyond the zone's count go out as 0, the first three as stored.
    auto used = [&r](int k) { return k < 3 || k < r.nv; };
    std::string row = FormatC("%5d", z + 1);
    for (int k = 0; k < 10; ++k) row += FormatC(" %3d", used(k) ? r.v[k] : 0);
    // The first edge stands right after the tenth vertex; keep a blank
    // between them when the number fills its four columns.
    std::string first = FormatC("%4d", used(0) ? r.l[0] : 0);
    if (first[0] != ' ') row += ' ';
    row += first;
    for (int k = 1; k < 10; ++k) row += FormatC(" %3d", used(k) ? r.l[k] : 0);
    row += FormatC(" %3d %3d %8ld", r.lf, r.nv, static_cast<long>(r.a));
    out.Line(row);
  }
}

void WriteSectionTypes(TextOut& out, bool columns) {
  if (columns) {
    out.Tag("DATSZP");
    out.Line("//Righe=numero tipi sezioni pilastri, riportanti i dati caratteristici dei tipi di sezioni");
    out.Line("//Sigle di forma: Ret=rettangolare    Cir=circolare,      H=H ");
    out.Line("//                Tdi=T diritta       Tro=T rovescia          ");
    out.Line("//DATI SEZIONI TIPO PILASTRI");
  } else {
    out.Tag("DATSZT");
    out.Line("//Righe=numero tipi sezioni travi, riportanti i dati caratteristici dei tipi di sezioni");
    out.Line("//Sigle di forma: Ret=rettangolare    Tdi=T diritta       Tro=T rovescia          ");
    out.Line("//DATI SEZIONI TIPO TRAVI");
  }
  out.Line("//sez nome                forma      b    h     b1    h1    b2    h2        EA       GA0       GA1          EJ0"
           "          EJ1          GJP");
  const RecordTable<SectionTypeRecord>& table = columns ? ColumnSectionTable : BeamSectionTable;
  const int n = Rows(columns ? Dimensions.nzp : Dimensions.nzt, table.Capacity());
  for (int i = 0; i < n; ++i) {
    const SectionTypeRecord& r = table[i];
    const char* shape = r.forma >= 0 && r.forma < kSectionShapeCount ? SectionShapeCodes[r.forma] : SectionShapeCodes[0];
    out.Line(FormatC("%5d %-19s %-3s    %5.1f %5.1f %5.1f %5.1f %5.1f %5.1f %9.2f %9.2f %9.2f %12.1f %12.1f %12.1f",
                     i + 1, FieldText(r.nome).c_str(), shape, r.b / 10.0, r.h / 10.0, r.b1 / 10.0, r.h1 / 10.0,
                     r.b2 / 10.0, r.h2 / 10.0, Finite(r.EA), Finite(r.GA0), Finite(r.GA1), Finite(r.EJ0),
                     Finite(r.EJ1), Finite(r.GJP)));
  }
}

void WriteDatpln(TextOut& out) {
  out.Tag("DATPLN");
  out.Line("//Righe=numero tipi plinti, riportanti i dati caratteristici dei tipi di plinto");
  out.Line("//DATI PLINTI TIPO");
  out.Line("//pln nome                   b1    b2    ht    kw    tdw");
  const int n = Rows(Dimensions.ntpln, FootingTypeTable.Capacity());
  for (int i = 0; i < n; ++i) {
    const FootingTypeRecord& r = FootingTypeTable[i];
    out.Line(FormatC("%5d %-19s %5.1f %5.1f %5.1f %5.1f %5.1f", i + 1, FieldText(r.nome).c_str(), r.b1 / 10.0,
                     r.b2 / 10.0, r.ht / 10.0, r.kw / 10.0, r.td / 10.0));
  }
}

void WriteDattso(TextOut& out) {
  out.Tag("DATTSO");
  out.Line("//Righe=numero tipi solai, riportanti i dati caratteristici dei tipi di solai");
  out.Line("//DATI SOLAI TIPO");
  out.Line("//tso nome                tipo frt  bp  hp  lp  bt  hm    pp   fp");
  const int n = Rows(Dimensions.nf, SlabTypeTable.Capacity());
  for (int i = 0; i < n; ++i) {
    const SlabTypeRecord& r = SlabTypeTable[i];
    out.Line(FormatC("%5d %-19s %4d %3d %3d %3d %3d %3d %3d %5.2f %4d", i + 1, FieldText(r.nome).c_str(), r.tipo, r.rt,
                     r.bp, r.hp, r.lp, r.bt, r.hm, r.pp / 100.0, r.pt));
  }
}

void WriteDatbar(TextOut& out) {
  out.Tag("DATBAR");
  out.Line("//Righe=numero tipi barre, riportanti i dati caratteristici dei tipi di barre");
  out.Line("//DATI BARRE TIPO");
  out.Line("//bar nome                  ts   ta         me       dr  la  gl  gs");
  const int n = Rows(Dimensions.na, BarTypeTable.Capacity());
  for (int i = 0; i < n; ++i) {
    const BarTypeRecord& r = BarTypeTable[i];
    out.Line(FormatC("%5d %-19s %4d %4d %10ld %8d %3d %3d %3d", i + 1, FieldText(r.nome).c_str(), r.ts, r.ta,
                     static_cast<long>(r.me), r.dr, r.la, r.gl, r.gs));
  }
}

void WriteColumnSpecs(TextOut& out, bool walls) {
  if (walls) {
    out.Tag("SPEPAR");
    out.Line("//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura pareti");
    out.Line("//SPECIFICHE ARMATURA PARETI");
  } else {
    out.Tag("SPEPIL");
    out.Line("//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura pilastri");
    out.Line("//SPECIFICHE ARMATURA PILASTRI");
  }
  out.Line("//liv  d0  d1  d2  d3  tl  ds  ts  cf  fx  fm  sx  sp  sf  sm  bx  se  sn  sb  be  nf  ps");
  const LevelSpecTable<BarSpecRecord>& table = walls ? WallSpecTable : ColumnSpecTable;
  for (int l = 0; l < Levels(); ++l) {
    const BarSpecRecord& b = table.bars[l];
    const DetailingSpecRecord& d = table.detailing[l];
    const int v[8] = {b.diameters[0], b.diameters[1], b.diameters[2], b.diameters[3], b.tl + 1, b.ds, b.ts + 1, b.cf};
    std::string row = FormatC("%5d", l);
    for (int x : v) row += FormatC(" %3d", x);
    for (int w : kColumnDetailingOrder) row += FormatC(" %3d", d.word[w]);
    out.Line(row);
  }
}

void WriteBeamSpecs(TextOut& out) {
  out.Tag("SPETRV");
  out.Line("//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura travi");
  out.Line("//SPECIFICHE ARMATURA TRAVI");
  out.Line("//liv  d0  d1  d2  d3  dp  tl  ds  ts  cf  fx  fm  px  pp  sx  sp  sa  sh  sf  sm  bx  ps");
  for (int l = 0; l < Levels(); ++l) {
    const BeamBarSpecRecord& b = BeamSpecTable.bars[l];
    const DetailingSpecRecord& d = BeamSpecTable.detailing[l];
    const int v[9] = {b.diameters[0], b.diameters[1], b.diameters[2], b.diameters[3], b.dp,
                      b.tl + 1,       b.ds,           b.ts + 1,       b.cf};
    std::string row = FormatC("%5d ", l);
    for (int x : v) row += FormatC("%3d ", x);
    for (int w = 0; w < 12; ++w) row += FormatC("%3d ", d.word[w]);
    out.Line(row);
  }
}

void WriteDatpil(TextOut& out, int l) {
  out.Tag("DATPIL");
  out.Line("//Righe=numero montanti, riportanti i dati caratteristici dei pilastri per ogni livello presente");
  out.Line(FormatC("//DATI PILASTRI AL LIVELLO %d", l));
  out.Line("//pil   k     fpx     fpy     fpz     fax     fay     faz     mpx     mpy     max     may   dt    crs    crm    cra");
  if (l >= LevelColumnTable.Levels()) return;
  const int n = Rows(Dimensions.nc, LevelColumnTable.RowCapacity());
  for (int i = 0; i < n; ++i) {
    const ColumnRecord& r = LevelColumnTable.At(l, i);
    out.Line(FormatC("%5d %3d %7d %7d %7d %7d %7d %7d %7d %7d %7d %7d %4d %6d %6d %6d", i + 1, r.sezione, r.fpx * 10,
                     r.fpy * 10, r.fpz * 10, r.fvx * 10, r.fvy * 10, r.fvz * 10, r.mpx * 10, r.mpy * 10, r.mvx * 10,
                     r.mvy * 10, r.dt, r.crs, r.crm, r.cra));
  }
}

void WriteDattrv(TextOut& out, int l) {
  out.Tag("DATTRV");
  out.Line("//Righe=numero campate, riportanti i dati caratteristici delle travi per ogni livello presente");
  out.Line(FormatC("//DATI TRAVI AL LIVELLO %d", l));
  out.Line("//trv   k    cp    ca   dt   dp  sbz    vsr   sp   df   dfi   dfj  dvi   dvj   cra   crm   cra");
  if (l >= LevelSpanTable.Levels()) return;
  const int n = Rows(Dimensions.nb, LevelSpanTable.RowCapacity());
  for (int k = 0; k < n; ++k) {
    const SpanRecord& r = LevelSpanTable.At(l, k);
    out.Line(FormatC("%5d %3d %5d %5d %4d %4d %4d %4d %5d %4d %5d %5d %5d %5d %5d %5d %5d", k + 1, r.sezione, r.fp,
                     r.fv, r.dt, r.dp, r.sb, r.vs, r.pan, r.df, r.dfi, r.dfj, r.dvi, r.dvj, r.crs, r.crm, r.cra));
  }
}

void WriteDatsol(TextOut& out, int l) {
  out.Tag("DATSOL");
  out.Line("//Righe=numero campi solai, riportanti i dati caratteristici dei solai per ogni livello presente");
  out.Line(FormatC("//DATI SOLAI AL LIVELLO %d", l));
  out.Line("//sol   k    a  fpi  fsi  fpf  fsf    cp    ca  crs  crm  cra");
  if (l >= LevelSlabFieldTable.Levels()) return;
  const int n = Rows(Dimensions.ns, LevelSlabFieldTable.RowCapacity());
  for (int z = 0; z < n; ++z) {
    const SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    out.Line(FormatC("%5d %3d %4d %4d %4d %4d %4d %5d %5d %4d %4d %4d", z + 1, r.impalcato, r.alfa, r.fp1, r.fs1,
                     r.fp2, r.fs2, r.scp, r.scv, r.crs, r.crm, r.cra));
  }
}

void WriteRibsol(TextOut& out, int l) {
  out.Tag("RIBSOL");
  out.Line("//Righe=numero campi solai, riportanti i ribassamenti nei vertici per i solai di  ogni livello");
  out.Line(FormatC("//DATI RIBASSAMENTI SOLAI AL LIVELLO %d", l));
  out.Line("//sol <-------dp1...dp10---------->   <-----------------dv1...dv10------------------>");
  if (l >= LevelSlabFieldTable.Levels()) return;
  const int n = Rows(Dimensions.ns, LevelSlabFieldTable.RowCapacity());
  for (int z = 0; z < n; ++z) {
    const SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    std::string row = FormatC("%5d", z + 1);
    for (int k = 0; k < 10; ++k) row += FormatC(" %2d", r.dp[k]);
    for (int k = 0; k < 10; ++k) row += FormatC(" %4d", r.dv[k]);
    out.Line(row);
  }
}

// ============================================================================
// Reading
// ============================================================================

// The file as a stream of lines with one line of look-ahead.
class TextIn {
 public:
  bool Load(const std::string& path) { return bytes_.Load(path); }
  int LoadFailureId() const { return bytes_.FailureId(); }
  size_t Size() const { return bytes_.Size(); }

  bool Next(std::string& line) {
    ++rows_;
    if (peeked_) {
      peeked_ = false;
      line.swap(peek_);
      return true;
    }
    return bytes_.ReadLine(line);
  }

  // Reads lines until one whose first six characters are `tag`, then passes
  // over the comment lines ("//") after it; the first other line is the
  // section's first row, left to be read next. False at the end of the file.
  // The search only moves forward.
  bool SeekSection(const char* tag) {
    std::string line;
    for (;;) {
      if (!Next(line)) return false;
      if (line.size() >= 6 && line.compare(0, 6, tag) == 0) break;
    }
    section_ = tag;
    keys_.clear();
    for (;;) {
      // A section with no rows may close the file right after its comments.
      if (!Peek(line)) return true;
      if (line.size() < 2 || line[0] != '/' || line[1] != '/') {
        rows_ = 0;
        return true;
      }
      Next(line);
    }
  }

  // The section last found, and the rows asked of it so far (the last one
  // asked is the one a reader failed on).
  const std::string& Section() const { return section_; }
  int Rows() const { return rows_; }

  // Takes the key of a row of a keyed section: false, and the key kept as the
  // repeated one, when an earlier row of the section had it. With as many
  // rows as the count and no key repeated, every key of the table is there.
  bool TakeKey(int key) {
    if (key < 0) return false;
    if (static_cast<size_t>(key) >= keys_.size()) keys_.resize(static_cast<size_t>(key) + 1, 0);
    if (keys_[static_cast<size_t>(key)]) {
      repeatedKey_ = key;
      return false;
    }
    keys_[static_cast<size_t>(key)] = 1;
    return true;
  }
  int RepeatedKey() const { return repeatedKey_; }

  // The lines not read yet that can be table rows: those whose first
  // character other than a blank is a digit or a sign.
  long DataRowsLeft() const {
    long rows = 0;
    if (peeked_ && IsDataRow(peek_.data(), peek_.data() + peek_.size())) ++rows;
    const char* p = reinterpret_cast<const char*>(bytes_.Data()) + bytes_.Position();
    const char* end = reinterpret_cast<const char*>(bytes_.Data()) + bytes_.Size();
    while (p < end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf ? lf : end;
      if (IsDataRow(p, stop)) ++rows;
      p = lf ? lf + 1 : end;
    }
    return rows;
  }

 private:
  bool Peek(std::string& line) {
    if (!peeked_) {
      if (!bytes_.ReadLine(peek_)) return false;
      peeked_ = true;
    }
    line = peek_;
    return true;
  }

  static bool IsDataRow(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p < end && ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+');
  }

  ByteReader bytes_;
  std::string peek_;
  bool peeked_ = false;
  std::string section_;
  int rows_ = 0;
  std::vector<uint8_t> keys_;
  int repeatedKey_ = -1;
};

// The next row as `n` integers; false when the row is missing or short.
bool ReadIntRow(TextIn& in, int64_t* v, int n) {
  std::string line;
  if (!in.Next(line)) return false;
  Scan scan(line);
  return scan.Ints(v, n);
}

// A row keyed by its record number: the key from the row's start, within
// [lo, hi]; false when it is missing or outside.
bool ReadKey(Scan& scan, int lo, int hi, int& key) {
  int64_t k = 0;
  if (!scan.Int(k) || k < lo || k > hi) return false;
  key = static_cast<int>(k);
  return true;
}

// The next row as a key within [lo, hi] and `n` integers after it; false
// when the row is missing or short or its key is outside.
bool ReadKeyedIntRow(TextIn& in, int lo, int hi, int& key, int64_t* v, int n) {
  std::string line;
  if (!in.Next(line)) return false;
  Scan scan(line);
  return ReadKey(scan, lo, hi, key) && in.TakeKey(key) && scan.Ints(v, n);
}

// A named row: the key in columns 1 to 6, the name in columns 7 to 25 (its
// padding blanks dropped), the values from column 27.
struct NamedRow {
  int key = 0;
  std::string name;
  std::string values;
};

// The next row of a keyed section with a name.
bool ReadNamedRow(TextIn& in, int lo, int hi, NamedRow& row) {
  std::string line;
  if (!in.Next(line)) return false;
  Scan keyScan(std::string_view(line).substr(0, std::min<size_t>(line.size(), 6)));
  if (!ReadKey(keyScan, lo, hi, row.key) || !in.TakeKey(row.key)) return false;
  row.name = line.size() > 6 ? line.substr(6, 19) : std::string();
  while (!row.name.empty() && (row.name.back() == ' ' || row.name.back() == '\t')) row.name.pop_back();
  row.values = line.size() > 26 ? line.substr(26) : std::string();
  return true;
}

bool ReadDatgen(TextIn& in) {
  // Six titles, taken raw; each keeps its first 62 characters.
  for (int i = 0; i < 6; ++i) {
    std::string line;
    if (!in.Next(line)) return false;
    if (line.size() > 62) line.resize(62);
    CopyField(Dimensions.BuildingTitle[i], line.c_str());
  }
  return true;
}

// Notes why the file is refused (a string-table id) and returns false.
bool RefuseText(int id) {
  SetProjectFileFailure(id);
  return false;
}

// Table rows the counts of `d` declare in the sections the reader takes: a
// row per level in DATLIV, SPEPIL, SPEPAR and SPETRV, per column line, span,
// slab zone and type in their sections, per column line, span and (twice)
// slab zone in the sections of every level.
long DeclaredRows(const DimensionsRecord& d) {
  const long nl = d.nl, nc = d.nc, nb = d.nb, ns = d.ns;
  return 4 * nl + nc + nb + ns + d.nzt + d.nzp + d.ntpln + d.nf + d.na + nl * (nc + nb + 2 * ns);
}

// The tables may take this many bytes per byte of the file, beyond those of
// the minimum capacities and a small allowance: a file the program exported
// needs about ten at the most (a level without elements: 1.3 kB of text for
// 13 kB of rows at their minimum capacities).
constexpr uint64_t kTableBytesPerFileByte = 16;
constexpr uint64_t kTableBytesSlack = UINT64_C(1) << 20;

// Bytes the building's tables need for the counts of `d`, at the capacities
// the allocation gives them.
uint64_t TableBytes(const DimensionsRecord& d) {
  auto cap = [](int count, int minimum) { return static_cast<uint64_t>(std::max(count, minimum)); };
  const uint64_t levels = cap(d.nl, kMinLevelCapacity);
  const uint64_t lines = cap(d.nc, kMinColumnLineCapacity);
  const uint64_t spans = cap(d.nb, kMinSpanCapacity);
  const uint64_t zones = cap(d.ns, kMinSlabZoneCapacity);
  uint64_t bytes = levels * (sizeof(LevelRecord) + 2 * sizeof(BarSpecRecord) + sizeof(BeamBarSpecRecord) +
                             3 * sizeof(DetailingSpecRecord));
  bytes += lines * sizeof(ColumnLineRecord) + spans * sizeof(SpanDefinition) + zones * sizeof(SlabZoneRecord);
  bytes += (cap(d.nzt, kMinBeamSectionCapacity) + cap(d.nzp, kMinColumnSectionCapacity)) * sizeof(SectionTypeRecord);
  bytes += cap(d.nf, kMinSlabTypeCapacity) * sizeof(SlabTypeRecord);
  bytes += cap(d.ntpln, kMinFootingTypeCapacity) * sizeof(FootingTypeRecord);
  bytes += cap(d.na, kMinBarTypeCapacity) * sizeof(BarTypeRecord);
  bytes += levels * (lines * sizeof(ColumnRecord) + spans * sizeof(SpanRecord) + zones * sizeof(SlabFieldRecord));
  return bytes;
}

// The counts. Values the row does not reach keep those of the building; with
// fewer than 24 values there are no footing types. A count that is negative
// or beyond the 16-bit tables, or a building that would not have fitted in
// the 2 GB of the program that wrote these files, fails before anything
// changes.
bool ReadDatdim(TextIn& in) {
  std::string line;
  if (!in.Next(line)) return false;
  Scan scan(line);
  DimensionsRecord d = Dimensions;
  int found = 0;
  for (; found < 25; ++found) {
    int64_t v = 0;
    if (!scan.Int(v)) break;
    if (v < 0 || v > INT16_MAX) return RefuseText(TextCountsInvalid);
    d.*kDatdimFields[found] = static_cast<int16_t>(v);
  }
  if (found < 24) d.ntpln = 0;
  if (d.dnc > d.nc || d.dnb > d.nb || d.dnzt > d.nzt || d.dnzp > d.nzp) return RefuseText(TextCountsInvalid);
  // The tables the file does not carry get the counts of a new building.
  d.ncls = kDefaultDimensions.ncls;
  d.nlod = kDefaultDimensions.nlod;
  // Every row the counts declare must be in the file before a table is sized
  // by them, and the tables must stay in proportion to the file (the minimum
  // capacities aside): a few bytes of counts never take gigabytes.
  const long declared = DeclaredRows(d), present = in.DataRowsLeft();
  if (declared > present) {
    SetProjectFileFailureText(FormatC(LoadResString(TextRowsMissing).c_str(), declared, present));
    return false;
  }
  if (TableBytes(d) > kTableBytesPerFileByte * static_cast<uint64_t>(in.Size()) + TableBytes(DimensionsRecord{}) +
                          kTableBytesSlack)
    return RefuseText(TextTooLarge);
  Dimensions = d;
  return true;
}

// The tables the file does not carry: concretes, load conditions and limit
// states as in a new building.
void LoadUncarriedDefaults() {
  const DimensionsRecord& d = Dimensions;
  for (int i = 0; i < std::min<int>(d.ncls, ConcreteClassTable.Capacity()) && i < kDefaultConcreteClassCount; ++i)
    ConcreteClassTable[i] = kDefaultConcreteClasses[i];
  for (int i = 0; i < std::min<int>(d.nlod + 3, LoadConditionTable.Capacity()) && i < kLoadCategoryCount; ++i)
    LoadConditionTable[i] = kDefaultLoadConditions[i];
  SetLimitStateDefaults();
}

bool ReadParana(TextIn& in) {
  std::string line, code, kind;
  if (!in.Next(line)) return false;
  Scan scan(line);
  int64_t v[15];
  if (!scan.Word(code) || !scan.Word(kind) || !scan.Ints(v, 15)) return false;
  ProjectParametersRecord& p = ProjectParameters;
  if (code == DesignCodeWord(DesignCode2008))
    p.designCode = DesignCode2008;
  else if (code == DesignCodeWord(DesignCodeAllowable96))
    p.designCode = DesignCodeAllowable96;
  else if (code == DesignCodeWord(DesignCodeLimitStates96))
    p.designCode = DesignCodeLimitStates96;
  else if (code[0] == 'O' || code[0] == 'o')
    p.designCode = DesignCode2008;
  else if (code[0] == 'T' || code[0] == 't')
    p.designCode = DesignCodeAllowable96;
  else
    p.designCode = DesignCodeLimitStates96;
  p.analysisKind = kind[0] == 'S' || kind[0] == 's' ? 0 : 1;
  p.modeCount = To16(v[0]);
  p.modalCombination = To16(v[1]);
  p.viscousDamping = To16(v[2]);
  p.modalComplementV = To16(v[3]);
  p.modalComplementH = To16(v[4]);
  p.crackReductionSLV = To16(v[5]);
  p.slabFixity = To16(v[6]);
  p.supportTorsionFactor = To16(v[7]);
  p.slabBendingFactor = To16(v[8]);
  p.dmin = To16(v[9]);
  p.dmax = To16(v[10]);
  p.extraEccentricity = To16(v[11]);
  p.columnCompressibility = To16(v[12]);
  p.liveReductionAbove = To16(v[13]);
  p.liveReductionUpper = To16(v[14]);
  return true;
}

// The DM 1996 seismic coefficient of a zone, x100.
int16_t ZoneCoefficient1996(int zone) {
  switch (zone) {
    case 1: return 10;
    case 2: return 7;
    case 3: return 4;
    default: return 0;
  }
}

bool ReadParsis(TextIn& in) {
  int64_t v[13];
  if (!ReadIntRow(in, v, 13)) return false;
  ProjectParametersRecord& p = ProjectParameters;
  p.foundationCoefficient96 = To16(v[1]);
  p.structureCoefficient96 = To16(v[2]);
  p.soilCategory = To16(v[5]);
  p.stHorizontal[SeismicSLV] = To16(v[6]);
  p.stHorizontal[SeismicSLD] = To16(v[7]);
  p.spectrumFactors[2 * SeismicSLV + 1] = To16(v[9]);
  p.structureType = To16(v[10]);
  p.heightRegularity = To16(v[11]);
  p.ductilityClass = To16(v[12]);
  if (p.designCode != DesignCode2008) {
    // The 1996 columns, and the seismic coefficient of that zone.
    p.seismicZone = To16(v[0]);
    p.protectionCoefficient = To16(v[3]);
    p.seismicCoefficient96 = ZoneCoefficient1996(p.seismicZone);
  } else {
    p.seismicZone = To16(v[4]);
    p.protectionCoefficient = To16(v[8]);
  }
  return true;
}

bool ReadParver(TextIn& in) {
  int64_t v[17];
  if (!ReadIntRow(in, v, 17)) return false;
  ProjectParametersRecord& p = ProjectParameters;
  int16_t* const fields[17] = {&p.homogenisation,     &p.columnSymmetryHeadFoot, &p.columnSymmetryFaces,
                               &p.beamSymmetryFaces,  &p.taperGroups,            &p.beamSymmetryEnds,
                               &p.beamBarMaxLength,   &p.columnBarMaxLength,     &p.shearResolution,
                               &p.beamMinSteel,       &p.beamMaxSteel,           &p.columnMinSteel,
                               &p.columnMaxSteel,     &p.beamSupportZone,        &p.columnEndZoneL,
                               &p.columnEndZoneB,     &p.columnEndZoneMin};
  for (int i = 0; i < 17; ++i) *fields[i] = To16(v[i]);
  // What the file does not carry goes back to the compiled-in values.
  p.wallMinSteel = 25;
  p.wallLateralShare = 50;
  p.minLapLength = 800;
  p.barContinuation = 0;
  return true;
}

bool ReadDatliv(TextIn& in) {
  for (int n = 0; n < Dimensions.nl; ++n) {
    NamedRow row;
    if (!ReadNamedRow(in, 0, Dimensions.nl - 1, row)) return false;
    Scan scan(row.values);
    int64_t v[5];
    if (!scan.Ints(v, 5)) return false;
    LevelRecord& r = LevelTable[row.key];
    CopyField(r.nome, row.name.c_str());
    r.hp = To32(v[0] * 10);
    r.clsPil = To16(v[1]);
    r.clsTrv = To16(v[2]);
    r.kw = To16(v[3]);
    r.tdw = To16(v[4]);
    r.levelFlags = kLevelFlagsAll;
  }
  return true;
}

bool ReadDatmon(TextIn& in) {
  for (int n = 0; n < Dimensions.nc; ++n) {
    std::string line;
    if (!in.Next(line)) return false;
    Scan scan(line);
    int key = 0;
    double x = 0, y = 0, rc = 0;
    int64_t filo = 0, plinto = 0, lf = 0, alfa = 0;
    if (!ReadKey(scan, 1, Dimensions.nc, key) || !in.TakeKey(key) || !scan.Real(x) || !scan.Real(y) || !scan.Int(filo) ||
        !scan.Int(plinto) || !scan.Real(rc) || !scan.Int(lf) || !scan.Int(alfa))
      return false;
    ColumnLineRecord& r = ColumnLineTable[key - 1];
    r.xf = To32(RoundHalfAway(x * 10));
    r.yf = To32(RoundHalfAway(y * 10));
    r.filo = To16(filo);
    // A footing type beyond the table is the highest one.
    r.plinto = To16(std::clamp<int64_t>(plinto, 0, Dimensions.ntpln));
    r.rc = To32(RoundHalfAway(rc * 10));
    r.lf = To16(lf);
    r.alfa = To16(alfa);
  }
  return true;
}

bool ReadDatcam(TextIn& in) {
  for (int n = 0; n < Dimensions.nb; ++n) {
    int key = 0;
    int64_t v[4];
    if (!ReadKeyedIntRow(in, 1, Dimensions.nb, key, v, 4)) return false;
    SpanDefinition& r = SpanDefinitionTable[key - 1];
    r.i = To16(v[0]);
    r.j = To16(v[1]);
    r.luce = To32(v[2]);
    r.lf = To16(v[3]);
  }
  return true;
}

bool ReadDatcso(TextIn& in) {
  for (int n = 0; n < Dimensions.ns; ++n) {
    int key = 0;
    int64_t v[23];
    if (!ReadKeyedIntRow(in, 1, Dimensions.ns, key, v, 23)) return false;
    SlabZoneRecord& r = SlabZoneTable[key - 1];
    for (int k = 0; k < 10; ++k) {
      r.v[k] = To16(v[k]);
      r.l[k] = To16(v[10 + k]);
    }
    r.lf = To16(v[20]);
    // The vertex count indexes the vertex arrays: keep it within them.
    r.nv = To16(std::clamp<int64_t>(v[21], 0, kMaxSlabZoneVertices));
    r.a = To32(v[22]);
  }
  return true;
}

bool ReadSectionTypes(TextIn& in, bool columns) {
  RecordTable<SectionTypeRecord>& table = columns ? ColumnSectionTable : BeamSectionTable;
  const int count = columns ? Dimensions.nzp : Dimensions.nzt;
  for (int n = 0; n < count; ++n) {
    std::string shape;
    NamedRow row;
    if (!ReadNamedRow(in, 1, count, row)) return false;
    Scan scan(row.values);
    double v[12];
    if (!scan.Word(shape)) return false;
    for (double& x : v)
      if (!scan.Real(x)) return false;
    SectionTypeRecord& r = table[row.key - 1];
    CopyField(r.nome, row.name.c_str());
    if (shape[0] == 'R')
      r.forma = SectionRectangular;
    else if (shape[0] == 'C')
      r.forma = SectionCircular;
    else if (shape.compare(0, 2, "Td") == 0)
      r.forma = SectionTUpright;
    else if (shape.compare(0, 2, "Tr") == 0)
      r.forma = SectionTInverted;
    int32_t* const sizes[6] = {&r.b, &r.h, &r.b1, &r.h1, &r.b2, &r.h2};
    for (int k = 0; k < 6; ++k) *sizes[k] = To32(RoundHalfAway(v[k] * 10));
    r.EA = v[6];
    r.GA0 = v[7];
    r.GA1 = v[8];
    r.EJ0 = v[9];
    r.EJ1 = v[10];
    r.GJP = v[11];
    r.computed = 0;  // the properties are computed again
  }
  return true;
}

bool ReadDatpln(TextIn& in) {
  for (int n = 0; n < Dimensions.ntpln; ++n) {
    NamedRow row;
    if (!ReadNamedRow(in, 1, Dimensions.ntpln, row)) return false;
    Scan scan(row.values);
    double v[5];
    for (double& x : v)
      if (!scan.Real(x)) return false;
    FootingTypeRecord& r = FootingTypeTable[row.key - 1];
    CopyField(r.nome, row.name.c_str());
    r.b1 = To32(RoundHalfAway(v[0] * 10));
    r.b2 = To32(RoundHalfAway(v[1] * 10));
    r.ht = To32(RoundHalfAway(v[2] * 10));
    r.kw = To16(RoundHalfAway(v[3] * 10));
    r.td = To16(RoundHalfAway(v[4] * 10));
    ComputeFootingTypeProperties(r);
  }
  return true;
}

bool ReadDattso(TextIn& in) {
  for (int n = 0; n < Dimensions.nf; ++n) {
    NamedRow row;
    if (!ReadNamedRow(in, 1, Dimensions.nf, row)) return false;
    Scan scan(row.values);
    int64_t v[7], pt = 0;
    double pp = 0;
    if (!scan.Ints(v, 7) || !scan.Real(pp) || !scan.Int(pt)) return false;
    SlabTypeRecord& r = SlabTypeTable[row.key - 1];
    CopyField(r.nome, row.name.c_str());
    r.tipo = To16(v[0]);
    r.rt = To16(v[1]);
    r.bp = To32(v[2]);
    r.hp = To32(v[3]);
    r.lp = To32(v[4]);
    r.bt = To32(v[5]);
    r.hm = To32(v[6]);
    r.pp = To32(RoundHalfAway(pp * 100));
    r.pt = To32(pt);
  }
  return true;
}

bool ReadDatbar(TextIn& in) {
  for (int n = 0; n < Dimensions.na; ++n) {
    NamedRow row;
    if (!ReadNamedRow(in, 1, Dimensions.na, row)) return false;
    Scan scan(row.values);
    int64_t v[7];
    if (!scan.Ints(v, 7)) return false;
    BarTypeRecord& r = BarTypeTable[row.key - 1];
    CopyField(r.nome, row.name.c_str());
    r.ts = To16(v[0]);
    r.ta = To16(v[1]);
    r.me = To16(v[2]);
    r.dr = To16(v[3]);
    r.la = To16(v[4]);
    r.gl = To16(v[5]);
    r.gs = To16(v[6]);
  }
  return true;
}

bool ReadColumnSpecs(TextIn& in, bool walls) {
  LevelSpecTable<BarSpecRecord>& table = walls ? WallSpecTable : ColumnSpecTable;
  for (int n = 0; n < Dimensions.nl; ++n) {
    int l = 0;
    int64_t v[21];
    if (!ReadKeyedIntRow(in, 0, Dimensions.nl - 1, l, v, 21)) return false;
    BarSpecRecord& b = table.bars[l];
    for (int k = 0; k < 4; ++k) b.diameters[k] = To16(v[k]);
    b.tl = To16(v[4] - 1);
    b.ds = To16(v[5]);
    b.ts = To16(v[6] - 1);
    b.cf = To16(v[7]);
    for (int k = 0; k < 13; ++k) table.detailing[l].word[kColumnDetailingOrder[k]] = To16(v[8 + k]);
  }
  return true;
}

bool ReadBeamSpecs(TextIn& in) {
  for (int n = 0; n < Dimensions.nl; ++n) {
    int l = 0;
    int64_t v[21];
    if (!ReadKeyedIntRow(in, 0, Dimensions.nl - 1, l, v, 21)) return false;
    BeamBarSpecRecord& b = BeamSpecTable.bars[l];
    for (int k = 0; k < 4; ++k) b.diameters[k] = To16(v[k]);
    b.dp = To16(v[4]);
    b.tl = To16(v[5] - 1);
    b.ds = To16(v[6]);
    b.ts = To16(v[7] - 1);
    b.cf = To16(v[8]);
    for (int k = 0; k < 12; ++k) BeamSpecTable.detailing[l].word[k] = To16(v[9 + k]);
  }
  return true;
}

// The per-level sections take their rows in table order; the key is not used.
bool ReadDatpil(TextIn& in, int l) {
  for (int i = 0; i < Dimensions.nc; ++i) {
    int64_t v[16];
    if (!ReadIntRow(in, v, 16)) return false;
    ColumnRecord& r = LevelColumnTable.At(l, i);
    r.sezione = To16(v[1]);
    // Forces and moments in kg and kgm: back to hundredths of t, toward zero.
    int16_t* const loads[10] = {&r.fpx, &r.fpy, &r.fpz, &r.fvx, &r.fvy, &r.fvz, &r.mpx, &r.mpy, &r.mvx, &r.mvy};
    for (int k = 0; k < 10; ++k) *loads[k] = To16(v[2 + k] / 10);
    r.dt = To16(v[12]);
    r.crs = To16(v[13]);
    r.crm = To16(v[14]);
    r.cra = To16(v[15]);
  }
  return true;
}

bool ReadDattrv(TextIn& in, int l) {
  for (int k = 0; k < Dimensions.nb; ++k) {
    int64_t v[17];
    if (!ReadIntRow(in, v, 17)) return false;
    SpanRecord& r = LevelSpanTable.At(l, k);
    int16_t* const fields[16] = {&r.sezione, &r.fp, &r.fv,  &r.dt,  &r.dp,  &r.sb,  &r.vs,  &r.pan,
                                 &r.df,      &r.dfi, &r.dfj, &r.dvi, &r.dvj, &r.crs, &r.crm, &r.cra};
    for (int f = 0; f < 16; ++f) *fields[f] = To16(v[1 + f]);
  }
  return true;
}

bool ReadDatsol(TextIn& in, int l) {
  for (int z = 0; z < Dimensions.ns; ++z) {
    int64_t v[12];
    if (!ReadIntRow(in, v, 12)) return false;
    SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    int16_t* const fields[11] = {&r.impalcato, &r.alfa, &r.fp1, &r.fs1, &r.fp2, &r.fs2,
                                 &r.scp,       &r.scv,  &r.crs, &r.crm, &r.cra};
    for (int f = 0; f < 11; ++f) *fields[f] = To16(v[1 + f]);
  }
  return true;
}

bool ReadRibsol(TextIn& in, int l) {
  for (int z = 0; z < Dimensions.ns; ++z) {
    int64_t v[21];
    if (!ReadIntRow(in, v, 21)) return false;
    SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    for (int k = 0; k < 10; ++k) {
      r.dp[k] = To16(v[1 + k]);
      r.dv[k] = To16(v[11 + k]);
    }
  }
  return true;
}

// The sections the forward search did not find, named for the user: a
// section once, a per-level section with its levels ("DATPIL (liv. 0-3)").
class SkippedSections {
 public:
  void Add(const std::string& tag, int level = -1) {
    if (items_.empty() || items_.back().tag != tag) items_.push_back({tag, {}});
    if (level >= 0) items_.back().levels.push_back(level);
  }
  bool Empty() const { return items_.empty(); }

  std::string Text() const {
    std::string text;
    for (const Item& item : items_) {
      if (!text.empty()) text += ", ";
      text += item.tag;
      if (item.levels.empty()) continue;
      text += " (liv. ";
      for (size_t i = 0; i < item.levels.size();) {
        size_t j = i;
        while (j + 1 < item.levels.size() && item.levels[j + 1] == item.levels[j] + 1) ++j;
        if (i) text += ", ";
        text += std::to_string(item.levels[i]);
        if (j > i) text += "-" + std::to_string(item.levels[j]);
        i = j + 1;
      }
      text += ")";
    }
    return text;
  }

 private:
  struct Item {
    std::string tag;
    std::vector<int> levels;
  };
  std::vector<Item> items_;
};

// Notes why a section reader failed: a repeated key, else the row it failed
// on (missing, short, or with a key outside its table).
bool RefuseSection(const TextIn& in) {
  if (!ProjectFileFailure().empty()) return false;
  if (in.RepeatedKey() >= 0)
    SetProjectFileFailureText(FormatC(LoadResString(TextDuplicateKey).c_str(), in.Section().c_str(), in.RepeatedKey()));
  else
    SetProjectFileFailureText(FormatC(LoadResString(TextBadRow).c_str(), in.Section().c_str(), in.Rows()));
  return false;
}

bool ReadSections(TextIn& in) {
  // Without the general data and the counts this is no text project file:
  // nothing after them could be found either.
  if (!in.SeekSection("DATGEN") || !ReadDatgen(in)) return RefuseText(TextNoCounts);
  if (!in.SeekSection("DATDIM")) return RefuseText(TextNoCounts);
  if (!ReadDatdim(in)) return RefuseSection(in);
  if (!Building) return false;
  if (!Building->AllocateTables()) return RefuseText(FileOutOfMemory);
  LoadUncarriedDefaults();

  SkippedSections skipped;
  struct Section {
    const char* tag;
    bool (*read)(TextIn&);
  };
  static const Section kSections[] = {
      {"PARANA", ReadParana},
      {"PARSIS", ReadParsis},
      {"PARVER", ReadParver},
      {"DATLIV", ReadDatliv},
      {"DATMON", ReadDatmon},
      {"DATCAM", ReadDatcam},
      {"DATCSO", ReadDatcso},
      {"DATSZT", [](TextIn& t) { return ReadSectionTypes(t, false); }},
      {"DATSZP", [](TextIn& t) { return ReadSectionTypes(t, true); }},
      {"DATPLN", ReadDatpln},
      {"DATTSO", ReadDattso},
      {"DATBAR", ReadDatbar},
      {"SPEPIL", [](TextIn& t) { return ReadColumnSpecs(t, false); }},
      {"SPEPAR", [](TextIn& t) { return ReadColumnSpecs(t, true); }},
      {"SPETRV", ReadBeamSpecs},
  };
  for (const Section& s : kSections) {
    if (!in.SeekSection(s.tag))
      skipped.Add(s.tag);
    else if (!s.read(in))
      return RefuseSection(in);
  }
  struct LevelSection {
    const char* tag;
    bool (*read)(TextIn&, int);
  };
  static const LevelSection kLevelSections[] = {
      {"DATPIL", ReadDatpil},
      {"DATTRV", ReadDattrv},
      {"DATSOL", ReadDatsol},
      {"RIBSOL", ReadRibsol},
  };
  for (const LevelSection& s : kLevelSections) {
    for (int l = 0; l < Dimensions.nl; ++l) {
      if (!in.SeekSection(s.tag))
        skipped.Add(s.tag, l);
      else if (!s.read(in, l))
        return RefuseSection(in);
    }
  }
  // The limit states of the design code and seismic settings just read.
  SetLimitStateDefaults();

  if (!skipped.Empty())
    UI().MessageBox(LoadResString(10050) + "\n" + skipped.Text(), LoadResString(9038), IconWarning, ButtonsOk);
  return true;
}

}  // namespace

bool WriteTextProject(const std::string& path) {
  ClearProjectFileFailure();
  if (ShowMessage(10015, 9038, IconQuestion, ButtonsOkCancel) != AnswerOk) return false;

  TextOut out;
  WriteDatgen(out);
  WriteDatdim(out);
  WriteParana(out);
  WriteParsis(out);
  WriteParver(out);
  WriteFatcom(out);
  WriteFatlod(out);
  WriteDatliv(out);
  WriteDatmon(out);
  WriteDatcam(out);
  WriteDatcso(out);
  WriteSectionTypes(out, false);
  WriteSectionTypes(out, true);
  WriteDatpln(out);
  WriteDattso(out);
  WriteDatbar(out);
  WriteColumnSpecs(out, false);
  WriteColumnSpecs(out, true);
  WriteBeamSpecs(out);
  const int levels = Levels();
  for (int l = 0; l < levels; ++l) WriteDatpil(out, l);
  for (int l = 0; l < levels; ++l) WriteDattrv(out, l);
  for (int l = 0; l < levels; ++l) WriteDatsol(out, l);
  for (int l = 0; l < levels; ++l) WriteRibsol(out, l);
  if (!WriteTextResultSections(out.text)) return false;

  int failureId = 0;
  if (WriteFileSafely(path, out.text, &failureId)) return true;
  if (failureId) SetProjectFileFailure(failureId);
  return false;
}

bool ReadTextProject(const std::string& path) {
  ClearProjectFileFailure();
  if (ShowMessage(10016, 9038, IconQuestion, ButtonsOkCancel) != AnswerOk) return false;
  TextIn in;
  if (!in.Load(path)) {
    if (in.LoadFailureId()) SetProjectFileFailure(in.LoadFailureId());
    return false;
  }
  const bool ok = ReadSections(in);
  if (Building) Building->saved = 0;
  InvalidateModel();
  return ok;
}
