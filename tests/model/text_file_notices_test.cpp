// The text project file: what it cannot carry (the limit-state and
// load-condition tables, the pushover settings) said when it is written
// and when it is read.
#include "tests/model/text_file_fixture.h"

namespace {

// The text file carries no limit-state or load-condition table: a building
// whose tables differ from the code's says so when written, and a file whose
// listed combination factors differ from those taken says so when read.
size_t BoxesWith(const RecordingUserInterface& ui, const std::string& part) {
  size_t n = 0;
  for (size_t i = 0; i < ui.messageBoxes.size(); ++i) n += ui.MessageTextUtf8(i).find(part) != std::string::npos;
  return n;
}

TEST_F(TextFileTest, TablesTheFileDoesNotCarryAreSaidWhenWrittenAndWhenRead) {
  const std::string written = "non sono stati scritti e alla lettura varranno quelli predefiniti";
  const std::string read = "i coefficienti di combinazione elencati nel file differiscono";
  // The code's tables: nothing to say either way.
  SetLimitStateDefaults();
  ui.Reset();
  const std::string sound = Export("sound.txt");
  EXPECT_EQ(BoxesWith(ui, "non riporta le tabelle"), 0u);
  ASSERT_TRUE(Import(sound));
  EXPECT_EQ(BoxesWith(ui, "non riporta le tabelle"), 0u);

  struct Case {
    const char* name;
    std::function<void()> change;
    int changed;      // values the writer names
    bool listed;      // among the combination factors the file lists
  };
  const Case cases[] = {
      {"UltimatePermanentFactor", [] { LimitStateTable[LimitStateUltimate].permanentAdverse = 135; }, 1, true},
      {"UltimateSteelFactor", [] { LimitStateTable[LimitStateUltimate].steelFactor = 120; }, 1, false},
      {"PsiOfACondition",
       [] {
         LoadConditionTable[0].psi_0 = 55;
         LoadConditionTable[0].psi_2 = 15;
       },
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLimitStateDefaults();
    for (int i = 0; i < Dimensions.nlod + 3 && i < kLoadCategoryCount; ++i)
      LoadConditionTable[i] = kDefaultLoadConditions[i];
    c.change();
    const LimitStateRecord ultimate = LimitStateTable[LimitStateUltimate];
    const LoadConditionRecord first = LoadConditionTable[0];
    ui.Reset();
    const std::string text = Export("changed.txt");
    ASSERT_EQ(BoxesWith(ui, written), 1u);
    EXPECT_EQ(BoxesWith(ui, ": " + std::to_string(c.changed) + " valori diversi"), 1u);
    // Writing leaves the building's own tables as they were.
    EXPECT_TRUE(SameBytes(LimitStateTable[LimitStateUltimate], ultimate));
    EXPECT_TRUE(SameBytes(LoadConditionTable[0], first));
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(BoxesWith(ui, read), c.listed ? 1u : 0u);
    EXPECT_EQ(LimitStateTable[LimitStateUltimate].permanentAdverse,
              DefaultLimitStates(ProjectParameters.designCode)[LimitStateUltimate].permanentAdverse);
  }
}

}  // namespace

namespace {

// The text file has no place for the pushover settings: a project set to 16
// directions, both distributions and an eccentricity of 5 cm switched on (16
// x 2 x 3 = 96 runs) is written with a warning that lists what differs from
// the defaults (4 directions: 8 runs) and is read back with the defaults; a
// project at the defaults writes without the warning.
TEST_F(TextFileTest, PushoverSettingsTheFileCannotCarryAreSaidWhenWritten) {
  const std::string said = "non riporta le impostazioni dell'analisi pushover";
  ui.Reset();
  const std::string plain = Export("plain.txt");
  EXPECT_EQ(BoxesWith(ui, said), 0u);

  struct Case {
    const char* name;
    std::function<void(ProjectParametersRecord&)> change;
    std::string lines;  // after the heading, UTF-8
  };
  const Case cases[] = {
      {"SixteenDirectionsAndAnEccentricity",
       [](ProjectParametersRecord& p) {
         p.pushoverDirections = 16;
         p.pushoverEccentricity = 5;
         p.pushoverEccentricityOn = 1;
       },
       "\nnumero di analisi pushover: 96 -> 8\nn.direzioni: 16 -> 4"
       "\neccentricit\xC3\xA0 sismica addizionale in cm: 5 -> 0"
       "\neccentricit\xC3\xA0 sismica addizionale attiva: s\xC3\xAC -> no"},
      // The same runs, other settings: a factor in the panel's unit, a
      // condition and a mechanism switched.
      {"FactorsAndSwitches",
       [](ProjectParametersRecord& p) {
         p.ductilityReductionFrames = 200;
         p.pushoverJointLimit = 1;
         p.pushoverDisabledCollapse = 4;
       },
       "\nriduzione per Travi e Pilastri: 2 -> 1.5\nCondizioni Slv, Resistenza nodo: s\xC3\xAC -> no"
       "\nCollasso taglio pil.: no -> s\xC3\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateBuilding();
    c.change(ProjectParameters);
    const ProjectParametersRecord set = ProjectParameters;
    ui.Reset();
    const std::string text = Export("pushover.txt");
    ASSERT_EQ(BoxesWith(ui, said), 1u);
    size_t box = 0;
    while (ui.MessageTextUtf8(box).find(said) == std::string::npos) ++box;
    EXPECT_EQ(ui.MessageTextUtf8(box),
              "Il file di testo non riporta le impostazioni dell'analisi pushover: quelle diverse dalle predefinite "
              "non sono state scritte e alla lettura varranno le predefinite. Per conservarle salvare il progetto "
              "come file .pel (impostazione: valore del progetto -> valore predefinito):" +
                  c.lines);
    EXPECT_EQ(ui.messageBoxes[box].caption, LoadResString(9038));
    EXPECT_EQ(ui.messageBoxes[box].icon, IconWarning);
    // Writing leaves the settings in the program; the file gives the
    // defaults back (the file's rules have no place for them).
    EXPECT_TRUE(SameBytes(ProjectParameters, set));
    EXPECT_EQ(text, plain);
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(ProjectParameters.pushoverDirections, kDefaultProjectParameters.pushoverDirections);
    EXPECT_EQ(ProjectParameters.pushoverEccentricityOn, 0);
  }
}

}  // namespace
