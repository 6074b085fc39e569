// The main window: start-up, the project file commands, the enabling, the
// single-instance protocol and the commands posted to the active child.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/model/modello.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_shell.h"
#include "platform/strings.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A child window as the program's grids and views are: a widget that is its
// own WindowHandle, registered under its name while open.
class TestChild : public QWidget, public WindowHandle {
 public:
  TestChild(std::string name, int tag) : name_(std::move(name)), tag_(tag) {
    setWindowTitle(QString::fromStdString(name_));
    Windows().Register(name_, this);
  }
  ~TestChild() override { Unregister(); }

  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  void Repaint() override { ++repaints; }
  void Close() override {
    if (QWidget* sub = parentWidget()) sub->close();
  }

  int repaints = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    Unregister();
    event->accept();
  }

 private:
  void Unregister() {
    if (Windows().Find(name_) == this) Windows().Unregister(name_);
  }
  std::string name_;
  int tag_;
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    ClearWindowClasses();
    savedDialog_ = FileDialogRunner();
    FileDialogRunner() = [this](QWidget*, const FileDialogRequest& request) {
      requests.push_back(request);
      FileDialogResult r;
      if (!dialogAnswers.empty()) {
        r = dialogAnswers.front();
        dialogAnswers.pop_front();
      }
      return r;
    };
    dir = FreshTestFolder("pelsar-main-form");
    form = new TMainForm();
    form->show();
    EXPECT_TRUE(WaitExposed(form));
  }

  void TearDown() override {
    delete form;
    Settle();
    ClearWindowClasses();
    Windows().Clear();
    FileDialogRunner() = savedDialog_;
    CurrentFileName.clear();
    DestroyBuilding();
    Flux.Reset();
    Flux.navigationPending = 0;
    Flux.drawingKind = 0;
    fs::remove_all(dir);
  }

  // The next file dialog chooses `path` with the 1-based filter `filter`.
  void Choose(const fs::path& path, int filter) {
    FileDialogResult r;
    r.accepted = true;
    r.path = QString::fromStdString(path.string());
    r.filterIndex = filter;
    dialogAnswers.push_back(r);
  }
  void CancelDialog() { dialogAnswers.push_back(FileDialogResult()); }

  bool Enabled(const char* name) {
    QAction* a = form->Action(name);
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  }

  // A child window in the MDI area, made the current one.
  TestChild* AddChild(const std::string& name, int tag) {
    auto* child = new TestChild(name, tag);
    QMdiSubWindow* sub = AddChildWindow(child);
    form->MdiArea()->setActiveSubWindow(sub);
    Settle();
    return child;
  }

  // Saves a default building as a binary project file.
  void SaveDefaultProject(const fs::path& path) {
    CreateBuilding();
    ASSERT_TRUE(SaveProject(ProjectFileBinary, path.string()));
  }

  RecordingUserInterface ui;
  TestAnalysisLayer analysis_;
  TestNonlinearLayer nonlinear_;
  TMainForm* form = nullptr;
  fs::path dir;
  std::deque<FileDialogResult> dialogAnswers;
  std::vector<FileDialogRequest> requests;

 private:
  FileDialogFunction savedDialog_;
};

TEST_F(MainFormTest, StartsWithItsCaptionMenusToolBarAndStatusBar) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tovanel3 2000"));
  EXPECT_EQ(MainForm, form);
  ASSERT_NE(Building, nullptr);
  EXPECT_EQ(Building->saved, 1);
  EXPECT_TRUE(CurrentFileName.empty());
  EXPECT_FALSE(ProgramFolder.empty());
  EXPECT_EQ(ProgramFolder.back(), '/');
  EXPECT_EQ(HelpFile(), ProgramFolder + "Pel.hlp");
  EXPECT_TRUE(ProgramCursorsRegistered());
  EXPECT_FALSE(form->windowIcon().isNull());

  QStringList titles;
  for (QAction* a : form->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Dati", "&Edit", "&Modello", "&Analisi", "&Progetto", "&Stampa",
                                 "&Window", "&Help"}));
  QStringList file;
  for (QAction* a : form->Menu("MenuFile")->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, (QStringList{"&Nuovo", "&Apri", "&Salva", "Salva &Come", "-", "Esporta scarichi in fondazione",
                               "Esporta curve pushover", "-", "E&xit"}));
  EXPECT_EQ(form->Action("ActionFileApri")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(form->Action("ActionFileSalva")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(form->Action("MenuDati")->statusTip(),
            QStringLiteral("Assegna o modifica i dati della struttura corrente "));
  EXPECT_EQ(form->Menu("MenuProgetto")->property("helpContext").toInt(), 8);
  EXPECT_FALSE(form->Action("ActionOpzioniMod")->isVisible());

  QStringList tools;
  for (QAction* a : form->ToolBar2()->actions()) tools << (a->isSeparator() ? "-" : a->objectName());
  EXPECT_EQ(tools, (QStringList{"ActionFileNuovo", "ActionFileApri", "ActionFileSalva", "-", "ActionDeleteItem",
                                "ActionInsertItem", "-", "ActionPrevious", "ActionNext", "ActionGoUp",
                                "ActionGoDown", "-", "ActionModello", "ActionSolido", "ActionOpzioniDis",
                                "ActionAnalisi", "-", "ActionProgetto", "-", "ActionTabulato", "ActionDisegni"}));
  EXPECT_EQ(form->Action("ActionProgetto")->toolTip(), QStringLiteral("Esegui progetto armature"));

  // The panels share the window's width 30 / 20 / 50, truncated.
  form->resize(1001, 700);
  Settle();
  const int w = form->width();
  EXPECT_EQ(form->PanelWidth(0), static_cast<int>(w * 0.3));
  EXPECT_EQ(form->PanelWidth(1), static_cast<int>(w * 0.2));
  EXPECT_EQ(form->PanelWidth(2), static_cast<int>(w * 0.5));

  // A new building: saved, so "&Salva" is off; the data menu is on.
  EXPECT_FALSE(Enabled("ActionFileSalva"));
  EXPECT_TRUE(Enabled("ActionFileSalvaCome"));
  EXPECT_TRUE(Enabled("MenuDati"));
  EXPECT_FALSE(Enabled("ActionAnalisi"));
}

TEST_F(MainFormTest, OpeningABinaryFileSetsCaptionAndNameAndALaterSaveKeepsItSaved) {
  const fs::path casa = dir / "casa.pel";
  SaveDefaultProject(casa);
  Choose(casa, 1);
  form->ActionFileApriExecute();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(requests[0].filters.size(), 2);
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(CurrentFileName, casa.string());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tovanel3 2000 >> ") + QString::fromStdString(casa.string()));
  EXPECT_EQ(Building->saved, 1);
  EXPECT_FALSE(Enabled("ActionFileSalva"));  // nothing changed since the open
  Building->saved = 0;
  form->UpdateMenuItems();
  EXPECT_TRUE(Enabled("ActionFileSalva"));
}

TEST_F(MainFormTest, TextFileNamesKeepTheStemAndSaveWritesTheBinaryFileBesideIt) {
  // The name and caption rule of an opened text file on its own, then
  // "&Salva" from such a name.
  const std::string txt = (dir / "casa.txt").string();
  const std::string stem = TextProjectStem(txt);
  EXPECT_EQ(stem, (dir / "casa.").string());
  EXPECT_EQ(MainCaption(stem), QStringLiteral("Tovanel3 2000 >> ") + QString::fromStdString(stem));
  EXPECT_EQ(TextProjectStem("/a.b/casa"), "/a.b/casa.");  // a dot in a folder name is no extension
  EXPECT_EQ(BinaryProjectFileName("/a.b/casa"), "/a.b/casa.pel");
  EXPECT_EQ(BinaryProjectFileName("/x/casa.txt"), "/x/casa.pel");

  CurrentFileName = stem;
  Building->saved = 0;
  form->ActionFileSalvaExecute();
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(CurrentFileName, (dir / "casa.pel").string());
  EXPECT_TRUE(fs::exists(dir / "casa.pel"));
  EXPECT_EQ(Building->saved, 1);
}

TEST_F(MainFormTest, OpeningATextFileKeepsItsStemAndSaveWritesThePelBesideIt) {
  const fs::path txt = dir / "casa.txt";
  CreateBuilding();
  if (!SaveProject(ProjectFileText, txt.string())) GTEST_SKIP() << "the text project file cannot be written";
  Choose(txt, 2);
  form->ActionFileApriExecute();
  const std::string stem = (dir / "casa.").string();
  EXPECT_EQ(CurrentFileName, stem);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tovanel3 2000 >> ") + QString::fromStdString(stem));
  EXPECT_EQ(Building->saved, 0);  // a text file leaves the building unsaved
  EXPECT_TRUE(Enabled("ActionFileSalva"));
  form->ActionFileSalvaExecute();
  // The text reader reports its progress; no box says the open or the save failed.
  for (const auto& box : ui.messageBoxes) {
    EXPECT_NE(box.text, LoadResString(9041));
    EXPECT_NE(box.text, LoadResString(9043));
  }
  EXPECT_EQ(CurrentFileName, (dir / "casa.pel").string());
  EXPECT_EQ(ReadFileText(dir / "casa.pel").substr(0, 15), "PE2000 VTU_9.57");
  EXPECT_EQ(Building->saved, 1);
}

TEST_F(MainFormTest, SaveOverAnExistingFileRotatesItToBak) {
  const fs::path pel = dir / "casa.pel", bak = dir / "casa.bak";
  WriteFileText(pel, "old project");
  WriteFileText(bak, "older project");
  CurrentFileName = pel.string();
  Building->saved = 0;
  form->ActionFileSalvaExecute();
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(ReadFileText(bak), "old project");
  EXPECT_EQ(ReadFileText(pel).substr(0, 15), "PE2000 VTU_9.57");
  EXPECT_EQ(Building->saved, 1);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u);  // no temporary file left
  EXPECT_FALSE(Enabled("ActionFileSalva"));
}

TEST_F(MainFormTest, AFailedSaveLeavesTheOldFilesAndTheBuildingUnsaved) {
  const fs::path pel = dir / "casa.pel", bak = dir / "casa.bak";
  WriteFileText(pel, "old project");
  WriteFileText(bak, "older project");
  CurrentFileName = pel.string();
  Building->saved = 0;
  // A bar-type count beyond its table: the writer refuses the building.
  const int16_t na = Dimensions.na;
  Dimensions.na = static_cast<int16_t>(BarTypeTable.Capacity() + 1);
  form->ActionFileSalvaExecute();
  Dimensions.na = na;
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  // "Errore in scrittura", with the table the writer refused and why.
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9043) + ":\n" + "tabella dei tipi di barre: " +
                                         std::to_string(BarTypeTable.Capacity()) +
                                         " righe, i conteggi dell'edificio ne richiedono " +
                                         std::to_string(BarTypeTable.Capacity() + 1));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9044));
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  EXPECT_EQ(ReadFileText(pel), "old project");
  EXPECT_EQ(ReadFileText(bak), "older project");
  EXPECT_EQ(Building->saved, 0);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u);
}

TEST_F(MainFormTest, AnUnreadableFileShowsTheMessageAndLeavesANewBuilding) {
  const fs::path bad = dir / "rotto.pel";
  WriteFileText(bad, "not a project file at all");
  CurrentFileName = (dir / "prima.pel").string();
  form->setWindowTitle(MainCaption(CurrentFileName));
  Dimensions.nl = 5;
  Choose(bad, 1);
  form->ActionFileApriExecute();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  // The reason follows, as pelsar-batch gives it.
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9041) + ":\n" + LoadResString(29106));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9033));
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tovanel3 2000"));
  EXPECT_TRUE(CurrentFileName.empty());
  ASSERT_NE(Building, nullptr);
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(Dimensions.nl, 2);

  // A cancelled open dialog changes nothing.
  Dimensions.nl = 4;
  CancelDialog();
  form->ActionFileApriExecute();
  EXPECT_EQ(Dimensions.nl, 4);
  EXPECT_EQ(ui.messageBoxes.size(), 1u);

  // The same file chosen as a text project file: its own reason.
  Choose(bad, 2);
  form->ActionFileApriExecute();
  const auto failure = std::find_if(ui.messageBoxes.begin() + 1, ui.messageBoxes.end(),
                                    [](const auto& box) { return box.caption == LoadResString(9033); });
  ASSERT_NE(failure, ui.messageBoxes.end());
  EXPECT_EQ(failure->text, LoadResString(9041) + ":\n" + LoadResString(29110));
}

TEST_F(MainFormTest, SaveAsWithTheTextFilterKeepsCaptionAndFileName) {
  const fs::path casa = dir / "casa.pel";
  SaveDefaultProject(casa);
  Choose(casa, 1);
  form->ActionFileApriExecute();
  const QString caption = form->windowTitle();
  Choose(dir / "copia.txt", 2);
  form->ActionFileSalvaComeExecute();
  // A text copy (written or not) leaves the open file the binary one.
  EXPECT_EQ(CurrentFileName, casa.string());
  EXPECT_EQ(form->windowTitle(), caption);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[1].save);
  EXPECT_EQ(requests[1].filters,
            (QStringList{QStringLiteral("Progetti Pelsar (*.pel)"), QStringLiteral("File di testo (*.txt)")}));

  // The binary filter makes the copy the open file.
  ui.Reset();
  Choose(dir / "copia.pel", 1);
  form->ActionFileSalvaComeExecute();
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(CurrentFileName, (dir / "copia.pel").string());
  EXPECT_EQ(form->windowTitle(),
            QStringLiteral("Tovanel3 2000 >> ") + QString::fromStdString((dir / "copia.pel").string()));
}

// A building set to 16 directions with an eccentricity of 5 cm (96 runs)
// saved as text: the file has no place for the pushover settings, and the
// window says so with what differs from the defaults; the open file stays.
TEST_F(MainFormTest, SavingAsTextSaysThePushoverSettingsAreNotKept) {
  const fs::path casa = dir / "casa.pel";
  SaveDefaultProject(casa);
  Choose(casa, 1);
  form->ActionFileApriExecute();
  ProjectParameters.pushoverDirections = 16;
  ProjectParameters.pushoverEccentricity = 5;
  ProjectParameters.pushoverEccentricityOn = 1;
  ui.Reset();
  Choose(dir / "copia.txt", 2);
  form->ActionFileSalvaComeExecute();
  ASSERT_TRUE(fs::exists(dir / "copia.txt"));
  int told = 0;
  for (const auto& box : ui.messageBoxes) {
    if (box.text.rfind("Il file di testo non riporta le impostazioni dell'analisi pushover", 0) != 0) continue;
    ++told;
    EXPECT_NE(box.text.find("\nnumero di analisi pushover: 96 -> 8\nn.direzioni: 16 -> 4\n"), std::string::npos)
        << box.text;
    EXPECT_EQ(box.caption, LoadResString(9038));
    EXPECT_EQ(box.icon, IconWarning);
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(CurrentFileName, casa.string());
  EXPECT_EQ(ProjectParameters.pushoverDirections, 16);
}

// A designed building saved as text, and that text file opened again: the
// file lists the schedules of the designs but gives none back, and the user
// is told so in Italian both times.
TEST_F(MainFormTest, SavingADesignedBuildingAsTextAndOpeningItSayThatTheDesignsDoNotComeBack) {
  const fs::path casa = dir / "casa.pel";
  SaveDefaultProject(casa);
  Choose(casa, 1);
  form->ActionFileApriExecute();
  // Columns and footings designed; the analysis layer writes their
  // schedules as the design layer does.
  ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagFootingsDesigned] = 1;
  analysis_.writeTextResultSections = [](std::string& text) {
    for (const char* tag : {"DIARPI", "DISTPI", "DIFEPI", "DIZOPL", "DIFEPL"})
      text += std::string("\r\n") + tag + "\r\n//(NB:tavola non obbligatoria)\r\n";
    return true;
  };
  const std::string caption = LoadResString(9038);
  auto told = [&](const std::string& start) {
    std::vector<RecordingUserInterface::MessageBoxCall> boxes;
    for (const auto& box : ui.messageBoxes)
      if (box.text.rfind(start, 0) == 0) boxes.push_back(box);
    return boxes;
  };
  ui.Reset();
  Choose(dir / "copia.txt", 2);
  form->ActionFileSalvaComeExecute();
  const auto written = told("Il file di testo riporta le armature progettate");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].text,
            "Il file di testo riporta le armature progettate (pilastri, plinti) solo come distinte da leggere: "
            "riaprendolo, l'edificio torna senza armature, da progettare di nuovo. Il progetto resta nel programma: "
            "per conservarlo salvarlo come file .pel");
  EXPECT_EQ(written[0].caption, caption);
  EXPECT_EQ(written[0].icon, IconWarning);
  EXPECT_EQ(written[0].buttons, ButtonsOk);
  EXPECT_TRUE(told(LoadResString(9043)).empty());
  EXPECT_EQ(CurrentFileName, casa.string());
  ASSERT_TRUE(fs::exists(dir / "copia.txt"));

  // Without designs nothing is said.
  ProjectStateFlags.flag[FlagColumnsDesigned] = ProjectStateFlags.flag[FlagFootingsDesigned] = 0;
  analysis_.writeTextResultSections = nullptr;
  ui.Reset();
  Choose(dir / "vuoto.txt", 2);
  form->ActionFileSalvaComeExecute();
  EXPECT_TRUE(told("Il file di testo riporta").empty());

  ui.Reset();
  Choose(dir / "copia.txt", 2);
  form->ActionFileApriExecute();
  EXPECT_EQ(CurrentFileName, (dir / "copia.").string());
  const auto read = told("Il file contiene le distinte");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text,
            "Il file contiene le distinte delle armature progettate (pilastri, plinti), che non vengono rilette: "
            "l'edificio \xE8 aperto senza armature, da progettare di nuovo");
  EXPECT_EQ(read[0].caption, caption);
  EXPECT_EQ(read[0].icon, IconWarning);
  EXPECT_EQ(ProjectStateFlags.flag[FlagColumnsDesigned], 0);
  EXPECT_EQ(ProjectStateFlags.flag[FlagFootingsDesigned], 0);

  // A text file without schedules opens without the word.
  ui.Reset();
  Choose(dir / "vuoto.txt", 2);
  form->ActionFileApriExecute();
  EXPECT_EQ(CurrentFileName, (dir / "vuoto.").string());
  EXPECT_TRUE(told("Il file contiene le distinte").empty());
}

TEST_F(MainFormTest, UnsavedDataAreDiscardedOnlyWhenSavedOrRefused) {
  cEdificio* original = Building;
  Building->saved = 0;

  // Yes, then the save dialog cancelled: nothing is discarded.
  ui.QueueAnswer(AnswerYes);
  CancelDialog();
  form->ActionFileNuovoExecute();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9042));
  EXPECT_EQ(ui.messageBoxes[0].caption, "File Nuovo");
  EXPECT_EQ(ui.messageBoxes[0].buttons, ButtonsYesNoCancel);
  EXPECT_EQ(Building, original);
  EXPECT_EQ(Building->saved, 0);

  // Yes with a save that fails: "&Apri" does not go on to its dialog.
  CurrentFileName = (dir / "missing" / "casa.pel").string();
  ui.QueueAnswer(AnswerYes);
  const size_t dialogs = requests.size();
  form->ActionFileApriExecute();
  EXPECT_EQ(Building, original);
  EXPECT_EQ(requests.size(), dialogs);
  EXPECT_EQ(ui.messageBoxes.back().text, LoadResString(9043) + ":\n" + LoadResString(29121));

  // Cancel: nothing.
  ui.QueueAnswer(AnswerCancel);
  EXPECT_FALSE(form->ConfirmDiscardChanges(QStringLiteral("File Nuovo")));

  // No: a new building.
  CurrentFileName.clear();
  ui.QueueAnswer(AnswerNo);
  form->ActionFileNuovoExecute();
  EXPECT_EQ(Building->saved, 1);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tovanel3 2000"));

  // Yes with a good save: goes on.
  Building->saved = 0;
  ui.QueueAnswer(AnswerYes);
  Choose(dir / "salvato.pel", 1);
  EXPECT_TRUE(form->ConfirmDiscardChanges(QStringLiteral("File Apri")));
  EXPECT_TRUE(fs::exists(dir / "salvato.pel"));
}

TEST_F(MainFormTest, ClosingAsksAboutUnsavedDataAndCancelKeepsTheProgram) {
  AddChild("grLiv", 40 * 4);
  Building->saved = 0;
  ui.QueueAnswer(AnswerCancel);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ASSERT_NE(Building, nullptr);
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(9039));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9040));
  EXPECT_TRUE(WaitUntil([&] { return !Windows().IsOpen("grLiv"); }));  // the children were closed first

  // Yes, then the save dialog cancelled: the program stays open.
  ui.QueueAnswer(AnswerYes);
  CancelDialog();
  EXPECT_FALSE(form->close());
  EXPECT_NE(Building, nullptr);

  // No: it closes and the building goes.
  ui.QueueAnswer(AnswerNo);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(Building, nullptr);
}

TEST_F(MainFormTest, TheActiveGridDecidesTheNavigationButtons) {
  Dimensions.nl = 3;
  form->UpdateMenuItems();
  EXPECT_FALSE(Enabled("ActionInsertItem"));
  TestChild* grid = AddChild("grTrv", 40 * 4);
  form->UpdateMenuItems();
  EXPECT_EQ(form->ActiveFormAcceptedCommands(), 5);
  EXPECT_EQ(Windows().Active(), grid);
  EXPECT_TRUE(Enabled("ActionInsertItem"));
  EXPECT_TRUE(Enabled("ActionDeleteItem"));
  EXPECT_FALSE(Enabled("ActionPrevious"));
  EXPECT_FALSE(Enabled("ActionNext"));
  EXPECT_TRUE(Enabled("ActionGoUp"));
  EXPECT_FALSE(Enabled("ActionGoDown"));

  // Up twice reaches the top level, where up is off.
  form->ActionGoUpExecute();
  EXPECT_EQ(Flux.level, 1);
  EXPECT_TRUE(Enabled("ActionGoUp") && Enabled("ActionGoDown"));
  form->ActionGoUpExecute();
  EXPECT_EQ(Flux.level, 2);
  EXPECT_FALSE(Enabled("ActionGoUp"));
  EXPECT_TRUE(Enabled("ActionGoDown"));

  // Insert is posted to the active grid, which repaints at once.
  const int repaints = grid->repaints;
  form->ActionInsertItemExecute();
  EXPECT_EQ(GetFormCommand(grid->Tag()), FormCommandInsert);
  EXPECT_EQ(AcceptedCommands(grid->Tag()), 5);
  EXPECT_EQ(grid->repaints, repaints + 1);
  EXPECT_EQ(Flux.navigationPending, 0);
}

TEST_F(MainFormTest, NavigationCommitsGridsAndLetsViewsStepTheirOwnLevel) {
  Dimensions.nl = 3;
  int commits = 0, steps = 0;
  RegisterWindowClass("grAlt", {nullptr, [&](QWidget*) { ++commits; }, nullptr, nullptr});
  TestChild* grid = AddChild("grAlt", 48 * 4);
  form->ActionNextExecute();
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(GetFormCommand(grid->Tag()), FormCommandNext);
  form->ActionPreviousExecute();
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(GetFormCommand(grid->Tag()), FormCommandPrevious);
  form->ActionGoUpExecute();
  EXPECT_EQ(commits, 3);
  EXPECT_EQ(Flux.level, 1);

  RegisterWindowClass("frmVistaPia", {nullptr, nullptr, [&](QWidget*, int direction) { steps += direction; }, nullptr});
  AddChild("frmVistaPia", 4 * 4);
  form->ActionGoDownExecute();
  EXPECT_EQ(steps, -1);
  EXPECT_EQ(Flux.level, 1);  // the plan view moved itself
}

TEST_F(MainFormTest, AWindowWhoseHandleIsNoWidgetIsFoundThroughItsClass) {
  // The grids keep their engine handle apart from their widget.
  RecordingWindow handle("grCls", 40 * 4);
  auto* widget = new QWidget();
  WindowClassEntry entry;
  entry.widgetOf = [&](WindowHandle* h) { return h == &handle ? widget : nullptr; };
  RegisterWindowClass("grCls", entry);
  form->MdiArea()->setActiveSubWindow(AddChildWindow(widget));
  Settle();
  EXPECT_EQ(NameOfWidget(ActiveForm()), "grCls");
  EXPECT_EQ(OpenWindowWidget("grCls"), widget);
  EXPECT_EQ(form->ActiveFormAcceptedCommands(), 5);
  form->ActionDeleteItemExecute();
  EXPECT_EQ(handle.PendingCode(), FormCommandDelete);
  // Shown, not created again.
  EXPECT_EQ(ShowOrCreate("grCls"), widget);
  widget->parentWidget()->close();
  Settle();
}

TEST_F(MainFormTest, CommandsShowOrCreateTheirSingleWindows) {
  int created = 0;
  auto creator = [&](const char* name) {
    return WindowClassEntry{[this, &created, name]() -> QWidget* {
      ++created;
      auto* child = new TestChild(name, 0);
      AddChildWindow(child);
      return child;
    }, nullptr, nullptr, nullptr};
  };
  RegisterWindowClass("grLiv", creator("grLiv"));
  RegisterWindowClass("grSol", creator("grSol"));
  RegisterWindowClass("grDso", creator("grDso"));
  RegisterWindowClass("frmDopz", creator("frmDopz"));

  form->Action("ActionLivelli")->trigger();
  form->Action("ActionLivelli")->trigger();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);

  // "&Solai" with the slab-field grid open creates only the vertex grid.
  Dimensions.ns = 1;
  form->UpdateMenuItems();
  form->Action("ActionSolai")->trigger();
  EXPECT_EQ(created, 3);
  form->WindowEliminaClick();
  Settle();
  ShowOrCreate("grSol");
  EXPECT_EQ(created, 4);
  form->Action("ActionSolai")->trigger();
  EXPECT_EQ(created, 5);
  EXPECT_TRUE(Windows().IsOpen("grSol") && Windows().IsOpen("grDso"));

  // A command whose window does not exist yet does nothing.
  const int children = form->MdiArea()->subWindowList().size();
  form->Action("ActionGenerali")->trigger();
  form->Action("RisAna_SollecitazioniTrv")->trigger();
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), children);

  // Drawing options: the kind first; "Opzioni disegno" keeps the last kind
  // set there, and kind 2 (the solid) opens the solid options grid.
  form->Action("OpzioniDisTravi")->trigger();
  EXPECT_EQ(Flux.drawingKind, 4);
  EXPECT_TRUE(Windows().IsOpen("frmDopz"));
  form->Action("OpzioniDisPiante")->trigger();
  EXPECT_EQ(Flux.drawingKind, 0);
  EXPECT_EQ(created, 6);
  form->Action("OpzioniDisSolido")->trigger();
  form->Action("ActionOpzioniDis")->trigger();
  EXPECT_EQ(Flux.drawingKind, 0);
  EXPECT_EQ(created, 6);

  // "&Elimina tutte" closes every child.
  form->Action("WindowElimina")->trigger();
  Settle();
  EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(Windows().IsOpen("grLiv"));
}

TEST_F(MainFormTest, ViewsThatNeedTheModelAskForItFirst) {
  std::vector<int> phases;
  analysis_.ensureModelForPhase = [&](int phase) { phases.push_back(phase); };
  int created = 0;
  RegisterWindowClass("frmVistaTel", {[&]() -> QWidget* {
                        ++created;
                        auto* child = new TestChild("frmVistaTel", 0);
                        AddChildWindow(child);
                        return child;
                      }, nullptr, nullptr, nullptr});
  // Data that fail the check leave no frame view open.
  form->ActionTelaiExecute();
  EXPECT_EQ(phases, std::vector<int>{-1});
  EXPECT_EQ(created, 0);
  ProjectStateFlags.flag[FlagModel] = 1;
  form->ActionTelaiExecute();
  EXPECT_EQ(phases.size(), 1u);  // a valid model is not checked again
  EXPECT_EQ(created, 1);
  ProjectStateFlags.flag[FlagModel] = 0;
  form->ActionTelaiExecute();
  EXPECT_TRUE(WaitUntil([&] { return !Windows().IsOpen("frmVistaTel"); }));
}

TEST_F(MainFormTest, StatusBarShowsTheActiveFormsHintCaptionAndStatusText) {
  form->ActionList2Update();
  EXPECT_TRUE(form->PanelText(1).isEmpty());
  EXPECT_TRUE(form->PanelText(2).isEmpty());
  TestChild* grid = AddChild("grLiv", 0);
  grid->setStatusTip(QStringLiteral("Livelli della struttura"));
  Flux.statusText = " Operazione annullata";
  form->ActionList2Update();
  EXPECT_EQ(form->PanelText(0), QStringLiteral("Livelli della struttura"));
  EXPECT_EQ(form->PanelText(1), QStringLiteral("grLiv"));
  EXPECT_EQ(form->PanelText(2), QStringLiteral(" Operazione annullata"));
  // The message gone, its window's caption goes with it, the window still open.
  Flux.statusText.clear();
  form->ActionList2Update();
  EXPECT_TRUE(form->PanelText(1).isEmpty()) << form->PanelText(1).toStdString();
  EXPECT_TRUE(form->PanelText(2).isEmpty());
  form->WindowEliminaClick();
  Settle();
  form->ActionList2Update();
  EXPECT_TRUE(form->PanelText(1).isEmpty());
  EXPECT_TRUE(form->PanelText(2).isEmpty());
}

TEST_F(MainFormTest, HelpPrinterAndExportsGoThroughTheirHooks) {
  std::vector<QUrl> opened;
  UrlOpener savedOpener = DesktopUrlOpener();
  DesktopUrlOpener() = [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  };
  const std::string savedHelp = HelpFile();

  // No help file ships: a message says plainly that this version has no
  // online help, naming no file, and nothing is opened.
  HelpFile() = (dir / "Pel.hlp").string();
  form->Action("HelpGuida")->trigger();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, "Questa versione del programma non ha la guida in linea.");
  EXPECT_EQ(ui.messageBoxes[0].text.find("Pel.hlp"), std::string::npos);
  EXPECT_TRUE(opened.empty());
  WriteFileText(dir / "PEL.HLP", "help");
  form->Action("HelpGuida")->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString((dir / "PEL.HLP").string())));

  int setups = 0;
  PrinterSetupFunction savedPrinter = PrinterSetupRunner();
  PrinterSetupRunner() = [&](QWidget*) { ++setups; };
  form->Action("StampaStampante")->trigger();
  EXPECT_EQ(setups, 1);

  // Exports: a failure says so, with the export's reason when it gives one;
  // a success says in the status bar where the file went.
  ui.Reset();
  analysis_.exportColumnBaseLoads = [](const std::string&) { return BaseLoadsExport::CannotWrite; };
  Choose(dir / "scarichi.txt", 1);
  form->FileEsportaScarichiClick();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, BaseLoadsExportReason(BaseLoadsExport::CannotWrite));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9046));
  for (BaseLoadsExport refusal : {BaseLoadsExport::NoAnalysis, BaseLoadsExport::NoUsedCondition}) {
    ui.Reset();
    analysis_.exportColumnBaseLoads = [refusal](const std::string&) { return refusal; };
    Choose(dir / "scarichi.txt", 1);
    form->FileEsportaScarichiClick();
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].text, BaseLoadsExportReason(refusal));
    EXPECT_FALSE(ui.messageBoxes[0].text.empty());
  }
  ui.Reset();
  int written = 0;
  analysis_.exportColumnBaseLoads = [&written](const std::string&) {
    ++written;
    return BaseLoadsExport::Written;
  };
  Choose(dir / "scarichi.txt", 1);
  form->FileEsportaScarichiClick();
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(form->Notice().toStdString(), "Scarichi in fondazione scritti nel file " + (dir / "scarichi.txt").string());
  std::string exported;
  nonlinear_.exportPushoverCurves = [&](const std::string& path) {
    exported = path;
    return true;
  };
  Choose(dir / "curve.txt", 1);
  form->FileEsportaPushoverClick();
  EXPECT_EQ(exported, (dir / "curve.txt").string());
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_EQ(form->Notice().toStdString(), "Curve pushover scritte nel file " + (dir / "curve.txt").string());
  EXPECT_EQ(requests.back().filters, QStringList{QStringLiteral("File di testo (*.txt)")});

  DesktopUrlOpener() = savedOpener;
  PrinterSetupRunner() = savedPrinter;
  HelpFile() = savedHelp;
}

// With the program's layers the column-base loads export is built: a
// building without an analysis is refused with the export's reason, an
// analysed one is written, and neither says that the function is not
// available in this version.
TEST_F(MainFormTest, TheColumnBaseLoadsExportIsBuilt) {
  InstallLayers();
  ASSERT_TRUE(Analysis().Provides(AnalysisLayer::Operation::ExportColumnBaseLoads));
  CreateBuilding();
  MakeGridBuilding(1, 1, 1);
  ProjectParameters.seismicZone = 0;
  Choose(dir / "nothing.txt", 1);
  form->FileEsportaScarichiClick();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, BaseLoadsExportReason(BaseLoadsExport::NoAnalysis));
  EXPECT_NE(ui.messageBoxes[0].text, LoadResString(9505));
  EXPECT_FALSE(fs::exists(dir / "nothing.txt"));
  ui.Reset();
  ui.defaultAnswer = AnswerOk;
  ASSERT_TRUE(RunElasticAnalysisAction());
  MarkUsedLoadConditions();
  ui.Reset();
  Choose(dir / "scarichi.txt", 1);
  form->FileEsportaScarichiClick();
  EXPECT_TRUE(ui.messageBoxes.empty());
  EXPECT_TRUE(fs::exists(dir / "scarichi.txt"));
  DeleteFrameAnalysis();
  DeleteStructuralModel();
}

// With the program's layers the pushover curves export is built: the records
// of the settings go to the chosen file, silently; a file that cannot be
// written says why, under the export's caption, and never that the function
// is not available in this version.
TEST_F(MainFormTest, ThePushoverCurvesExportIsBuilt) {
  InstallLayers();
  ASSERT_TRUE(Nonlinear().Provides(NonlinearLayer::Operation::ExportPushoverCurves));
  CreateBuilding();
  ProjectParameters.pushoverDirections = 2;
  ProjectParameters.pushoverDistribution = 0;
  ProjectParameters.pushoverEccentricityOn = 0;
  MutablePushoverResults().assign(2, cNolinRiks(0));
  for (size_t k = 0; k < 2; ++k) {
    PushoverRecordImage& r = MutablePushoverResults()[k].image;
    r.direction = static_cast<int16_t>(180 * k);
    r.pointCount = 6;
    r.totalWeight = 50000;
  }
  Choose(dir / "curve.txt", 1);
  form->FileEsportaPushoverClick();
  EXPECT_TRUE(ui.messageBoxes.empty());
  const std::string text = ReadFileText(dir / "curve.txt");
  EXPECT_EQ(text.rfind("Curve di equilibrio di analisi pushover\r\n", 0), 0u);
  EXPECT_NE(text.find("Direzione sismica: 180\xB0 C - ecc.0 cm\r\n"), std::string::npos);
  Choose(dir / "missing" / "curve.txt", 1);
  form->FileEsportaPushoverClick();
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.messageBoxes[0].text, LoadResString(FileNoFolder));
  EXPECT_EQ(ui.messageBoxes[0].caption, LoadResString(9047));
  EXPECT_NE(ui.messageBoxes[0].text, LoadResString(9505));
  FreePushoverResults();
}

}  // namespace
