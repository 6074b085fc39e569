/*
 * Lets the user choose which frames, column lines, slab zones, levels and kinds of drawing go on
 * the sheets, and at which scales, then hands the choice to a TfrmDprw for preview, printing or
 * DXF export. Ticks in the grids go straight into selection_, while the check boxes and scale
 * lists are exchanged with the global CompositionSettings: FormActivate loads them and
 * FormDeactivate stores them. Run therefore calls FormDeactivate before it composes. The level
 * text is parsed into levels_, from which the flag of each level is set.
 */
#include "views/sheet_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/main_form.h"
#include "app/not_available.h"
#include "app/window_factory.h"
#include "drawing/core/drawing.h"
#include "drawing/diagrams/diagram_scales.h"
#include "drawing/dxf/dxf_numbers.h"
#include "model/fields.h"
#include "model/frame_ops.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/settings.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"
#include "views/solid_view.h"
#include "views/view_printing.h"
#include "views/sheet_preview_parts.h"

// The windows clear their own pointers: TfrmDis and TfrmDprw set theirs back to null when
// destroyed, so callers can test them to see whether the window exists.
TfrmDis* frmDis = nullptr;
TfrmDprw* frmDprw = nullptr;
TfrmDSprw* frmDSprw = nullptr;

namespace {

// Lists for single members leave out the first two denominators. Entry 0 of such a list is
// kSheetScaleDenominators[2], so a stored list index means a different scale in the two sorts of
// list.
QStringList ScaleEntries(bool member) {
  QStringList list;
  for (int i = member ? 2 : 0; i < kPlanScaleEntries; ++i)
    list << QStringLiteral("1/%1").arg(kSheetScaleDenominators[i]);
  return list;
}

}  // namespace

// ---- composition dialog -----------------------------------------------------------

TfrmDis::TfrmDis(QWidget* parent)
    : OptionWindow(WindowName::frmDis, QStringLiteral("Composizione dei disegni"), 92, parent) {
  SetTag(Tag() * 4);
  auto* outer = new QHBoxLayout(Body());
  auto* left = new QVBoxLayout();
  // Makes one titled table and adds it to the left column. Its two columns, name and tick box, are
  // filled by FillGrids.
  auto grid = [&](const QString& caption, const char* name) {
    auto* box = new QGroupBox(caption, this);
    auto* layout = new QVBoxLayout(box);
    auto* table = new QTableWidget(0, 2, box);
    table->setObjectName(QString::fromLatin1(name));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setMinimumHeight(90);
    layout->addWidget(table);
    left->addWidget(box);
    return table;
  };
  gridt = grid(QStringLiteral("Seleziona travate"), "gridt");
  gridp = grid(QStringLiteral("Seleziona pilastri"), "gridp");
  gridplt = grid(QStringLiteral("Seleziona platee"), "gridplt");
  outer->addLayout(left);

  auto* right = new QVBoxLayout();
  auto* levels = new QHBoxLayout();
  auto* piani = new QLabel(QStringLiteral("Piani:"), this);
  editPiani = new QLineEdit(this);
  editPiani->setObjectName(QStringLiteral("Edit_Piani"));
  piani->setBuddy(editPiani);
  btnSelezione = SheetButton(QStringLiteral("Default"), "BtnSelezione", this);
  btnAzzera = SheetButton(QStringLiteral("Azzera"), "BtnAzzera", this);
  levels->addWidget(piani);
  levels->addWidget(editPiani, 1);
  levels->addWidget(btnSelezione);
  levels->addWidget(btnAzzera);
  right->addLayout(levels);

  auto* kinds = new QGroupBox(QStringLiteral("Disegni di carpenteria"), this);
  auto* kindGrid = new QGridLayout(kinds);
  // Each row ties a switch to its check box and a scale to its list. The widgets are stored by
  // enumerator, and FormActivate and FormDeactivate go through all kCompositionSwitches and
  // kCompositionScales entries without testing for null, so a new switch or scale needs a widget
  // here or among the diagrams below.
  const struct {
    CompositionSwitch which;
    const char* caption;
    const char* name;
    CompositionScale list;
    const char* listName;
  } rows[] = {{ComposePlans, "Piante", "ChkPia", ScalePlans, "ScaPia"},
              {ComposeBeams, "Travate", "ChkTrv", ScaleBeams, "ScaTrv"},
              {ComposeColumns, "Pilastri", "ChkPil", ScaleColumns, "ScaPil"},
              {ComposeStacks, "Pilastrate", "ChkPls", ScaleStacks, "ScaPls"},
              {ComposeFootings, "Plinti", "ChkPln", ScaleFootings, "ScaPln"},
              {ComposeRafts, "Platee", "ChkPlt", ScaleRafts, "ScaPlt"}};
  int r = 0;
  for (const auto& row : rows) {
    auto* check = new QCheckBox(QString::fromUtf8(row.caption), kinds);
    check->setObjectName(QString::fromLatin1(row.name));
    auto* combo = new QComboBox(kinds);
    combo->setObjectName(QString::fromLatin1(row.listName));
    combo->addItems(ScaleEntries(IsMemberScaleList(row.list)));
    checks[row.which] = check;
    scales[row.list] = combo;
    kindGrid->addWidget(check, r, 0);
    kindGrid->addWidget(combo, r, 1);
    ++r;
  }
  right->addWidget(kinds);

  auto* diagrams = new QGroupBox(QStringLiteral("Diagrammi delle sollecitazioni"), this);
  auto* diaGrid = new QGridLayout(diagrams);
  // Every row has two switches, one for beams and one for columns; all of them share the single
  // scale list added under the rows.
  const struct {
    const char* caption;
    CompositionSwitch beam, column;
    const char *beamName, *columnName;
  } diaRows[] = {{"Singole azioni", ComposeBeamActions, ComposeColumnActions, "ChkDiaTrvCnd", "ChkDiaPilCnd"},
                 {"Inviluppi Sle", ComposeBeamSle, ComposeColumnSle, "ChkDiaTrvCmbSle", "ChkDiaPilCmbSle"},
                 {"Inviluppi Slu", ComposeBeamSlu, ComposeColumnSlu, "ChkDiaTrvCmbSlu", "ChkDiaPilCmbSlu"}};
  r = 0;
  for (const auto& row : diaRows) {
    diaGrid->addWidget(new QLabel(QString::fromUtf8(row.caption), diagrams), r, 0);
    checks[row.beam] = new QCheckBox(QStringLiteral("Trv"), diagrams);
    checks[row.beam]->setObjectName(QString::fromLatin1(row.beamName));
    checks[row.column] = new QCheckBox(QStringLiteral("Pil"), diagrams);
    checks[row.column]->setObjectName(QString::fromLatin1(row.columnName));
    diaGrid->addWidget(checks[row.beam], r, 1);
    diaGrid->addWidget(checks[row.column], r, 2);
    ++r;
  }
  // The row counter has gone past the diagram rows, so the scale lands below them.
  diaGrid->addWidget(new QLabel(QStringLiteral("Scala"), diagrams), r, 0);
  scales[ScaleDiagrams] = new QComboBox(diagrams);
  scales[ScaleDiagrams]->setObjectName(QStringLiteral("ScaDia"));
  scales[ScaleDiagrams]->addItems(ScaleEntries(false));
  diaGrid->addWidget(scales[ScaleDiagrams], r, 1, 1, 2);
  right->addWidget(diagrams);

  auto* buttons = new QHBoxLayout();
  btnPreview = SheetButton(QStringLiteral("Preview"), "btnPreview", this);
  btnDxf = SheetButton(QStringLiteral("DXF"), "BtnEsportaDxf", this);
  btnPrint = SheetButton(QStringLiteral("Stampa"), "btnPrint", this);
  buttons->addWidget(btnPreview);
  buttons->addWidget(btnDxf);
  buttons->addWidget(btnPrint);
  right->addLayout(buttons);
  right->addStretch(1);
  outer->addLayout(right);

  connect(editPiani, &QLineEdit::editingFinished, this, [this] { EditPianiExit(); });
  connect(btnSelezione, &QPushButton::clicked, this, [this] { BtnSelezioneClick(); });
  connect(btnAzzera, &QPushButton::clicked, this, [this] { BtnAzzeraClick(); });
  connect(btnPreview, &QPushButton::clicked, this, [this] { BtnPreviewClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(btnDxf, &QPushButton::clicked, this, [this] { BtnEsportaDxfClick(); });
  const struct {
    QTableWidget* grid;
    std::vector<uint8_t>* flags;
    SelectionKind kind;
  } grids[] = {{gridt, &selection_.frames, SelectionFrame},
               {gridp, &selection_.columnLines, SelectionColumnLine},
               {gridplt, &selection_.zones, SelectionSlabZone}};
  for (const auto& g : grids) {
    // Copied to locals so that the lambdas capture plain values, not the loop's reference into an
    // array that is gone when the constructor ends. The flags are held as a pointer to a vector
    // inside selection_, which stays valid when the vector itself is resized.
    QTableWidget* table = g.grid;
    std::vector<uint8_t>* flags = g.flags;
    const SelectionKind kind = g.kind;
    connect(table, &QTableWidget::itemChanged, this,
            [this, table, flags](QTableWidgetItem* item) { GridEdited(table, *flags, item->row()); });
    connect(table, &QTableWidget::currentCellChanged, this, [this, kind](int row, int, int, int) {
      // The hub counts elements from 1, the table rows from 0: row 2 makes element 3 current. The
      // filling_ test keeps changes made by the program from altering the hub.
      if (!filling_ && row >= 0) Flux.SetCurrent(kind, row + 1);
    });
  }

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    const struct {
      const char* caption;
      int kind;
    } options[] = {{"Opzioni disegno piante", 0},    {"Opzioni disegno travate", 4},
                   {"Opzioni disegno pilastri", 5},  {"Opzioni disegno plinti", 7},
                   {"Opzioni disegno platee", 8},    {"Opzioni disegno pilastrate", 6},
                   {"Opzioni diagrammi travi", 10},  {"Opzioni diagrammi pilastri", 11}};
    for (const auto& o : options) {
      const int kind = o.kind;
      menu.addAction(QString::fromUtf8(o.caption), this, [kind] {
        // The options window is opened without an argument, so the kind is set in the hub first.
        // The numbers are the drawing kinds, 4 for "Travate" and 6 for "Pilastrate".
        Flux.drawingKind = kind;
        ShowDrawingOptionsWindow();
      });
    }
    menu.addAction(QStringLiteral("Opzioni foglio di disegno"), this, [] { ShowPageOptionsWindow(); });
    menu.exec(mapToGlobal(at));
  });

  // The flags are sized to the building first, as the grids get a row for each flag. FillGrids is
  // called here because FormActivate fills the grids only when a count has changed, which is no
  // longer so after this Resize.
  selection_.Resize();
  FillGrids();
  FormActivate();
}

TfrmDis::~TfrmDis() {
  if (frmDis == this) frmDis = nullptr;
}

// Cleared on closing as well as on destruction, so a window that is closed but not yet destroyed
// is no longer found through frmDis.
void TfrmDis::FormClose() {
  if (frmDis == this) frmDis = nullptr;
}

void TfrmDis::showEvent(QShowEvent* event) {
  OptionWindow::showEvent(event);
  FormActivate();
}

void TfrmDis::changeEvent(QEvent* event) {
  OptionWindow::changeEvent(event);
  // The event also comes when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Runs at each showing and activation. The old counts are noted before Resize so that they can be
// compared with the new ones; when they are equal the grids are left alone, with their current row
// and scroll position.
void TfrmDis::FormActivate() {
  // The building may have changed while the window was open: the flags
  // follow its counts, and the grids their rows.
  const size_t frames = selection_.frames.size(), lines = selection_.columnLines.size(),
               zones = selection_.zones.size();
  selection_.Resize();
  if (frames != selection_.frames.size() || lines != selection_.columnLines.size() ||
      zones != selection_.zones.size())
    FillGrids();
  for (int i = 0; i < kCompositionSwitches; ++i) {
    QSignalBlocker block(checks[i]);
    // A disabled check box is shown clear even if its switch is stored as on. Signals are blocked
    // because this is no edit by the user.
    checks[i]->setChecked(CompositionSettings.switches[i] && checks[i]->isEnabled());
  }
  for (int i = 0; i < kCompositionScales; ++i) SelectItem(scales[i], CompositionSettings.scaleIndex[i]);
}

// Brings the settings and the selection up to date with the controls. Resize comes before the
// level flags are written, so that there is one for each level of the present building.
void TfrmDis::FormDeactivate() {
  for (int i = 0; i < kCompositionSwitches; ++i) CompositionSettings.switches[i] = checks[i]->isChecked();
  // A list without a current entry reports -1; the stored index is then kept.
  for (int i = 0; i < kCompositionScales; ++i)
    if (scales[i]->currentIndex() >= 0) CompositionSettings.scaleIndex[i] = scales[i]->currentIndex();
  selection_.Resize();
  selection_.TakeSettings(CompositionSettings);
  // The text may still be in editing, without editingFinished having come, so it is parsed here
  // before the level flags are drawn from it.
  EditPianiExit();
  for (int l = 0; l < static_cast<int>(selection_.levels.size()); ++l)
    selection_.levels[static_cast<size_t>(l)] = InLevelRanges(levels_, l) ? 1 : 0;
}

// Turns the level text into ranges and shows it back in its normal form. Blank text, spaces
// included, empties the ranges and the field. The field is written only when the text differs,
// which leaves the cursor in place otherwise.
void TfrmDis::EditPianiExit() {
  const std::string text = EditText(editPiani);
  if (text.find_first_not_of(' ') == std::string::npos) {
    levels_ = LevelRangeList{};
    if (!editPiani->text().isEmpty()) editPiani->clear();
    return;
  }
  // Levels run from 0 to nl - 1, so 5 levels accept 0 to 4. With none the upper limit stays at 0
  // instead of -1.
  const std::string normal = ParseLevelRanges(levels_, text, 0, std::max(0, Dimensions.nl - 1));
  const QString shown = QString::fromStdString(Cp1252ToUtf8(normal));
  if (editPiani->text() != shown) editPiani->setText(shown);
}

// Rebuilds all rows from the flags. The signals are blocked and filling_ is set so that creating
// the items neither counts as an edit nor changes the hub's current element.
void TfrmDis::FillGrids() {
  filling_ = true;
  auto fill = [](QTableWidget* table, const std::vector<uint8_t>& flags, auto label) {
    QSignalBlocker block(table);
    table->setRowCount(static_cast<int>(flags.size()));
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
      auto* name = new QTableWidgetItem(label(i));
      // Without the editable flag the name can be selected but not typed over; only the tick box
      // in the second column takes a change.
      name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table->setItem(i, 0, name);
      auto* check = new QTableWidgetItem();
      check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      check->setCheckState(flags[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
      table->setItem(i, 1, check);
    }
    table->resizeColumnToContents(0);
  };
  fill(gridt, selection_.frames, [](int f) {
    // A frame is named after its first and last node, counted from 1: nodes 0, 4 and 7 give "1-8".
    // A frame without nodes shows its own number.
    const int16_t* nodes = FrameNodes(f);
    const int n = FrameTable[f].nNodes;
    if (!nodes || n < 1) return QString::number(f + 1);
    return QStringLiteral("%1-%2").arg(nodes[0] + 1).arg(nodes[n - 1] + 1);
  });
  fill(gridp, selection_.columnLines, [](int i) { return QString::fromStdString(ColumnLineName(i)); });
  fill(gridplt, selection_.zones, [](int i) { return QString::number(i + 1); });
  filling_ = false;
}

// Copies the tick into the flag of the same row. The tick is read from the second column whichever
// cell changed, and rows outside the flags are ignored.
void TfrmDis::GridEdited(QTableWidget* grid, std::vector<uint8_t>& flags, int row) {
  if (filling_ || row < 0 || row >= static_cast<int>(flags.size())) return;
  QTableWidgetItem* item = grid->item(row, 1);
  if (item) flags[static_cast<size_t>(row)] = item->checkState() == Qt::Checked ? 1 : 0;
}

// Moves each grid to the hub's current element, 4 being row 3. Number 1 and numbers beyond the
// rows leave the grid where it is. filling_ stops the move from being sent back to the hub as a
// choice by the user.
void TfrmDis::Reload() {
  filling_ = true;
  const struct {
    QTableWidget* grid;
    int current;
  } rows[] = {{gridt, Flux.frame}, {gridp, Flux.columnLine}, {gridplt, Flux.slabZone}};
  for (const auto& r : rows)
    if (r.current != 1 && r.current >= 1 && r.current <= r.grid->rowCount()) {
      r.grid->setCurrentCell(r.current - 1, 0);
      r.grid->scrollToItem(r.grid->item(r.current - 1, 0));
    }
  filling_ = false;
}

// Selects everything, with the levels written as text: 4 levels give "0 .. 3". setText does not
// raise editingFinished, so the text is parsed by hand, and the grids are filled again because the
// flags changed behind them.
void TfrmDis::BtnSelezioneClick() {
  selection_.SetAll(true);
  editPiani->setText(QStringLiteral("0 .. %1").arg(std::max(0, Dimensions.nl - 1)));
  EditPianiExit();
  FillGrids();
}

// Clears the flags and the level text, with the same explicit parse and refill.
void TfrmDis::BtnAzzeraClick() {
  selection_.SetAll(false);
  editPiani->clear();
  EditPianiExit();
  FillGrids();
}

// The single path of the three buttons: `mode` is the output and `show` tells whether the preview
// opens or the result goes out at once. The preview's constructor does the composing, so the
// status text and the progress count are set before it.
void TfrmDis::Run(int mode, bool show) {
  FormDeactivate();
  ShowStatusTextId(10037);
  lastCount_ = CountDrawings(selection_);
  ProgressStep(-lastCount_);
  // Each composition starts from the system printer's orientation, so one chosen in an earlier
  // preview's "Foglio" list does not carry over.
  Flux.printerOrientation = SystemPrinterOrientation();
  // Deleted before the new one is made: its destructor deletes the global DrawSheet, which the
  // next constructor creates again.
  if (frmDprw) delete frmDprw;
  frmDprw = new TfrmDprw(selection_, mode, this);
  // The status box of the composition ends with it: the file dialog of the
  // DXF files and the printer's messages are not covered by it (writing the
  // files shows a box of its own).
  ShowStatusText(std::string());
  if (!show) {
    // Copied now because the dialog is gone by the time the note is shown.
    const QString note = frmDprw->ScaleNoteText();
    frmDprw->BtnStampaTutteClick();
    delete frmDprw;
    // Printed or written without the preview: the scale changes are told.
    if (!note.isEmpty()) SheetMessage(Utf8ToCp1252(note.toStdString()), IconInformation);
  }
  if (show && frmDprw && (!DrawSheet || DrawSheet->itemCount == 0)) {
    // Nothing composed: told as "tutte" tells it, and no empty preview.
    SheetMessage(kNothingToPrint, IconInformation);
    // The destructor sets frmDprw to null, and the test below relies on that to skip the showing.
    delete frmDprw;
  }
  if (show && frmDprw) {
    // Closing the preview destroys it, which also frees the sheet and refreshes the drawing views.
    // Being modal, it keeps the user out of the other windows while the sheet is open.
    frmDprw->setAttribute(Qt::WA_DeleteOnClose);
    frmDprw->setWindowModality(Qt::ApplicationModal);
    frmDprw->show();
  }
}

// Preview and print use the same output mode and differ only in whether the dialog is shown; the
// DXF export never shows it.
void TfrmDis::BtnPreviewClick() { Run(OutputSheet, true); }
void TfrmDis::BtnPrintClick() { Run(OutputSheet, false); }
void TfrmDis::BtnEsportaDxfClick() { Run(OutputDxf, false); }

TfrmDis* ShowCompositionWindow() { return ShowOptionWindow(frmDis); }

// Ties the window's name to the function that opens it.
void RegisterCompositionWindow() {
  RegisterOptionWindow(WindowName::frmDis, [] { return static_cast<QWidget*>(ShowCompositionWindow()); });
}
