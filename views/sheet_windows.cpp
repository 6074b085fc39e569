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

TfrmDis* frmDis = nullptr;
TfrmDprw* frmDprw = nullptr;
TfrmDSprw* frmDSprw = nullptr;

namespace {

constexpr int kPreviewDpi = 300;
const char kNothingToPrint[] = "Niente da stampare. Controllare la selezione dei disegni";
const char kCannotWrite[] = "Impossibile scrivere il file ";
enum { kDxfFilesWrittenText = 29977, kDxfWrittenText = 29978, kDxfWritingText = 29982 };

void Tell(const std::string& text, MessageIcon icon) { UI().MessageBox(text, std::string(), icon, ButtonsOk); }

QStringList ScaleEntries(bool member) {
  QStringList list;
  for (int i = member ? 2 : 0; i < kPlanScaleEntries; ++i)
    list << QStringLiteral("1/%1").arg(kSheetScaleDenominators[i]);
  return list;
}

QStringList ZoomEntries() {
  return {QStringLiteral("150%"),      QStringLiteral("125%"),   QStringLiteral("100%"),
          QStringLiteral("75%"),       QStringLiteral("50%"),    QStringLiteral("larghezza"),
          QStringLiteral("altezza"),   QStringLiteral("pagina")};
}

// The printer of the previews, on the paper of the program's printer, in the
// orientation the hub keeps.
std::unique_ptr<QtPagePrinter> MakePreviewPrinter() {
  auto printer = std::make_unique<QtPagePrinter>(kPreviewDpi);
  const QSizeF paper = ProgramPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
  if (paper.width() > 0 && paper.height() > 0) printer->SetPaperSizeMm(paper.width(), paper.height());
  printer->SetPortrait(Flux.printerOrientation == 0);
  return printer;
}

// The file chosen in a save dialog; empty when cancelled.
QString AskFile(QWidget* parent, const QStringList& filters, const QString& name, const QString& suffix,
                int* filter = nullptr) {
  FileDialogRequest request;
  request.save = true;
  request.filters = filters;
  request.fileName = name;
  request.defaultSuffix = suffix;
  const FileDialogResult chosen = RunFileDialog(parent, request);
  if (!chosen.accepted) return QString();
  if (filter) *filter = chosen.filterIndex;
  return chosen.path;
}

// A push button with its caption and object name.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file's path as the user reads it (Windows-1252).
std::string Readable(const std::string& native) {
  return Utf8ToCp1252(QFile::decodeName(QByteArray::fromStdString(native)).toStdString());
}

// A DXF result told to the user: the files written in the status bar, a
// failure in a message box.
bool ReportDxf(const SheetDxfResult& result) {
  if (result.ok) {
    const size_t n = result.files.size();
    if (n == 1) {
      ShowNotice(FormatC(LoadResString(kDxfWrittenText).c_str(), Readable(result.files[0].path).c_str()));
    } else if (n > 1) {
      const std::string last = Readable(result.files.back().path);
      const size_t slash = last.find_last_of("/\\");
      ShowNotice(FormatC(LoadResString(kDxfFilesWrittenText).c_str(), static_cast<int>(n),
                         Readable(result.files.front().path).c_str(),
                         (slash == std::string::npos ? last : last.substr(slash + 1)).c_str()));
    }
    return true;
  }
  if (!result.failedPath.empty()) Tell(kCannotWrite + result.failedPath, IconError);
  return false;
}

// The scale of a drawing as the lists show it.
QString ScaleText(int kind, int32_t scale) {
  return kind == DrawingPicture3D ? QStringLiteral("%1%").arg(scale) : QStringLiteral("1/%1").arg(scale);
}

QString KindCaption(int kind) {
  static const char* const captions[kDrawingKinds] = {
      "Piante", "Telai",  "Vista 3D", "Curve pushover", "Travate",         "Pilastri",
      "Pilastrate", "Plinti", "Platee", "Spettri", "Diagrammi travi", "Diagrammi pilastri"};
  return kind >= 0 && kind < kDrawingKinds ? QString::fromUtf8(captions[kind]) : QStringLiteral("Disegni");
}

// The composition's note on the drawings that changed scale: one line per
// kind and pair of scales, with the pages where they are, and one per kind
// for those left out. Empty when there is none.
QString ScaleNote(const std::vector<SheetScaleChange>& changes, const cDrawSheet& sheet) {
  struct Group {
    int kind;
    int32_t from, to;
    int count = 0, firstPage = 0, lastPage = 0;
  };
  std::vector<Group> groups;
  for (const SheetScaleChange& c : changes) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.kind == c.kind && g.from == c.from && g.to == c.to; });
    const int page = c.index >= 0 && c.index < sheet.itemCount ? sheet.Item(c.index).page + 1 : 0;
    if (it == groups.end()) {
      groups.push_back({c.kind, c.from, c.to, 0, page, page});
      it = groups.end() - 1;
    }
    ++it->count;
    it->firstPage = std::min(it->firstPage, page);
    it->lastPage = std::max(it->lastPage, page);
  }
  if (groups.empty()) return QString();
  QStringList lines{QStringLiteral("Disegni che non entrano nel foglio alla scala scelta:")};
  for (const Group& g : groups) {
    const QString drawings = g.count == 1 ? QStringLiteral("1 disegno") : QStringLiteral("%1 disegni").arg(g.count);
    if (g.to == 0) {
      lines << QStringLiteral("%1: %2 in scala %3, troppo grandi anche in scala %4, omessi")
                   .arg(KindCaption(g.kind), drawings, ScaleText(g.kind, g.from),
                        ScaleText(g.kind, g.kind == DrawingPicture3D ? kPicturePercentages[0]
                                                                     : kSheetScaleDenominators[0]));
      continue;
    }
    const QString pages = g.firstPage == g.lastPage ? QStringLiteral("pag. %1").arg(g.firstPage)
                                                    : QStringLiteral("pag. %1-%2").arg(g.firstPage).arg(g.lastPage);
    lines << QStringLiteral("%1: %2 in scala %3 invece di %4 (%5)")
                 .arg(KindCaption(g.kind), drawings, ScaleText(g.kind, g.to), ScaleText(g.kind, g.from), pages);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// ---- the page view ------------------------------------------------------------

class SheetPageView : public QScrollArea {
 public:
  explicit SheetPageView(QWidget* parent) : QScrollArea(parent) {
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setBackgroundRole(QPalette::Dark);
    setWidget(label_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::NoFocus);
  }
  // Zoom entry of the list (0..7).
  void SetZoom(int entry) { zoom_ = entry; }
  void Show(QtPagePrinter& printer, int page) {
    printer_ = &printer;
    page_ = page;
    const double fitW = std::max(1, viewport()->width() - 8) / static_cast<double>(printer.PageWidthPx());
    const double fitH = std::max(1, viewport()->height() - 8) / static_cast<double>(printer.PageHeightPx());
    static const int percents[5] = {150, 125, 100, 75, 50};
    double scale;
    if (zoom_ >= 0 && zoom_ < 5) scale = percents[zoom_] / 100.0 * 96.0 / printer.Dpi();
    else if (zoom_ == 5) scale = fitW;
    else if (zoom_ == 6) scale = fitH;
    else scale = std::min(fitW, fitH);
    image_ = printer.RenderPage(page, scale);
    label_->setPixmap(QPixmap::fromImage(image_));
    label_->resize(image_.size());
  }
  const QImage& Image() const { return image_; }

 protected:
  // The fitting zooms follow the window's size.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (printer_ && zoom_ >= 5) Show(*printer_, page_);
  }

 private:
  QtPagePrinter* printer_ = nullptr;
  int page_ = 1;
  QLabel* label_;
  QImage image_;
  int zoom_ = 7;
};

// ---- composition dialog -----------------------------------------------------------

TfrmDis::TfrmDis(QWidget* parent)
    : OptionWindow(WindowName::frmDis, QStringLiteral("Composizione dei disegni"), 92, parent) {
  SetTag(Tag() * 4);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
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
  btnSelezione = Button(QStringLiteral("Default"), "BtnSelezione", this);
  btnAzzera = Button(QStringLiteral("Azzera"), "BtnAzzera", this);
  levels->addWidget(piani);
  levels->addWidget(editPiani, 1);
  levels->addWidget(btnSelezione);
  levels->addWidget(btnAzzera);
  right->addLayout(levels);

  auto* kinds = new QGroupBox(QStringLiteral("Disegni di carpenteria"), this);
  auto* kindGrid = new QGridLayout(kinds);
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
  diaGrid->addWidget(new QLabel(QStringLiteral("Scala"), diagrams), r, 0);
  scales[ScaleDiagrams] = new QComboBox(diagrams);
  scales[ScaleDiagrams]->setObjectName(QStringLiteral("ScaDia"));
  scales[ScaleDiagrams]->addItems(ScaleEntries(false));
  diaGrid->addWidget(scales[ScaleDiagrams], r, 1, 1, 2);
  right->addWidget(diagrams);

  auto* buttons = new QHBoxLayout();
  btnPreview = Button(QStringLiteral("Preview"), "btnPreview", this);
  btnDxf = Button(QStringLiteral("DXF"), "BtnEsportaDxf", this);
  btnPrint = Button(QStringLiteral("Stampa"), "btnPrint", this);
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
    QTableWidget* table = g.grid;
    std::vector<uint8_t>* flags = g.flags;
    const SelectionKind kind = g.kind;
    connect(table, &QTableWidget::itemChanged, this,
            [this, table, flags](QTableWidgetItem* item) { GridEdited(table, *flags, item->row()); });
    connect(table, &QTableWidget::currentCellChanged, this, [this, kind](int row, int, int, int) {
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
        Flux.drawingKind = kind;
        ShowDrawingOptionsWindow();
      });
    }
    menu.addAction(QStringLiteral("Opzioni foglio di disegno"), this, [] { ShowPageOptionsWindow(); });
    menu.exec(mapToGlobal(at));
  });

  selection_.Resize();
  FillGrids();
  FormActivate();
}

TfrmDis::~TfrmDis() {
  if (frmDis == this) frmDis = nullptr;
}

void TfrmDis::FormClose() {
  if (frmDis == this) frmDis = nullptr;
}

void TfrmDis::showEvent(QShowEvent* event) {
  OptionWindow::showEvent(event);
  FormActivate();
}

void TfrmDis::changeEvent(QEvent* event) {
  OptionWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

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
    checks[i]->setChecked(CompositionSettings.switches[i] && checks[i]->isEnabled());
  }
  for (int i = 0; i < kCompositionScales; ++i) SelectItem(scales[i], CompositionSettings.scaleIndex[i]);
}

void TfrmDis::FormDeactivate() {
  for (int i = 0; i < kCompositionSwitches; ++i) CompositionSettings.switches[i] = checks[i]->isChecked();
  for (int i = 0; i < kCompositionScales; ++i)
    if (scales[i]->currentIndex() >= 0) CompositionSettings.scaleIndex[i] = scales[i]->currentIndex();
  selection_.Resize();
  selection_.TakeSettings(CompositionSettings);
  EditPianiExit();
  for (int l = 0; l < static_cast<int>(selection_.levels.size()); ++l)
    selection_.levels[static_cast<size_t>(l)] = InLevelRanges(levels_, l) ? 1 : 0;
}

void TfrmDis::EditPianiExit() {
  const std::string text = EditText(editPiani);
  if (text.find_first_not_of(' ') == std::string::npos) {
    levels_ = LevelRangeList{};
    if (!editPiani->text().isEmpty()) editPiani->clear();
    return;
  }
  const std::string normal = ParseLevelRanges(levels_, text, 0, std::max(0, Dimensions.nl - 1));
  const QString shown = QString::fromStdString(Cp1252ToUtf8(normal));
  if (editPiani->text() != shown) editPiani->setText(shown);
}

void TfrmDis::FillGrids() {
  filling_ = true;
  auto fill = [](QTableWidget* table, const std::vector<uint8_t>& flags, auto label) {
    QSignalBlocker block(table);
    table->setRowCount(static_cast<int>(flags.size()));
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
      auto* name = new QTableWidgetItem(label(i));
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
    const int16_t* nodes = FrameNodes(f);
    const int n = FrameTable[f].nNodes;
    if (!nodes || n < 1) return QString::number(f + 1);
    return QStringLiteral("%1-%2").arg(nodes[0] + 1).arg(nodes[n - 1] + 1);
  });
  fill(gridp, selection_.columnLines, [](int i) { return QString::fromStdString(ColumnLineName(i)); });
  fill(gridplt, selection_.zones, [](int i) { return QString::number(i + 1); });
  filling_ = false;
}

void TfrmDis::GridEdited(QTableWidget* grid, std::vector<uint8_t>& flags, int row) {
  if (filling_ || row < 0 || row >= static_cast<int>(flags.size())) return;
  QTableWidgetItem* item = grid->item(row, 1);
  if (item) flags[static_cast<size_t>(row)] = item->checkState() == Qt::Checked ? 1 : 0;
}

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

void TfrmDis::BtnSelezioneClick() {
  selection_.SetAll(true);
  editPiani->setText(QStringLiteral("0 .. %1").arg(std::max(0, Dimensions.nl - 1)));
  EditPianiExit();
  FillGrids();
}

void TfrmDis::BtnAzzeraClick() {
  selection_.SetAll(false);
  editPiani->clear();
  EditPianiExit();
  FillGrids();
}

void TfrmDis::Run(int mode, bool show) {
  FormDeactivate();
  ShowStatusTextId(10037);
  lastCount_ = CountDrawings(selection_);
  ProgressStep(-lastCount_);
  Flux.printerOrientation = SystemPrinterOrientation();
  if (frmDprw) delete frmDprw;
  frmDprw = new TfrmDprw(selection_, mode, this);
  if (!show) {
    const QString note = frmDprw->ScaleNoteText();
    frmDprw->BtnStampaTutteClick();
    delete frmDprw;
    // Printed or written without the preview: the scale changes are told.
    if (!note.isEmpty()) Tell(Utf8ToCp1252(note.toStdString()), IconInformation);
  }
  ShowStatusText(std::string());
  if (show && frmDprw && (!DrawSheet || DrawSheet->itemCount == 0)) {
    // Nothing composed: told as "tutte" tells it, and no empty preview.
    Tell(kNothingToPrint, IconInformation);
    delete frmDprw;
  }
  if (show && frmDprw) {
    frmDprw->setAttribute(Qt::WA_DeleteOnClose);
    frmDprw->setWindowModality(Qt::ApplicationModal);
    frmDprw->show();
  }
}

void TfrmDis::BtnPreviewClick() { Run(OutputSheet, true); }
void TfrmDis::BtnPrintClick() { Run(OutputSheet, false); }
void TfrmDis::BtnEsportaDxfClick() { Run(OutputDxf, false); }

TfrmDis* ShowCompositionWindow() { return ShowOptionWindow(frmDis); }

void RegisterCompositionWindow() {
  RegisterOptionWindow(WindowName::frmDis, [] { return static_cast<QWidget*>(ShowCompositionWindow()); });
}

// ---- sheets preview ---------------------------------------------------------------

namespace {

// The controls both previews share: "Zoom", "Foglio", the page view.
QComboBox* ZoomList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cbZoom"));
  combo->addItems(ZoomEntries());
  combo->setCurrentIndex(7);
  return combo;
}

QComboBox* SheetList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("cbFoglio"));
  combo->addItems({QStringLiteral("orizzontale"), QStringLiteral("verticale")});
  combo->setCurrentIndex(Flux.printerOrientation == 1 ? 0 : 1);
  return combo;
}

// A new sheet on the printer in the hub's orientation (the previous one
// deleted).
// "Foglio": entry 0 landscape, 1 portrait. When it differs from the
// orientation in use, the hub's orientation and the printer's turn and the
// sheet measures the page again; false when nothing changed.
bool TurnSheet(const QComboBox* foglio, QtPagePrinter& printer) {
  const int orientation = foglio->currentIndex() == 0 ? 1 : 0;
  if (orientation == Flux.printerOrientation || !DrawSheet) return false;
  Flux.printerOrientation = orientation;
  printer.SetPortrait(orientation == 0);
  DrawSheet->MeasurePage(printer);
  return true;
}

void MakeSheet(QtPagePrinter& printer, uint8_t style) {
  printer.SetPortrait(Flux.printerOrientation == 0);
  printer.RefreshProperties();
  delete DrawSheet;
  DrawSheet = new cDrawSheet(printer, 16, style);
}

}  // namespace

TfrmDprw::TfrmDprw(const CompositionSelection& selection, int mode, QWidget* parent)
    : QDialog(parent), printer_(MakePreviewPrinter()), mode_(mode) {
  setObjectName(QString::fromLatin1(WindowName::frmDprw));
  setWindowTitle(QStringLiteral("Preview disegni"));
  setProperty("helpContext", 921);
  resize(760, 820);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  auto* browse = new QGroupBox(QStringLiteral("Sfoglia"), this);
  auto* browseRow = new QHBoxLayout(browse);
  btnPrev = Button(QStringLiteral(" Dietro"), "btnPrev", browse);
  btnPrev->setToolTip(QStringLiteral("Pagina precedente"));
  btnNext = Button(QStringLiteral(" Avanti"), "btnNext", browse);
  btnNext->setToolTip(QStringLiteral("Pagina successiva"));
  pagina = new QLabel(browse);
  pagina->setObjectName(QStringLiteral("Pagina"));
  browseRow->addWidget(btnPrev);
  browseRow->addWidget(btnNext);
  browseRow->addWidget(pagina);
  bar->addWidget(browse);
  cbZoom = ZoomList(this);
  cbFoglio = SheetList(this);
  bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
  bar->addWidget(cbZoom);
  bar->addWidget(new QLabel(QStringLiteral("Foglio"), this));
  bar->addWidget(cbFoglio);
  auto* print = new QGroupBox(QStringLiteral("Stampa"), this);
  auto* printRow = new QHBoxLayout(print);
  btnStampaTutte = Button(QStringLiteral("tutte"), "BtnStampaTutte", print);
  brnStampaSingola = Button(QStringLiteral(" singola"), "BrnStampaSingola", print);
  chkDxf = new QCheckBox(QStringLiteral("File Dxf"), print);
  chkDxf->setObjectName(QStringLiteral("ChkDxf"));
  printRow->addWidget(btnStampaTutte);
  printRow->addWidget(brnStampaSingola);
  printRow->addWidget(chkDxf);
  bar->addWidget(print);
  bar->addStretch(1);
  outer->addLayout(bar);
  scaleNote = new QLabel(this);
  scaleNote->setObjectName(QStringLiteral("ScaleNote"));
  scaleNote->setWordWrap(true);
  scaleNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  scaleNote->hide();
  outer->addWidget(scaleNote);
  view = new SheetPageView(this);
  outer->addWidget(view, 1);

  connect(btnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
  connect(btnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(cbZoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbZoomChange(); });
  connect(cbFoglio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbFoglioChange(); });
  connect(chkDxf, &QCheckBox::toggled, this, [this] { ChkDxfClick(); });
  connect(btnStampaTutte, &QPushButton::clicked, this, [this] { BtnStampaTutteClick(); });
  connect(brnStampaSingola, &QPushButton::clicked, this, [this] { BrnStampaSingolaClick(); });

  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // The composition.
  NewSheet();
  printer_->SetFont("Arial", 10, false, false);
  chkDxf->setChecked(mode_ == OutputDxf);
  ComposeSheet(*DrawSheet, selection);
  FitAndLayOut();
  if (mode_ != OutputDxf) DrawPages();
  ShowPage();
}

TfrmDprw::~TfrmDprw() {
  delete DrawSheet;
  DrawSheet = nullptr;
  if (frmDprw == this) frmDprw = nullptr;
  RefreshDrawingViews();
}

QScrollBar* TfrmDprw::VerticalBar() const { return view->verticalScrollBar(); }

void TfrmDprw::NewSheet() { MakeSheet(*printer_, 0); }

void TfrmDprw::FitAndLayOut() {
  if (!DrawSheet) return;
  const std::vector<SheetScaleChange> changes = FitSheetItems(*DrawSheet);
  ApplySheetMargins(*DrawSheet, *printer_);
  DrawSheet->LayOut();
  scaleNoteText_ = ScaleNote(changes, *DrawSheet);
  scaleNote->setText(scaleNoteText_);
  scaleNote->setVisible(!scaleNoteText_.isEmpty());
}

void TfrmDprw::DrawPages() {
  if (!DrawSheet) return;
  DrawSheetPages(*DrawSheet, *printer_, true);
  page_ = std::clamp(page_, 1, std::max(1, DrawSheet->pageCount));
}

void TfrmDprw::ShowPage() {
  const int count = DrawSheet ? DrawSheet->pageCount : 0;
  pagina->setText(QStringLiteral("Pag. %1/%2").arg(page_).arg(count));
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, page_);
}

void TfrmDprw::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (remeasure_) {
    remeasure_ = false;
    QTimer::singleShot(0, this, [this] {
      if (!DrawSheet) return;
      FitAndLayOut();
      DrawPages();
      ShowPage();
    });
  }
}

void TfrmDprw::BtnPrevClick() {
  if (page_ > 1) --page_;
  ShowPage();
}

void TfrmDprw::BtnNextClick() {
  if (DrawSheet && page_ < DrawSheet->pageCount) ++page_;
  ShowPage();
}

void TfrmDprw::CbZoomChange() { ShowPage(); }

void TfrmDprw::CbFoglioChange() {
  if (!TurnSheet(cbFoglio, *printer_)) return;
  remeasure_ = true;
  update();
}

void TfrmDprw::ChkDxfClick() { mode_ = chkDxf->isChecked() ? OutputDxf : OutputSheet; }

void TfrmDprw::BtnStampaTutteClick() {
  if (!DrawSheet || DrawSheet->itemCount == 0) {
    Tell(kNothingToPrint, IconInformation);
    return;
  }
  if (mode_ != OutputDxf) {
    if (printer_->PageCount() == 0) DrawPages();
    PrintAndTell(*printer_, 1, DrawSheet->pageCount);
    return;
  }
  const QString path = AskFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty()) return;
  std::string folder, base;
  SplitSheetPath(Native(path), folder, base);
  // One step a drawing, in the composition's box or in one of its own.
  const bool ownBox = !UI().StatusBoxOpen();
  if (ownBox) {
    ShowStatusTextId(kDxfWritingText);
    ProgressStep(-DrawSheet->itemCount);
  }
  const SheetDxfResult written = WriteSheetDxfFiles(*DrawSheet, folder, base);
  if (ownBox) ShowStatusText(std::string());
  ReportDxf(written);
}

void TfrmDprw::BrnStampaSingolaClick() {
  if (mode_ != OutputDxf) {
    if (!DrawSheet || DrawSheet->itemCount == 0) {
      Tell(kNothingToPrint, IconInformation);
      return;
    }
    if (printer_->PageCount() == 0) DrawPages();
    PrintAndTell(*printer_, page_, page_);
    return;
  }
  const QString path = AskFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty() || !DrawSheet) return;
  ReportDxf(WritePageDxfFile(*DrawSheet, page_ - 1, Native(path), true, true));
}

bool TfrmDprw::BrowseKey(int key) {
  QScrollBar* bar = view->verticalScrollBar();
  const int third = std::max(1, bar->maximum() / 3);
  const int count = DrawSheet ? DrawSheet->pageCount : 0;
  if (key == Qt::Key_Up) {
    if (bar->value() > 0) {
      bar->setValue(bar->value() - third);
    } else if (page_ > 1) {
      BtnPrevClick();
      bar->setValue(bar->maximum());
    }
    return true;
  }
  if (key == Qt::Key_Down) {
    if (bar->value() < bar->maximum()) {
      bar->setValue(bar->value() + third);
    } else if (page_ < count) {
      BtnNextClick();
      bar->setValue(0);
    }
    return true;
  }
  return false;
}

void TfrmDprw::keyPressEvent(QKeyEvent* event) {
  if (!BrowseKey(event->key()) && event->key() == Qt::Key_Escape) close();
  event->accept();
}

bool TfrmDprw::eventFilter(QObject* watched, QEvent* event) {
  // Whichever control has the focus (the zoom list would take the arrows
  // for itself), the arrows browse the pages.
  if (event->type() == QEvent::KeyPress && static_cast<QWidget*>(watched)->window() == this &&
      BrowseKey(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return QDialog::eventFilter(watched, event);
}

// ---- single-drawing preview -------------------------------------------------------------

TfrmDSprw::TfrmDSprw(int kind, int level, int element, int diagramMode, int diagramIndex, QWidget* parent)
    : QDialog(parent), printer_(MakePreviewPrinter()), kind_(kind) {
  setObjectName(QString::fromLatin1(WindowName::frmDSprw));
  setWindowTitle(QStringLiteral("Preview disegno"));
  resize(760, 820);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  cbZoom = ZoomList(this);
  cbFoglio = SheetList(this);
  cbScala = new QComboBox(this);
  cbScala->setObjectName(QStringLiteral("cbScala"));
  for (int i = 0; i < kPlanScaleEntries; ++i)
    cbScala->addItem(kind == DrawingPicture3D ? QStringLiteral("%1%").arg(kPicturePercentages[i])
                                              : QStringLiteral("1/%1").arg(kSheetScaleDenominators[i]));
  bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
  bar->addWidget(cbZoom);
  bar->addWidget(new QLabel(QStringLiteral("Foglio"), this));
  bar->addWidget(cbFoglio);
  bar->addWidget(new QLabel(QStringLiteral("Scala"), this));
  bar->addWidget(cbScala);
  auto* moves = new QGridLayout();
  static const char* const names[9] = {"BtnUpLf", "BtnUp", "BtnUpRg", "BtnLf", "BtnCenter",
                                       "BtnRg",   "BtnDnLf", "BtnDn", "BtnDnRg"};
  static const char* const hints[9] = {
      "Allinea il disegno in alto a sinistra", "Sposta il disegno verso l'alto",
      "Allinea il disegno in alto a destra",   "Sposta il disegno verso sinistra",
      "Allinea il disegno centrato",           "Sposta il disegno verso destra",
      "Allinea il disegno in basso a sinistra", "Sposta il disegno verso il basso",
      "Allinea il disegno in basso a destra"};
  static const char* const arrows[9] = {"\u2196", "\u2191", "\u2197", "\u2190", "\u25cb",
                                        "\u2192", "\u2199", "\u2193", "\u2198"};
  for (int i = 0; i < 9; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(arrows[i]), this);
    b->setObjectName(QString::fromLatin1(names[i]));
    b->setToolTip(QString::fromUtf8(hints[i]));
    b->setFixedSize(26, 22);
    moveButtons[i] = b;
    moves->addWidget(b, i / 3, i % 3);
  }
  bar->addLayout(moves);
  brnStampaSingola = new QPushButton(QStringLiteral("Stampa"), this);
  brnStampaSingola->setObjectName(QStringLiteral("BrnStampaSingola"));
  brnStampaSingola->setToolTip(QStringLiteral("Stampa o esporta il disegno"));
  chkDxf = new QCheckBox(kind == DrawingPicture3D ? QStringLiteral("Bmp/Jpg") : QStringLiteral("File Dxf"), this);
  chkDxf->setObjectName(QStringLiteral("ChkDxf"));
  bar->addWidget(brnStampaSingola);
  bar->addWidget(chkDxf);
  bar->addStretch(1);
  outer->addLayout(bar);
  scaleNote = new QLabel(this);
  scaleNote->setObjectName(QStringLiteral("ScaleNote"));
  scaleNote->setWordWrap(true);
  scaleNote->hide();
  outer->addWidget(scaleNote);
  view = new SheetPageView(this);
  outer->addWidget(view, 1);

  static const int placements[9] = {PlacementTopLeft, 0, PlacementTopRight, 0, PlacementCentre, 0,
                                    PlacementBottomLeft, 0, PlacementBottomRight};
  static const int steps[9][2] = {{0, 0}, {0, -1}, {0, 0}, {-1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 0}};
  for (int i = 0; i < 9; ++i) {
    const int placement = placements[i], dx = steps[i][0], dy = steps[i][1];
    connect(moveButtons[i], &QPushButton::clicked, this, [this, placement, dx, dy] {
      if (placement) Place(placement);
      else Move(dx, dy);
    });
  }
  connect(cbZoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbZoomChange(); });
  connect(cbFoglio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbFoglioChange(); });
  connect(chkDxf, &QCheckBox::toggled, this, [this] { ChkDxfClick(); });
  connect(brnStampaSingola, &QPushButton::clicked, this, [this] { BrnStampaSingolaClick(); });

  NewSheet();
  printer_->SetFont("Arial", 10, false, false);
  {
    QSignalBlocker block(cbScala);
    cbScala->setCurrentIndex(std::clamp(CompositionSettings.previewScaleIndex[kind_], 0, kPlanScaleEntries - 1));
  }
  const int i = cbScala->currentIndex();
  const int32_t scale = kind_ == DrawingPicture3D ? kPicturePercentages[i] : kSheetScaleDenominators[i];
  SheetItem item;
  InitSheetItem(item, kind_, 1, 0, 0, 0, level, element, diagramMode, diagramIndex, scale, 2);
  ApplySheetMargins(*DrawSheet, *printer_);
  const int32_t levelNow = Flux.level;
  if (kind_ == DrawingPlan) Flux.level = level;
  DrawSheet->AddItem(item);
  Flux.level = levelNow;
  FitAndLayOut();
  connect(cbScala, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbScalaChange(); });
  DrawPage();
}

TfrmDSprw::~TfrmDSprw() {
  delete DrawSheet;
  DrawSheet = nullptr;
  if (frmDSprw == this) frmDSprw = nullptr;
}

void TfrmDSprw::NewSheet() { MakeSheet(*printer_, 1); }

void TfrmDSprw::FitAndLayOut() {
  if (!DrawSheet) return;
  const std::vector<SheetScaleChange> changes = FitSheetItems(*DrawSheet, true);
  DrawSheet->LayOut();
  QString text;
  if (!changes.empty()) {
    const SheetScaleChange& c = changes.front();
    text = c.fits ? QStringLiteral("Il disegno non entra nel foglio in scala %1: è disegnato in scala %2")
                        .arg(ScaleText(kind_, c.from), ScaleText(kind_, c.to))
                  : QStringLiteral("Il disegno non entra nel foglio nemmeno in scala %1")
                        .arg(ScaleText(kind_, c.to));
  }
  scaleNote->setText(text);
  scaleNote->setVisible(!text.isEmpty());
}

const SheetItem* TfrmDSprw::Item() const {
  return DrawSheet && DrawSheet->itemCount > 0 ? &DrawSheet->Item(0) : nullptr;
}

void TfrmDSprw::DrawPage() {
  printer_->ClearPages();
  if (DrawSheet && DrawSheet->itemCount > 0) {
    ApplySheetMargins(*DrawSheet, *printer_);
    SheetItem& item = DrawSheet->Item(0);
    const int placement = CompositionSettings.previewPlacement[kind_];
    if (placement == PlacementFree) {
      // Where the last move left it (the centre until then).
      if (CompositionSettings.previewX[kind_] == 0 && CompositionSettings.previewY[kind_] == 0)
        PlaceSingleItem(*DrawSheet, item, PlacementCentre);
      else
        item.x = CompositionSettings.previewX[kind_], item.y = CompositionSettings.previewY[kind_];
    } else {
      PlaceSingleItem(*DrawSheet, item, placement);
    }
    CompositionSettings.previewX[kind_] = item.x;
    CompositionSettings.previewY[kind_] = item.y;
    DrawSheetPages(*DrawSheet, *printer_, false);
  }
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, 1);
}

void TfrmDSprw::CbZoomChange() {
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, 1);
}

void TfrmDSprw::CbFoglioChange() {
  if (!TurnSheet(cbFoglio, *printer_)) return;
  FitAndLayOut();
  DrawPage();
}

void TfrmDSprw::ChkDxfClick() { mode_ = chkDxf->isChecked() ? OutputDxf : OutputSheet; }

void TfrmDSprw::CbScalaChange() {
  const int i = cbScala->currentIndex();
  if (i < 0 || !DrawSheet || DrawSheet->itemCount == 0) return;
  CompositionSettings.previewScaleIndex[kind_] = i;
  const SheetItem& item = DrawSheet->Item(0);
  const int32_t scale = kind_ == DrawingPicture3D ? kPicturePercentages[i] : kSheetScaleDenominators[i];
  const int32_t levelNow = Flux.level;
  if (kind_ == DrawingPlan) Flux.level = item.element1;
  DrawSheet->ChangeItem(1, item.drawMode, item.y, item.x, scale);
  Flux.level = levelNow;
  FitAndLayOut();
  DrawPage();
}

void TfrmDSprw::Move(int dx, int dy) {
  if (!DrawSheet || DrawSheet->itemCount == 0) return;
  SheetItem& item = DrawSheet->Item(0);
  item.x += dx * FiveMillimetres(DrawSheet->dpiX);
  item.y += dy * FiveMillimetres(DrawSheet->dpiY);
  CompositionSettings.previewPlacement[kind_] = PlacementFree;
  CompositionSettings.previewX[kind_] = item.x;
  CompositionSettings.previewY[kind_] = item.y;
  DrawPage();
}

void TfrmDSprw::Place(int placement) {
  CompositionSettings.previewPlacement[kind_] = placement;
  DrawPage();
}

void TfrmDSprw::BrnStampaSingolaClick() {
  if (mode_ != OutputDxf) {
    if (Item())
      PrintAndTell(*printer_, 1, 1);
    else
      Tell(kNothingToPrint, IconInformation);
    return;
  }
  if (kind_ == DrawingPicture3D) {
    int filter = 1;
    const QString path =
        AskFile(this,
                {QStringLiteral("Formato BMP (*.bmp)"), QStringLiteral("Formato JPEG (*.jpg)"),
                 QStringLiteral("Immagine PNG (*.png)")},
                QStringLiteral("Tavola.bmp"), QStringLiteral("bmp"), &filter);
    if (path.isEmpty()) return;
    const char* format = filter == 2 ? "JPG" : filter == 3 ? "PNG" : "BMP";
    WriteSolidPicture(glMdl ? glMdl->PictureImage() : QImage(), path, format, ToCp1252(windowTitle()));
    return;
  }
  const QString path = AskFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty() || !DrawSheet) return;
  ReportDxf(WritePageDxfFile(*DrawSheet, 0, Native(path), false, false));
}

TfrmDSprw* ShowSingleDrawingPreview(int kind, QWidget* owner) {
  int level = 0, element = 0, mode = 0, index = 0;
  switch (kind) {
    case DrawingPlan: level = Flux.level; break;
    case DrawingFrame: element = Flux.frame; break;
    case DrawingBeamReinf:
      level = Flux.level;
      element = Flux.frame;
      break;
    case DrawingColumnReinf:
      level = Flux.level;
      element = Flux.columnLine;
      break;
    case DrawingStackReinf:
    case DrawingFootingReinf: element = Flux.columnLine; break;
    case DrawingRaftReinf: element = Flux.slabZone; break;
    case DrawingBeamDiagrams:
    case DrawingColumnDiagrams:
      level = kind == DrawingBeamDiagrams ? Flux.level : 0;
      element = kind == DrawingBeamDiagrams ? Flux.frame : Flux.columnLine;
      mode = (kind == DrawingBeamDiagrams ? BeamDiagramMode : ColumnDiagramMode) == DiagramCombination ? 1 : 0;
      index = mode ? Flux.limitState : Flux.loadCase;
      break;
    default: break;
  }
  if (frmDSprw) delete frmDSprw;
  frmDSprw = new TfrmDSprw(kind, level, element, mode, index, owner);
  if (!frmDSprw->Item()) {
    delete frmDSprw;
    ShowNotYetAvailable(QStringLiteral("Preview disegno"));
    return nullptr;
  }
  frmDSprw->setAttribute(Qt::WA_DeleteOnClose);
  frmDSprw->setWindowModality(Qt::ApplicationModal);
  frmDSprw->show();
  return frmDSprw;
}
