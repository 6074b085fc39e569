// The project-file commands of the main window: new, open, save, save as,
// and the exports.
#include "app/main_form.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "app/not_available.h"
#include "model/building.h"
#include "model/files/column_base_loads.h"
#include "model/files/file_io.h"
#include "model/files/project_file.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/project.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

// The dialogs' filters (Qt's form of the original "description|pattern" pairs).
const QStringList kOpenFilters = {QStringLiteral("Progetti Pelsar (*.pel)"), QStringLiteral("File di testo (*.txt)")};
const QStringList kSaveFilters = kOpenFilters;
const QStringList kExportFilters = {QStringLiteral("File di testo (*.txt)")};
// Where an export went.
enum { kPushoverCurvesWrittenText = 29240, kBaseLoadsWrittenText = 29241 };

// The dialogs start in the folder "Dati" of the working folder, else of the
// program folder.
QString DataFolder() {
  const QDir here(QDir::currentPath());
  if (here.exists(QStringLiteral("Dati"))) return here.filePath(QStringLiteral("Dati"));
  const QDir program(QFile::decodeName(ProgramFolder.c_str()));
  if (!ProgramFolder.empty() && program.exists(QStringLiteral("Dati"))) return program.filePath(QStringLiteral("Dati"));
  return here.path();
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The position of the last "." of the file name part of a path; npos when the
// name has none.
size_t LastDotOfName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

}  // namespace

std::string TextProjectStem(const std::string& path) {
  const size_t dot = LastDotOfName(path);
  return dot == std::string::npos ? path + "." : path.substr(0, dot + 1);
}

std::string BinaryProjectFileName(const std::string& fileName) { return TextProjectStem(fileName) + "pel"; }

bool SaveBinaryWithBackup(const std::string& target) {
  const std::string temp = target + ".new";
  const std::string backup = TextProjectStem(target) + "bak";
  std::error_code ec;
  auto failed = [&]() {
    fs::remove(fs::path(temp), ec);
    if (Building) Building->saved = 0;
    return false;
  };
  if (!SaveProject(ProjectFileBinary, temp)) return failed();
  const bool hadTarget = fs::exists(fs::path(target), ec);
  if (hadTarget) {
    if (fs::exists(fs::path(backup), ec)) fs::remove(fs::path(backup), ec);
    fs::rename(fs::path(target), fs::path(backup), ec);
    if (ec) return failed();
  }
  fs::rename(fs::path(temp), fs::path(target), ec);
  if (ec) {
    // Put the previous file back where it was.
    std::error_code ignored;
    if (hadTarget) fs::rename(fs::path(backup), fs::path(target), ignored);
    return failed();
  }
  return true;
}

// ---- file commands ------------------------------------------------------------------------------

namespace {

// "Errore in scrittura", with why when the writer knows it (a table of the
// building short of its count, a full disk, a read-only file).
void ShowSaveFailure() {
  const std::string why = ProjectFileFailure();
  UI().MessageBox(LoadResString(9043) + (why.empty() ? std::string() : ":\n" + why), LoadResString(9044), IconError,
                  ButtonsOk);
}

}  // namespace

bool TMainForm::ConfirmDiscardChanges(const QString& caption) {
  if (!Building || Building->saved == 1) return true;
  const int answer = UI().MessageBox(LoadResString(9042), ToCp1252(caption), IconQuestion, ButtonsYesNoCancel);
  if (answer == AnswerCancel) return false;
  if (answer == AnswerYes) {
    ActionFileSalvaExecute();
    // Go on only when the building really is saved now.
    return Building && Building->saved == 1;
  }
  return true;
}

void TMainForm::ActionFileNuovoExecute() {
  // A value being typed into a grid is a change like an entered one: it is
  // entered now, so that the question below knows of it.
  CommitActiveGrid();
  if (!ConfirmDiscardChanges(QStringLiteral("File Nuovo"))) return;
  WindowEliminaClick();
  Flux.statusText.clear();  // no message outlives the building it was about
  CreateBuilding();
  ProjectStateFlags.flag[FlagModel] = Analysis().CheckData() ? 1 : 0;
  Building->saved = 1;
  CurrentFileName.clear();
  setWindowTitle(MainCaption(std::string()));
  Flux.Reset();
  UpdateMenuItems();
}

void TMainForm::ActionFileApriExecute() {
  CommitActiveGrid();
  if (!ConfirmDiscardChanges(QStringLiteral("File Apri"))) return;
  FileDialogRequest request;
  request.folder = DataFolder();
  request.filters = kOpenFilters;
  request.defaultSuffix = QStringLiteral("pel");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (chosen.accepted) {
    WindowEliminaClick();
    Flux.statusText.clear();
    CreateBuilding();
    Building->saved = 1;
    CurrentFileName.clear();
    const std::string path = Native(chosen.path);
    if (chosen.filterIndex == 2) {
      if (Building->Open(ProjectFileText, path)) CurrentFileName = TextProjectStem(path);
    } else {
      if (Building->Open(ProjectFileBinary, path)) CurrentFileName = path;
    }
    if (CurrentFileName.empty()) {
      // Why, when the reader knows it, as pelsar-batch says it.
      const std::string why = ProjectFileFailure();
      UI().MessageBox(LoadResString(9041) + (why.empty() ? std::string() : ":\n" + why), LoadResString(9033),
                      IconError, ButtonsOk);
      ActionFileNuovoExecute();
    }
  }
  if (!CurrentFileName.empty()) setWindowTitle(MainCaption(CurrentFileName));
  UpdateMenuItems();
}

void TMainForm::ActionFileSalvaExecute() {
  if (CurrentFileName.empty()) {
    ActionFileSalvaComeExecute();
    return;
  }
  CurrentFileName = BinaryProjectFileName(CurrentFileName);
  if (!SaveBinaryWithBackup(CurrentFileName)) ShowSaveFailure();
  UpdateMenuItems();
}

void TMainForm::ActionFileSalvaComeExecute() {
  FileDialogRequest request;
  request.save = true;
  request.folder = DataFolder();
  request.filters = kSaveFilters;
  request.defaultSuffix = QStringLiteral("pel");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (!chosen.accepted) return;
  const std::string path = Native(chosen.path);
  if (chosen.filterIndex == 2) {
    // A text copy does not change the open file.
    if (SaveProject(ProjectFileText, path)) {
      UpdateMenuItems();
      return;
    }
  } else if (SaveProject(ProjectFileBinary, path)) {
    CurrentFileName = path;
    setWindowTitle(MainCaption(CurrentFileName));
    UpdateMenuItems();
    return;
  }
  ShowSaveFailure();
  UpdateMenuItems();
}

bool TMainForm::RunExport(const std::function<bool(const std::string&, std::string*)>& exporter, int captionId,
                          int doneId, bool provided) {
  FileDialogRequest request;
  request.save = true;
  request.folder = DataFolder();
  request.filters = kExportFilters;
  request.defaultSuffix = QStringLiteral("txt");
  const FileDialogResult chosen = RunFileDialog(this, request);
  if (!chosen.accepted) return false;
  bool ok = false;
  std::string reason;
  if (!RunOrTell(provided, [&] { ok = exporter(Native(chosen.path), &reason); }, CommandCaption())) return false;
  // A refusal says why when the export knows.
  if (!ok) UI().MessageBox(reason.empty() ? LoadResString(9045) : reason, LoadResString(captionId), IconError, ButtonsOk);
  if (ok) ShowNotice(FromCp1252(FormatC(LoadResString(doneId).c_str(), ToCp1252(chosen.path).c_str())));
  return ok;
}

void TMainForm::FileEsportaScarichiClick() {
  RunExport(
      [](const std::string& path, std::string* reason) {
        const BaseLoadsExport outcome = Analysis().ExportColumnBaseLoads(path);
        *reason = BaseLoadsExportReason(outcome);
        return outcome == BaseLoadsExport::Written;
      },
      9046, kBaseLoadsWrittenText, Analysis().Provides(AnalysisLayer::Operation::ExportColumnBaseLoads));
}

void TMainForm::FileEsportaPushoverClick() {
  RunExport(
      [](const std::string& path, std::string* reason) {
        const bool written = Nonlinear().ExportPushoverCurves(path);
        // A file that could not be written whole says why (disk full...).
        if (!written) *reason = LastFileWriteFailureText();
        return written;
      },
      9047, kPushoverCurvesWrittenText, Nonlinear().Provides(NonlinearLayer::Operation::ExportPushoverCurves));
}

void TMainForm::ActionFileEsciExecute() { close(); }

