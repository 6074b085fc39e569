/*
 * Decides which report boxes can be chosen and clears the options behind the others. ReportBoxes
 * reads the global project records into a BoxTerms and builds a table of names, captions and
 * reasons, while ReportOptionFlag leads from a name to a byte in ReportOptionsFlags.
 * ApplyReportBoxEnabling joins the two: it walks the table, finds the byte of a disabled box and
 * zeroes it. The box name is the link between table and flags, so a renamed box must change on
 * both sides. Nothing is cached, so the answers follow the project state at the time of the call.
 */
#include "report/engine/report_boxes.h"

#include "model/records/dimensions.h"
#include "model/records/project.h"

namespace {

bool BoxStateFlag(int index) { return ProjectStateFlags.flag[index] != 0; }

// The project conditions the table tests, read together before any box is added. d keeps the
// design code itself because the table compares it with both 0 and 1; the other terms are plain
// yes or no.
struct BoxTerms {
  bool e, a, s, z, p, u, t;
  int d;
};

BoxTerms ReadBoxTerms() {
  BoxTerms k;
  k.e = BoxStateFlag(FlagElastic);
  // One designed kind of element is enough: a project with footings designed and no beams still
  // meets this term.
  k.a = BoxStateFlag(FlagBeamsDesigned) || BoxStateFlag(FlagColumnsDesigned) || BoxStateFlag(FlagFootingsDesigned) ||
        BoxStateFlag(FlagRaftsDesigned);
  k.d = ProjectParameters.designCode;
  k.s = ProjectParameters.seismicLimitStates != 0;
  k.z = ProjectParameters.seismicZone != 0;
  k.p = BoxStateFlag(FlagPushover);
  k.u = BoxStateFlag(FlagShakedownUL);
  // Inverted on reading: the parameter is a "no thermal loads" switch, so t is true when that
  // switch is 0.
  k.t = ProjectParameters.noThermalLoads == 0;
  return k;
}

const char* const kNoElastic = "analisi elastica non eseguita";
const char* const kNoDesign = "nessun elemento progettato";
const char* const kAllowable = "verifiche alle tensioni ammissibili";
const char* const kNotSeismic = "progetto non sismico";

// The first reason that holds, or "" when none does.
const char* Reason(std::initializer_list<std::pair<bool, const char*>> conditions) {
  // The bool is a requirement and the text is what to say when it is not met, so the search stops
  // at the first false one. Order decides which reason wins: for BoxSU with neither elastic
  // analysis nor seismic limit states, the elastic reason is returned. An empty list gives "".
  for (const auto& c : conditions)
    if (!c.first) return c.second;
  return "";
}

}  // namespace

std::vector<ReportBox> ReportBoxes() {
  const BoxTerms k = ReadBoxTerms();
  const DimensionsRecord& n = Dimensions;
  std::vector<ReportBox> boxes;
  // Derives enabled from the reason, so the two cannot disagree. ReportBox keeps bare pointers,
  // which outlive this function because the names, captions and reasons passed here are string
  // literals.
  const auto add = [&](const char* name, const char* caption,
                       std::initializer_list<std::pair<bool, const char*>> conditions) {
    const char* reason = Reason(conditions);
    boxes.push_back({name, caption, *reason == 0, reason});
  };
  const std::pair<bool, const char*> E{k.e, kNoElastic}, A{k.a, kNoDesign}, notTA{k.d != 1, kAllowable},
      S{k.s, kNotSeismic};
  add("BoxIntroRel", "Relazione", {});
  add("BoxIntroLeg", "Legende", {});
  add("BoxIntroSom", "Sommario dei risultati del calcolo", {});
  add("BoxDatiGlo", "Dati globali", {});
  add("BoxDatiElm", "Dati elementi", {});
  add("BoxAnaEla", "Ris.elastica", {E});
  add("BoxScaFnd", "Scarichi fon.", {E});
  add("BoxAnaPsh", "Ris.pushover", {S, {k.p, "analisi pushover non eseguita"}});
  add("BoxScaTrv", "Carichi travi", {E});
  add("BoxAzPer", "Permanente", {E});
  add("BoxAzVar", "Variabile", {E});
  add("BoxAzTer", "Termica", {E, {k.t, "nessuna azione termica nel modello"}});
  add("BoxAzSis", "Sismica", {E});
  add("BoxAzDis", "Dist.plastiche", {E, {k.u, "adattamento plastico non eseguito"}});
  add("BoxDistFe", "Distinta ferri", {A});
  add("BoxAreaFe", "Aree di ferro", {A});
  add("BoxConsGlo", "Globale", {A});
  add("BoxConsDet", "Dettaglio", {A});
  add("BoxQP", "QP", {E, notTA});
  add("BoxFR", "FR", {E, notTA});
  add("BoxRA", "RA", {E, notTA});
  add("BoxNU", "SLU", {E, notTA});
  add("BoxSU", "SLV", {E, notTA, S});
  add("BoxDS", "SLD", {E, notTA});
  add("BoxOS", "SLO", {E, notTA});
  // One box with two captions, so exactly one of these branches must add it. Without elastic
  // analysis the last branch gives the elastic reason. With it, that branch is reached when s and
  // z are false and d is 0, and the constant false then supplies the "non sismico" reason.
  if (k.e && k.s)
    add("BoxGR", "GR", {});
  else if (k.e && (k.z || k.d != 0))
    add("BoxGR", "TA", {});
  else
    add("BoxGR", "GR", {E, {false, "progetto non sismico"}});
  add("BoxInvSl", "Inviluppo sollecitazioni elementi", {E});
  add("BoxVeRes", "Verifica di resistenza elementi", {E, A});
  add("BoxVeFes", "Fessurazione o decompressione", {E, notTA, A});
  add("BoxVeSpo", "Spostamenti e scorrimenti", {E});
  add("BoxVeTer", "Tensioni sul terreno", {E});
  add("BoxMnodGr", "Momenti nei nodi trave-pilastro GR", {E, S});
  add("BoxSdSlu", "Sotto dimensionamenti Slu/Slv", {});
  // Either comparison is enough to enable the box; equal counts on both sides leave it disabled.
  add("BoxElmSez", "Sezioni",
      {{n.nzt > n.dnzt || n.nzp > n.dnzp, "nessun tipo di sezione oltre quelli generati"}});
  add("BoxElmSol", "Solai", {{n.ns > 0, "nessun campo di solaio"}});
  add("BoxElmPar", "Pareti", {{false, "non disponibile"}});
  add("BoxElmTrv", "Travi", {{n.nb > 0, "nessuna campata"}});
  add("BoxElmPil", "Pilastri", {{n.nc > 0, "nessun filo pilastro"}});
  add("BoxElmPln", "Plinti", {{n.npl > 0, "nessun plinto"}});
  add("BoxElmPlt", "Platee", {{n.nplt > 0, "nessuna platea"}});
  return boxes;
}

uint8_t* ReportOptionFlag(ReportOptionsFlags& o, const std::string& name) {
  // The position in this array is the limit state index: "BoxSU" at 4 selects the same byte as
  // "LS4".
  static const char* const limitStateBoxes[7] = {"BoxQP", "BoxFR", "BoxRA", "BoxNU", "BoxSU", "BoxDS", "BoxOS"};
  // The length and digit tests keep the index within 0 to 8; "LS9" or "LS10" falls through and
  // ends as null.
  if (name.size() == 3 && name[0] == 'L' && name[1] == 'S' && name[2] >= '0' && name[2] <= '8')
    return &o.LimitStateSelected[name[2] - '0'];
  for (int s = 0; s < 7; ++s)
    if (name == limitStateBoxes[s]) return &o.LimitStateSelected[s];
  if (name == "BoxGR") return &o.LimitStateSelected[ProjectParameters.designCode == 0 ? 7 : 8];
  struct Named {
    const char* name;
    // A pointer to member lets one static table serve whichever options object is passed. The
    // address returned points into that object and lasts no longer than it does.
    uint8_t ReportOptionsFlags::*flag;
  };
  static const Named flags[] = {
      {"BoxIntroRel", &ReportOptionsFlags::BoxIntroRel}, {"BoxIntroLeg", &ReportOptionsFlags::BoxIntroLeg},
      {"BoxIntroSom", &ReportOptionsFlags::BoxIntroSom}, {"BoxDatiGlo", &ReportOptionsFlags::BoxDatiGlo},
      {"BoxDatiElm", &ReportOptionsFlags::BoxDatiElm},   {"BoxScaFnd", &ReportOptionsFlags::BoxScaFnd},
      {"BoxScaTrv", &ReportOptionsFlags::BoxScaTrv},     {"BoxAnaEla", &ReportOptionsFlags::BoxAnaEla},
      {"BoxAnaPsh", &ReportOptionsFlags::BoxAnaPsh},     {"BoxAzPer", &ReportOptionsFlags::BoxAzPer},
      {"BoxAzTer", &ReportOptionsFlags::BoxAzTer},       {"BoxAzVar", &ReportOptionsFlags::BoxAzVar},
      {"BoxAzSis", &ReportOptionsFlags::BoxAzSis},       {"BoxAzDis", &ReportOptionsFlags::BoxAzDis},
      {"BoxDistFe", &ReportOptionsFlags::BoxDistFe},     {"BoxAreaFe", &ReportOptionsFlags::BoxAreaFe},
      {"BoxConsGlo", &ReportOptionsFlags::BoxConsGlo},   {"BoxConsDet", &ReportOptionsFlags::BoxConsDet},
      {"BoxInvSl", &ReportOptionsFlags::BoxInvSl},       {"BoxMnodGr", &ReportOptionsFlags::BoxMnodGr},
      {"BoxVeRes", &ReportOptionsFlags::BoxVeRes},       {"BoxVeFes", &ReportOptionsFlags::BoxVeFes},
      {"BoxVeSpo", &ReportOptionsFlags::BoxVeSpo},       {"BoxVeTer", &ReportOptionsFlags::BoxVeTer},
      {"BoxSdSlu", &ReportOptionsFlags::BoxSdSlu},       {"BoxElmSez", &ReportOptionsFlags::BoxElmSez},
      {"BoxElmSol", &ReportOptionsFlags::BoxElmSol},     {"BoxElmTrv", &ReportOptionsFlags::BoxElmTrv},
      {"BoxElmPil", &ReportOptionsFlags::BoxElmPil},     {"BoxElmPar", &ReportOptionsFlags::BoxElmPar},
      {"BoxElmPln", &ReportOptionsFlags::BoxElmPln},     {"BoxElmPlt", &ReportOptionsFlags::BoxElmPlt},
  };
  for (const Named& f : flags)
    if (name == f.name) return &(o.*(f.flag));
  return nullptr;
}

// LS7 and LS8 share one box, so the way back is not unique: "LS7" gives "BoxGR", which
// ReportOptionFlag resolves to 7 or 8 by the design code. Unknown names come back unchanged.
std::string ReportBoxOfOption(const std::string& name) {
  static const char* const boxes[9] = {"BoxQP", "BoxFR", "BoxRA", "BoxNU", "BoxSU", "BoxDS", "BoxOS", "BoxGR", "BoxGR"};
  if (name.size() == 3 && name[0] == 'L' && name[1] == 'S' && name[2] >= '0' && name[2] <= '8') return boxes[name[2] - '0'];
  return name;
}

void ApplyReportBoxEnabling(ReportOptionsFlags& options, std::vector<std::string>* notes) {
  // The flag is tested before it is zeroed, so an option that was already off leaves no note and a
  // second call on the same options adds none.
  const auto clear = [&](uint8_t& flag, const char* caption, const char* reason) {
    if (flag && notes) notes->push_back(std::string(caption) + ": omesso, " + reason);
    flag = 0;
  };
  // With BoxGR disabled under design code 0, this loop clears index 7 and the step after it clears
  // index 8, so neither survives.
  for (const ReportBox& box : ReportBoxes()) {
    uint8_t* flag = ReportOptionFlag(options, box.name);
    if (flag && !box.enabled) clear(*flag, box.caption, box.reason);
  }
  // The limit state the GR/TA box does not show under this design code.
  if (ProjectParameters.designCode == 0)
    clear(options.LimitStateSelected[8], "TA", "non previsto dal D.M. 14/01/2008");
  else
    clear(options.LimitStateSelected[7], "GR", "non previsto dalle norme del 1996");
  if (options.BoxElmPar) clear(options.BoxElmPar, "Pareti", "non disponibile");
}
