#include "model/files/text_file.h"
#include "model/files/text_results.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "model/files/text_file_notices.h"
#include "model/files/text_rows.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/field_ranges.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"


namespace {

enum {
  kMsgFactorsNotWritten = 29913,
  kMsgFactorsNotRead = 29914,
};

// Row counts the writer can honour: a count never runs past the table that
// holds its records (after the reader sized the tables they are the counts).
int Levels() {
  int n = std::min<int>(Dimensions.nl, LevelTable.Capacity());
  n = std::min({n, ColumnSpecTable.bars.Capacity(), ColumnSpecTable.detailing.Capacity(),
                WallSpecTable.bars.Capacity(), WallSpecTable.detailing.Capacity(), BeamSpecTable.bars.Capacity(),
                BeamSpecTable.detailing.Capacity()});
  return std::max(n, 0);
}
int Rows(int count, int capacity) { return std::max(0, std::min(count, capacity)); }

// ============================================================================
// The sections, each described once for the writer and the reader
// ============================================================================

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

// The words of the PARANA row: the design code ("TU_2008", "TA_DM96",
// "SL_DM96") and the analysis kind.
const WordCodec kDesignCodeWord = {
    [](int code) {
      const char* word = DesignCodeWord(code);
      return word ? word : DesignCodeWord(DesignCode2008);
    },
    [](const std::string& word, int) {
      for (int code : {DesignCode2008, DesignCodeAllowable96, DesignCodeLimitStates96})
        if (word == DesignCodeWord(code)) return code;
      if (word[0] == 'O' || word[0] == 'o') return static_cast<int>(DesignCode2008);
      if (word[0] == 'T' || word[0] == 't') return static_cast<int>(DesignCodeAllowable96);
      return static_cast<int>(DesignCodeLimitStates96);
    },
};
const WordCodec kAnalysisKindWord = {
    [](int kind) { return kind == 0 ? " Statica" : "Dinamica"; },
    [](const std::string& word, int) { return word[0] == 'S' || word[0] == 's' ? 0 : 1; },
};

// The shape word of a section type ("Ret", "Tdi", "Tro", "Cir").
const WordCodec kSectionShapeWord = {
    [](int shape) { return SectionShapeCodes[shape >= 0 && shape < kSectionShapeCount ? shape : 0]; },
    [](const std::string& word, int current) {
      if (word[0] == 'R') return static_cast<int>(SectionRectangular);
      if (word[0] == 'C') return static_cast<int>(SectionCircular);
      if (word.compare(0, 2, "Td") == 0) return static_cast<int>(SectionTUpright);
      if (word.compare(0, 2, "Tr") == 0) return static_cast<int>(SectionTInverted);
      return current;
    },
};

using P = ProjectParametersRecord;

// A project parameter that a window edits: read back within the window's
// range, a value beyond it held and said with the column's name.
template <class Io>
void Param(Io& io, const char* format, P& p, int16_t P::*field, const char* column) {
  const ParameterRange& r = ParameterRangeOf(field);
  io.Held(format, p.*field, r.StoredMin(), r.StoredMax(), column);
}

template <class Io>
void Parana(Io& io) {
  static const char* const kComments[] = {
      "//Righe=1, riportanti i parametri di analisi",
      "//PARAMETRI DI ANALISI",
      "//Norma  Analisi  nmd cmod   xi  cmv  cmh  frigf fsisol fsitrs frdsol dmin dmax  ema  fca  ra1  ra2",
  };
  if (!io.Section("PARANA", kComments)) return;
  ProjectParametersRecord& p = ProjectParameters;
  io.Rows(1, KeyNone, [&](int) {
    io.Word("%7s", p.designCode, kDesignCodeWord);
    io.Word(" %8s", p.analysisKind, kAnalysisKindWord);
    io.Num(" %4d", p.modeCount);  // its range depends on the building: said where it is held
    io.Num(" %4d", p.modalCombination);
    Param(io, " %4d", p, &P::viscousDamping, "xi");
    io.Num(" %4d", p.modalComplementV);
    io.Num(" %4d", p.modalComplementH);
    Param(io, " %6d", p, &P::crackReductionSLV, "frigf");
    Param(io, " %6d", p, &P::slabFixity, "fsisol");
    Param(io, " %6d", p, &P::supportTorsionFactor, "fsitrs");
    Param(io, " %6d", p, &P::slabBendingFactor, "frdsol");
    io.Num(" %4d", p.dmin);
    io.Num(" %4d", p.dmax);
    Param(io, " %4d", p, &P::extraEccentricity, "ema");
    Param(io, " %4d", p, &P::columnCompressibility, "fca");
    Param(io, " %4d", p, &P::liveReductionAbove, "ra1");
    Param(io, " %4d", p, &P::liveReductionUpper, "ra2");
  });
}

// The 1996 columns carry zone and protection coefficient under the 1996
// codes, the 2008 columns under the 2008 code; the reader takes them from the
// columns of the design code just read.
template <class Io>
void Parsis(Io& io) {
  static const char* const kComments[] = {
      "//Righe=1, riportanti i parametri sismici",
      "//PARAMETRI SISMICI",
      "//<----Dm 1996---->    <-----------Testo Unico 2008-------->",
      "//zs   ff   fs   fp    zs csl ftu ftd fp  qv  tipos regos dutts",
  };
  if (!io.Section("PARSIS", kComments)) return;
  ProjectParametersRecord& p = ProjectParameters;
  const bool code96 = p.designCode != DesignCode2008;
  io.Rows(1, KeyNone, [&](int) {
    io.Taken("%4d", p.seismicZone, code96);
    io.Num(" %4d", p.foundationCoefficient96);
    io.Num(" %4d", p.structureCoefficient96);
    io.Taken(" %4d", p.protectionCoefficient, code96);
    io.Taken(" %5d", p.seismicZone, !code96);
    io.Num(" %3d", p.soilCategory);
    io.Num(" %3d", p.stHorizontal[SeismicSLV]);
    io.Num(" %3d", p.stHorizontal[SeismicSLD]);
    io.Taken(" %3d", p.protectionCoefficient, !code96);
    io.Num(" %3d", p.spectrumFactors[2 * SeismicSLV + 1]);
    io.Num("  %5d", p.structureType);
    io.Num(" %5d", p.heightRegularity);
    io.Num(" %5d", p.ductilityClass);
    io.AfterRead([&] {
      if (code96) p.seismicCoefficient96 = static_cast<int16_t>(ZoneSeismicCoefficient1996(p.seismicZone));
    });
  });
}

template <class Io>
void Parver(Io& io) {
  static const char* const kComments[] = {
      "//Righe=1, riportanti i parametri di verifica",
      "//PARAMETRI DI VERIFICA",
      "//co sytp sylmb nint sycam syltr lmax lnom lres pmint pmaxt pminp pmaxp lztrv lzpil lzpib lzpim",
  };
  if (!io.Section("PARVER", kComments)) return;
  ProjectParametersRecord& p = ProjectParameters;
  io.Rows(1, KeyNone, [&](int) {
    Param(io, "%4d", p, &P::homogenisation, "co");
    Param(io, " %4d", p, &P::columnSymmetryHeadFoot, "sytp");
    Param(io, " %5d", p, &P::columnSymmetryFaces, "sylmb");
    Param(io, " %4d", p, &P::beamSymmetryFaces, "nint");
    Param(io, " %5d", p, &P::taperGroups, "sycam");
    Param(io, " %5d", p, &P::beamSymmetryEnds, "syltr");
    Param(io, " %4d", p, &P::beamBarMaxLength, "lmax");
    Param(io, " %4d", p, &P::columnBarMaxLength, "lnom");
    Param(io, " %4d", p, &P::shearResolution, "lres");
    Param(io, " %5d", p, &P::beamMinSteel, "pmint");
    Param(io, " %5d", p, &P::beamMaxSteel, "pmaxt");
    Param(io, " %5d", p, &P::columnMinSteel, "pminp");
    Param(io, " %5d", p, &P::columnMaxSteel, "pmaxp");
    Param(io, " %5d", p, &P::beamSupportZone, "lztrv");
    Param(io, " %5d", p, &P::columnEndZoneL, "lzpil");
    Param(io, " %5d", p, &P::columnEndZoneB, "lzpib");
    Param(io, " %5d ", p, &P::columnEndZoneMin, "lzpim");
    io.AfterRead([&] {
      // What the file does not carry goes back to the compiled-in values.
      p.wallMinSteel = 25;
      p.wallLateralShare = 50;
      p.minLapLength = 800;
      p.barContinuation = 0;
    });
  });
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

// FATCOM and FATLOD are written for the reader's eye only.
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
    out.Line(FormatC(" %2d  %20s  %3s    %8.2f  %8.2f  %8.2f  ", i + 1, SingleLineText(r.nome).c_str(),
                     LoadCategoryCodes[r.cat], r.psi_0 / 100.0, r.psi_1 / 100.0, r.psi_2 / 100.0));
  }
}

template <class Io>
void Datliv(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero livelli, riportanti i dati caratteristici dei livelli",
      "//DATI LIVELLI",
      "//liv nome                   hp clsPil clsTrv   kw  tdw",
  };
  if (!io.Section("DATLIV", kComments)) return;
  io.NamedRows(Levels(), KeyFromZero, [&](int l) {
    LevelRecord& r = LevelTable[l];
    io.Name(r.nome);
    io.Held(" %5.0f", r.hp, 0, kStoreyHeightLimitMm, "hp", CmOfMm);
    io.Num(" %4d", r.clsPil);
    io.Num(" %4d", r.clsTrv);
    io.Ranged(" %4d", r.kw, kSoilK, "kw");
    io.Ranged(" %4d", r.tdw, kSoilStress, "tdw");
    io.AfterRead([&] { r.levelFlags = kLevelFlagsAll; });
  });
}

template <class Io>
void Datmon(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero montanti, riportanti i dati caratteristici dei montanti",
      "//DATI MONTANTI",
      "//mon    fx    fy fv   kp   rc lf alfa",
  };
  if (!io.Section("DATMON", kComments)) return;
  io.Rows(Rows(Dimensions.nc, ColumnLineTable.Capacity()), KeyFromOne, [&](int i) {
    ColumnLineRecord& r = ColumnLineTable[i];
    io.Num(" %5.0f", r.xf, CmOfMmReal);
    io.Num(" %5.0f", r.yf, CmOfMmReal);
    io.Num(" %2d", r.filo);
    io.Clamped("   %2d", r.plinto, 0, Dimensions.ntpln);  // a footing type beyond the table is the highest one
    io.Num(" %4.0f", r.rc, CmOfMmReal);
    io.Num(" %2d", r.lf);
    io.Num("  %3d", r.alfa);
    // The file carries the angle, not whether the line follows its frame:
    // the line keeps its section where the angle puts it (for a line that
    // followed its frame the data check stored the frame's angle).
    io.AfterRead([&] { r.ot = FreeAngleMode(r.alfa); });
  });
}

template <class Io>
void Datcam(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero campate, riportanti i dati caratteristici delle campate",
      "//DATI CAMPATE",
      "//cam   i   j     luce  lf",
  };
  if (!io.Section("DATCAM", kComments)) return;
  io.Rows(Rows(Dimensions.nb, SpanDefinitionTable.Capacity()), KeyFromOne, [&](int k) {
    SpanDefinition& r = SpanDefinitionTable[k];
    io.Num(" %3d", r.i);
    io.Num(" %3d", r.j);
    io.Num(" %8d", r.luce);
    io.Num(" %3d ", r.lf);
  });
}

// Zones of more than ten vertices are carried up to the tenth; vertices and
// edges beyond the zone's count go out as 0, the first three as stored.
template <class Io>
void Datcso(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero campi solai, riportanti i dati caratteristici dei campi solai",
      "//DATI CAMPI SOLAI",
      "//cso  v1  v2  v3  v4  v5  v6  v7  v8  v9 v10  l1  l2  l3  l4  l5  l6  l7  l8  l9 l10  lf  nv        a",
  };
  if (!io.Section("DATCSO", kComments)) return;
  io.Rows(Rows(Dimensions.ns, SlabZoneTable.Capacity()), KeyFromOne, [&](int z) {
    SlabZoneRecord& r = SlabZoneTable[z];
    const int16_t vertices = r.nv;
    auto used = [vertices](int k) { return k < 3 || k < vertices; };
    for (int k = 0; k < 10; ++k) io.Shown(" %3d", r.v[k], used(k));
    for (int k = 0; k < 10; ++k) io.Shown(" %3d", r.l[k], used(k));
    io.Num(" %3d", r.lf);
    io.Clamped(" %3d", r.nv, 0, kMaxSlabZoneVertices);  // the count indexes the vertex arrays
    io.Num(" %8ld", r.a);
  });
}

template <class Io>
void SectionTypes(Io& io, bool columns) {
  static const char* const kColumnComments[] = {
      "//Righe=numero tipi sezioni pilastri, riportanti i dati caratteristici dei tipi di sezioni",
      "//Sigle di forma: Ret=rettangolare    Cir=circolare,      H=H ",
      "//                Tdi=T diritta       Tro=T rovescia          ",
      "//DATI SEZIONI TIPO PILASTRI",
      "//sez nome                forma      b    h     b1    h1    b2    h2        EA       GA0       GA1          EJ0"
      "          EJ1          GJP",
  };
  static const char* const kBeamComments[] = {
      "//Righe=numero tipi sezioni travi, riportanti i dati caratteristici dei tipi di sezioni",
      "//Sigle di forma: Ret=rettangolare    Tdi=T diritta       Tro=T rovescia          ",
      "//DATI SEZIONI TIPO TRAVI",
      "//sez nome                forma      b    h     b1    h1    b2    h2        EA       GA0       GA1          EJ0"
      "          EJ1          GJP",
  };
  if (!(columns ? io.Section("DATSZP", kColumnComments) : io.Section("DATSZT", kBeamComments))) return;
  RecordTable<SectionTypeRecord>& table = columns ? ColumnSectionTable : BeamSectionTable;
  io.NamedRows(Rows(columns ? Dimensions.nzp : Dimensions.nzt, table.Capacity()), KeyFromOne, [&](int i) {
    SectionTypeRecord& r = table[i];
    io.Name(r.nome);
    io.Word(" %-3s", r.forma, kSectionShapeWord);
    io.Num("    %5.1f", r.b, Tenths);
    for (int32_t* size : {&r.h, &r.b1, &r.h1, &r.b2, &r.h2}) io.Num(" %5.1f", *size, Tenths);
    // The stiffnesses lie unaligned in the packed record: they go through
    // aligned copies, stored back once read.
    double stiffness[6] = {r.EA, r.GA0, r.GA1, r.EJ0, r.EJ1, r.GJP};
    for (int k = 0; k < 3; ++k) io.Num(" %9.2f", stiffness[k]);
    for (int k = 3; k < 6; ++k) io.Num(" %12.1f", stiffness[k]);
    io.AfterRead([&] {
      r.EA = stiffness[0];
      r.GA0 = stiffness[1];
      r.GA1 = stiffness[2];
      r.EJ0 = stiffness[3];
      r.EJ1 = stiffness[4];
      r.GJP = stiffness[5];
    });
    io.AfterRead([&] { r.computed = 0; });  // the properties are computed again
  });
}

template <class Io>
void Datpln(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero tipi plinti, riportanti i dati caratteristici dei tipi di plinto",
      "//DATI PLINTI TIPO",
      "//pln nome                   b1    b2    ht    kw    tdw",
  };
  if (!io.Section("DATPLN", kComments)) return;
  io.NamedRows(Rows(Dimensions.ntpln, FootingTypeTable.Capacity()), KeyFromOne, [&](int i) {
    FootingTypeRecord& r = FootingTypeTable[i];
    io.Name(r.nome);
    io.Num(" %5.1f", r.b1, Tenths);
    io.Num(" %5.1f", r.b2, Tenths);
    io.Num(" %5.1f", r.ht, Tenths);
    io.Ranged(" %5.1f", r.kw, kSoilK, "kw", Tenths);
    io.Ranged(" %5.1f", r.td, kSoilStress, "tdw", Tenths);
    io.AfterRead([&] { ComputeFootingTypeProperties(r); });
  });
}

template <class Io>
void Dattso(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero tipi solai, riportanti i dati caratteristici dei tipi di solai",
      "//DATI SOLAI TIPO",
      "//tso nome                tipo frt  bp  hp  lp  bt  hm    pp   fp",
  };
  if (!io.Section("DATTSO", kComments)) return;
  io.NamedRows(Rows(Dimensions.nf, SlabTypeTable.Capacity()), KeyFromOne, [&](int i) {
    SlabTypeRecord& r = SlabTypeTable[i];
    io.Name(r.nome);
    io.Num(" %4d", r.tipo);
    io.Num(" %3d", r.rt);
    for (int32_t* f : {&r.bp, &r.hp, &r.lp, &r.bt, &r.hm}) io.Num(" %3d", *f);
    io.Num(" %5.2f", r.pp, Hundredths);
    io.Num(" %4d", r.pt);
  });
}

int16_t DefaultBondReduction(const BarTypeRecord& r) {
  for (const BarTypeRecord& b : kDefaultBarTypes)
    if (std::strncmp(b.nome, r.nome, sizeof b.nome) == 0) return b.gmb;
  return r.ts <= 3200 ? kDefaultBarTypes[0].gmb : kDefaultBarTypes[kDefaultBarTypeCount - 1].gmb;
}

template <class Io>
void Datbar(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero tipi barre, riportanti i dati caratteristici dei tipi di barre",
      "//DATI BARRE TIPO",
      "//bar nome                  ts   ta         me       dr  la  gl  gs",
  };
  if (!io.Section("DATBAR", kComments)) return;
  io.NamedRows(Rows(Dimensions.na, BarTypeTable.Capacity()), KeyFromOne, [&](int i) {
    BarTypeRecord& r = BarTypeTable[i];
    io.Name(r.nome);
    io.Ranged(" %4d", r.ts, kBarStress, "ts");
    io.Ranged(" %4d", r.ta, kBarStress, "ta");
    io.Ranged(" %10ld", r.me, kBarModulus, "me");
    io.Ranged(" %8d", r.dr, kBarElongation, "dr");
    io.Ranged(" %3d", r.la, kBarAnchorage, "la");
    io.Ranged(" %3d", r.gl, kBarHook, "gl");
    io.Ranged(" %3d", r.gs, kBarStirrupHook, "gs");
    // The bond reduction is not carried: the compiled-in steel of the same
    // name gives it, else the rule of those steels (smooth bars up to fyk
    // 3200 kg/cm2 reduce the bond, ribbed bars do not).
    io.AfterRead([&] { r.gmb = DefaultBondReduction(r); });
  });
}

// Column and wall detailing words in the order of the SPEPIL and SPEPAR rows.
const int kColumnDetailingOrder[13] = {0, 1, 2, 4, 3, 11, 5, 6, 7, 8, 9, 10, 12};

template <class Io>
void ColumnSpecs(Io& io, bool walls) {
  static const char* const kColumns[] = {
      "//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura pilastri",
      "//SPECIFICHE ARMATURA PILASTRI",
      "//liv  d0  d1  d2  d3  tl  ds  ts  cf  fx  fm  sx  sp  sf  sm  bx  se  sn  sb  be  nf  ps",
  };
  static const char* const kWalls[] = {
      "//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura pareti",
      "//SPECIFICHE ARMATURA PARETI",
      "//liv  d0  d1  d2  d3  tl  ds  ts  cf  fx  fm  sx  sp  sf  sm  bx  se  sn  sb  be  nf  ps",
  };
  if (!(walls ? io.Section("SPEPAR", kWalls) : io.Section("SPEPIL", kColumns))) return;
  LevelSpecTable<BarSpecRecord>& table = walls ? WallSpecTable : ColumnSpecTable;
  io.Rows(Levels(), KeyFromZero, [&](int l) {
    BarSpecRecord& b = table.bars[l];
    for (int16_t& d : b.diameters) io.Num(" %3d", d);
    io.Num(" %3d", b.tl, IndexFrom1);
    io.Num(" %3d", b.ds);
    io.Num(" %3d", b.ts, IndexFrom1);
    io.Num(" %3d", b.cf);
    for (int w : kColumnDetailingOrder) io.Num(" %3d", table.detailing[l].word[w]);
  });
}

template <class Io>
void BeamSpecs(Io& io) {
  static const char* const kComments[] = {
      "//Righe=numero livelli, riportanti le specifiche di progetto dell'armatura travi",
      "//SPECIFICHE ARMATURA TRAVI",
      "//liv  d0  d1  d2  d3  dp  tl  ds  ts  cf  fx  fm  px  pp  sx  sp  sa  sh  sf  sm  bx  ps",
  };
  if (!io.Section("SPETRV", kComments)) return;
  io.Rows(
      Levels(), KeyFromZero,
      [&](int l) {
        BeamBarSpecRecord& b = BeamSpecTable.bars[l];
        for (int16_t& d : b.diameters) io.Num("%3d ", d);
        io.Num("%3d ", b.dp);
        io.Num("%3d ", b.tl, IndexFrom1);
        io.Num("%3d ", b.ds);
        io.Num("%3d ", b.ts, IndexFrom1);
        io.Num("%3d ", b.cf);
        for (int w = 0; w < 12; ++w) io.Num("%3d ", BeamSpecTable.detailing[l].word[w]);
      },
      " ");
}

// The per-level sections write the 1-based record number and take their rows
// back in table order.
template <class Io>
void Datpil(Io& io, int l) {
  static const char* const kComments[] = {
      "//Righe=numero montanti, riportanti i dati caratteristici dei pilastri per ogni livello presente",
  };
  if (!io.Section("DATPIL", kComments)) return;
  io.Comment(FormatC("//DATI PILASTRI AL LIVELLO %d", l));
  io.Comment("//pil   k     fpx     fpy     fpz     fax     fay     faz     mpx     mpy     max     may   dt    crs    crm"
             "    cra");
  if (l >= LevelColumnTable.Levels()) return;
  io.Rows(Rows(Dimensions.nc, LevelColumnTable.RowCapacity()), KeyInOrder, [&](int i) {
    ColumnRecord& r = LevelColumnTable.At(l, i);
    io.Num(" %3d", r.sezione);
    // Forces and moments in kg and kgm, stored in hundredths of t and tm.
    static const char* const kForceNames[10] = {"fpx", "fpy", "fpz", "fax", "fay", "faz", "mpx", "mpy", "max", "may"};
    int16_t* forces[10] = {&r.fpx, &r.fpy, &r.fpz, &r.fvx, &r.fvy, &r.fvz, &r.mpx, &r.mpy, &r.mvx, &r.mvy};
    // The columns of the lines the data check adds are not the grid's: taken as read.
    const bool user = i < Dimensions.nc - Dimensions.dnc;
    auto ranged = [&](const char* format, int16_t& f, const FieldRange& range, const char* name, FieldUnit unit) {
      if (user)
        io.Ranged(format, f, range, name, unit);
      else
        io.Num(format, f, unit);
    };
    for (int k = 0; k < 10; ++k) ranged(" %7d", *forces[k], kColumnForce, kForceNames[k], TimesTen);
    ranged(" %4d", r.dt, kColumnTemperatureAnyWindow, "dt", AsStored);
    ranged(" %6d", r.crs, kColumnMassReduction, "crs", AsStored);
    for (int16_t* f : {&r.crm, &r.cra}) io.Num(" %6d", *f);
  });
}

template <class Io>
void Dattrv(Io& io, int l) {
  static const char* const kComments[] = {
      "//Righe=numero campate, riportanti i dati caratteristici delle travi per ogni livello presente",
  };
  if (!io.Section("DATTRV", kComments)) return;
  io.Comment(FormatC("//DATI TRAVI AL LIVELLO %d", l));
  io.Comment("//trv   k    cp    ca   dt   dp  sbz    vsr   sp   df   dfi   dfj  dvi   dvj   cra   crm   cra");
  if (l >= LevelSpanTable.Levels()) return;
  io.Rows(Rows(Dimensions.nb, LevelSpanTable.RowCapacity()), KeyInOrder, [&](int k) {
    SpanRecord& r = LevelSpanTable.At(l, k);
    // The beams of the spans the data check adds are not the grid's: taken as read.
    const bool user = k < Dimensions.nb - Dimensions.dnb;
    auto ranged = [&](const char* format, int16_t& f, const FieldRange& range, const char* name) {
      if (user)
        io.Ranged(format, f, range, name);
      else
        io.Num(format, f);
    };
    io.Num(" %3d", r.sezione);
    ranged(" %5d", r.fp, kBeamLoad, "cp");
    ranged(" %5d", r.fv, kBeamLoad, "ca");
    ranged(" %4d", r.dt, kBeamTemperature, "dt");
    for (int16_t* f : {&r.dp, &r.sb, &r.vs}) io.Num(" %4d", *f);
    ranged(" %5d", r.pan, kBeamPanelThickness, "sp");
    io.Num(" %4d", r.df);
    static const char* const kOffsetNames[4] = {"dfi", "dfj", "dvi", "dvj"};
    int16_t* offsets[4] = {&r.dfi, &r.dfj, &r.dvi, &r.dvj};
    for (int e = 0; e < 4; ++e) ranged(" %5d", *offsets[e], kBeamEndOffset, kOffsetNames[e]);
    ranged(" %5d", r.crs, kBeamMassReduction, "crs");
    for (int16_t* f : {&r.crm, &r.cra}) io.Num(" %5d", *f);
  });
}

template <class Io>
void Datsol(Io& io, int l) {
  static const char* const kComments[] = {
      "//Righe=numero campi solai, riportanti i dati caratteristici dei solai per ogni livello presente",
  };
  if (!io.Section("DATSOL", kComments)) return;
  io.Comment(FormatC("//DATI SOLAI AL LIVELLO %d", l));
  io.Comment("//sol   k    a  fpi  fsi  fpf  fsf    cp    ca  crs  crm  cra");
  if (l >= LevelSlabFieldTable.Levels()) return;
  io.Rows(Rows(Dimensions.ns, LevelSlabFieldTable.RowCapacity()), KeyInOrder, [&](int z) {
    SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    io.Num(" %3d", r.impalcato);
    io.Ranged(" %4d", r.alfa, kSlabAngle, "a");
    static const char* const kStripNames[4] = {"fpi", "fsi", "fpf", "fsf"};
    int16_t* strips[4] = {&r.fp1, &r.fs1, &r.fp2, &r.fs2};
    for (int k = 0; k < 4; ++k) io.Ranged(" %4d", *strips[k], kSlabStrip, kStripNames[k]);
    io.Ranged(" %5d", r.scp, kSlabLoad, "cp");
    io.Ranged(" %5d", r.scv, kSlabLoad, "ca");
    io.Ranged(" %4d", r.crs, kSlabMassReduction, "crs");
    for (int16_t* f : {&r.crm, &r.cra}) io.Num(" %4d", *f);
  });
}

template <class Io>
void Ribsol(Io& io, int l) {
  static const char* const kComments[] = {
      "//Righe=numero campi solai, riportanti i ribassamenti nei vertici per i solai di  ogni livello",
  };
  if (!io.Section("RIBSOL", kComments)) return;
  io.Comment(FormatC("//DATI RIBASSAMENTI SOLAI AL LIVELLO %d", l));
  io.Comment("//sol <-------dp1...dp10---------->   <-----------------dv1...dv10------------------>");
  if (l >= LevelSlabFieldTable.Levels()) return;
  io.Rows(Rows(Dimensions.ns, LevelSlabFieldTable.RowCapacity()), KeyInOrder, [&](int z) {
    SlabFieldRecord& r = LevelSlabFieldTable.At(l, z);
    for (int k = 0; k < 10; ++k) io.Num(" %2d", r.dp[k]);
    // The offsets of the zone's vertices, within the grid of its vertices.
    const int vertices = z < SlabZoneTable.Capacity() ? VertexCount(SlabZoneTable[z]) : 0;
    static const char* const kOffsetNames[10] = {"dv1", "dv2", "dv3", "dv4", "dv5", "dv6", "dv7", "dv8", "dv9", "dv10"};
    for (int k = 0; k < 10; ++k) {
      if (k < vertices)
        io.Ranged(" %4d", r.dv[k], kSlabVertexOffset, kOffsetNames[k]);
      else
        io.Num(" %4d", r.dv[k]);
    }
  });
}

// The seismic site: its position and the hazard values of its four limit
// states, which the sections above do not carry. A section of this program's
// own, written after all the others: a reader that does not know it passes it
// over, and a file without it still reads (the site then has no hazard and
// the user is told to enter it again).
template <class Io>
void Sitsis(Io& io) {
  static const char* const kComments[] = {
      "//Righe=5, riportanti la posizione del sito e, per SLO, SLD, SLV, SLC, i parametri di pericolosit\xE0 "
      "sismica (NB:tavola facoltativa)",
      "//SITO E PERICOLOSITA' SISMICA",
      "//     lon      lat crd cu vn st sl",
      "//sl    TR   ag*  Fo*  Tc*  SSo  SSv  STo  STv   ago   agv  TBo  TCo  TDo  TBv  TCv  TDv   qo   qv",
  };
  if (!io.OptionalSection("SITSIS", kComments)) return;
  ProjectParametersRecord& p = ProjectParameters;
  io.Rows(1, KeyNone, [&](int) {
    io.Clamped("%9d", p.longitude, 0, 360000);
    io.Clamped(" %8d", p.latitude, 0, 180000);
    io.Clamped(" %3d", p.siteFromCoordinates, 0, 1);
    io.Clamped(" %2d", p.useClass, 0, 3);
    io.Clamped(" %2d", p.constructionType, 0, 2);
    io.Clamped(" %2d", p.topographyCategory, 0, 11);
    io.Clamped(" %2d", p.seismicLimitStates, 0, 1);
  });
  io.Rows(4, KeyFromZero, [&](int s) {
    // Hazard values and spectrum parameters are never negative.
    for (int16_t* f : {&p.returnPeriod[s], &p.agStar[s], &p.foStar[s], &p.tcStar[s], &p.ssHorizontal[s],
                       &p.ssVertical[s], &p.stHorizontal[s], &p.stVertical[s], &p.groundAcceleration[2 * s],
                       &p.groundAcceleration[2 * s + 1]})
      io.Clamped(" %5d", *f, 0, INT16_MAX);
    for (int k = 0; k < 6; ++k) io.Clamped(" %4d", p.spectrumPeriods[6 * s + k], 0, INT16_MAX);
    io.Clamped(" %4d", p.spectrumFactors[2 * s], 0, INT16_MAX);
    io.Clamped(" %4d", p.spectrumFactors[2 * s + 1], 0, INT16_MAX);
  });
}

// The input sections after the counts, in the order of the file.
template <class Io>
void InputSections(Io& io) {
  Parana(io);
  Parsis(io);
  Parver(io);
  io.WriteOnly(WriteFatcom);
  io.WriteOnly(WriteFatlod);
  Datliv(io);
  Datmon(io);
  Datcam(io);
  Datcso(io);
  SectionTypes(io, false);
  SectionTypes(io, true);
  Datpln(io);
  Dattso(io);
  Datbar(io);
  ColumnSpecs(io, false);
  ColumnSpecs(io, true);
  BeamSpecs(io);
  const int levels = Levels();
  for (auto section : {Datpil<Io>, Dattrv<Io>, Datsol<Io>, Ribsol<Io>}) {
    for (int l = 0; l < levels; ++l) {
      io.SetLevel(l);
      section(io, l);
    }
    io.SetLevel(-1);
  }
}

// ============================================================================
// The general data and the counts
// ============================================================================

void WriteDatgen(TextOut& out) {
  out.Line("DATGEN");
  out.Line("//Righe=5, riportanti le intestazioni di: Edificio, Comune,\tCommittente, Progettista, Calcolatore, Dir.lavori");
  out.Line("//DATI GENERALI");
  for (int i = 0; i < 6; ++i) out.Line(FormatC("%-64s", SingleLineText(Dimensions.BuildingTitle[i]).c_str()));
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
  // Every building has its foundation level.
  if (d.nl < 1 || d.dnc > d.nc || d.dnb > d.nb || d.dnzt > d.nzt || d.dnzp > d.nzp)
    return RefuseText(TextCountsInvalid);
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

// The fields of a limit state that the text file does not carry (the
// reader takes the code's values): load and material factors, combination
// selectors, crack and drift limits and the check switches.
constexpr int16_t LimitStateRecord::*kUncarriedLimitStateFields[] = {
    &LimitStateRecord::permanentFavourable,  &LimitStateRecord::permanentAdverse,
    &LimitStateRecord::manMadeFavourable,    &LimitStateRecord::manMadeAdverse,
    &LimitStateRecord::naturalFavourable,    &LimitStateRecord::naturalAdverse,
    &LimitStateRecord::seismicFactor,        &LimitStateRecord::leadingPsi,
    &LimitStateRecord::accompanyingPsi,      &LimitStateRecord::concreteCompressionFactor,
    &LimitStateRecord::concreteTensionFactor, &LimitStateRecord::concreteShearFactor,
    &LimitStateRecord::bondFactor,           &LimitStateRecord::steelFactor,
    &LimitStateRecord::soilFactor,           &LimitStateRecord::crackWidthLimit,
    &LimitStateRecord::crackWidthRatio,      &LimitStateRecord::absoluteDriftLimit,
    &LimitStateRecord::interstoreyDriftLimit, &LimitStateRecord::strengthCheck,
    &LimitStateRecord::stressCheck,          &LimitStateRecord::crackCheck,
    &LimitStateRecord::absoluteDriftCheck,   &LimitStateRecord::interstoreyDriftCheck,
    &LimitStateRecord::soilPressureCheck};
constexpr int16_t LoadConditionRecord::*kUncarriedLoadConditionFields[] = {
    &LoadConditionRecord::cat, &LoadConditionRecord::psi_0, &LoadConditionRecord::psi_1, &LoadConditionRecord::psi_2};

// The load conditions a reader of the file gets (LoadUncarriedDefaults).
int UncarriedLoadConditions() {
  return std::min<int>({Dimensions.nlod + 3, LoadConditionTable.Capacity(), kLoadCategoryCount});
}

// How many values of the limit states and load conditions differ from what
// a reader of the text file would take in their place: the tables are put
// to the reader's defaults, compared and put back.
int UncarriedFactorsChanged() {
  if (LimitStateTable.Capacity() < kLimitStateCount) return 0;
  const int conditions = std::max(UncarriedLoadConditions(), 0);
  std::vector<LimitStateRecord> states(kLimitStateCount);
  std::vector<LoadConditionRecord> loads(static_cast<size_t>(conditions));
  for (int i = 0; i < kLimitStateCount; ++i) states[i] = LimitStateTable[i];
  for (int i = 0; i < conditions; ++i) loads[i] = LoadConditionTable[i];
  SetLimitStateDefaults();
  int changed = 0;
  for (int i = 0; i < kLimitStateCount; ++i) {
    for (auto f : kUncarriedLimitStateFields) changed += states[i].*f != LimitStateTable[i].*f;
    LimitStateTable[i] = states[i];
  }
  for (int i = 0; i < conditions; ++i)
    for (auto f : kUncarriedLoadConditionFields) changed += loads[i].*f != kDefaultLoadConditions[i].*f;
  return changed;
}

// The lines of the combination factors (FATCOM, FATLOD) as written, without
// comments and blanks; `text` from the FATCOM tag on, up to DATLIV.
std::vector<std::string> FactorLines(TextIn* in, const std::string* text) {
  std::vector<std::string> lines;
  size_t at = 0;
  std::string line;
  bool inside = false;
  for (;;) {
    if (in) {
      if (!in->Next(line)) break;
    } else {
      if (at >= text->size()) break;
      const size_t end = text->find('\n', at);
      line = text->substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? text->size() : end + 1;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.compare(0, 6, "FATCOM") == 0) inside = true;
    if (line.compare(0, 6, "DATLIV") == 0) break;
    if (!inside || line.empty() || line.compare(0, 2, "//") == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

// A seismic site of the 2008 code: its analysis needs the site's hazard.
bool SiteNeedsHazard() {
  return ProjectParameters.designCode == DesignCode2008 && ProjectParameters.seismicZone != 0;
}

// ============================================================================
// Reading the file
// ============================================================================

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

  TextSectionReader reader(in);
  InputSections(reader);
  if (reader.Failed()) return RefuseSection(in);
  // The limit states of the design code and seismic settings just read.
  SetLimitStateDefaults();

  if (!reader.SkippedSections().empty())
    UI().MessageBox(LoadResString(10050) + "\n" + SkippedText(reader.SkippedSections()), LoadResString(9038),
                    IconWarning, ButtonsOk);
  if (!reader.ClampedValues().empty())
    UI().MessageBox(LoadResString(TextValuesClamped) + "\n" + ClampedText(reader.ClampedValues()),
                    LoadResString(9038), IconWarning, ButtonsOk);
  // The fields the file does not carry come from the compiled-in records;
  // those it carries were held above, each where it was read.
  HoldRecordFieldsAsRead();

  // Our own files end with the seismic site; without it a seismic site of
  // the 2008 code has no hazard values, and the user must enter them again.
  Sitsis(reader);
  if (reader.Failed()) return RefuseSection(in);
  if (!reader.FoundOptional() && SiteNeedsHazard())
    ShowMessage(TextSiteHazardMissing, 9038, IconWarning, ButtonsOk);
  return true;
}

}  // namespace

bool WriteTextProject(const std::string& path) {
  ClearProjectFileFailure();
  if (ShowMessage(10015, 9038, IconQuestion, ButtonsOkCancel) != AnswerOk) return false;

  TextOut out;
  WriteDatgen(out);
  WriteDatdim(out);
  TextSectionWriter writer(out);
  InputSections(writer);
  if (!WriteTextResultSections(out.text)) return false;
  if (SiteNeedsHazard()) Sitsis(writer);

  int failureId = 0;
  if (WriteFileSafely(path, out.text, &failureId)) {
    // Said, not lost in silence: the file cannot carry them.
    if (const int changed = UncarriedFactorsChanged())
      UI().MessageBox(FormatResStringI(kMsgFactorsNotWritten, changed), LoadResString(9038), IconWarning, ButtonsOk);
    // Nor lost without a word: the pushover settings and the designed
    // reinforcement do not come back.
    TellPushoverSettingsNotKept();
    TellDesignsNotKept();
    return true;
  }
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
  if (ok) {
    // The combination factors the file lists (for the eye) against those
    // the building now has: different ones were the writer's, not read.
    TextOut now;
    WriteFatcom(now);
    WriteFatlod(now);
    TextIn again;
    if (again.Load(path)) {
      const std::vector<std::string> listed = FactorLines(&again, nullptr);
      if (!listed.empty() && listed != FactorLines(nullptr, &now.text))
        ShowMessage(kMsgFactorsNotRead, 9038, IconWarning, ButtonsOk);
    }
    // A designed building's file: its schedules are passed over, and the
    // building opens without its reinforcement.
    TellSchedulesNotRead(path);
  }
  if (Building) Building->saved = 0;
  InvalidateModel();
  return ok;
}
