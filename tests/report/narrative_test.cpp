// The narrative chapter and the report's number and name formats. The
// chapter's cases are read back from LibreOffice's text conversion of the RTF
// file; its faults from the pages of the preview.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/fields.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/engine/relazione.h"
#include "tests/report/fake_page_printer.h"
#include "tests/report/libreoffice_text.h"
#include "tests/report/rtf_check.h"
#include "tests/support/fresh_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// ---- formats ------------------------------------------------------------------

struct FixedCase {
  double value;
  // The two limits act separately: precision bounds the integer digits and decimals fixes the
  // fraction. With 3/2, 12.345 keeps both decimals and reads 12.35, though that is four digits.
  // 999.996 rounded to three significant digits is 1000, four integer digits, so the field's
  // largest, 999.99, comes out with the mark. With 8/2 the same value fits and reads 1000.00.
  int precision, decimals;
  const char* text;
};

// Fixed format: D decimals, rounded once, half away from zero, on the
// decimal digits as the value reads (never first to P significant digits and
// then again to D decimals), no sign on a zero. Past P integer digits (once
// rounded to P significant ones) the field's largest with the failure mark,
// never the exponent form; a value that is no number fills the field with
// "*", an infinite one is beyond any field.
const FixedCase kFixedCases[] = {
    {1.23456, 8, 2, "1.23"},       {1.235, 8, 2, "1.24"},     {0.005, 8, 2, "0.01"},
    {-0.001, 8, 2, "0.00"},        {12.345, 3, 2, "12.35"},   {12.5, 3, 2, "12.50"},
    {0.85, 8, 2, "0.85"},          {-2.5, 6, 3, "-2.500"},    {999.996, 8, 2, "1000.00"},
    {123456789.0, 8, 2, "99999999.99!"}, {100000000.0, 8, 2, "99999999.99!"}, {0, 6, 0, "0"},
    {99999999.0, 8, 2, "99999999.00"},   {-4.5e200, 6, 2, "-999999.99!"},     {999.996, 3, 2, "999.99!"},
    {99999.4, 5, 0, "99999"},            {99999.5, 5, 0, "99999!"},           {-1e30, 5, 0, "-99999!"},
    {HUGE_VAL, 6, 2, "999999.99!"},      {-HUGE_VAL, 8, 3, "-99999999.999!"}, {NAN, 8, 2, "***********"},
    {-NAN, 5, 0, "*****"},
    {45.0, 6, 0, "45"},            {0.0004, 6, 3, "0.000"},
    // Rounded to five significant digits first these read 16.78 and 10.91.
    {16.77452, 5, 2, "16.77"},     {10.9048, 5, 2, "10.90"},  {16.77452, 7, 2, "16.77"},
    {-16.77452, 5, 2, "-16.77"},   {2.675, 5, 2, "2.68"},     {-2.675, 5, 2, "-2.68"},
    {0.1449, 3, 1, "0.1"},         {9.9951, 5, 2, "10.00"},
};

// The separator is a global that other code reads, and a plain TEST has no fixture to put it back,
// so it is saved here and restored on the last line. The checks are EXPECT, which does not return
// on failure, so the restoring line is still reached.
TEST(ReportFormat, FixedAsTheFloatFormattingGivesIt) {
  const char saved = DecimalSeparator;
  DecimalSeparator = '.';
  // The table's texts are written with a point, so the separator has to be set to one before this
  // loop.
  for (const FixedCase& c : kFixedCases)
    EXPECT_EQ(ReportFixed(c.value, c.precision, c.decimals), c.text) << c.value << " " << c.precision << "/" << c.decimals;
  // The comma must appear both in an ordinary number and in the field's largest value, which is
  // built without the digits of the value itself.
  DecimalSeparator = ',';
  EXPECT_EQ(ReportFixed(1.23456, 8, 2), "1,23");
  EXPECT_EQ(ReportFixed(123456789.0, 8, 2), "99999999,99!");
  DecimalSeparator = saved;
}

// The second argument chooses between the longer name (true) and the abbreviation (false); both
// forms come out in lower case.
TEST(ReportFormat, LimitStateNamesInLowerCaseAndNamesByCode) {
  EXPECT_EQ(LimitStateName(0, true), "q.permanente");
  EXPECT_EQ(LimitStateName(8, true), "t.ammissibili");
  EXPECT_EQ(LimitStateName(4, false), "slv");
  // The names are held in Windows-1252, where the accented letter is one byte, while this source
  // is UTF-8, where it is two. Without the conversion the comparison would fail on that letter.
  EXPECT_EQ(LimitStateName(6, true), Utf8ToCp1252("operatività sis."));
  // A code past either end of the names gives an empty text, so a caller can pass a stored code
  // without checking its range first.
  EXPECT_EQ(LimitStateName(10, true), "");
  EXPECT_EQ(LimitStateName(-1, false), "");
  const std::vector<std::string> list = {"A", "B"};
  EXPECT_EQ(NameByCode(list, 1), "B");
  // Index 2 is the first one past a list of two names, the edge where a wrong comparison with the
  // size would show.
  EXPECT_EQ(NameByCode(list, 2), "");
  EXPECT_EQ(NameByCode(list, -1), "");
}

// ---- the chapter ----------------------------------------------------------------

// The project every case starts from: the 2008 code, no seismic zone, static.
void PlainProject() {
  // The project record is global and the cases do not undo what they set, so this runs before each
  // of them. Latitude, ductility class and the pushover settings are not reset here: a case that
  // expects text from them sets them itself.
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = 0;
  p.seismicZone = 0;
  p.siteFromCoordinates = 0;
  p.seismicLimitStates = 0;
  p.analysisKind = 0;
  p.extraEccentricity = 0;
  p.capacityDesignRules = 0;
  p.modalCombination = 0;
  p.modalComplementH = p.modalComplementV = 0;
  // Clears the whole array, so a pushover or shakedown flag raised by one case cannot add its
  // sentences to the next one.
  std::memset(ProjectStateFlags.flag, 0, sizeof ProjectStateFlags.flag);
}

// Sets code and zone together with the two switches that depend on them, so that they stay
// consistent. Zone 5 takes the hazard from the site's coordinates; the others leave that switch
// off. The seismic limit states are on only for code 0 with a zone above 0: (2) turns them on, (2,
// 1) and (2, 2) leave them off.
void SeismicZone(int zone, int code = 0) {
  ProjectParameters.designCode = static_cast<int16_t>(code);
  ProjectParameters.seismicZone = static_cast<int16_t>(zone);
  ProjectParameters.siteFromCoordinates = zone == 5;
  ProjectParameters.seismicLimitStates = code == 0 && zone > 0;
}

// One project and what its chapter must and must not say. The setter writes the globals and runs
// after PlainProject, so it states only the differences. The name is also the name of the RTF and
// text files, so it must be unique within its table and valid as a file name.
struct NarrativeCase {
  const char* name;
  std::function<void()> set;
  // Pieces are matched byte for byte anywhere in the text. The absent ones catch a sentence of
  // another branch printed beside the right one, which the present ones alone would let through.
  std::vector<const char*> present, absent;  // UTF-8
};

// Double blanks inside some pieces are part of the expected text: ReadLibreOfficeText removes the
// extra spaces LibreOffice adds to a run of blanks but keeps the blanks themselves, so tidying a
// piece here would make it fail.
const NarrativeCase kNarrativeCases[] = {
    {"Code2008NoZone",
     [] {},
     {"Legge 05/11/1971, n.1086, \"Norme per la disciplina", "Legge 02/02/74, n.64, ",
      "D.M. del 14/01/2008, \"Norme tecniche per le costruzioni.\"", "nel citato D.M. del 14/01/2008",
      "quasi permanente, frequente, raro ed ultimo.", "Precisazioni sul codice di calcolo utilizzato per l'analisi",
      "delle Norme Tecniche per le  Costruzioni (D.M. 14/01/2008)", "codice di calcolo Pelsar, versione 9.80.",
      "Il programma è prodotto dalla Kelmora, operante", "Risultati dell'analisi"},
     {"Circolare Ministeriale", "Sono state inoltre tenute presenti", "Criteri adottati per l'analisi sismica",
      "Gerarchia delle resistenze", "D.M. 14/02/92"}},
    {"Zone2Dynamic",
     [] {
       // The code stays at its default 0, so this call also turns on the seismic limit states,
       // which the expected list of four names needs. The SRSS sentence comes from the modal
       // combination left at 0 by PlainProject.
       SeismicZone(2);
       ProjectParameters.analysisKind = 1;
       ProjectParameters.extraEccentricity = 5;
     },
     {"Sono state inoltre tenute presenti le seguenti referenze tecniche:", "Circolare Ministeriale n.617",
      "e successive modifiche ed integrazioni.", "dinamico per sovrapposizione modale.",
      "In particolare, l'edificio è posto in zona sismica II.",
      "Inoltre è stata messa in conto un'eccentricità sismica accidentale pari a 5 cm.",
      "ultimo non sismico, ultimo sismico, danno sismico e operatività sismico.",
      "Gli elementi strutturali sono stati progettati in accordo con quanto prescritto nel citato D.M. del "
      "14/01/2008.",
      "Gerarchia delle resistenze", "parametri  di pericolosità", "La formula di combinazione modale utilizzata è la nota SRSS"},
     {"latitudine"}},
    {"Zone5ByCoordinatesWithACommaSeparator",
     [] {
       SeismicZone(5);
       // Coordinates are stored as whole thousandths of a degree: 45123 prints as 45.123° and 9456
       // as 9.456°.
       ProjectParameters.latitude = 45123;
       ProjectParameters.longitude = 9456;
       // Stored in thousandths of g: 150 prints as 0,150.
       ProjectParameters.agStar[0] = 150;
       // The comma must reach the acceleration but not the coordinates, which keep their point in
       // the same chapter. The test's loop sets the separator back to a point before the next
       // case.
       DecimalSeparator = ',';
     },
     {"In particolare, le coordinate geografiche del sito sono: latitudine 45.123°, longitudine 9.456°.",
      "-Accelerazione orizzontale massima al suolo [g]: 0,150"},
     {"posto in zona sismica"}},
    {"AllowableStresses",
     [] { SeismicZone(2, 1); },
     {"D.M. 14/02/92, ", "D.M. 09/01/1996, ", "«Criteri generali per la verifica di sicurezza",
      "col metodo delle tensioni ammissibili,", "Ai fini delle verifiche, si è eseguito l'inviluppo delle azioni",
      "di calcestruzzo non resistente a trazione", "  -zona sismica: II", "accelerazione sismica verticale pari a 0.4*I [g]."},
     {"Precisazioni sul codice", "Gerarchia delle resistenze", "metodo degli stati limite"}},
    {"EccentricityZero1996ListsItAnyway",
     [] { SeismicZone(2, 2); },
     {"  -eccentricità sismica accidentale: 0 cm", "metodo degli stati limite"},
     {"messa in conto un'eccentricità"}},
    {"PushoverWithANegativeEccentricity",
     [] {
       SeismicZone(2);
       // Only the curves flag is raised, and it is enough for the sentence on the runs' settings;
       // no run is stored, so this case expects nothing about outcomes.
       ProjectStateFlags.flag[FlagPushoverCurves] = 1;
       ProjectParameters.pushoverDirections = 4;
       ProjectParameters.pushoverDistribution = 2;
       ProjectParameters.pushoverEccentricityOn = 1;
       // The list starts with 0, then the value as stored, then its opposite: -5 gives "0, -5, 5",
       // where 5 gives "0, 5, -5". A minus sign put before the stored number as text would show
       // here as "--5".
       ProjectParameters.pushoverEccentricity = -5;
     },
     {"eseguita per 4 direzioni sismiche orizzontali", "i seguenti valori di eccentricità: 0, -5, 5."},
     {}},
    {"OneShakedown",
     [] { ProjectStateFlags.flag[FlagShakedownUL] = 1; },
     {"si aggiunge la condizione di natura nonlineare"},
     {"si aggiungono due condizioni"}},
    {"BothShakedowns",
     [] { ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 1; },
     {"si aggiungono due condizioni di natura nonlineare"},
     {"si aggiunge la condizione"}},
    {"RuleBitsOneAndThree",
     [] {
       SeismicZone(2);
       // Bit 1 brings the sentence on shear in the columns and bit 3 the one on shear in the
       // beams. The column moment and wall sentences belong to other bits and must stay out.
       ProjectParameters.capacityDesignRules = 2 | 8;
       // Safety factors are stored in hundredths: 110 prints as 1.10 and 125 as 1.25. The two
       // differ so that swapped factors would be noticed.
       ProjectParameters.gammaColumnShear = 110;
       ProjectParameters.gammaBeamShear = 125;
       ProjectParameters.ductilityClass = 1;
     },
     {"classe di duttilità B (bassa).",
      "amplificazione del taglio nei pilastri in funzione dei momenti resistenti di estremità, adottando un fattore "
      "di sicurezza pari a 1.10",
      "amplificazione del taglio nelle travi in funzione dei momenti resistenti di estremità, adottando un fattore "
      "di sicurezza pari a 1.25"},
     {"amplificazione del momento flettente", "nelle pareti"}},
};

// A pushed and evaluated project in zone 2: the pushover settings, and one
// run per ratio of capacity to demand displacement given (SLO .. SLC), the
// capacity ag 0.50 g above the demand 0.30 g.
void PushedProject(int directions, int distribution, int eccentricity, std::vector<double> ratios) {
  // Selects the 2008 code with the seismic limit states on. The ratios must be either empty or
  // four, one per limit state, because the loop below reads indices 0 to 3 without checking the
  // size.
  SeismicZone(2);
  ProjectParametersRecord& p = ProjectParameters;
  p.pushoverDirections = static_cast<int16_t>(directions);
  p.pushoverDistribution = static_cast<int16_t>(distribution);
  p.pushoverEccentricity = static_cast<int16_t>(eccentricity);
  p.pushoverEccentricityOn = 1;
  p.rotationReductionSLV = 75;
  // Both flags are raised here; a case that wants the curves missing clears its flag after this
  // call.
  ProjectStateFlags.flag[FlagPushover] = ProjectStateFlags.flag[FlagPushoverCurves] = 1;
  // This is the program's own list of runs, not a copy, so it is emptied first to drop the run of
  // an earlier case. The fixture's TearDown frees it after the test.
  std::vector<cNolinRiks>& records = MutablePushoverResults();
  records.clear();
  // Without ratios the settings and flags stand but no run exists, the state in which the chapter
  // may describe the analysis but must not report any check.
  if (ratios.empty()) return;
  records.emplace_back(0);
  records.back().image.totalWeight = records.back().image.evaluation.totalWeight = 1e5;
  for (int s = 0; s < 4; ++s) {
    LimitStateEvaluation& e = records.back().image.evaluation.limitStates[s];
    e.displacementDemand = 2.0;
    // The demand is 2.0, so a ratio of 0.95 gives a capacity of 1.9 and the check fails, while 1.2
    // gives 2.4 and it passes.
    e.capacityDisplacement = 2.0 * ratios[static_cast<size_t>(s)];
    // Acceleration capacity exceeds demand in all four states, so a check reported as not
    // satisfied can come only from the displacements.
    e.ag = 0.30;
    e.capacityAg = 0.50;
  }
}

const NarrativeCase kPushoverCases[] = {
    {"PushoverWithEccentricity",
     [] { PushedProject(4, 2, 5, {1.5, 1.5, 1.2, 0.95}); },
     {"La struttura di elevazione con le armature già dimensionate è stata inoltre sottoposta ad analisi statica "
      "nonlineare (analisi pushover), eseguita per 4 direzioni sismiche orizzontali e per due distribuzioni, costante "
      "e lineare, delle accelerazioni sull'altezza del fabbricato.",
      "Per tener conto dell'eccenticità accidentale, le analisi sono state eseguite assumendo a turno i seguenti "
      "valori di eccentricità: 0, 5, -5.",
      "stato limite di salvaguardia vita (SLV), segnalato dal primo raggiungimento del 75% della rotazione di "
      "collasso in qualche elemento;",
      "la verifica di operatività è soddisfatta,", "la verifica di salvaguardia vita è soddisfatta,",
      // SLC: Uc / Ud = 0.95 < 1, though the capacity ag is above the demand.
      "la verifica di collasso non è soddisfatta."},
     {}},
    {"PushoverEccentricitySwitchedOnAtZero",
     [] { PushedProject(2, 0, 0, {}); },
     {"eseguita per 2 direzioni sismiche orizzontali e per una distribuzione costante delle accelerazioni"},
     // No run evaluated: no check is said to be satisfied.
     {"eccenticità accidentale", "Dai risultati ottenuti", "la verifica di collasso"}},
    {"PushoverNotEvaluated",
     [] {
       // All four ratios would pass and the run is stored, so only the cleared curves flag can be
       // what keeps both the settings and the results out of the text.
       PushedProject(4, 1, 5, {1.5, 1.5, 1.5, 1.5});
       ProjectStateFlags.flag[FlagPushoverCurves] = 0;
     },
     {"Gerarchia delle resistenze"},
     {"analisi pushover), eseguita", "Mediante analisi pushover"}},
};

// Gives each test a plain project, a point as separator and a folder of its own. The chapter is
// read from global records, so a test changes those and then calls PreviewText or WriteRtf, each
// of which builds a new report from the state at that moment.
class Narrative : public FreshBuildingTest {
 protected:
  void SetUp() override {
    FreshBuildingTest::SetUp();
    dir_ = FreshTestFolder("pelsar-narrative");
    savedSeparator_ = DecimalSeparator;
    DecimalSeparator = '.';
    PlainProject();
  }
  void TearDown() override {
    // The runs stored by PushedProject are global and would otherwise reach the next test. The
    // base class is torn down last, in the reverse order of SetUp.
    FreePushoverResults();
    DecimalSeparator = savedSeparator_;
    fs::remove_all(dir_);
    FreshBuildingTest::TearDown();
  }
  // The chapter in the preview, every line written (Windows-1252).
  std::string PreviewText() {
    // Declared before the report, which keeps a pointer to it, so the printer is destroyed after
    // the report.
    FakePagePrinter printer;
    cRelazione report;
    report.ReportTarget = PrintPreview;
    report.PagePrinter = &printer;
    printer.BeginDoc();
    report.WriteNarrative();
    std::string text;
    // Each written piece ends with a line break, so a search cannot match across two pieces, and
    // premise() further down can rely on finding the end of its line.
    for (const auto& w : printer.written) text += w.text + "\n";
    return text;
  }
  fs::path WriteRtf(const std::string& name) {
    const fs::path path = dir_ / (name + ".rtf");
    cRelazione report;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a path.
    EXPECT_TRUE(report.WriteRtfReportFile(path.string(), [&report] {
      report.BeginReportOutput();
      report.WriteChapterTitle("Relazione di calcolo");
      report.WriteNarrative();
    }));
    // The structure of the file is checked before LibreOffice sees it, so a malformed file is
    // reported under its case's name and not merely as missing text.
    EXPECT_EQ(RtfProblem(ReadFileText(path)), "") << name;
    return path;
  }
  fs::path dir_;
  char savedSeparator_ = '.';
};

// Works in two passes: first a file is written for each case, then one LibreOffice call converts
// them all, and only then are the texts searched. The project state must therefore be complete
// when each file is written; nothing read later depends on it.
TEST_F(Narrative, EveryCaseReadsAsWrittenInLibreOffice) {
  REQUIRE_LIBREOFFICE();
  std::vector<fs::path> files;
  for (const NarrativeCase& c : kNarrativeCases) {
    PlainProject();
    // PlainProject does not touch the separator, and one case leaves a comma behind, so it is set
    // again for each case.
    DecimalSeparator = '.';
    c.set();
    files.push_back(WriteRtf(c.name));
  }
  DecimalSeparator = '.';
  // Stops here if the conversion fails, showing LibreOffice's output, instead of failing later on
  // each text.
  ASSERT_EQ(ConvertRtfToText(dir_, files), "");
  for (const NarrativeCase& c : kNarrativeCases) {
    const std::string text = ReadLibreOfficeText(dir_ / (std::string(c.name) + ".txt"));
    // In an empty text each absent piece would count as correctly missing, so emptiness is ruled
    // out first.
    ASSERT_FALSE(text.empty()) << c.name;
    for (const char* piece : c.present) EXPECT_NE(text.find(piece), std::string::npos) << c.name << ": " << piece;
    for (const char* piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << c.name << ": " << piece;
  }
}

// The pushover sentences: the settings of the runs and the outcome of the
// checks per limit state.
TEST_F(Narrative, PushoverSentencesReadAsWrittenInLibreOffice) {
  REQUIRE_LIBREOFFICE();
  std::vector<fs::path> files;
  // The separator is not reset in this loop because no case in this table changes it; SetUp has
  // already made it a point.
  for (const NarrativeCase& c : kPushoverCases) {
    PlainProject();
    c.set();
    files.push_back(WriteRtf(c.name));
  }
  ASSERT_EQ(ConvertRtfToText(dir_, files), "");
  for (const NarrativeCase& c : kPushoverCases) {
    const std::string text = ReadLibreOfficeText(dir_ / (std::string(c.name) + ".txt"));
    ASSERT_FALSE(text.empty()) << c.name;
    for (const char* piece : c.present) EXPECT_NE(text.find(piece), std::string::npos) << c.name << ": " << piece;
    for (const char* piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << c.name << ": " << piece;
  }
}

// Needs no LibreOffice, so the choice of sections is checked even where it is not installed. The
// same project is printed twice with only the zone changed. The capacity design heading is
// expected although no rule bit is set: it follows the zone, not the rules.
TEST_F(Narrative, SectionsByCodeAndZoneInThePreview) {
  const std::string plain = Cp1252ToUtf8(PreviewText());
  EXPECT_NE(plain.find("Premessa"), std::string::npos);
  EXPECT_EQ(plain.find("Criteri adottati per l'analisi sismica"), std::string::npos);
  SeismicZone(2);
  const std::string seismic = Cp1252ToUtf8(PreviewText());
  EXPECT_NE(seismic.find("Criteri adottati per l'analisi sismica"), std::string::npos);
  EXPECT_NE(seismic.find("Gerarchia delle resistenze"), std::string::npos);
}

// Codes outside their name lists print the stored number instead of
// reading past the list.
TEST_F(Narrative, OutOfRangeCodesPrintTheStoredNumber) {
  SeismicZone(3);
  ProjectParameters.constructionType = 7;
  // A negative code tests the lower end of the list; the 7 above tests the upper one.
  ProjectParameters.useClass = -2;
  ProjectParameters.soilCategory = 9;
  ProjectParameters.topographyCategory = 40;
  ProjectParameters.ductilityClass = 5;
  std::string text = Cp1252ToUtf8(PreviewText());
  EXPECT_NE(text.find("Il tipo di costruzione è 7, la classe d'uso è la -2 e la classe di duttilità 5."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("categoria stratigrafica 9 e alla categoria topografica 13."), std::string::npos);
  // Under this code a known zone is printed as a Roman numeral, as "II" for 2; 9 has none and
  // appears as a digit.
  SeismicZone(9, 2);
  text = Cp1252ToUtf8(PreviewText());
  EXPECT_NE(text.find("  -zona sismica: 9"), std::string::npos);
}

// A heading text filling its 64 bytes without a terminating zero is read to
// its 64th byte and no further.
TEST_F(Narrative, AHeadingWithoutItsZeroIsReadToSixtyFourBytes) {
  // Leaves no room for a terminating zero. The expected sentence goes straight from the 64th A to
  // " sito", so any extra byte read from what follows the field would break the match.
  std::memset(Dimensions.BuildingTitle[0], 'A', 64);
  std::strcpy(Dimensions.BuildingTitle[1], "Roma");
  std::strcpy(Dimensions.BuildingTitle[4], "Ing. Bianchi");
  const std::string text = PreviewText();
  EXPECT_NE(text.find("dell'edificio " + std::string(64, 'A') + " sito in comune di Roma"), std::string::npos);
  EXPECT_NE(text.find("Calcolatore Ing. Bianchi con l'uso del programma PELSAR 2000 della Kelmora"), std::string::npos);
}

// A user's heading with RTF's own characters reaches the file escaped.
TEST_F(Narrative, UserTextsReachTheRtfEscaped) {
  // Unescaped, the braces would open and close an RTF group and \par would start a new paragraph,
  // so the name would change the document instead of being printed.
  std::strcpy(Dimensions.BuildingTitle[0], "Villa {Rossi} \\par");
  // The raw file is searched because a conversion to text would undo the escapes. WriteRtf also
  // checks the file's structure, which a stray brace would upset.
  const std::string rtf = ReadFileText(WriteRtf("escaped"));
  EXPECT_NE(rtf.find("Villa \\{Rossi\\} \\\\par"), std::string::npos);
}

// The premise joins the heading's fields as a sentence takes them: no
// padding, one blank between words; the site is the municipality when the
// heading gives it, else (2008 code, hazard at the site) its coordinates,
// else nothing; the seismic criteria name the hazard's source as it was.
TEST_F(Narrative, ThePremiseJoinsTheHeadingTrimmedAndNamesTheSiteAsItIs) {
  // Padded to 60 characters, with a double blank inside: the trailing blanks must go and the inner
  // pair must become one.
  std::snprintf(Dimensions.BuildingTitle[0], sizeof Dimensions.BuildingTitle[0], "%-60s", "Telaio  regolare 3x2x3");
  // Fills the field with blanks and no zero at all; such a municipality must count as not given,
  // which lets the coordinates take its place.
  std::memset(Dimensions.BuildingTitle[1], ' ', sizeof Dimensions.BuildingTitle[1]);
  std::memset(Dimensions.BuildingTitle[4], 0, sizeof Dimensions.BuildingTitle[4]);
  // Prints the chapter anew at each call, so it reflects the globals as they are then, and cuts
  // out the one line that opens with these words. If they are missing it returns the whole text,
  // so the failure message shows what was printed.
  const auto premise = [&] {
    const std::string text = Cp1252ToUtf8(PreviewText());
    const size_t at = text.find("La seguente relazione");
    return at == std::string::npos ? text : text.substr(at, text.find('\n', at) - at);
  };
  SeismicZone(5);
  ProjectParameters.latitude = 45123;
  ProjectParameters.longitude = 9456;
  std::string p = premise();
  EXPECT_NE(p.find("dell'edificio Telaio regolare 3x2x3 sito alle coordinate geografiche latitudine 45.123°, "
                   "longitudine 9.456° così come ottenuti con l'uso del programma"),
            std::string::npos)
      << p;
  // Covers the whole sentence, so it also catches a gap left where an empty field was joined in.
  EXPECT_EQ(p.find("  "), std::string::npos) << p;

  // The hazard of the zone: no site in the premise, the zone's sentence.
  SeismicZone(2);
  // Latitude and longitude are still stored from above, but the zone switched the coordinates off,
  // so the sentence must go from the building's name straight on with no site.
  p = premise();
  EXPECT_NE(p.find("dell'edificio Telaio regolare 3x2x3 così come ottenuti con l'uso"), std::string::npos) << p;
  const std::string text = Cp1252ToUtf8(PreviewText());
  EXPECT_NE(text.find("In funzione dei periodi di ritorno e della zona sismica, i parametri di pericolosità sismica "
                      "sono stati assunti pari a quelli attribuiti alla zona."),
            std::string::npos);
  EXPECT_EQ(text.find("coordinate geografiche del sito"), std::string::npos);
  EXPECT_NE(text.find("In particolare, l'edificio è posto in zona sismica II."), std::string::npos);

  // A municipality, padded, is named trimmed.
  std::snprintf(Dimensions.BuildingTitle[1], sizeof Dimensions.BuildingTitle[1], "  %-40s", "Roma");
  // The name now has two blanks before it and padding after it, so both ends have to be trimmed.
  p = premise();
  EXPECT_NE(p.find("3x2x3 sito in comune di Roma così come ottenuti"), std::string::npos) << p;
}

}  // namespace
