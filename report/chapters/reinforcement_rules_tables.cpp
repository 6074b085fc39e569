// The two lists that open the reinforcement of an element kind: the
// reinforcement rules (elevation, steels, concrete, covers,
// modular ratio) and the limit values of the materials the design used, per
// limit state or, under the allowable-stress code, as allowable stresses.
//
// Kinds: 0 beams, 1 columns, 2 footings (always level 0), 3 rafts. The
// limit list builds the kind's design object only to obtain the level's
// design strengths; it changes nothing. A limit state whose strengths the
// design object did not compute shows an empty cell, and so does the yield
// strain when the steel has no positive elastic modulus.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "design/base/design_base.h"
#include "model/records/bar_type.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace reinforcement_rules_tables {

std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

std::string Name(const BarTypeRecord& bar) { return std::string(bar.nome, strnlen(bar.nome, sizeof bar.nome)); }

int Elevation(int level) {
  if (level < 0 || level >= LevelTable.Capacity() || level >= Dimensions.nl) return 0;
  return LevelTable[level].quota;
}

template <class Rule>
int Cover(const RecordTable<Rule>& rules, int level) {
  if (level < 0 || level >= rules.Capacity()) return 0;
  return rules[level].cf;
}

// The steels and the concrete a kind is described with.
struct KindMaterials {
  const BarTypeRecord* bars;
  const BarTypeRecord* stirrups;  // the mesh steel of the rafts
  const ConcreteClassRecord* concrete;
};

KindMaterials MaterialsOf(int level, int kind) {
  switch (kind) {
    case 0: return {&BeamBarSteel(level), &BeamStirrupSteel(level), &BeamConcrete(level)};
    case 1: return {&ColumnBarSteel(level), &ColumnStirrupSteel(level), &ColumnConcrete(level)};
    case 2: return {&ColumnBarSteel(0), &ColumnStirrupSteel(0), &ColumnConcrete(level)};
    default: return {&FoundationSteel(1), &FoundationSteel(0), &BeamConcrete(level)};
  }
}

// Writes a finished list: section title, columns, the cells as rows.
void WriteList(cRelazione& r, const std::string& title, const char* columns, int room) {
  r.EnsurePageRoom(room);
  r.WriteSectionTitle(title);
  r.SetTableColumns(columns);
  r.WriteCellRows();
}

void BeginList(cRelazione& r) {
  r.HeaderLines.clear();
  r.ColumnSpecs.clear();
  r.Cells.clear();
}

void WriteSpecs(cRelazione& r, const ReportTableArgs& args) {
  const int kind = args.kind;
  const int level = kind == 2 ? 0 : args.level;
  const KindMaterials m = MaterialsOf(level, kind);
  BeginList(r);
  const auto add = [&](const char* label, const std::string& value) {
    r.Cells.push_back(W(label));
    r.Cells.push_back(value);
  };
  add("Quota dal piano di posa", ReportFixed(Elevation(level) * 0.001, 8, 2) + " m");
  add("Tipo dei ferri longitudinali", Name(*m.bars));
  if (kind == 3)
    add("Tipo del ferro per le reti", Name(*m.stirrups));
  else
    add("Tipo dei ferri per le staffe", Name(*m.stirrups));
  add("Classe del calcestruzzo", std::to_string(m.concrete->rck));
  if (kind == 0) {
    add("Copriferro", std::to_string(Cover(BeamSpecTable.bars, level)) + " mm");
  } else if (kind == 3) {
    add("Copriferro centro", std::to_string(RaftSpecTable.bars[0].cp) + " mm");
    add("Copriferro bordo", std::to_string(RaftSpecTable.bars[1].cp) + " mm");
  } else {
    add("Copriferro", std::to_string(Cover(ColumnSpecTable.bars, level)) + " mm");
  }
  add("Coefficiente di omogeneizzazione", std::to_string(ProjectParameters.homogenisation));
  WriteList(r, args.title, "<420|>100", static_cast<int>(r.Cells.size()) / 2 + 1);
}

// The design records A and B of the limit list (B differs for the rafts
// only: its longitudinal steel is the edge steel).
struct DesignRecords {
  LevelDesignRecord a, b;
};

DesignRecords FillRecords(CProgetto& design, int level, int kind) {
  DesignRecords d;
  const auto fill = [&](const BarTypeRecord& bar, const ConcreteClassRecord& concrete, const BarTypeRecord& stirrup) {
    design.FillLevelDesignData(level, bar, concrete, stirrup);
    return design.LevelDesignData(level);
  };
  switch (kind) {
    case 0: d.a = fill(BeamBarSteel(level), BeamConcrete(level), BeamStirrupSteel(level)); break;
    case 1: d.a = fill(ColumnBarSteel(level), ColumnConcrete(level), ColumnStirrupSteel(level)); break;
    case 2: d.a = fill(ColumnBarSteel(0), ColumnConcrete(level), ColumnBarSteel(0)); break;
    default:
      d.a = fill(FoundationSteel(0), BeamConcrete(level), FoundationSteel(1));
      d.b = fill(FoundationSteel(1), BeamConcrete(level), FoundationSteel(0));
      return d;
  }
  d.b = d.a;
  return d;
}

// The base design object fills the one record the list reads, with the
// steels and concrete of the kind, as the kind's own design object would.
DesignRecords RecordsOf(int level, int kind) {
  CProgetto design;
  return FillRecords(design, level, kind);
}

std::string Anchorage(const LevelDesignRecord& d) {
  return std::to_string(std::max(d.anchorageDiameters, d.minAnchorageDiameters)) + " diametri";
}

void WriteAllowableLimits(cRelazione& r, const DesignRecords& d, int kind) {
  const int s = LimitStateAllowable;
  const auto row = [&](const char* label, const std::string& value, const char* unit) {
    r.Cells.insert(r.Cells.end(), {W(label), "", value, W(unit), "", "", ""});
  };
  row("Valore limite", "Verifiche T.A.", "Misura");
  row("Tensione lim. ferri longitudinali", ReportFixed(d.b.barSteel[s] * 100, 8, 0), "kg/cmq");
  row(kind == 3 ? "Tensione ammissibile nelle reti" : "Tensione ammissibile nelle staffe",
      ReportFixed(d.a.stirrupSteel[s] * 100, 8, 0), "kg/cmq");
  row("Tensione ammissibile nel calcestruzzo", ReportFixed(d.a.concreteCompression[s] * 100, 8, 1), "kg/cmq");
  row("Tensione tangenziale ammissibile calcestruzzo", ReportFixed(d.a.shearBase[s] * 100, 8, 1), "kg/cmq");
  row("Tensione di aderenza acciaio-calcestruzzo", ReportFixed(d.a.bondStrength * 100, 8, 1), "kg/cmq");
  row("Lunghezza minima di ancoraggio dei ferri", Anchorage(d.a), "");
}

void WriteStateLimits(cRelazione& r, const DesignRecords& d, int kind, int level) {
  const bool seismic = ProjectParameters.seismicLimitStates != 0;
  // A stress of slot s, empty when the design object did not compute it.
  const auto stress = [](const double* slots, int s, int decimals) {
    return LimitStateHasStrengths(s) ? ReportFixed(slots[s] * 100, 8, decimals) : std::string();
  };
  const auto stressRow = [&](const char* label, const double* slots, int seismicSlot, int decimals) {
    r.Cells.push_back(W(label));
    for (int s = 0; s <= 3; ++s) r.Cells.push_back(stress(slots, s, decimals));
    r.Cells.push_back(seismic ? stress(slots, seismicSlot, decimals) : "");
    r.Cells.push_back("kg/cmq");
  };
  const auto firstOnly = [&](const char* label, const std::string& value) {
    r.Cells.insert(r.Cells.end(), {W(label), value, "", "", "", "", ""});
  };
  r.Cells.insert(r.Cells.end(),
                 {"Valore limite", "Q.Perm.", "Frequente", "Rara", "Ultima", seismic ? "Sis.Ultima" : "", "Misura"});
  stressRow("Tensione lim. ferri longitudinali", d.b.barSteel, 4, 0);
  stressRow(kind == 3 ? "Tensione lim. nelle reti" : "Tensione lim. nelle staffe", d.a.stirrupSteel, 4, 0);
  stressRow("Tensione lim. nel calcestruzzo", d.a.concreteCompression, 3, 0);
  stressRow("Tensione tang. lim. calcestruzzo", d.a.shearBase, 3, 1);
  const std::string bond = ReportFixed(d.a.bondStrength * 100, 8, 1);
  r.Cells.insert(r.Cells.end(), {W("Tensione di aderenza acciaio-calcestruzzo"), "", "", "", bond,
                                 seismic ? bond : "", "kg/cmq"});
  const bool yieldKnown = d.a.steelModulus > 0 && LimitStateHasStrengths(LimitStateUltimate);
  firstOnly("Deformazione di primo snervamento acciaio",
            yieldKnown ? ReportFixed(d.b.barSteel[LimitStateUltimate] / d.a.steelModulus, 8, 4) : "");
  firstOnly("Deformazione a rottura acciaio", ReportFixed(d.b.steelUltimateStrain, 8, 4));
  const ConcreteClassRecord& concrete = *MaterialsOf(level, kind).concrete;
  firstOnly("Deformazione di prima plasticizzazione cls", ReportFixed(concrete.ec * 0.0001, 8, 4));
  firstOnly("Deformazione a rottura calcestruzzo", ReportFixed(concrete.ecu * 0.0001, 8, 4));
  firstOnly("Lunghezza min. di ancoraggio dei ferri long.", Anchorage(d.b));
}

void WriteLimits(cRelazione& r, const ReportTableArgs& args) {
  const int kind = args.kind;
  const int level = kind == 2 ? 0 : args.level;
  const DesignRecords d = RecordsOf(level, kind);
  BeginList(r);
  if (ProjectParameters.designCode == DesignCodeAllowable96) {
    WriteAllowableLimits(r, d, kind);
    WriteList(r, args.title, "<500|>20|>130|>100|>100|>100|>50", 8);
  } else {
    WriteStateLimits(r, d, kind, level);
    WriteList(r, args.title, "<420|>100|>100|>100|>100|>100|>80", 12);
  }
}

const auto kKnownKind = [](const ReportTableArgs& args) { return args.kind >= 0 && args.kind <= 3; };

GatedReportTable specs("TableReinforcementSpecs", kKnownKind, WriteSpecs);
GatedReportTable limits("TableMaterialLimits", kKnownKind, WriteLimits);

}  // namespace reinforcement_rules_tables
