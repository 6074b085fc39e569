/*
 * Builds the report's check boxes from a table of groups and carries the choices between them and
 * the options held in Relazione. FormActivate loads the options into the boxes and FormDeactivate
 * writes them back; the name of a box is the key that links the table, boxes_ and the option
 * flags. The buttons that change all choices alter Relazione first and then reload the boxes.
 * Preview, print and RTF export commit the boxes before they compose, because the report is
 * written from Relazione and not from the window. Once closing begins, closing_ and frmTab stop
 * further commits.
 */
#include "app/report/report_composition_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/report/report_preview_window.h"
#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "report/engine/relazione.h"
#include "report/engine/report_boxes.h"

TfrmTab* frmTab = nullptr;

namespace {

enum { kComposingText = 10027, kWriteErrorText = 9043, kWriteErrorCaption = 9044, kReportWrittenText = 29976 };

// The groups of boxes, in the window's order; the limit-state boxes carry
// their hints.
struct BoxGroup {
  const char* caption;
  std::vector<std::pair<const char*, const char*>> boxes;  // name, hint
};

// The names must match those known to ReportBoxes and ReportOptionFlag: a box without a flag is
// shown unticked and its state is not stored.
const BoxGroup kGroups[] = {
    {"Introduzione", {{"BoxIntroRel", ""}, {"BoxIntroLeg", ""}, {"BoxIntroSom", ""}}},
    {"Descrizione modello", {{"BoxDatiGlo", ""}, {"BoxDatiElm", ""}}},
    {"Analisi", {{"BoxAnaEla", ""}, {"BoxScaFnd", ""}, {"BoxAnaPsh", ""}, {"BoxScaTrv", ""}}},
    {"Sollecitazioni per singola azione",
     {{"BoxAzPer", ""}, {"BoxAzVar", ""}, {"BoxAzTer", ""}, {"BoxAzSis", ""}, {"BoxAzDis", ""}}},
    {"Armature", {{"BoxDistFe", ""}, {"BoxAreaFe", ""}}},
    {"Consuntivi", {{"BoxConsGlo", ""}, {"BoxConsDet", ""}}},
    {"Risultati Verifiche per stato limite",
     {{"BoxQP", "Check di selezione per stato limite Quasi-Permanente"},
      {"BoxFR", "Check di selezione per stato limite Frequente"},
      {"BoxRA", "Check di selezione per stato limite Raro"},
      {"BoxNU", "Check di selezione per stato limite Ultimo"},
      {"BoxSU", "Check di selezione per stato limite Salvaguardia vita (Ultimo sismico)"},
      {"BoxDS", "Check di selezione per stato limite Danno sismico"},
      {"BoxOS", "Check di selezione per stato limite Operatività sismica"},
      {"BoxGR", "Check di selezione per Gerarchia delle resistenze"},
      {"BoxInvSl", ""},
      {"BoxVeRes", ""},
      {"BoxVeFes", ""},
      {"BoxVeSpo", ""},
      {"BoxVeTer", ""},
      {"BoxMnodGr", ""},
      {"BoxSdSlu", ""}}},
    {"Seleziona piani ed elementi",
     {{"BoxElmSez", ""}, {"BoxElmSol", ""}, {"BoxElmPar", ""}, {"BoxElmTrv", ""}, {"BoxElmPil", ""},
      {"BoxElmPln", ""}, {"BoxElmPlt", ""}}},
};

// The caption of a box as the window first shows it.
QString Caption(const std::string& name) {
  for (const ReportBox& box : ReportBoxes())
    if (name == box.name) return QString::fromUtf8(box.caption);
  // A name without an entry in ReportBoxes is shown as it stands.
  return QString::fromStdString(name);
}

}  // namespace

TfrmTab::TfrmTab(QWidget* parent) : OptionWindow(WindowName::frmTab, QStringLiteral("Composizione del tabulato"), 91, parent) {
  auto* outer = new QVBoxLayout(Body());
  outer->setSpacing(4);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  outer->addLayout(grid);
  // Two columns of small groups, the limit states on the right, the
  // element kinds and levels across the foot.
  int index = 0;
  for (const BoxGroup& group : kGroups) {
    const std::string caption = group.caption;
    // The layout is chosen by comparing captions, so a caption changed in kGroups has to be
    // changed here or in the next line too.
    const bool limitStates = caption == "Risultati Verifiche per stato limite";
    const bool elements = caption == "Seleziona piani ed elementi";
    auto* box = new QGroupBox(QString::fromUtf8(group.caption), this);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(1);
    column->setContentsMargins(6, 2, 6, 2);
    // Stays null for the small groups, whose boxes go straight into the column.
    QGridLayout* boxGrid = nullptr;
    if (limitStates || elements) {
      boxGrid = new QGridLayout;
      boxGrid->setVerticalSpacing(1);
      column->addLayout(boxGrid);
    }
    int gridIndex = 0;
    for (const auto& [name, hint] : group.boxes) {
      auto* check = new QCheckBox(Caption(name), box);
      check->setObjectName(QString::fromLatin1(name));
      check->setLayoutDirection(Qt::RightToLeft);  // the text on the left
      if (*hint) SetHint(check, QString::fromUtf8(hint));
      boxes_[name] = check;
      // The first eight limit-state boxes fill two rows of four. The index then stays at 8, so the
      // remaining ones are stacked below in the column. The seven element boxes all go into the
      // grid, four and three.
      if ((limitStates && gridIndex < 8) || elements) {
        boxGrid->addWidget(check, gridIndex / 4, gridIndex % 4);
        ++gridIndex;
      } else {
        column->addWidget(check);
      }
    }
    // Edit_Piani and the three buttons are created only in this group, and the connections after
    // the loop use them, so the table must keep it.
    if (elements) {
      auto* levels = new QHBoxLayout;
      auto* label = new QLabel(QStringLiteral("Piani:"), box);
      Edit_Piani = new QLineEdit(box);
      Edit_Piani->setObjectName(QStringLiteral("Edit_Piani"));
      label->setBuddy(Edit_Piani);
      levels->addWidget(label);
      levels->addWidget(Edit_Piani, 1);
      BtnDefault = new QPushButton(QStringLiteral("Default"), box);
      BtnDefault->setObjectName(QStringLiteral("BtnDefault"));
      BtnTutto = new QPushButton(QStringLiteral("Tutto"), box);
      BtnTutto->setObjectName(QStringLiteral("BtnTutto"));
      BtnAzzera = new QPushButton(QStringLiteral("Azzera"), box);
      BtnAzzera->setObjectName(QStringLiteral("BtnAzzera"));
      levels->addWidget(BtnDefault);
      levels->addWidget(BtnTutto);
      levels->addWidget(BtnAzzera);
      column->addLayout(levels);
      grid->addWidget(box, 3, 0, 1, 3);
    } else if (limitStates) {
      grid->addWidget(box, 0, 2, 3, 1);
    } else {
      // The six small groups take rows 0 to 2, two in each row: index 3 goes to row 1, column 1. A
      // seventh would fall in row 3, where the element group already lies.
      grid->addWidget(box, index / 2, index % 2);
      ++index;
    }
  }
  auto* bottom = new QHBoxLayout;
  btnPreview = new QPushButton(QStringLiteral("Anteprima"), this);
  btnPreview->setObjectName(QStringLiteral("btnPreview"));
  BtnEsportaRtf = new QPushButton(QStringLiteral("Rtf"), this);
  BtnEsportaRtf->setObjectName(QStringLiteral("BtnEsportaRtf"));
  btnPrint = new QPushButton(QStringLiteral("Stampa"), this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  bottom->addStretch();
  bottom->addWidget(btnPreview);
  bottom->addWidget(BtnEsportaRtf);
  bottom->addWidget(btnPrint);
  outer->addLayout(bottom);

  connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
  connect(BtnTutto, &QPushButton::clicked, this, [this] { BtnTuttoClick(); });
  connect(BtnAzzera, &QPushButton::clicked, this, [this] { BtnAzzeraClick(); });
  connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
  connect(BtnEsportaRtf, &QPushButton::clicked, this, [this] { BtnEsportaRtfClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  // Qt emits textEdited only for typing, not for setText, so the black colour marks text that has
  // not been parsed yet.
  connect(Edit_Piani, &QLineEdit::textEdited, this, [this] { SetLevelTextColour(false); });
  connect(Edit_Piani, &QLineEdit::editingFinished, this, [this] { Edit_PianiExit(); });
  // Needs the boxes and Edit_Piani to exist, so it comes last.
  FormActivate();
}

TfrmTab::~TfrmTab() {
  if (frmTab == this) frmTab = nullptr;
}

void TfrmTab::closeEvent(QCloseEvent* event) {
  // Closing commits nothing: the options are those of the last time the
  // window was left.
  closing_ = true;
  if (frmTab == this) frmTab = nullptr;
  // The flag is set and frmTab cleared before the base handler runs, so that a FormDeactivate or
  // an Edit_PianiExit called during the close returns at once.
  OptionWindow::closeEvent(event);
}

void TfrmTab::FormClose() {
  if (frmTab == this) frmTab = nullptr;
}

QCheckBox* TfrmTab::Box(const std::string& name) const {
  const auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// Red marks text that has been read and rewritten by Edit_PianiExit, black marks text being typed.
void TfrmTab::SetLevelTextColour(bool parsed) {
  QPalette palette = Edit_Piani->palette();
  palette.setColor(QPalette::Text, parsed ? Qt::red : Qt::black);
  Edit_Piani->setPalette(palette);
}

// Overwrites what the boxes show with the options in Relazione, so ticks not yet committed by
// FormDeactivate are lost.
void TfrmTab::FormActivate() {
  ReportOptionsFlags& o = Relazione.ReportOptions;
  for (const ReportBox& state : ReportBoxes()) {
    QCheckBox* box = Box(state.name);
    // ReportBoxes may list a box this window does not have; it is passed over.
    if (!box) continue;
    box->setEnabled(state.enabled);
    // This box alone takes its caption anew at each activation; while it is disabled it keeps the
    // last one.
    if (std::string(state.name) == "BoxGR" && state.enabled) box->setText(QString::fromUtf8(state.caption));
    const uint8_t* flag = ReportOptionFlag(o, state.name);
    const QSignalBlocker block(box);
    // A box that cannot be chosen shows no tick: it gives nothing to the
    // report (even after "Tutto"), and a tick would say it does.
    box->setChecked(state.enabled && flag && *flag != 0);
  }
  {
    // Unticked whatever the loop above has set, in step with FormDeactivate, which stores 0 for
    // it.
    const QSignalBlocker block(Box("BoxElmPar"));
    Box("BoxElmPar")->setChecked(false);
  }
  const QSignalBlocker block(Edit_Piani);
  // LevelText is kept in Windows-1252, while Qt is given UTF-8.
  Edit_Piani->setText(QString::fromStdString(Cp1252ToUtf8(Relazione.LevelText)));
}

void TfrmTab::FormDeactivate() {
  if (closing_ || frmTab != this) return;
  ReportOptionsFlags& o = Relazione.ReportOptions;
  for (const auto& [name, box] : boxes_) {
    uint8_t* flag = ReportOptionFlag(o, name);
    // A disabled box stores 0, so an option set by "Tutto" for a box that cannot be chosen is
    // cleared at the next commit.
    if (flag) *flag = box->isChecked() && box->isEnabled() ? 1 : 0;
  }
  // The GR/TA box shows limit state 7 under the 2008 code, 8 otherwise.
  o.LimitStateSelected[ProjectParameters.designCode == 0 ? 8 : 7] = 0;
  o.BoxElmPar = 0;
  // Needed besides the call below, which returns early on empty text: this line is what stores a
  // field that has been emptied.
  Relazione.LevelText = EditText(Edit_Piani);
  Edit_PianiExit();
}

void TfrmTab::Edit_PianiExit() {
  if (closing_ || frmTab != this) return;
  const std::string text = EditText(Edit_Piani);
  if (text.empty()) return;
  // The levels run from 0, so with Dimensions.nl at 5 the limits passed are 0 and 4. The text
  // returned replaces the typed one, both in LevelText and in the field.
  Relazione.LevelText = ParseLevelRanges(Relazione.LevelRanges, text, 0, Dimensions.nl - 1);
  const QSignalBlocker block(Edit_Piani);
  Edit_Piani->setText(QString::fromStdString(Cp1252ToUtf8(Relazione.LevelText)));
  SetLevelTextColour(true);
}

void TfrmTab::BtnDefaultClick() {
  // Relazione must change before FormActivate, which reads it back into the boxes. Calling
  // FormDeactivate in between would store the old ticks over the defaults.
  Relazione.SetDefaultOptions();
  FormActivate();
}

void TfrmTab::BtnAzzeraClick() {
  Relazione.ClearOptions();
  FormActivate();
}

void TfrmTab::BtnTuttoClick() {
  Relazione.SelectAllOptions();
  FormActivate();
}

// Composes the report into the preview's PgPrn. The steps depend on their order: the window must
// exist, PreparePrintPreview must receive its printer before WriteReport runs, and EndDoc must
// follow the last output before the pages are shown.
void RunReportPreview(bool show) {
  ShowStatusText(LoadResString(kComposingText));
  ProgressStep(-Relazione.CountReportTables());
  // The printer's orientation, put back when the preview closes.
  Flux.printerOrientation = ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 0 : 1;
  TfrmTprw* preview = ShowReportPreviewWindow(false);
  Relazione.PreparePrintPreview(preview->PgPrn());
  Relazione.WriteReport();
  preview->PgPrn().EndDoc();
  if (show) preview->ShowReport();
  ShowStatusText(std::string());
}

void RunQuantitiesReport() {
  // Clears the whole choice so that only the two quantity sections are composed. These options
  // stay in Relazione afterwards.
  Relazione.ClearOptions();
  Relazione.ReportOptions.BoxConsGlo = 1;
  Relazione.ReportOptions.BoxConsDet = 1;
  RunReportPreview();
}

void TfrmTab::btnPreviewClick() {
  // A click on a button inside the window need not deactivate it, so the boxes are committed here
  // explicitly.
  FormDeactivate();
  RunReportPreview();
}

void TfrmTab::btnPrintClick() {
  FormDeactivate();
  // The report is composed for the printer; a preview that was not open
  // before stays out of sight and goes once the pages are sent (or refused).
  const bool previewShown = frmTprw && frmTprw->isVisible();
  RunReportPreview(previewShown);
  // The global is tested again after composing, and once more after printing, because the window
  // may be gone by then.
  if (!frmTprw) return;
  frmTprw->PrintRange(1, frmTprw->PageCount());
  if (!previewShown && frmTprw) frmTprw->close();
}

void TfrmTab::BtnEsportaRtfClick() {
  FileDialogRequest request;
  request.save = true;
  request.filters = {QStringLiteral("Rich Text Format files (*.rtf)")};
  request.defaultSuffix = QStringLiteral("RTF");
  const FileDialogResult chosen = RunFileDialog(this, request);
  // A cancelled dialog ends here, before FormDeactivate, so the stored options stay as they were.
  if (!chosen.accepted || chosen.path.isEmpty()) return;
  FormDeactivate();
  ShowStatusText(LoadResString(kComposingText));
  ProgressStep(-Relazione.CountReportTables());
  const std::string path = Utf8ToCp1252(chosen.path.toStdString());
  // The composing is passed in as a function, so that WriteRtfReportFile decides when it runs and
  // can report a failed write in its result.
  const bool written = Relazione.WriteRtfReportFile(path, [] { Relazione.WriteReport(); });
  ShowStatusText(std::string());
  // A file that could not be made or written is told, and nothing is left
  // of it (the report goes to a temporary file that replaces the target
  // only when every write succeeded).
  if (!written) UI().MessageBox(LoadResString(kWriteErrorText) + "\n" + path, LoadResString(kWriteErrorCaption), IconError, ButtonsOk);
  else ShowNotice(FormatC(LoadResString(kReportWrittenText).c_str(), path.c_str()));
}

TfrmTab* ShowReportCompositionWindow() {
  // Must be read before ShowOptionWindow, after which frmTab names the window in either case.
  const bool created = frmTab == nullptr;
  TfrmTab* window = ShowOptionWindow(frmTab);
  if (created) {
    // Connected only for a new window, so that reopening does not add a second handler. A new
    // window has already loaded its options in the constructor, whereas an existing one is
    // reloaded in the other branch.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
      QPointer<TfrmTab> guard(window);
      QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                       [guard](Qt::WindowStates before, Qt::WindowStates now) {
                         // Reacts only to the step from inactive to active. Without the test of
                         // the earlier state, maximising the active window would reload the boxes
                         // and drop ticks not yet committed.
                         if (guard && !(before & Qt::WindowActive) && (now & Qt::WindowActive)) guard->FormActivate();
                       });
    }
  } else {
    window->FormActivate();
  }
  return window;
}

void RegisterReportCompositionWindow() {
  RegisterOptionWindow(WindowName::frmTab, [] { return static_cast<QWidget*>(ShowReportCompositionWindow()); });
}
