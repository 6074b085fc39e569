// The under-sizing warning in the status bars of the beam, footing and raft
// reinforcement views, through the program as a user has it: a designed
// building whose loads were raised after its design is opened ("File >
// Apri") and analysed ("Analisi elastica"), and every beam line, footing
// and raft is shown in its view ("Edit > Armature > Travi, Plinti,
// Platee"). Each view warns of the member it shows exactly as pelsar-batch
// re-checking the same file names its failures among its messages (bending
// by strength or stresses; shear, shear with torsion or punching by strength
// or stresses), with the check diagrams shown or not; a member that passes
// shows the prompt. So it does in the project saved and opened again, and
// for an edit of the bars of a beam line that passed, as soon as the view
// shows the line again.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "design/beams/beam_line.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "tests/app/program_window_test.h"
#include "tests/support/batch_folder.h"
#include "tests/support/small_designed_building.h"
#include "views/beam_view.h"
#include "views/footing_view.h"
#include "views/raft_view.h"

namespace fs = std::filesystem;

namespace {

// What a member's check found, as the views say it.
struct Failures {
  bool bending = false, shear = false;
};

// The failures pelsar-batch's re-check of a file names, per member: beam
// lines by (frame, level), footings by column line, rafts by slab zone (all
// 1-based but the level). Every member the re-check lists is there, with
// no failure when none of its messages names one; crack widths, detailing
// limits and soil pressures are no under-sizing in bending or shear.
struct Rechecked {
  std::map<std::pair<int, int>, Failures> beams;
  std::map<int, Failures> footings;
  std::map<int, Failures> rafts;
  std::map<int, int> messages;  // per object kind, how many
  // Per beam line, zone by zone, the resisting moments (hogging, sagging) of
  // the ultimate state.
  std::map<std::pair<int, int>, std::vector<std::pair<double, double>>> ultimateResisting;

  template <class Members>
  static int Count(const Members& members, bool failing) {
    int n = 0;
    for (const auto& [key, f] : members) n += (f.bending || f.shear) == failing;
    return n;
  }

  static void Read(const std::string& text, Failures& f) {
    if (text.find("Verifica") == std::string::npos) return;
    if (text.find(" a flessione") != std::string::npos) f.bending = true;
    if (text.find(" a taglio") != std::string::npos || text.find(" a punzonamento") != std::string::npos)
      f.shear = true;
  }

  explicit Rechecked(const std::string& out) {
    std::map<std::pair<int, int>, int> frameOfSpan;  // (level, span) -> frame
    messages[MessageObjectBeam] = messages[MessageObjectFooting] = messages[MessageObjectRaft] = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string w0, w1;
      int a = 0, b = 0, c = 0;
      words >> w0 >> w1;
      if (w0 == "beam" && w1 == "frame") {
        std::string levelWord, spanWord;
        words >> a >> levelWord >> b >> spanWord >> c;
        beams[{a, b}];
        frameOfSpan[{b, c}] = a;
        std::string word, zone;
        int limitState = -1;
        double hog = 0, sag = 0, value = 0;
        words >> word >> zone >> word >> limitState;
        while (words >> word >> value) {
          if (word == "mr_hog_kgmm") hog = value;
          if (word == "mr_sag_kgmm") sag = value;
        }
        if (limitState == LimitStateUltimate) ultimateResisting[{a, b}].emplace_back(hog, sag);
      } else if (w0 == "footing" && w1 == "line") {
        words >> a;
        footings[a];
      } else if (w0 == "raft" && w1 == "zone") {
        words >> a;
        rafts[a];
      }
    }
    std::istringstream again(out);
    for (std::string line; std::getline(again, line);) {
      std::istringstream words(line);
      std::string severity;
      int kind = 0, number = 0, level = 0;
      if (!(words >> severity >> kind >> number >> level)) continue;
      if (severity != "error" && severity != "warning") continue;
      std::string text;
      std::getline(words, text);
      ++messages[kind];
      if (kind == MessageObjectBeam) {
        const auto frame = frameOfSpan.find({level, number});
        if (frame != frameOfSpan.end()) Read(text, beams[{frame->second, level}]);
      } else if (kind == MessageObjectFooting) {
        Read(text, footings[number]);
      } else if (kind == MessageObjectRaft) {
        Read(text, rafts[number]);
      }
    }
  }
};

// The last panel of a view's status bar for `f`, `bendingWord` the view's
// word for bending.
std::string Expected(const Failures& f, const char* bendingWord, const std::string& prompt) {
  if (!f.bending && !f.shear) return prompt;
  return std::string("! Sottodimensionamento a ") + (f.bending ? bendingWord : "") + (f.bending && f.shear ? " e a " : "") +
         (f.shear ? "taglio" : "");
}

const std::string kPrompt = "Clicca un ferro o un istogramma di verifica";

class BeamFootingRaftWarnings : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram("beam-footing-raft-warnings", AnswerOk));
  }

  // The small building of the reinforcement grids (3 x 2 bays of 5 m, three
  // storeys, footings under every column line but the last, a raft under
  // the first bay) designed; then the slab load of the first bay raised to
  // `load` kg/m2 on the storeys up to `top` and the raft's to 9,000 kg/m2,
  // reported as the slab grid reports them: the designs kept, the analysis
  // to be made again. Saved as overloaded.pel.
  void MakeOverloadedProject(int top, int16_t load) {
    Run("ActionFileNuovo");
    ASSERT_TRUE(MakeSmallAnalysedBuilding());
    DesignEveryKind();
    for (int l = 1; l <= top && l < Dimensions.nl; ++l) LevelSlabFieldTable.At(l, 0).scp = load;
    LevelSlabFieldTable.At(0, 0).scp = 9000;
    Flux.NotifyChange(ChangeSlabFieldData, InvalidationAnalysisSettings);
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
    for (int flag : {FlagBeamsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      ASSERT_EQ(ProjectStateFlags.flag[flag], 1) << flag;
    ASSERT_TRUE(Building->Save(ProjectFileBinary, (dir_ / "overloaded.pel").string()));
    Building->saved = 1;
  }

  // pelsar-batch re-checking `file` once analysed, as the reproducers do.
  Rechecked RecheckedByTheBatch(const char* file) {
    std::string out;
    EXPECT_EQ(RunBatchIn(dir_, std::string("analyse ") + file + " analysed.pel", out), 0);
    const int rc = RunBatchIn(dir_, "recheck analysed.pel", out);
    EXPECT_TRUE(rc == 0 || rc == 3) << rc;
    return Rechecked(out);
  }

  // "File > Apri" of overloaded.pel, then "Analisi elastica".
  void OpenAndAnalyse() {
    const fs::path file = dir_ / "overloaded.pel";
    Run("ActionFileApri", file);
    ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
    ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 0);
    Run("ActionAnalisi");
    ASSERT_TRUE(WaitUntil([] { return ProjectStateFlags.flag[FlagElastic] != 0; }));
  }

  // The analysed project saved ("Salva come") and opened again ("File >
  // Apri"): its results come back with it, no analysis runs.
  void SaveAndReopen() {
    ASSERT_FALSE(SavedAs("analysed-in-the-window.pel").empty());
    Run("ActionFileNuovo");
    ASSERT_TRUE(WaitUntil([] { return CurrentFileName.empty(); }));
    const fs::path file = dir_ / "analysed-in-the-window.pel";
    Run("ActionFileApri", file);
    ASSERT_TRUE(WaitUntil([&file] { return CurrentFileName == file.string(); }));
    ASSERT_NE(ProjectStateFlags.flag[FlagElastic], 0);
  }

  template <class View>
  View* Open(const char* action, View*& view) {
    Run(action);
    EXPECT_TRUE(WaitUntil([&view] { return view != nullptr && view->isVisible(); })) << action;
    if (view) {
      EXPECT_TRUE(WaitUntil([&view] { return GetFormCommand(view->Tag()) == 0; })) << action;
    }
    return view;
  }

  // Every beam line of `batch` shown in the beam view: the last panel of its
  // status bar says what the re-check found.
  void ExpectBeamWarnings(const Rechecked& batch) {
    TfrmVistaTrv* view = Open("EditArmTrv", frmVistaTrv);
    ASSERT_NE(view, nullptr);
    for (const auto& [line, f] : batch.beams) {
      Flux.frame = line.first;
      Flux.level = line.second;
      view->RefreshDrawing();
      ASSERT_EQ(view->windowTitle().toStdString(), "Carpenteria armature nel telaio " + std::to_string(line.first) +
                                                       " al livello " + std::to_string(line.second));
      EXPECT_EQ(view->StatusText(3).toStdString(), Expected(f, "flessione", kPrompt))
          << "frame " << line.first << " level " << line.second;
    }
    view->Close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaTrv == nullptr; }));
  }

  // Every footing of `batch` in the footing view, the warning in red.
  void ExpectFootingWarnings(const Rechecked& batch) {
    TfrmVistaPln* view = Open("EditArmPln", frmVistaPln);
    ASSERT_NE(view, nullptr);
    for (const auto& [columnLine, f] : batch.footings) {
      Flux.columnLine = columnLine;
      view->RefreshDrawing();
      EXPECT_EQ(view->StatusText(3).toStdString(), Expected(f, "presso-flessione", kPrompt)) << "footing " << columnLine;
      EXPECT_EQ(view->StatusPanel(3)->styleSheet().contains(QStringLiteral("red")), f.bending || f.shear)
          << "footing " << columnLine;
    }
    view->Close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPln == nullptr; }));
  }

  // The raft of `batch` in the raft view, the warning in red.
  void ExpectRaftWarning(const Rechecked& batch) {
    ASSERT_EQ(batch.rafts.size(), 1u);
    const auto& [zone, f] = *batch.rafts.begin();
    Flux.slabZone = zone;
    TfrmVistaPlt* view = Open("EditArmPlt", frmVistaPlt);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->StatusText(3).toStdString(), Expected(f, "flessione", kPrompt));
    EXPECT_EQ(view->StatusPanel(3)->styleSheet().contains(QStringLiteral("red")), f.bending || f.shear);
    view->Close();
    ASSERT_TRUE(WaitUntil([] { return frmVistaPlt == nullptr; }));
  }

  // The check diagrams of the three drawings shown or not.
  static void ShowCheckDiagrams(uint8_t on) {
    for (const auto& [kind, byte] : {std::pair<int, int>{DrawingBeamReinf, 61}, {DrawingFootingReinf, 56},
                                     {DrawingRaftReinf, 56}})
      reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[kind])[byte] = on;
  }
};

// The first bay's slabs at 6,000 kg/m2 on the first storey: beam lines and
// footings that fail and that pass, a raft that passes.
TEST_F(BeamFootingRaftWarnings, BeamsFootingsAndTheRaftWarnAsTheRecheckFindsThem) {
  ASSERT_NO_FATAL_FAILURE(MakeOverloadedProject(1, 6000));
  const Rechecked batch = RecheckedByTheBatch("overloaded.pel");
  // The beams' messages all there (their list holds so many), failing and
  // passing members of each kind.
  ASSERT_LT(batch.messages.at(MessageObjectBeam), kMessagesPerCategory);
  ASSERT_GT(batch.Count(batch.beams, true), 0);
  ASSERT_GT(batch.Count(batch.beams, false), 0);
  ASSERT_GT(batch.Count(batch.footings, true), 0);
  ASSERT_GT(batch.Count(batch.footings, false), 0);
  ASSERT_EQ(batch.Count(batch.rafts, true), 0);
  ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
  for (const uint8_t diagrams : {0, 1}) {
    SCOPED_TRACE(diagrams ? "check diagrams shown" : "check diagrams not shown");
    ShowCheckDiagrams(diagrams);
    ASSERT_NO_FATAL_FAILURE(ExpectBeamWarnings(batch));
    ASSERT_NO_FATAL_FAILURE(ExpectFootingWarnings(batch));
    ASSERT_NO_FATAL_FAILURE(ExpectRaftWarning(batch));
  }
  SCOPED_TRACE("opened again");
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  ShowCheckDiagrams(0);
  ASSERT_NO_FATAL_FAILURE(ExpectBeamWarnings(batch));
  ASSERT_NO_FATAL_FAILURE(ExpectFootingWarnings(batch));
  ASSERT_NO_FATAL_FAILURE(ExpectRaftWarning(batch));
}

// The first bay's slabs at 9,000 kg/m2 on the first two storeys: the raft
// fails in bending (the beams name more failures than their list holds).
TEST_F(BeamFootingRaftWarnings, ARaftThatFailsWarns) {
  ASSERT_NO_FATAL_FAILURE(MakeOverloadedProject(2, 9000));
  const Rechecked batch = RecheckedByTheBatch("overloaded.pel");
  ASSERT_EQ(batch.Count(batch.rafts, true), 1);
  ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
  for (const uint8_t diagrams : {0, 1}) {
    SCOPED_TRACE(diagrams ? "check diagrams shown" : "check diagrams not shown");
    ShowCheckDiagrams(diagrams);
    ASSERT_NO_FATAL_FAILURE(ExpectRaftWarning(batch));
    ASSERT_NO_FATAL_FAILURE(ExpectFootingWarnings(batch));
  }
  SCOPED_TRACE("opened again");
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  ShowCheckDiagrams(0);
  ASSERT_NO_FATAL_FAILURE(ExpectRaftWarning(batch));
  ASSERT_NO_FATAL_FAILURE(ExpectFootingWarnings(batch));
}

// A beam line that passes, its bars cut to 8 mm in the view's table as the
// view's own edits write them and reported as they report them: the view
// warns as soon as it shows the line again, and its check diagrams draw the
// resisting moments of the bars cut, as the re-check of the edited project
// says; the bars put back, the warning goes.
TEST_F(BeamFootingRaftWarnings, AnEditThatMakesABeamLineFailWarnsUntilItIsUndone) {
  ASSERT_NO_FATAL_FAILURE(MakeOverloadedProject(1, 6000));
  const Rechecked before = RecheckedByTheBatch("overloaded.pel");
  ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
  ShowCheckDiagrams(1);
  std::pair<int, int> passing{0, 0};
  for (const auto& [line, f] : before.beams)
    if (!f.bending && !f.shear) passing = line;
  ASSERT_GT(passing.first, 0);
  Flux.frame = passing.first;
  Flux.level = passing.second;
  TfrmVistaTrv* view = Open("EditArmTrv", frmVistaTrv);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->StatusText(3).toStdString(), kPrompt);

  BeamReinfRecord& record = BeamReinfTable.At(passing.second, passing.first - 1);
  ASSERT_GT(record.runCount, 0);
  std::vector<int16_t> diameters;
  for (int i = 0; i < record.runCount; ++i) diameters.push_back(BeamRuns(record)[i].diameter);
  // The diameters of the line's runs set, the edit reported and shown; what
  // the re-check of the project saved then finds of the line.
  auto edit = [&](auto diameterOf) {
    for (int i = 0; i < record.runCount; ++i) BeamRuns(record)[i].diameter = diameterOf(i);
    Flux.NotifyChange(ChangeBeamBars, InvalidationReinforcement);
    EXPECT_TRUE(WaitUntil([view] {
      view->Surface()->repaint();
      return GetFormCommand(view->Tag()) == 0;
    }));
    EXPECT_TRUE(Building->Save(ProjectFileBinary, (dir_ / "edited.pel").string()));
    std::string out;
    const int rc = RunBatchIn(dir_, "recheck edited.pel", out);
    EXPECT_TRUE(rc == 0 || rc == 3) << rc;
    const Rechecked after(out);
    EXPECT_LT(after.messages.at(MessageObjectBeam), kMessagesPerCategory);
    // What the strength diagrams of the ultimate state draw.
    const cGeoTrv& line = *BeamLineGeometry;
    const auto resisting = after.ultimateResisting.find(passing);
    EXPECT_TRUE(resisting != after.ultimateResisting.end() &&
                resisting->second.size() == static_cast<size_t>(line.zoneCount));
    if (resisting != after.ultimateResisting.end())
      for (size_t z = 0; z < resisting->second.size() && z < static_cast<size_t>(line.zoneCount); ++z) {
        const BeamZoneSlot& slot = line.zones[z].slot[LimitStateUltimate];
        EXPECT_NEAR(slot.resistingMoment[0], resisting->second[z].first, 0.5) << "zone " << z;
        EXPECT_NEAR(slot.resistingMoment[1], resisting->second[z].second, 0.5) << "zone " << z;
      }
    return after.beams.count(passing) ? after.beams.at(passing) : Failures{};
  };

  const Failures cut = edit([](int) { return int16_t{8}; });
  ASSERT_TRUE(cut.bending || cut.shear) << "the edit leaves the line passing";
  EXPECT_EQ(view->StatusText(3).toStdString(), Expected(cut, "flessione", kPrompt));
  // The bars put back: the line passes again and the warning goes.
  const Failures back = edit([&](int i) { return diameters[static_cast<size_t>(i)]; });
  ASSERT_FALSE(back.bending || back.shear);
  EXPECT_EQ(view->StatusText(3).toStdString(), kPrompt);
}

}  // namespace
