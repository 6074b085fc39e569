// The narrative chapter "Relazione di calcolo": premise, laws, modelling and
// analysis criteria, design methods, capacity design, the statement on the
// program and the introduction to the tables. The text is fixed; the project
// decides which sections and sentences are written and the values put in.
//
// The texts are written here in UTF-8 and reach the writer in Windows-1252.
#include <cstring>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"

namespace {

// The program's maker and version as the statement cites them, and the
// string-table entries of the four web addresses it gives.
const char* const kMaker = "Kelmora";
const char* const kVersion = "9.80";
enum { kMakerSiteId = 10480, kProgramPageId = 10481, kManualsPageId = 10482, kTestStructuresPageId = 10483 };

// The position of an entry is the stored code it names, so reordering a list or taking an entry
// out of its middle changes what stored projects print. Ductility class 0, for instance, is
// "alta", in agreement with the test for 0 in WriteCapacityDesignCriteria.
const std::vector<std::string> kZoneNumerals = {"nessuna", "I", "II", "III", "IV"};
const std::vector<std::string> kConstructionTypes = {"provvisorio", "ordinario", "grande opera"};
const std::vector<std::string> kUseClasses = {"I (agricola)", "II (normale)", "III (importante)", "IV (strategica)"};
const std::vector<std::string> kDuctilityClasses = {"alta", "bassa"};
const std::vector<std::string> kSoilCategories = {"A", "B", "C", "D", "E"};
const std::vector<std::string> kTopographicCategories = {"T1", "T2", "T3", "T4"};

// Meant for the literals of this source, which are UTF-8, and applied once to each. Text that is
// already Windows-1252, such as the project's headings or the degree sign written as \xB0, is
// joined to the result outside the call; converting it here would read its single bytes above 127
// as broken UTF-8.
std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

// The entry of a name list; a stored code outside the list prints as its number.
std::string Named(const std::vector<std::string>& list, int code) {
  // An empty name is the sign that the list has no entry for the code, so a list must not hold an
  // empty string as a real name: it would print as its number.
  const std::string name = NameByCode(list, code);
  return name.empty() ? std::to_string(code) : W(name.c_str());
}

// A heading text of the project: at most its 64 bytes, up to the first zero.
std::string Heading(int index) {
  // The length is bounded by the size of the field because a title that fills it completely has no
  // closing zero; a plain strlen would run on into the memory after it.
  const char* text = Dimensions.BuildingTitle[index];
  return std::string(text, strnlen(text, sizeof Dimensions.BuildingTitle[index]));
}

// A heading text as a sentence takes it: without its padding, every run of
// blanks inside it one blank.
std::string HeadingText(int index) {
  // A blank is added only after a character that is not a blank, which drops the leading ones and
  // shortens the inner runs; the last loop takes off the one that may be left at the end. "
  // Scuola   media " becomes "Scuola media". A heading of blanks alone becomes empty, and
  // WritePremise then treats it as not given.
  std::string text;
  for (char c : Heading(index)) {
    if (c == ' ' || c == '\t') {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether the hazard was taken at the site's coordinates (zone 5 or the
// site switch), not from the zone.
bool SiteFromCoordinates() {
  // WritePremise and both site sentences of WriteSeismicCriteria ask this one test, so the report
  // cannot say in one place that the hazard comes from the coordinates and in another that it
  // comes from the zone.
  return ProjectParameters.seismicZone == 5 || ProjectParameters.siteFromCoordinates != 0;
}

// Takes a value stored as a whole number of hundredths: 5 becomes 0.05 and 130 becomes 1.30. The
// damping, the 1996 seismic coefficients and the capacity design factors are stored this way;
// percentages and centimetres are printed as whole numbers without it.
std::string Hundredths(int value) { return ReportFixed(value * 0.01, 8, 2); }

// The index is not checked, so a caller has to pass one of the named flags of the project state.
// Any value other than zero counts as set.
bool NarrativeStateFlag(int index) { return ProjectStateFlags.flag[index] != 0; }

// Stops at the first span whose level lf holds a row with a section for that span. It looks at the
// stored model itself, so the beam paragraphs of WriteModellingCriteria appear as soon as one such
// span exists.
bool FoundationBeamExists() {
  // The stored count is limited by the capacity of both tables, since the loop indexes both with
  // the same b. With a count of 120 and capacities of 100 and 110 it looks at 100 spans; with a
  // count of 0 the loop does not run and the answer is false.
  const int spans = std::min<int>(Dimensions.nb, std::min(SpanDefinitionTable.Capacity(), LevelSpanTable.RowCapacity()));
  for (int b = 0; b < spans; ++b) {
    const int lf = SpanDefinitionTable[b].lf;
    // The range tests come first and guard the table access: a span whose lf is negative or beyond
    // the last level is passed over without reading the level table.
    if (lf >= 0 && lf < LevelSpanTable.Levels() && LevelSpanTable.At(lf, b).sezione != 0) return true;
  }
  return false;
}

}  // namespace

// Writes one section from the paragraphs the caller has put in Cells, under a title given in
// UTF-8. The paragraphs themselves must already be in Windows-1252, as they go out without a
// further conversion. Every section writer here fills Cells first and calls this last.
void cRelazione::WriteNarrativeSection(const std::string& title) {
  // Cells is shared with the writer, so the paragraphs are set aside and Cells is emptied while
  // the title is written. They are put back afterwards for WriteTextLines; without the copy the
  // body of the section would be lost.
  const std::vector<std::string> paragraphs = Cells;
  Cells.clear();
  WriteSectionTitle(W(title.c_str()));
  Cells = paragraphs;
  // The paragraph style is set after the title, not before it, so the body does not depend on the
  // style the title was written with.
  SetParagraphStyle(0, lsSingleAndAHalf, BaseFontSize(), false, false);
  WriteTextLines();
}

// Writes the sections in the order in which they are read, since later ones refer back: the design
// methods speak of the decree "already cited" by the legal references, and the code statement of
// the criteria set out in the preceding paragraphs. Moving a section can make such a reference
// wrong.
void cRelazione::WriteNarrative() {
  WritePremise();
  WriteLegalReferences();
  WriteModellingCriteria();
  WriteStaticCriteria();
  // Two separate settings decide on the seismic sections: the zone brings in the analysis criteria
  // here, the seismic limit states bring in capacity design below. Either can be set without the
  // other, so neither test can stand for both.
  if (ProjectParameters.seismicZone != 0) WriteSeismicCriteria();
  WriteDesignMethods();
  if (ProjectParameters.seismicLimitStates != 0) WriteCapacityDesignCriteria();
  // Called without a condition because the method itself returns at once for a design code other
  // than 0.
  WriteCodeStatement();
  WriteResultsIntroduction();
  // The whole chapter counts as one step of progress, whatever number of sections the project has
  // called for.
  ProgressStep(1);
}

// Builds the opening sentence from fixed text and up to three optional pieces: the building, the
// site and the author. Each piece brings its own leading blank or linking words, so that leaving
// one out leaves neither a double blank nor a dangling preposition.
void cRelazione::WritePremise() {
  const ProjectParametersRecord& p = ProjectParameters;
  const std::string building = HeadingText(0), municipality = HeadingText(1), author = HeadingText(4);
  // The site: the municipality when the heading names it; under the 2008
  // code with the hazard taken at the site, its coordinates otherwise.
  std::string site;
  // The municipality has precedence over the coordinates. These are stored in thousandths of a
  // degree, so 41902 prints as 41.902. When there is no municipality and the design code is not 0,
  // or the hazard is taken from the zone, the site stays empty and the sentence goes on without
  // it.
  if (!municipality.empty())
    site = W(" sito in comune di ") + municipality;
  else if (p.designCode == 0 && SiteFromCoordinates())
    site = W(" sito alle coordinate geografiche ") +
           FormatC("latitudine %.3f\xB0, longitudine %.3f\xB0", p.latitude * 0.001, p.longitude * 0.001);
  Cells.clear();
  // The headings and the site are joined outside W because they are in the writer's character set
  // already; only the literals are converted.
  Cells.push_back(W("La seguente relazione riporta i risultati dei calcoli statici relativi alle opere strutturali "
                    "dell'edificio") +
                  (building.empty() ? std::string() : " " + building) + site + W(" così come ottenuti") +
                  (author.empty() ? std::string() : W(" dal Calcolatore ") + author) +
                  W(" con l'uso del programma PELSAR 2000 della ") + kMaker +
                  W(", programma specifico per l'analisi e la verifica di edifici multipiano in cemento armato."));
  Cells.push_back(W("Il programma PELSAR è diffuso su tutto il territorio nazionale ed è assistito dalla ditta "
                    "produttrice."));
  WriteNarrativeSection("Premessa");
}

// Lists the laws in three layers: the two general laws for every project, then the decrees of the
// design code, then the technical references. Code 0 takes the 2008 decree and other codes the
// 1996 ones, with one more decree for code 1. The seismic zone decides on the seismic documents
// within each branch.
void cRelazione::WriteLegalReferences() {
  const int code = ProjectParameters.designCode;
  const bool zone = ProjectParameters.seismicZone != 0;
  Cells.clear();
  Cells.push_back(W("L'analisi della struttura e le verifiche sugli elementi sono state condotte in accordo alle "
                    "vigenti disposizioni legislative ed in particolare delle seguenti norme:"));
  // Adds one reference as a paragraph, with the title in quotation marks. The reference text must
  // end with its own comma and blank, as nothing is put between it and the opening quotation mark;
  // a suffix likewise begins with its own blank.
  const auto cite = [&](const char* reference, const char* title, const char* suffix = "") {
    Cells.push_back(W(reference) + "\"" + W(title) + "\"" + W(suffix));
  };
  // Adds an empty paragraph and the sentence that introduces the technical references. It has to
  // be called just before the first of them, and only where at least one follows, or the sentence
  // would introduce nothing.
  const auto technicalReferences = [&] {
    Cells.push_back(std::string());
    Cells.push_back(W("Sono state inoltre tenute presenti le seguenti referenze tecniche:"));
  };
  cite("Legge 05/11/1971, n.1086, ",
       "Norme per la disciplina delle opere di conglomerato cementizio armato, normale e precompresso ed a "
       "struttura metallica.");
  cite("Legge 02/02/74, n.64, ",
       "Provvedimenti per le costruzioni con particolari prescrizioni per le zone sismiche.");
  if (code == 0) {
    cite("D.M. del 14/01/2008, ", "Norme tecniche per le costruzioni.");
    // Both technical references of this branch depend on the zone, so their introduction does too.
    // Without a zone the list ends with the 2008 decree.
    if (zone) {
      technicalReferences();
      cite("Circolare Ministeriale n.617 del 02/02/09, ",
           "Istruzioni per l'applicazione delle Norme tecniche per le costruzioni.");
      cite("Ordinanza PCM n.3274 del 20.03.2003, ",
           "Primi elementi in materia di criteri generali per la classificazione sismica del territorio nazionale "
           "e di normative tecniche per le costruzioni in zona sismica.",
           " e successive modifiche ed integrazioni.");
    }
  } else {
    cite("D.M. 09/01/1996, ",
         "Norme tecniche per il calcolo, l’esecuzione ed il collaudo delle strutture in c.a., normale e "
         "precompresso e per le strutture metalliche.");
    cite("D.M. 16/01/1996, ",
         "Norme tecniche relative ai «Criteri generali per la verifica di sicurezza delle costruzioni e dei carichi "
         "e sovraccarichi».");
    // Code 1 is the allowable stress method, for which WriteDesignMethods also names this 1992
    // decree; the two places have to stay in agreement.
    if (code == 1)
      cite("D.M. 14/02/92, ",
           "Norme tecniche per l'esecuzione delle opere in cemento armato normale e precompresso e per le strutture "
           "metalliche.");
    if (zone) cite("D.M. del 16/01/1996, ", "Norme tecniche per le costruzioni in zone sismiche.");
    // Here the introduction needs no condition, since the first circular below is cited with or
    // without a seismic zone.
    technicalReferences();
    cite("C.M. LL.PP. del 04/07/1996, ",
         "Istruzioni per l’applicazione delle «Norme tecniche relative ai criteri generali per la verifica di "
         "sicurezza delle costruzioni e dei carichi e sovraccarichi».");
    cite("C.M. LL.PP. del 15/10/1996, ",
         "Istruzioni per l’applicazione delle «Norme tecniche per il calcolo, l’esecuzione ed il collaudo delle "
         "strutture in c.a., normale e precompresso e per le strutture metalliche».");
    if (zone)
      cite("C.M. LL.PP. del 15/10/1996, ",
           "Istruzioni per l’applicazione delle «Norme tecniche per le costruzioni in zona sismica».");
  }
  WriteNarrativeSection("Riferimenti legislativi");
}

// Writes three fixed paragraphs on the elements of the model, then those on the foundation that
// the project needs. Beams and plates are tested apart, so a project with both gets both
// descriptions, and one with neither gets none.
void cRelazione::WriteModellingCriteria() {
  Cells.clear();
  Cells.push_back(W("La struttura è vista come un organismo tridimensionale composto da elementi resistenti diversi: "
                    "travi, pilastri, pareti, solai e platee, ciascuno dei quali descritto come solido "
                    "tridimensionale di dimensione finita."));
  Cells.push_back(W("Nella valutazione delle caratteristiche di rigidezza degli elementi si tiene conto della "
                    "dimensione finita delle sezioni e dell'ingombro finito dei nodi di interconnessione."));
  Cells.push_back(W("Coerentemente con le caratteristiche degli edifici in cemento armato, il modello tiene conto "
                    "del contributo irrigidente di ciascun solaio, modellando questi con elementi finiti "
                    "bidimensionali connessi alle travi di contorno."));
  if (FoundationBeamExists()) {
    Cells.push_back(W("Le travi di fondazione sono trattate dal programma come graticcio di travi elastiche su "
                      "suolo elastico alla Winkler."));
    Cells.push_back(W("Nell'analisi viene assunto un coefficiente di rigidezza di Winkler variabile da elemento ad "
                      "elemento in funzione delle dimensioni di base."));
  }
  // A count other than zero is enough for the two plate paragraphs; the plates themselves are not
  // looked at, unlike the beams, which are searched for in the span tables.
  if (Dimensions.nplt != 0) {
    Cells.push_back(W("La platea di fondazione viene modellata come piastra nervata alla Kirchhoff su suolo "
                      "elastico alla Winkler."));
    Cells.push_back(W("La mesh di ciascun campo platea viene ottenuta mediante discretizzazione in elementi finiti "
                      "triangolari."));
  }
  Cells.push_back(std::string());
  WriteNarrativeSection("Modellazione della struttura");
}

// Describes load analysis and linear behaviour with fixed text; three percentages of the project
// are put into the sentences on the columns.
void cRelazione::WriteStaticCriteria() {
  const ProjectParametersRecord& p = ProjectParameters;
  Cells.clear();
  Cells.push_back(W("L'analisi dei carichi è svolta considerando i volumi reali al netto delle sovrapposizioni, per "
                    "quanto riguarda i pesi propri, e le aree effettive di incidenza, per quanto riguarda i "
                    "sovraccarichi."));
  // The two live load values are printed as their complement to 100: a stored 80 appears as 20%.
  // The stored number is therefore the share that remains, while the sentence gives the reduction.
  Cells.push_back(W("Nella valutazione degli sforzi normali, ai fini della verifica dei pilastri e solo per questa, "
                    "si è tenuto conto dell'azione non contemporanea dei carichi accidentali riducendo il carico "
                    "accidentale gravante ai piani sovrastanti; si è assunto un fattore riduttivo del ") +
                  std::to_string(100 - p.liveReductionAbove) +
                  W("% per il piano immediatamente sovrastante a quello considerato e del ") +
                  std::to_string(100 - p.liveReductionUpper) + W("% per i piani superiori."));
  // Unlike the live load values above, this percentage is printed just as it is stored, without
  // taking the complement to 100.
  Cells.push_back(W("Si è tenuto conto del fatto che i carichi permanenti sono parzialmente applicati già in fase "
                    "di costruzione e quindi la deformazione assiale prodotta da questi è parzialmente compensata "
                    "in fase di getto, riducendo di un fattore ") +
                  std::to_string(p.columnCompressibility) +
                  W("% la deformabilità assiale dei pilastri ai fini della analisi per la condizione di carico "
                    "permanente, e solo di questa."));
  Cells.push_back(W("Il calcolo per le singole azioni statiche è condotto assumendo un comportamento elastico "
                    "lineare."));
  Cells.push_back(std::string());
  WriteNarrativeSection("Criteri adottati per le analisi statiche");
}

// Describes the seismic analysis in two steps: first the method, chosen by the kind of analysis
// and the design code together, then the parameters, chosen by the code alone. WriteNarrative
// calls it only when a seismic zone is set, so the zone code is not 0 here.
void cRelazione::WriteSeismicCriteria() {
  const ProjectParametersRecord& p = ProjectParameters;
  const bool dynamic = p.analysisKind != 0;
  const bool code2008 = p.designCode == 0;
  // Shared by the dynamic and the static branch of the older codes, which treat the vertical
  // action locally. Under code 0 the sentence on the method covers the horizontal and the vertical
  // action together, so this text is not used there.
  const char* const vertical96 =
      "Gli effetti delle azioni sismiche verticali sono valutati localmente sugli elementi per i quali sono "
      "prescritte tali azioni, applicando una accelerazione sismica verticale pari a 0.4*I [g].";
  Cells.clear();
  Cells.push_back(W("La verifica alle azioni sismiche è stata condotta con il metodo ") +
                  W(dynamic ? "dinamico per sovrapposizione modale." : "delle forze statiche equivalenti."));
  if (p.massLumping != 0)
    Cells.push_back(W("E' stata ipotizzata una distribuzione concentrata nei nodi delle masse sismiche, trascurando "
                      "quindi gli eventuali effetti dinamici locali sugli elementi snelli"));
  else
    Cells.push_back(W("Per tener conto di effetti dinamici locali, è stata utilizzata una distribuzione uniforme "
                      "della massa sismica su tutti elementi. Gli elementi monodimensionali sono descritti mediante "
                      "un elemento finito con dodici variabili di spostamento nodale, cui si aggiungono due "
                      "ulteriori parametri che governano funzioni di forma interne (funzioni a bolla), in grado di "
                      "rappresentare la deformata dinamica locale dell'elemento."));
  // The sentence is left out when the eccentricity is 0. The parameter list of the older codes
  // further down gives the value in any case, so there a 0 is printed.
  if (p.extraEccentricity != 0)
    Cells.push_back(W("Inoltre è stata messa in conto un'eccentricità sismica accidentale pari a ") +
                    std::to_string(p.extraEccentricity) + W(" cm."));
  // Kind of analysis and design code give four cases, each with its own sentence on the method.
  // The paragraph on the modal complement belongs to the dynamic cases of both codes.
  if (dynamic) {
    if (code2008) {
      Cells.push_back(W("Gli effetti delle azioni sismiche orizzontali e verticali sono valutati mediante analisi "
                        "dinamica linearizzata e sovrapposizione dei contributi modali, utilizzando la tecnica degli "
                        "spettri di risposta, con le modalità prescritte dalla normativa."));
    } else {
      Cells.push_back(W("Gli effetti delle azioni sismiche orizzontali sono valutati mediante analisi dinamica "
                        "linearizzata e sovrapposizione dei contributi modali, utilizzando la tecnica degli spettri "
                        "di risposta, con le modalità prescritte dalla normativa."));
      Cells.push_back(W(vertical96));
    }
    // One of the two components, horizontal or vertical, is enough for this paragraph; it does not
    // say which of them was completed.
    if (p.modalComplementH != 0 || p.modalComplementV != 0)
      Cells.push_back(W("In aggiunta alle azioni sismiche legate ai modi naturali calcolati, sono stati inserite "
                        "delle azioni sismiche di completamento modale. Il completamento modale aggiunge ai modi "
                        "calcolati quelli che completano lo spettro con il suo complemento rispetto ai moti rigidi, "
                        "e raccoglie così gli effetti dei modi di basso periodo che l'analisi modale trascura; il "
                        "suo contributo è rilevante soprattutto per la componente verticale del sisma, che eccita "
                        "prevalentemente modi di basso periodo."));
  } else if (code2008) {
    Cells.push_back(W("Gli effetti delle azioni sismiche orizzontali e verticali sono valutati mediante analisi per "
                      "forze statiche equivalenti, in base ad un periodo proprio valutato secondo le disposizioni "
                      "di normativa."));
  } else {
    Cells.push_back(W("Gli effetti delle azioni sismiche orizzontali sono valutati mediante analisi per forze "
                      "statiche equivalenti , in base ad un periodo proprio valutato secondo le disposizioni di "
                      "normativa."));
    Cells.push_back(W(vertical96));
  }
  Cells.push_back(W("La formula di combinazione modale utilizzata è la nota ") +
                  (p.modalCombination != 0 ? "CQC" : "SRSS") + W(", in accordo con le normative vigenti."));
  // The damping enters the CQC formula and not the SRSS one, so it is given for CQC alone. A
  // stored 5 is written as 0.05.
  if (p.modalCombination != 0)
    Cells.push_back(W("Nelle formule di combinazione CQC è stato assunto un coefficiente di smorzamento viscoso pari "
                      "a ") +
                    Hundredths(p.viscousDamping) + ".");
  // The older codes describe the action by a few coefficients, listed here and stored in
  // hundredths: 7 prints as 0.07. Code 0 describes it by limit states, site or zone, soil and
  // hazard parameters, and takes the longer branch below.
  if (!code2008) {
    Cells.push_back(W("Sono stati assunti i seguenti parametri sismici:"));
    Cells.push_back(W("Spettro sismico di progetto"));
    Cells.push_back(W("  -zona sismica: ") + Named(kZoneNumerals, p.seismicZone));
    Cells.push_back(W("  -coefficiente di intensità sismica: ") + Hundredths(p.seismicCoefficient96));
    Cells.push_back(W("  -coefficiente di fondazione: ") + Hundredths(p.foundationCoefficient96));
    Cells.push_back(W("  -coefficiente di struttura: ") + Hundredths(p.structureCoefficient96));
    Cells.push_back(W("  -coefficiente di protezione sismica: ") + Hundredths(p.protectionCoefficient));
    Cells.push_back(W("  -eccentricità sismica accidentale: ") + std::to_string(p.extraEccentricity) + W(" cm"));
  } else {
    // The exceedance probabilities of the four limit states are part of the fixed text, not read
    // from the project; the return periods that go with them are printed further down from the
    // stored values.
    Cells.push_back(W("Sono stati considerati i seguenti stati limite di verifica, per i quali la normativa fissa "
                      "l'azione sismica con una data probabilità di superamento, in un periodo di riferimento "
                      "dipendente dal tipo e dalla classe d'uso della costruzione:"));
    Cells.push_back(W("  -SLO: S.l. di Operatività sismica (probabilità di superamento 81%)"));
    Cells.push_back(W("  -SLD: S.l. di Danno sismico (probabilità di superamento 63%)"));
    Cells.push_back(W("  -SLV: S.l. di Salvaguardia della vita ovvero Ultimo sismico (probabilità di superamento "
                      "10%)"));
    Cells.push_back(W("  -SLC: S.l. di Collasso sismico (probabilità di superamento 5%)"));
    Cells.push_back(W("Per ciascuno degli stati limite indicati sono stati valutati i periodi di ritorno dell'azione "
                      "sismica, a partire dalle probabilità di superamento prescritte e dal periodo di riferimento, "
                      "a sua volta funzione del tipo di costruzione e della classe d'uso."));
    if (SiteFromCoordinates())
      Cells.push_back(W("In funzione dei periodi di ritorno e delle coordinate geografiche del sito, i parametri di "
                        "pericolosità sismica sono stati ricavati per interpolazione dalle tabelle allegate alla "
                        "normativa."));
    else
      // The hazard of the zone, not of the site: the sentence says so.
      Cells.push_back(W("In funzione dei periodi di ritorno e della zona sismica, i parametri di pericolosità "
                        "sismica sono stati assunti pari a quelli attribuiti alla zona."));
    if (SiteFromCoordinates()) {
      // Three decimals with a point, whatever the decimal separator.
      Cells.push_back(W("In particolare, le coordinate geografiche del sito sono: ") +
                      FormatC("latitudine %.3f\xB0, longitudine %.3f\xB0.", p.latitude * 0.001, p.longitude * 0.001));
    } else {
      Cells.push_back(W("In particolare, l'edificio è posto in zona sismica ") + Named(kZoneNumerals, p.seismicZone) +
                      ".");
    }
    // Three consecutive codes share a category: 0 to 2 give T1, 3 to 5 T2, 6 to 8 T3 and 9 to 11
    // T4. Negative codes are caught before the division, because integer division truncates
    // towards zero and -1 / 3 would give 0, that is T1.
    const int topographic = p.topographyCategory < 0 ? -1 : p.topographyCategory / 3;
    // Assembles one sentence from five stored choices. A code without a name prints as a number,
    // so an unexpected value shows in the report and does not pass for a valid class. A negative
    // topographic code prints as stored, whereas one above the list prints after the division: 12
    // appears as 4.
    Cells.push_back(W("Il tipo di costruzione è ") + Named(kConstructionTypes, p.constructionType) +
                    W(", la classe d'uso è la ") + Named(kUseClasses, p.useClass) + W(" e la classe di duttilità ") +
                    Named(kDuctilityClasses, p.ductilityClass) +
                    W(". Le caratteristiche del suolo di fondazione corrispondono alla categoria stratigrafica ") +
                    Named(kSoilCategories, p.soilCategory) + W(" e alla categoria topografica ") +
                    (topographic < 0 ? std::to_string(p.topographyCategory) : Named(kTopographicCategories, topographic)) +
                    ".");
    // Both periods are asked of the seismic hazard functions and not worked out here.
    Cells.push_back(W("Si valuta per l'edificio una vita nominale di ") + std::to_string(GetNominalLife()) +
                    W(" anni e un periodo di riferimento per l'azione sismica di ") +
                    std::to_string(GetReferencePeriod()) + W(" anni."));
    // The order SLO, SLD, SLV, SLC is that of the hazard arrays of the project, since the loop
    // below uses the same index for the heading and the values. Changing one order without the
    // other would put the values under the wrong limit state.
    const char* const headings[4] = {
        "Per lo stato limite di Operatività sismica (SLO) sono stati considerati i seguenti parametri di "
        "pericolosità: ",
        "Per lo stato limite di Danno sismico (SLD) sono stati considerati i seguenti parametri  di pericolosità: ",
        "Per lo stato limite di Salvaguardia della vita (SLV) sono stati considerati i seguenti parametri  di "
        "pericolosità: ",
        "Per lo stato limite di Collasso sismico (SLC) sono stati considerati i seguenti parametri  di "
        "pericolosità: "};
    for (int s = 0; s < 4; ++s) {
      Cells.push_back(W(headings[s]));
      Cells.push_back(W("  -Periodo di ritorno dell'azione sismica [anni]: ") + std::to_string(p.returnPeriod[s]));
      // The acceleration is stored in thousandths of g, so 152 prints as 0.152, with three
      // decimals to keep the last stored digit. The amplification factor and the period that
      // follow are in hundredths: 245 gives 2.45 and 33 gives 0.33.
      Cells.push_back(W("  -Accelerazione orizzontale massima al suolo [g]: ") + ReportFixed(p.agStar[s] * 0.001, 6, 3));
      // Only the label differs for SLV, which speaks of the maximum factor; the value is read and
      // scaled in the same way for all four states.
      Cells.push_back(W(s == SeismicSLV ? "  -Fattore di amplificazione max per spettro orizzontale: "
                                        : "  -Fattore di amplificazione per spettro orizzontale: ") +
                      ReportFixed(p.foStar[s] * 0.01, 6, 2));
      Cells.push_back(W("  -Periodo spettrale di riferimento [s]: ") + ReportFixed(p.tcStar[s] * 0.01, 6, 2));
    }
    Cells.push_back(std::string());
    // Refers the reader to the table of the response spectra among the global results; the wording
    // has to follow if that table is moved or renamed.
    Cells.push_back(W("In base ai parametri di pericolosità sismica sono stati definiti gli spettri sismici di "
                      "progetto per le componenti orizzontale e verticale dell'azione, relativi agli stati limite "
                      "di interesse; la loro definizione completa è riportata nella tabella degli spettri di "
                      "risposta, tra i risultati globali dell'analisi."));
  }
  Cells.push_back(std::string());
  WriteNarrativeSection("Criteri adottati per l'analisi sismica");
}

// Describes the verification method, allowable stresses for code 1 and limit states for the
// others, then adds the seismic design and the pushover analysis when the project has them. The
// pushover text lies inside the seismic part, so without seismic limit states it is not written
// even if its flag is set.
void cRelazione::WriteDesignMethods() {
  const ProjectParametersRecord& p = ProjectParameters;
  const bool seismic = p.seismicLimitStates != 0;
  // Chosen before the branches because two places use it: the limit state paragraph and the
  // opening of the seismic part, which code 1 can reach as well. Codes other than 0 refer to the
  // 1996 decree that WriteLegalReferences cites for them.
  const std::string decree = W(p.designCode == 0 ? "nel citato D.M. del 14/01/2008" : "nel citato D.M. del 09/01/1996");
  // The list closes the sentence that introduces it, hence the full stop inside each of the two
  // texts. Without seismic limit states it names four states, with them seven.
  const std::string states =
      W(seismic ? "quasi permanente, frequente, raro, ultimo non sismico, ultimo sismico, danno sismico e operatività "
                  "sismico."
                : "quasi permanente, frequente, raro ed ultimo.");
  Cells.clear();
  if (p.designCode == 1) {
    Cells.push_back(W("Le verifiche degli elementi strutturali sono state condotte col metodo delle tensioni "
                      "ammissibili, in accordo con quanto previsto dall'art. 1 del D.M. 09/01/1996 e con le norme "
                      "tecniche del D.M. 14/02/92, applicate in maniera unitaria all'intero organismo strutturale."));
    Cells.push_back(W("Ai fini delle verifiche, si è eseguito l'inviluppo delle azioni di base, assumendo i "
                      "coefficienti di combinazione ai rispettivi valori minimo e massimo, secondo le regole di "
                      "combinazione previste dalla normativa."));
    Cells.push_back(W("Le verifiche delle sezioni sono condotte in campo elastico, assumendo le ipotesi di "
                      "conservazione delle sezioni piane e di calcestruzzo non resistente a trazione"));
  } else {
    Cells.push_back(W("Il progetto e la verifica degli elementi strutturali sono stati condotti col metodo degli "
                      "stati limite in accordo con le norme tecniche e le modalità operative specificate ") +
                    decree + W(", applicati in maniera unitaria ed integrale all'intero organismo strutturale."));
    Cells.push_back(W("Sono state considerate le combinazioni di azioni corrispondenti ai seguenti stati limite: ") +
                    states);
    // The two flags are independent. Both set give the plural sentence, which tells the two
    // ultimate states apart; exactly one set gives the singular sentence, the same for either
    // flag; none set adds nothing.
    const bool ul = NarrativeStateFlag(FlagShakedownUL), sv = NarrativeStateFlag(FlagShakedownSV);
    if (ul && sv)
      Cells.push_back(W("Alle condizioni di carico citate si aggiungono due condizioni di natura nonlineare ad "
                        "adattamento plastico, in grado di tener conto della possibile ridistribuzione delle "
                        "tensioni a seguito del comportamento plastico della struttura, rispettivamente per lo "
                        "stato limite ultimo non sismico e ultimo sismico."));
    else if (ul || sv)
      Cells.push_back(W("Alle condizioni di carico citate si aggiunge la condizione di natura nonlineare ad "
                        "adattamento plastico, in grado di tener conto della possibile ridistribuzione delle "
                        "tensioni a seguito del comportamento plastico per lo stato limite ultimo."));
    Cells.push_back(W("Le verifiche delle sezioni sono condotte in campo elastico per gli stati limite di esercizio "
                      "(verifiche tensionali e di fessurazione), ed in campo nonlineare per gli stati limite ultimi "
                      "(verifiche di resistenza ultima)."));
    Cells.push_back(W("Per ogni stato limite considerato, si è eseguito l'inviluppo delle azioni di base, assumendo "
                      "i coefficienti di combinazione ai rispettivi valori minimo e massimo; il coefficiente finale "
                      "di ciascuna azione è il prodotto di un fattore parziale Psi, dipendente dal tipo di azione, e "
                      "di un fattore parziale Gamma, dipendente dall'azione e dalla combinazione di carico."));
    // This paragraph and the next send the reader to other tables by their titles, written out in
    // the text. They are plain words and do not follow by themselves when a table is renamed.
    Cells.push_back(W("In particolare, il fattore Psi tiene conto della ridotta probabilità di occorrenza "
                      "simultanea delle azioni variabili: i coefficienti Psi0, Psi1 e Psi2 definiscono "
                      "rispettivamente i valori raro, frequente e quasi permanente di ciascuna azione, e sono "
                      "riportati nella tabella 'Caratteristiche dei tipi di carico'."));
    Cells.push_back(W("Il fattore Gamma tiene conto della possibilità che l'azione possa avere effetti favorevoli o "
                      "sfavorevoli sulla sicurezza. Esso è sempre applicato in modo indipendente al suo valore "
                      "minimo ed al suo valore massimo; i suoi valori sono diversi per le azioni permanenti, "
                      "variabili e sismiche, e sono riportati nella tabella 'Fattori di combinazione per "
                      "l'inviluppo delle sollecitazioni'."));
    Cells.push_back(W("Con tali regole di inviluppo si determinano i valori estremi di variabilità delle "
                      "sollecitazioni, ed entrambi gli estremi sono sottoposti a verifica, per ciascuna delle "
                      "combinazioni di carico prescritte dalla normativa."));
  }
  if (seismic) {
    Cells.push_back(W("Gli elementi strutturali sono stati progettati in accordo con quanto prescritto ") + decree + ".");
    // The flag shows that pushover curves are there for the project; the same flag opens the a
    // posteriori check in WriteCapacityDesignCriteria, so the two sections speak of the analysis
    // together.
    if (NarrativeStateFlag(FlagPushoverCurves)) {
      Cells.push_back(std::string());
      const int distribution = p.pushoverDistribution;
      // Distribution 0 is constant, 1 is linear and any other value is described as both. The last
      // text carries a comma at its end to close the aside before the words that follow; the first
      // two need none.
      Cells.push_back(W("La struttura di elevazione con le armature già dimensionate è stata inoltre sottoposta ad "
                        "analisi statica nonlineare (analisi pushover), eseguita per ") +
                      std::to_string(p.pushoverDirections) + W(" direzioni sismiche orizzontali e per ") +
                      W(distribution == 0   ? "una distribuzione costante"
                        : distribution == 1 ? "una distribuzione lineare"
                                            : "due distribuzioni, costante e lineare,") +
                      W(" delle accelerazioni sull'altezza del fabbricato. "));
      // The runs are tripled for an eccentricity of either sign, in the order 0, e, -e.
      if (p.pushoverEccentricityOn != 0 && p.pushoverEccentricity != 0)
        Cells.push_back(W("Per tener conto dell'eccenticità accidentale, le analisi sono state eseguite assumendo a "
                          "turno i seguenti valori di eccentricità: ") +
                        "0, " + std::to_string(p.pushoverEccentricity) + ", " +
                        std::to_string(-p.pushoverEccentricity) + ".");
      Cells.push_back(W("L'analisi è stata condotta applicando sulla struttura i carichi statici quasi-permanenti "
                        "ed una distribuzione variabile di accelerazioni sismiche in direzione fissata, incrementata "
                        "fino al collasso; gli elementi sono descritti come elasto-plastici a duttilità limitata, "
                        "con rotazioni di snervamento e di collasso valutate secondo l'Opcm 3274 e le Ntc 2008."));
      Cells.push_back(W("Nel corso dell'analisi sono riconosciuti i seguenti stati limite: "));
      Cells.push_back(W("stato limite di danno (SLD), segnalato dal primo raggiungimento dello scorrimento limite di "
                        "interpiano, in corrispondenza di una delle maglie di telaio di cui si richiede tale "
                        "verifica; "));
      // The share of the collapse rotation comes from the project and is printed as a whole
      // percentage, 75 as 75%. The 15% load drop of the collapse state in the next paragraph is
      // fixed text instead.
      Cells.push_back(W("stato limite di salvaguardia vita (SLV), segnalato dal primo raggiungimento del ") +
                      std::to_string(p.rotationReductionSLV) + W("% della rotazione di collasso in qualche elemento; "));
      Cells.push_back(W("stato limite di collasso (SLC), segnalato da una caduta di carico pari al 15% del valore "
                        "massimo raggiunto. "));
      Cells.push_back(W("La normativa attuale prevede che tale tipo di analisi possa essere utilizzata per valutare "
                        "il rapporto di sovraresistenza au/a1 che interviene nella definizione del fattore di "
                        "struttura, e come metodo alternativo di valutazione della sicurezza sismica di edifici "
                        "nuovi o esistenti."));
      Cells.push_back(W("La valutazione della sicurezza sismica, in particolare, si esegue confrontando le "
                        "accelerazioni al suolo (pga su roccia) sopportate dalla struttura agli stati limite SLD, "
                        "SLV e SLC con le accelerazioni di progetto previste dalla normativa."));
    }
  }
  WriteNarrativeSection("Modalità di progetto e verifica");
}

// Explains capacity design in up to three parts: the ductility class, the rules applied with their
// factors, and the outcome of the pushover check. The last two are independent, so a project may
// show either, both or neither after the opening paragraphs.
void cRelazione::WriteCapacityDesignCriteria() {
  const ProjectParametersRecord& p = ProjectParameters;
  Cells.clear();
  Cells.push_back(W("Al fine di salvaguardare e favorire un comportamento dissipativo della struttura soggetta a "
                    "sisma, la normativa richiede che essa sia dotata di adeguata duttilità, evitando la formazione "
                    "di meccanismi di rottura fragili, quali la rottura a taglio di travi e pilastri o la rottura "
                    "per pressoflessione dei pilastri; ciò si ottiene a priori mediante le regole di gerarchia "
                    "delle resistenze, oppure a posteriori mediante un'analisi pushover con verifica della "
                    "duttilità."));
  // Class 0 is A and any other value is B. This differs from Named, which WriteSeismicCriteria
  // uses for the same field and which prints a code outside its list as a number.
  Cells.push_back(W("Per la struttura oggetto di analisi si è assunta la classe di duttilità ") +
                  (p.ductilityClass == 0 ? "A (alta)." : "B (bassa)."));
  // The low eight bits each switch one rule; higher bits are masked off, so they cannot by
  // themselves bring in the introduction with no rule after it. A stored 0x105 is read as 0x05.
  const int rules = p.capacityDesignRules & 0xFF;
  if (rules != 0) {
    // The position of a text is the number of its bit. Each ends with words that lead up to a
    // number and a blank, as its factor is appended directly.
    static const char* const texts[8] = {
        "amplificazione del momento flettente dei pilastri in funzione dei momenti resistenti delle travi nel "
        "nodo, adottando un fattore di sicurezza pari a ",
        "amplificazione del taglio nei pilastri in funzione dei momenti resistenti di estremità, adottando un "
        "fattore di sicurezza pari a ",
        "riduzione della resistenza massima a compressione della sezione di solo calcestruzzo per i pilastri, in "
        "ragione di un fattore pari a ",
        "amplificazione del taglio nelle travi in funzione dei momenti resistenti di estremità, adottando un "
        "fattore di sicurezza pari a ",
        "amplificazione del taglio nelle pareti in funzione del momento agente e resistente, adottando un fattore "
        "di sicurezza pari a ",
        "amplificazione dello sforzo assiale nelle pareti per effetti dinamici in ragione di un fattore pari a ",
        "riduzione della resistenza massima a compressione della sezione di solo calcestruzzo per le pareti, in "
        "ragione di un fattore pari a ",
        "amplificazione degli scarichi sismici in fondazione, in ragione di un fattore pari a "};
    // Same order as the texts, bit by bit: columns first, then beams, walls and foundation. A rule
    // added or moved must change in both arrays at the same place, or a text would be printed with
    // the factor of another rule.
    const int16_t factors[8] = {p.gammaColumnMoment, p.gammaColumnShear, p.columnConcreteShare, p.gammaBeamShear,
                                p.gammaWallShear,    p.gammaWallAxial,   p.wallConcreteShare,   p.gammaFoundation};
    Cells.push_back(W("Al fine di conferire alla struttura adeguate risorse di duttilità, sono state applicate in "
                      "fase di dimensionamento degli elementi resistenti le seguenti regole di gerarchia delle "
                      "resistenze:"));
    // With rules 0x05, bits 0 and 2 are set: the column moment text is written with
    // gammaColumnMoment, 130 appearing as 1.30, then the concrete share text with
    // columnConcreteShare. The other six are passed over.
    for (int bit = 0; bit < 8; ++bit)
      if (rules & (1 << bit)) Cells.push_back(W(texts[bit]) + Hundredths(factors[bit]));
  }
  if (NarrativeStateFlag(FlagPushoverCurves)) {
    // The pointer may be null when no summary is found. The missing step is then noted and the
    // section is still written, without the outcome of the check.
    ReportPushoverSummary* summary = FindPushoverSummary();
    if (!summary) {
      NoteSkipped("SummarisePushoverRatios");
    } else {
      // Indexed by limit state, like the hazard arrays. Summarise fills all three before anyRun
      // and the outcomes read them.
      double ratio[4] = {0, 0, 0, 0}, capacity[4] = {0, 0, 0, 0}, demand[4] = {0, 0, 0, 0};
      summary->Summarise(ratio, capacity, demand);
      // Without a run the summary keeps its start values (9999): no check
      // was made, none is said to be satisfied.
      const bool anyRun = ratio[SeismicSLO] < 9999 || capacity[SeismicSLO] < 9999 || demand[SeismicSLO] < 9999;
      // A state is satisfied when its ratio is at least 1 and its capacity is not below its
      // demand; equality passes in both tests. A ratio of 1.2 with capacity 0.18 and demand 0.20
      // therefore gives "non è soddisfatta". The argument last picks the full stop that closes the
      // list in place of the comma. The arrays are captured by reference, so it reads what
      // Summarise left in them.
      const auto outcome = [&](int s, bool last) {
        const bool ok = ratio[s] >= 1 && !(capacity[s] < demand[s]);
        return W(ok ? (last ? "è soddisfatta." : "è soddisfatta,") : (last ? "non è soddisfatta." : "non è soddisfatta,"));
      };
      // Without a run the introduction is dropped together with the four outcomes, so the section
      // does not announce a check that has no results.
      if (anyRun) {
        Cells.push_back(W("Mediante analisi pushover è stato inoltre eseguito il controllo a posteriori del degli stati "
                          "limiti di operatività (SLO), danno (SLD), salvaguardia vita (SLV) e collasso (SLC), al "
                          "variare delle direzioni sismiche. "));
        Cells.push_back(W("Dai risultati ottenuti, emerge che:"));
        Cells.push_back(W("la verifica di operatività ") + outcome(SeismicSLO, false));
        Cells.push_back(W("la verifica di danno ") + outcome(SeismicSLD, false));
        Cells.push_back(W("la verifica di salvaguardia vita ") + outcome(SeismicSLV, false));
        Cells.push_back(W("la verifica di collasso ") + outcome(SeismicSLC, true));
      }
    }
  }
  WriteNarrativeSection("Gerarchia delle resistenze");
}

// Writes the statement that point 10.2 of the 2008 decree asks for, and so applies to design code
// 0 alone. For other codes it returns before touching Cells, and no title is written either.
void cRelazione::WriteCodeStatement() {
  if (ProjectParameters.designCode != 0) return;
  Cells.clear();
  Cells.push_back(W("Si forniscono di seguito le ulteriori indicazioni richieste dal punto 10.2 del testo unico "
                    "delle Norme Tecniche per le  Costruzioni (D.M. 14/01/2008)"));
  Cells.push_back(W("L'analisi è stata condotta utilizzando il codice di calcolo Pelsar, versione ") + kVersion + ".");
  Cells.push_back(W("Il programma Pelsar è un codice di calcolo specifico per l'analisi e la verifica di strutture "
                    "multipiano in cemento armato, che consente una modellazione tridimensionale della struttura, "
                    "basata sui criteri esposti sinteticamente nei paragrafi precedenti."));
  Cells.push_back(W("Il programma è prodotto dalla ") + kMaker +
                  W(", operante sul territorio nazionale e specificamente indirizzata alla produzione di software "
                    "per l'ingegneria civile. La società produttrice fornisce direttamente l'assistenza tecnica e "
                    "pubblica sul proprio sito web i manuali operativi e una documentazione tecnica completa di "
                    "casi prova, liberamente scaricabili, per il controllo dell'affidabilità e della robustezza "
                    "del programma."));
  // This paragraph and the next are declarations made in the name of the engineer who signs the
  // report, not descriptions of the program; a change in their wording changes what that person
  // states.
  Cells.push_back(W("Lo scrivente ha avuto modo di valutare, attraverso la documentazione fornita e l'esame di "
                    "strutture test, la robustezza e l'affidabilità del programma, e ne ritiene adeguate le ipotesi "
                    "di base e le procedure di calcolo, che fa proprie."));
  Cells.push_back(W("Lo scrivente fa inoltre propri i risultati forniti dal codice, avendone eseguito il controllo "
                    "mediante le tabelle riassuntive, le rappresentazioni grafiche ed i filtri di autodiagnostica "
                    "del programma, nonché mediante confronti a campione."));
  // The web addresses come from the string table when the section is written, so they can change
  // without touching these sentences. They are joined as they are loaded, outside W, which is for
  // the UTF-8 literals.
  Cells.push_back(W("Ulteriori informazioni sulla Società produttrice possono ricavarsi dal sito ufficiale ") +
                  LoadResString(kMakerSiteId) + ".");
  Cells.push_back(W("Informazioni dettagliate sul codice Pelsar, comprendenti le ipotesi base utilizzate e le "
                    "modalità operative, sono descritte nella pagina web ") +
                  LoadResString(kProgramPageId) + ".");
  Cells.push_back(W("Il manuale operativo ed una serie di strutture test, utilizzabili per un controllo sulla "
                    "accuratezza dei risultati, sono liberamente scaricabili dagli indirizzi web ") +
                  LoadResString(kManualsPageId) + " e " + LoadResString(kTestStructuresPageId) + ".");
  Cells.push_back(std::string());
  WriteNarrativeSection("Precisazioni sul codice di calcolo utilizzato per l'analisi");
}

// Closes the chapter with fixed text that leads into the tables. It uses no project data and has
// no condition, so it is the last section of every narrative, including those that skip the
// seismic sections and the code statement.
void cRelazione::WriteResultsIntroduction() {
  Cells.clear();
  Cells.push_back(W("Il tabulato seguente riporta la descrizione geometrica di dettaglio delle strutture, i carichi "
                    "assunti ed i risultati ottenuti dalla analisi e dalle verifiche."));
  Cells.push_back(W("Il significato delle diverse quantità stampate, insieme all'unità di misura adottata, sono "
                    "riportate nelle legende esplicative che precedono il tabulato."));
  Cells.push_back(std::string());
  WriteNarrativeSection("Risultati dell'analisi");
}
