/*
 * Shows one drawing on a page, lets the user scale, place and zoom it, and prints it or writes it
 * to a file. ShowSingleDrawingPreview takes the element from Flux, builds the window and keeps it
 * only if the drawing could be made; otherwise SingleDrawingRefusal words the reason. The sheet on
 * view is the global DrawSheet, which the window deletes when it goes. Scale, placement and
 * position are kept per drawing kind in CompositionSettings, so the next window of that kind
 * starts from them. A new paper or scale goes through FitAndLayOut and then DrawPage, while a move
 * or an alignment needs only DrawPage.
 */
#include "views/sheet_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/core/drawing.h"
#include "drawing/diagrams/diagram_scales.h"
#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "platform/qt/qt_page_printer.h"
#include "platform/qt/qt_ui.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "views/sheet_preview_parts.h"
#include "views/solid_view.h"
#include "views/view_printing.h"

TfrmDSprw::TfrmDSprw(int kind, int level, int element, int diagramMode, int diagramIndex, QWidget* parent)
    : QDialog(parent), printer_(MakePreviewPrinter()), kind_(kind) {
  setObjectName(QString::fromLatin1(WindowName::frmDSprw));
  setWindowTitle(QStringLiteral("Preview disegno"));
  resize(760, 820);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  cbZoom = PreviewZoomList(this);
  cbFoglio = PreviewSheetList(this);
  cbScala = new QComboBox(this);
  cbScala->setObjectName(QStringLiteral("cbScala"));
  // The position in the list is also the index into kPicturePercentages or
  // kSheetScaleDenominators, and it is what CompositionSettings stores, so the entries must keep
  // the order of the tables.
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
  // The buttons fill a 3 by 3 grid row by row: i = 5 gives row 1, column 2, the right arrow. The
  // names, hints, arrows, placements and steps all share this index.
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

  // Corners and centre carry a placement; the four arrows carry 0 there and a step in the next
  // table. Index 5 has placement 0 and step (1, 0), so its click calls Move(1, 0). The test in the
  // handler relies on the five placement constants being non-zero.
  static const int placements[9] = {PlacementTopLeft, 0, PlacementTopRight, 0, PlacementCentre, 0,
                                    PlacementBottomLeft, 0, PlacementBottomRight};
  static const int steps[9][2] = {{0, 0}, {0, -1}, {0, 0}, {-1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 0}};
  for (int i = 0; i < 9; ++i) {
    const int placement = placements[i], dx = steps[i][0], dy = steps[i][1];
    // The values are captured by copy because the loop's locals are gone by the time a button is
    // clicked.
    connect(moveButtons[i], &QPushButton::clicked, this, [this, placement, dx, dy] {
      if (placement) Place(placement);
      else Move(dx, dy);
    });
  }
  connect(cbZoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbZoomChange(); });
  connect(cbFoglio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbFoglioChange(); });
  connect(chkDxf, &QCheckBox::toggled, this, [this] { ChkDxfClick(); });
  connect(brnStampaSingola, &QPushButton::clicked, this, [this] { BrnStampaSingolaClick(); });

  // The sheet has to exist before the margins are applied and the item is added to it below.
  NewSheet();
  printer_->SetFont("Arial", 10, false, false);
  {
    QSignalBlocker block(cbScala);
    // The stored index is brought into the range of the list, because it goes on to index the
    // scale tables: -1 becomes 0, and one past the end becomes the last entry.
    cbScala->setCurrentIndex(std::clamp(CompositionSettings.previewScaleIndex[kind_], 0, kPlanScaleEntries - 1));
  }
  const int i = cbScala->currentIndex();
  const int32_t scale = kind_ == DrawingPicture3D ? kPicturePercentages[i] : kSheetScaleDenominators[i];
  SheetItem item;
  InitSheetItem(item, kind_, 1, 0, 0, 0, level, element, diagramMode, diagramIndex, scale, 2);
  ApplySheetMargins(*DrawSheet, *printer_);
  // While a plan is being added, Flux.level holds the level this window was asked for; the former
  // value is put back at once so the rest of the program keeps its current level.
  const int32_t levelNow = Flux.level;
  if (kind_ == DrawingPlan) Flux.level = level;
  DrawSheet->AddItem(item);
  Flux.level = levelNow;
  FitAndLayOut();
  // Connected only now, when the item exists and the starting index is set: CbScalaChange stores
  // the scale and redraws, which must happen for the user's choices and not for the setup.
  connect(cbScala, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbScalaChange(); });
  DrawPage();
}

// The window owns the global DrawSheet, so a second window must not create its sheet before this
// destructor has run. frmDSprw is cleared only if it still points here, which also covers a window
// that deletes itself on closing.
TfrmDSprw::~TfrmDSprw() {
  delete DrawSheet;
  DrawSheet = nullptr;
  if (frmDSprw == this) frmDSprw = nullptr;
}

void TfrmDSprw::NewSheet() { MakePreviewSheet(*printer_, 1); }

// Fitting comes before the layout because it can change the item's scale. Only the first change is
// read, as the sheet holds a single item. If a smaller scale fits, the note names both scales; if
// none does, it names the last one tried. With no change the note is emptied and hidden.
void TfrmDSprw::FitAndLayOut() {
  if (!DrawSheet) return;
  const std::vector<SheetScaleChange> changes = FitSheetItems(*DrawSheet, true);
  DrawSheet->LayOut();
  QString text;
  if (!changes.empty()) {
    const SheetScaleChange& c = changes.front();
    text = c.fits ? QStringLiteral("Il disegno non entra nel foglio in scala %1: è disegnato in scala %2")
                        .arg(SheetScaleText(kind_, c.from), SheetScaleText(kind_, c.to))
                  : QStringLiteral("Il disegno non entra nel foglio nemmeno in scala %1")
                        .arg(SheetScaleText(kind_, c.to));
  }
  scaleNote->setText(text);
  scaleNote->setVisible(!text.isEmpty());
}

// Null means that there is no sheet or that the drawing could not be added to it;
// ShowSingleDrawingPreview uses this as its test of success.
const SheetItem* TfrmDSprw::Item() const {
  return DrawSheet && DrawSheet->itemCount > 0 ? &DrawSheet->Item(0) : nullptr;
}

// Rebuilds the page from the stored placement, overriding the position the layout gave the item.
// The pages are cleared first, so without an item no old drawing stays on view.
void TfrmDSprw::DrawPage() {
  printer_->ClearPages();
  if (DrawSheet && DrawSheet->itemCount > 0) {
    ApplySheetMargins(*DrawSheet, *printer_);
    SheetItem& item = DrawSheet->Item(0);
    const int placement = CompositionSettings.previewPlacement[kind_];
    // Only both coordinates at 0 count as not yet moved: (0, 120) is taken as a real position.
    if (placement == PlacementFree) {
      // Where the last move left it (the centre until then).
      if (CompositionSettings.previewX[kind_] == 0 && CompositionSettings.previewY[kind_] == 0)
        PlaceSingleItem(*DrawSheet, item, PlacementCentre);
      else
        item.x = CompositionSettings.previewX[kind_], item.y = CompositionSettings.previewY[kind_];
    } else {
      PlaceSingleItem(*DrawSheet, item, placement);
    }
    // The final position is stored for aligned drawings too, so that a later free placement starts
    // from where the drawing stood.
    CompositionSettings.previewX[kind_] = item.x;
    CompositionSettings.previewY[kind_] = item.y;
    DrawSheetPages(*DrawSheet, *printer_, false);
  }
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, 1);
}

// The zoom concerns the view alone, so the finished pages are shown again without being redrawn.
void TfrmDSprw::CbZoomChange() {
  view->SetZoom(cbZoom->currentIndex());
  view->Show(*printer_, 1);
}

// When the sheet is not turned, nothing is redrawn. Otherwise the drawing must be fitted again,
// since a scale that suited the old paper may not suit the new one.
void TfrmDSprw::CbFoglioChange() {
  if (!TurnPreviewSheet(cbFoglio, *printer_)) return;
  FitAndLayOut();
  DrawPage();
}

// For the 3D picture OutputDxf stands for an image file: BrnStampaSingolaClick looks at the mode
// first and at the kind afterwards.
void TfrmDSprw::ChkDxfClick() { mode_ = chkDxf->isChecked() ? OutputDxf : OutputSheet; }

// Stores the index the user chose, not the scale the fitting may reduce it to, so the choice
// survives a sheet that is too small. An index of -1, a list with nothing selected, is ignored.
void TfrmDSprw::CbScalaChange() {
  const int i = cbScala->currentIndex();
  if (i < 0 || !DrawSheet || DrawSheet->itemCount == 0) return;
  CompositionSettings.previewScaleIndex[kind_] = i;
  const SheetItem& item = DrawSheet->Item(0);
  const int32_t scale = kind_ == DrawingPicture3D ? kPicturePercentages[i] : kSheetScaleDenominators[i];
  const int32_t levelNow = Flux.level;
  // For a plan element1 holds its level, which is set as the current one during the change, as it
  // was when the item was added.
  if (kind_ == DrawingPlan) Flux.level = item.element1;
  // The 1 denotes the item that Item(0) returns, and y is passed before x.
  DrawSheet->ChangeItem(1, item.drawMode, item.y, item.x, scale);
  Flux.level = levelNow;
  FitAndLayOut();
  DrawPage();
}

// Each axis uses its own resolution, as the two can differ on a printer: at 254 dpi, 5 mm are 50
// dots. Positive dy moves down. The placement must become free before DrawPage, which would
// otherwise align the drawing again and undo the move.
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

// DrawPage works out the position and stores it, so a following Move starts from the aligned
// place.
void TfrmDSprw::Place(int placement) {
  CompositionSettings.previewPlacement[kind_] = placement;
  DrawPage();
}

void TfrmDSprw::BrnStampaSingolaClick() {
  if (mode_ != OutputDxf) {
    if (Item())
      PrintAndTell(*printer_, 1, 1);
    else
      SheetMessage(kNothingToPrint, IconInformation);
    return;
  }
  if (kind_ == DrawingPicture3D) {
    // The filter number counts from 1 in the order of the list below; anything other than 2 or 3
    // is written as BMP.
    int filter = 1;
    const QString path =
        AskSheetFile(this,
                {QStringLiteral("Formato BMP (*.bmp)"), QStringLiteral("Formato JPEG (*.jpg)"),
                 QStringLiteral("Immagine PNG (*.png)")},
                QStringLiteral("Tavola.bmp"), QStringLiteral("bmp"), &filter);
    if (path.isEmpty()) return;
    const char* format = filter == 2 ? "JPG" : filter == 3 ? "PNG" : "BMP";
    // The image is taken from the 3D view's window, not from DrawSheet; without that window an
    // empty image is handed over.
    WriteSolidPicture(glMdl ? glMdl->PictureImage() : QImage(), path, format, ToCp1252(windowTitle()));
    return;
  }
  const QString path = AskSheetFile(this, {QStringLiteral("Drawing Exchange Format files (*.dxf)")},
                               QStringLiteral("Tavola.dxf"), QStringLiteral("dxf"));
  if (path.isEmpty() || !DrawSheet) return;
  ReportSheetDxf(WritePageDxfFile(*DrawSheet, 0, NativeSheetPath(path), false, false));
}

namespace {

// Numbers of the texts for LoadResString; they must match the string table.
enum {
  kBeamsNotDesignedText = 29244,
  kColumnsNotDesignedText = 29245,
  kFootingsNotDesignedText = 29246,
  kRaftsNotDesignedText = 29247,
  kNoSuchElementText = 29248,
  kNoElasticAnalysisText = 29249,
};

// Why the drawing of `kind` for the element (level, element) could not be
// made (Windows-1252): what it needs and the project has not, or the
// element it was asked for.
std::string SingleDrawingRefusal(int kind, int level, int element) {
  // A kind the model has no element of is not undesigned: there is no such
  // element.
  auto missing = [](int flag) { return !KindDesigned(flag); };
  // A missing design or analysis is reported first and ends the function. Plans and frames need
  // neither here, so for them the reason is always the element.
  switch (kind) {
    case DrawingBeamReinf:
      if (missing(FlagBeamsDesigned)) return LoadResString(kBeamsNotDesignedText);
      break;
    case DrawingColumnReinf:
    case DrawingStackReinf:
      if (missing(FlagColumnsDesigned)) return LoadResString(kColumnsNotDesignedText);
      break;
    case DrawingFootingReinf:
      if (missing(FlagFootingsDesigned)) return LoadResString(kFootingsNotDesignedText);
      break;
    case DrawingRaftReinf:
      if (missing(FlagRaftsDesigned)) return LoadResString(kRaftsNotDesignedText);
      break;
    case DrawingBeamDiagrams:
    case DrawingColumnDiagrams:
      if (missing(FlagElastic)) return LoadResString(kNoElasticAnalysisText);
      break;
    default:
      break;
  }
  std::string which;
  // Names the element with the numbers the user knows, element before level: beam reinforcement
  // with level 2 and element 3 gives "telaio 3, livello 2".
  switch (kind) {
    case DrawingFrame: which = FormatC("telaio %d", element); break;
    case DrawingBeamReinf:
    case DrawingBeamDiagrams: which = FormatC("telaio %d, livello %d", element, level); break;
    case DrawingColumnReinf: which = FormatC("montante %d, livello %d", element, level); break;
    case DrawingStackReinf:
    case DrawingFootingReinf:
    case DrawingColumnDiagrams: which = FormatC("montante %d", element); break;
    case DrawingRaftReinf: which = FormatC("zona %d", element); break;
    default: which = FormatC("livello %d", level); break;
  }
  // The resource text is itself the format, so it must contain one %s for the element's name.
  return FormatC(LoadResString(kNoSuchElementText).c_str(), which.c_str());
}

}  // namespace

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
      // Beams and columns each have their own diagram mode. Mode 1 means combinations, and the
      // index is then the limit state; with mode 0 it is the load case.
      mode = (kind == DrawingBeamDiagrams ? BeamDiagramMode : ColumnDiagramMode) == DiagramCombination ? 1 : 0;
      index = mode ? Flux.limitState : Flux.loadCase;
      break;
    default: break;
  }
  // The old window must go before the new one is built: its destructor deletes DrawSheet, which by
  // then would be the new window's sheet.
  if (frmDSprw) delete frmDSprw;
  frmDSprw = new TfrmDSprw(kind, level, element, mode, index, owner);
  if (!frmDSprw->Item()) {
    // The destructor also resets frmDSprw to null. The message below uses only the local values,
    // so it can follow the deletion.
    delete frmDSprw;
    UI().MessageBox(SingleDrawingRefusal(kind, level, element), "Preview disegno", IconInformation, ButtonsOk);
    return nullptr;
  }
  // Closing destroys the window, and show does not wait, so the returned pointer is good only
  // until the user closes the preview.
  frmDSprw->setAttribute(Qt::WA_DeleteOnClose);
  frmDSprw->setWindowModality(Qt::ApplicationModal);
  frmDSprw->show();
  return frmDSprw;
}
