/*
 * Builds and drives a form whose upper half shows counters, a frame table and phase boxes, and
 * whose lower half holds one message list per phase. The constructor makes empty widgets and posts
 * a Reload; RunPostedCommand later fills everything from the global project records. User actions
 * go the other way: a phase box clears state flags or invalidates through Flux, and a message row
 * sets the current objects in Flux. ProjectPhase ties the current tab, the popup menu and the help
 * together, while filling_ stops the signals of a refill from passing for user actions. The free
 * functions at the end open, refresh and register the single window kept in frmModello.
 */
#include "app/model_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_form.h"
#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"

TfrmModello* frmModello = nullptr;

namespace {

const int kDesignerTag = 128;
const int kHelpContext = 61;
const int kFixedWidth = 427;

struct PageRow {
  const char* caption;
  const char* list;
  const char* hint;
};

// A row's index is its phase. The same number picks the page, its list, the category in
// MessageList and the entry of kListHelp, so both tables must keep this order.
const PageRow kPages[8] = {
    {"Modello", "ListMod", "Incongruenze di modello"},
    {"Elastica", "ListEla", "Incongruenze nell'analisi elastica"},
    {"Adattamento", "ListAda", "Incongruenze nell'analisi ad adattamento plastico"},
    {"Scansione", "ListSca", "Incongruenze nell'analisi plastica a scansione angolare"},
    {"Travi", "ListTrv", "Incongruenze nel progetto e la verifica delle travi"},
    {"Pilastri", "ListPil", "Incongruenze nel progetto e la verifica dei pilastri"},
    {"Plinti", "ListPln", "Incongruenze nel progetto e la verifica dei plinti"},
    {"Platee", "ListPlt", "Incongruenze nel progetto e la verifica delle platee"},
};

// The help topic of each phase's message list; the shakedown has none.
const int kListHelp[8] = {611, 612, 0, 613, 614, 615, 616, 617};

void SetHint(QWidget* w, const QString& hint) {
  w->setToolTip(hint);
  w->setStatusTip(hint);
}

QString Engine(const std::string& cp1252) { return FromCp1252(cp1252); }

QString Dashes() { return QStringLiteral("---"); }

// Gives a reference, so callers both test a flag and clear it through this call. The index is not
// checked.
uint8_t& StateFlag(int flag) { return ProjectStateFlags.flag[flag]; }

// The SelectionKind a message's object makes current; 0 for none.
int SelectionOfMessage(int kind) {
  // Several kinds share one selection: a column or a footing is selected through its column line,
  // a beam through its span. The caller passes the message's number on unchanged as the number of
  // that selection.
  switch (kind) {
    case MessageObjectColumnLine:
    case MessageObjectColumn:
    case MessageObjectFooting:
      return SelectionColumnLine;
    case MessageObjectSpan:
    case MessageObjectBeam:
      return SelectionSpan;
    case MessageObjectSlabZone:
    case MessageObjectRaft:
    case MessageObjectSlab:
      return SelectionSlabZone;
    case MessageObjectBeamSection:
      return SelectionBeamSection;
    case MessageObjectColumnSection:
      return SelectionColumnSection;
    case MessageObjectFrame:
      return SelectionFrame;
    default:
      return 0;
  }
}

// The slab fields that exist over all levels and slab zones.
int SlabFieldCount() {
  // Each loop is bounded by the building's size and by the table's own capacity, so At is not
  // asked for a cell beyond the table. With 3 levels and 5 zones inside the capacity, 15 cells are
  // looked at and those with a nonzero impalcato are counted.
  const int levels = std::min<int>(Dimensions.nl, LevelSlabFieldTable.Levels());
  const int zones = std::min<int>(Dimensions.ns, LevelSlabFieldTable.RowCapacity());
  int n = 0;
  for (int l = 0; l < levels; ++l)
    for (int z = 0; z < zones; ++z)
      if (LevelSlabFieldTable.At(l, z).impalcato != 0) ++n;
  return n;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

TfrmModello::TfrmModello(QWidget* parent) : QWidget(parent), PostedCommandWindow(this) {
  // Set here and not by the creator, so ShowModelWindow can discard the result of its new
  // expression and still find the window.
  frmModello = this;
  setObjectName(QStringLiteral("frmModello"));
  // Closing deletes the object, which is why closeEvent and the destructor both take it out of
  // frmModello.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Modellazione strutturale"));
  setProperty("helpContext", kHelpContext);
  SetTag(kDesignerTag * 4);
  Windows().Register(WindowName::frmModello, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  BuildUpperPanel(grid);
  outer->addWidget(panel);
  BuildPages();
  outer->addWidget(PageControl, 1);

  // The window fits its panels; the width stays fixed.
  const int width = std::max(kFixedWidth, sizeHint().width());
  // Kept as the lower bound for FitWidthToMessages. It can be measured only now that both halves
  // are built: a hint of 390 gives 427, a hint of 500 gives 500.
  panelsWidth_ = width;
  setFixedWidth(width);
  resize(width, sizeHint().height());
  // No data is read during construction. The counters show dashes and the lists stay empty until
  // this command runs.
  PostFormCommand(this, FormCommandReload);
}

TfrmModello::~TfrmModello() {
  // Repeats what closeEvent does, for a window destroyed without being closed. Unregister compares
  // with this first, so a second call changes nothing.
  Unregister();
  if (frmModello == this) frmModello = nullptr;
}

QLabel* TfrmModello::AddCounter(QGridLayout* grid, int row, int column, const QString& caption) {
  auto* name = new QLabel(caption);
  auto* value = new QLabel(Dashes());
  value->setFrameShape(QFrame::Panel);
  value->setFrameShadow(QFrame::Sunken);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Room for six digits, so the columns do not shift when short numbers replace the dashes.
  value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  value->setObjectName(QStringLiteral("Counter_") + caption.trimmed());
  grid->addWidget(name, row, column);
  grid->addWidget(value, row, column + 1);
  // The untrimmed caption is the key, including the trailing blank of "campate ". ShowCounters
  // must use exactly the same text, or Counter finds nothing and the value is silently left as it
  // was.
  counters_.insert(caption, value);
  return value;
}

void TfrmModello::BuildUpperPanel(QGridLayout* grid) {
  auto* sizes = new QGroupBox(QStringLiteral("Dimensioni struttura"));
  SetHint(sizes, QStringLiteral("Dimensioni e dati generali della struttura"));
  auto* sizesGrid = new QGridLayout(sizes);
  const char* const kSizes[12] = {"livelli", "linee montanti", "campate ",     "campi solaio",
                                  "telai",   "nodi",           "elementi",     "solai",
                                  "cond. carico", "comb. carico", "variabili", "cat sismica"};
  // Fills two blocks of six rows, each block taking a caption column and a value column. Entry 6,
  // "elementi", lands in row 0, column 2, with its value in column 3.
  for (int k = 0; k < 12; ++k) AddCounter(sizesGrid, k % 6, (k / 6) * 2, QString::fromUtf8(kSizes[k]));
  sizesGrid->setRowStretch(6, 1);  // the counters stay together at the top
  grid->addWidget(sizes, 0, 0, 2, 1);

  auto* specs = new QGroupBox(QStringLiteral("Specifiche analisi"));
  SetHint(specs, QStringLiteral("Specifiche correnti di analisi"));
  auto* specsGrid = new QGridLayout(specs);
  const char* const kSpecs[4] = {"norma", "m. verifica", "an. dinamica", "n. modi vibr."};
  for (int k = 0; k < 4; ++k) AddCounter(specsGrid, k, 0, QString::fromUtf8(kSpecs[k]));
  grid->addWidget(specs, 0, 1);

  auto* phases = new QWidget;
  auto* phasesRow = new QHBoxLayout(phases);
  phasesRow->setContentsMargins(0, 0, 0, 0);
  // The boxes come in as addresses of the members, because the lambda creates each check box and
  // stores it in its member.
  auto makeBoxes = [&](const QString& title, const QString& hint, const char* const names[4],
                       QCheckBox** boxes[4]) {
    auto* group = new QGroupBox(title);
    SetHint(group, hint);
    auto* column = new QVBoxLayout(group);
    for (int k = 0; k < 4; ++k) {
      auto* box = new QCheckBox(QString::fromUtf8(names[k]));
      SetHint(box, hint);
      column->addWidget(box);
      *boxes[k] = box;
    }
    phasesRow->addWidget(group);
  };
  const char* const kAnalysis[4] = {"modello", "elastica", "adattamento", "pushover"};
  const char* const kDesign[4] = {"travi", "pilastri", "plinti", "platee"};
  QCheckBox** analysisBoxes[4] = {&ChkModello, &ChkElastica, &ChkShake, &ChkScans};
  QCheckBox** designBoxes[4] = {&ChkTravi, &ChkPilastri, &ChkPlinti, &ChkPlatee};
  makeBoxes(QStringLiteral("Analisi"),
            QStringLiteral("Fasi eseguite di analisi. Cliccando \u00e8 possibile azzerare la fase"), kAnalysis,
            analysisBoxes);
  makeBoxes(QStringLiteral("Armature"),
            QStringLiteral("Fasi eseguite di progetto. Cliccando \u00e8 possibile azzerare la fase"), kDesign,
            designBoxes);
  grid->addWidget(phases, 1, 1);

  const char* const kBoxNames[8] = {"ChkModello", "ChkElastica", "ChkShake",  "ChkScans",
                                    "ChkTravi",   "ChkPilastri", "ChkPlinti", "ChkPlatee"};
  // Copies the member pointers, so it has to come after both makeBoxes calls have set them. The
  // order must match kBoxNames and handlers, since one index serves all three.
  QCheckBox* boxes[8] = {ChkModello, ChkElastica, ChkShake, ChkScans, ChkTravi, ChkPilastri, ChkPlinti, ChkPlatee};
  void (TfrmModello::*handlers[8])() = {
      &TfrmModello::ChkModelloClick, &TfrmModello::ChkElasticaClick, &TfrmModello::ChkShakeClick,
      &TfrmModello::ChkScansClick,   &TfrmModello::ChkTraviClick,    &TfrmModello::ChkPilastriClick,
      &TfrmModello::ChkPlintiClick,  &TfrmModello::ChkPlateeClick};
  for (int k = 0; k < 8; ++k) {
    boxes[k]->setObjectName(QString::fromLatin1(kBoxNames[k]));
    auto handler = handlers[k];
    // Uses clicked, which setChecked does not emit, so showing the flags cannot start an undo. The
    // handler is captured by value because the array it comes from is local.
    connect(boxes[k], &QCheckBox::clicked, this, [this, handler] { (this->*handler)(); });
  }

  auto* frames = new QGroupBox(QStringLiteral("Organizzazione in telai"));
  auto* framesLayout = new QVBoxLayout(frames);
  FrameGrid = new QTableWidget(0, 2);
  FrameGrid->setObjectName(QStringLiteral("FrameGrid"));
  FrameGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FrameGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FrameGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next control instead of walking its cells.
  FrameGrid->setTabKeyNavigation(false);
  FrameGrid->verticalHeader()->hide();
  FrameGrid->verticalHeader()->setDefaultSectionSize(FrameGrid->fontMetrics().height() + 4);
  auto* numberHeader = new QTableWidgetItem(Engine(LoadResString(9056)));
  numberHeader->setTextAlignment(Qt::AlignCenter);
  auto* linesHeader = new QTableWidgetItem(Engine(LoadResString(9057)));
  linesHeader->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FrameGrid->setHorizontalHeaderItem(0, numberHeader);
  FrameGrid->setHorizontalHeaderItem(1, linesHeader);
  FrameGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FrameGrid->horizontalHeader()->setStretchLastSection(true);
  FrameGrid->setMinimumHeight(5 * (FrameGrid->fontMetrics().height() + 4));
  framesLayout->addWidget(FrameGrid);
  grid->addWidget(frames, 2, 0, 1, 2);
}

void TfrmModello::BuildPages() {
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setTabPosition(QTabWidget::South);
  // One menu serves all the lists; its handlers take the phase from ProjectPhase.
  PopupMenu1 = new QMenu(this);
  Eliminaimessaggi1 = PopupMenu1->addAction(QStringLiteral("Elimina i messaggi"));
  connect(Eliminaimessaggi1, &QAction::triggered, this, [this] { Eliminaimessaggi1Click(); });
  for (int phase = 0; phase < 8; ++phase) {
    const PageRow& row = kPages[phase];
    auto* page = new QWidget;
    // ActivePhase reads this number back to turn the current page into a phase.
    page->setProperty("Tag", phase);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(row.list));
    SetHint(list, QString::fromUtf8(row.hint));
    // Each item its own width: the list scrolls to its longest message.
    list->setUniformItemSizes(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    list->setPalette(palette);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The enabled state is set before the menu appears. The point arrives in the coordinates of
    // the list's viewport, so it is the viewport that maps it to the screen.
    connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
      PopupMenu1Popup();
      PopupMenu1->popup(list->viewport()->mapToGlobal(at));
    });
    // A click on a message, or moving to it with the keys, selects its object.
    connect(list, &QListWidget::itemClicked, this, [this] { Sincronizza(); });
    // Clicking the row that is already current raises no row change, hence the itemClicked
    // connection as well. A click on another row runs Sincronizza twice, with the same result.
    // Filling or clearing a list can also move the current row, and filling_ keeps that from
    // changing the selection in Flux.
    connect(list, &QListWidget::currentRowChanged, this, [this] {
      if (!filling_) Sincronizza();
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { ApriListaIncongruenze(); });
    layout->addWidget(list);
    Pages[phase] = page;
    Lists[phase] = list;
    PageControl->addTab(page, QString::fromUtf8(row.caption));
  }
  PageControl->setMinimumHeight(8 * (fontMetrics().height() + 2));
  // Connected after the tabs are added, because adding the first one already changes the current
  // tab. The filling_ test matters in ShowPages: hiding tabs can move the current one, and
  // ProjectPhase would be overwritten before ShowPages reads it.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) PageControlChange();
  });
}

QLabel* TfrmModello::Counter(const QString& caption) const { return counters_.value(caption, nullptr); }

// ---- the posted commands ---------------------------------------------------------------------

void TfrmModello::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Painting is the moment a posted command is picked up. It is queued and not run directly, as a
  // Reload refills widgets and may resize the window.
  QueuePostedCommand();
}

void TfrmModello::RunPostedCommand(int command) {
  if (command == FormCommandClose) {
    Close();
    return;
  }
  if (command != FormCommandReload) return;
  // Stays true for the whole refill. FillLists has to run before ShowPages, which decides from the
  // list counts which tabs are visible.
  filling_ = true;
  ShowCounters();
  FillLists();
  FillFrames();
  ShowPhaseFlags();
  ShowPages();
  filling_ = false;
}

void TfrmModello::ShowCounters() {
  const DimensionsRecord& d = Dimensions;
  const ProjectParametersRecord& p = ProjectParameters;
  // A caption that has no counter is skipped without a word.
  auto set = [this](const char* caption, const QString& text) {
    if (QLabel* value = Counter(QString::fromUtf8(caption))) value->setText(text);
  };
  auto number = [](int n) { return QString::number(n); };
  set("livelli", number(d.nl));
  set("linee montanti", number(d.nc - d.dnc));
  set("campate ", number(d.nb - d.dnb));
  set("campi solaio", number(d.ns));
  set("solai", number(SlabFieldCount()));
  // These figures depend on a generated model. With nl = 2, nc = 4, nb = 4 and both dnc and dnb
  // zero there are 4 * 3 = 12 nodes, 2 * 4 + 3 * 4 = 20 elements and 6 * 12 = 72 variables.
  if (StateFlag(FlagModel)) {
    set("telai", number(d.nt));
    set("nodi", number(d.nc * (d.nl + 1)));
    set("elementi", number(d.nl * (d.nc - d.dnc) + (d.nl + 1) * (d.nb - d.dnb)));
    // Limit states take precedence over the zone. Without them, zone 2 gives 4 conditions, and
    // noThermalLoads brings that down to 3.
    int conditions = p.seismicLimitStates ? 6 : p.seismicZone != 0 ? 4 : 3;
    if (p.noThermalLoads) --conditions;
    set("cond. carico", number(conditions));
    set("comb. carico", number(p.seismicLimitStates ? 6 : p.designCode == 1 ? 1 : 4));
    set("variabili", number(6 * d.nc * (d.nl + 1)));
    static const char* const kZones[5] = {"---", "I", "II", "III", "IV"};
    // The test keeps the index inside the five names; a zone outside 0 to 4 leaves the label
    // unchanged.
    if (p.seismicZone >= 0 && p.seismicZone <= 4) set("cat sismica", QString::fromLatin1(kZones[p.seismicZone]));
    set("m. verifica", p.designCode == 1 ? QStringLiteral("T.A.") : QStringLiteral("S.L."));
    // Zone 0 means that no seismic data apply, so the code, the dynamic analysis and the number of
    // modes show dashes even though the model exists.
    if (p.seismicZone == 0) {
      set("norma", Dashes());
      set("an. dinamica", Dashes());
      set("n. modi vibr.", Dashes());
    } else {
      set("norma", p.seismicLimitStates ? QStringLiteral("Ntc08") : QStringLiteral("Ntc96"));
      set("an. dinamica", p.analysisKind == 1 ? QStringLiteral("SI") : QStringLiteral("NO"));
      set("n. modi vibr.", number(d.seismicCases));
    }
  } else {
    for (const char* caption : {"telai", "nodi", "elementi", "cond. carico", "comb. carico", "variabili"})
      set(caption, Dashes());
  }
}

void TfrmModello::FillLists() {
  for (int phase = 0; phase < 8; ++phase) {
    QListWidget* list = Lists[phase];
    list->clear();
    // A count outside the table is brought back into range, so the loop cannot read past the
    // messages stored for a phase.
    const int count = std::clamp<int>(MessageList.count[phase], 0, kMessagesPerCategory);
    for (int k = 0; k < count; ++k) {
      // Giving the list as parent appends the item and makes the list its owner. Rows therefore
      // follow the order of MessageList, and Sincronizza relies on row k being message k.
      auto* item = new QListWidgetItem(Engine(MessageList.items[phase][k].text), list);
      item->setToolTip(item->text().trimmed());
    }
  }
  // Runs after the loop because the width depends on the longest message of all the lists
  // together.
  FitWidthToMessages();
}

void TfrmModello::FitWidthToMessages() {
  int widest = 0;
  for (QListWidget* list : Lists) {
    const QFontMetrics metrics(list->font());
    for (int k = 0; k < list->count(); ++k) widest = std::max(widest, metrics.horizontalAdvance(list->item(k)->text()));
  }
  // The first list stands for the others, which BuildPages sets up in the same way.
  const QListWidget* list = Lists[0];
  // The list's frame and item margins, its vertical scroll bar and the
  // window's own margins round it.
  const int chrome = 2 * list->frameWidth() + 12 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                     layout()->contentsMargins().left() + layout()->contentsMargins().right();
  int w = std::max(panelsWidth_, widest + chrome);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The extra width the sub-window adds round this widget. The work area limits the outer width,
  // whereas w is the inner one, so the difference is taken off below and added again for the
  // resize.
  const int frame = sub ? sub->width() - width() : 0;
  // With panels of 427, a longest message needing 640, a work area of 500 and a frame of 8, the
  // width becomes 492. In a work area of 300 it stays at 427, since the panels come first.
  if (sub && sub->mdiArea()) w = std::min(w, std::max(panelsWidth_, sub->mdiArea()->viewport()->width() - frame));
  if (w == width()) return;
  setFixedWidth(w);
  if (sub) {
    sub->resize(w + frame, sub->height());
    // The wider sub-window may now reach beyond the edge of the work area.
    KeepInsideMdiArea(sub);
  }
}

void TfrmModello::FillFrames() {
  // Without an allocated table the grid is emptied, whatever number of frames Dimensions still
  // holds.
  const int frames = Dimensions.nt > 0 && FrameTable.Allocated() ? Dimensions.nt : 0;
  FrameGrid->clearContents();
  FrameGrid->setRowCount(frames);
  for (int f = 0; f < frames; ++f) {
    auto* number = new QTableWidgetItem(QString::number(f + 1));
    number->setTextAlignment(Qt::AlignCenter);
    FrameGrid->setItem(f, 0, number);
    // The column lines of the frame, numbered from 1.
    int16_t lines[512];
    const int16_t* nodes = FrameNodes(f);
    // A frame without nodes gives an empty text, and a longer one is cut to the 512 places of the
    // local array. Only the first count entries are set, and only those are passed on.
    const int count = nodes ? std::clamp(FrameTable[f].nNodes, 0, 512) : 0;
    // Nodes are stored from 0 and shown from 1, so 0, 1, 2 becomes 1, 2, 3.
    for (int k = 0; k < count; ++k) lines[k] = static_cast<int16_t>(nodes[k] + 1);
    FrameGrid->setItem(f, 1, new QTableWidgetItem(Engine(FormatShortList(lines, count))));
  }
  // Flux.frame counts from 1 and grid rows from 0: frame 3 selects row 2. A value of 0 selects the
  // first row and one past the end selects the last.
  if (frames > 0) FrameGrid->selectRow(std::clamp(Flux.frame - 1, 0, frames - 1));
}

void TfrmModello::ShowPhaseFlags() {
  // The shakedown box stands for two flags and is ticked when either of them is set.
  const std::pair<QCheckBox*, bool> boxes[8] = {
      {ChkModello, StateFlag(FlagModel) != 0},
      {ChkElastica, StateFlag(FlagElastic) != 0},
      {ChkShake, StateFlag(FlagShakedownUL) != 0 || StateFlag(FlagShakedownSV) != 0},
      {ChkScans, StateFlag(FlagPushover) != 0},
      {ChkTravi, StateFlag(FlagBeamsDesigned) != 0},
      {ChkPilastri, StateFlag(FlagColumnsDesigned) != 0},
      {ChkPlinti, StateFlag(FlagFootingsDesigned) != 0},
      {ChkPlatee, StateFlag(FlagRaftsDesigned) != 0},
  };
  for (const auto& [box, done] : boxes) {
    // The earlier blocking state is remembered and put back, so a box that was already blocked
    // stays so.
    const bool blocked = box->blockSignals(true);
    box->setChecked(done);
    box->blockSignals(blocked);
  }
}

void TfrmModello::ShowPages() {
  for (int phase = 0; phase < 8; ++phase) PageControl->setTabVisible(phase, Lists[phase]->count() > 0);
  // The range is tested before the list is indexed. When the current phase has no messages the tab
  // is left where hiding the others put it.
  if (ProjectPhase >= 0 && ProjectPhase < 8 && Lists[ProjectPhase]->count() > 0)
    PageControl->setCurrentIndex(ProjectPhase);
}

bool TfrmModello::PageVisible(int phase) const {
  return phase >= 0 && phase < 8 && PageControl->isTabVisible(phase);
}

int TfrmModello::ActivePhase() const {
  const int index = PageControl->currentIndex();
  // A tab may be current and yet hidden, so an index alone does not prove that a page is shown.
  if (index < 0 || !PageControl->isTabVisible(index)) return -1;
  return PageControl->widget(index)->property("Tag").toInt();
}

// ---- the phase boxes -------------------------------------------------------------------------

void TfrmModello::AfterPhaseBox() {
  // The click has already toggled the box, so it is set back from the flags here. Ticking a phase
  // that was not done therefore springs back: a phase cannot be marked as done by hand.
  ShowPhaseFlags();
  if (MainForm) MainForm->UpdateMenuItems();
}

void TfrmModello::ChkModelloClick() {
  // The box already holds its new state when the handler runs, so a set flag with an unticked box
  // means the user wants the phase undone. What falls with it is left to Flux, and AfterPhaseBox
  // then shows the flags as they stand.
  if (StateFlag(FlagModel) && !ChkModello->isChecked()) Flux.Invalidate(InvalidationStructure);
  AfterPhaseBox();
}

void TfrmModello::ChkElasticaClick() {
  if (StateFlag(FlagElastic) && !ChkElastica->isChecked()) Flux.Invalidate(InvalidationAnalysisSettings);
  AfterPhaseBox();
}

void TfrmModello::ChkScansClick() {
  if (StateFlag(FlagPushover) && !ChkScans->isChecked()) Flux.Invalidate(InvalidationPushoverSettings);
  AfterPhaseBox();
}

void TfrmModello::ChkShakeClick() {
  const bool done = StateFlag(FlagShakedownUL) != 0 || StateFlag(FlagShakedownSV) != 0;
  if (done && !ChkShake->isChecked()) {
    // Both flags must go, since either one left set would tick the box again in AfterPhaseBox.
    StateFlag(FlagShakedownUL) = 0;
    StateFlag(FlagShakedownSV) = 0;
    // The flags are saved with the building: the change must not be lost.
    MarkBuildingUnsaved();
    PostFormCommand(WindowName::tbShk, FormCommandReload);
  }
  AfterPhaseBox();
}

void TfrmModello::UndoDesign(QCheckBox* box, int flag, const char* view, const char* grid1, const char* grid2) {
  if (StateFlag(flag) && !box->isChecked()) {
    // Only the flag goes: the bars stay in the reinforcement tables. The flag
    // is saved with the building, so the building is unsaved now.
    StateFlag(flag) = 0;
    MarkBuildingUnsaved();
    CloseWindow(view);
    CloseWindow(grid1);
    // Footings and rafts have only one grid window and pass null here.
    if (grid2) CloseWindow(grid2);
    PostFormCommand(WindowName::glMdl, FormCommandReload);
  }
  AfterPhaseBox();
}

void TfrmModello::ChkTraviClick() {
  UndoDesign(ChkTravi, FlagBeamsDesigned, WindowName::frmVistaTrv, WindowName::grAtt, WindowName::grAlt);
}

void TfrmModello::ChkPilastriClick() {
  UndoDesign(ChkPilastri, FlagColumnsDesigned, WindowName::frmVistaPil, WindowName::grAlp, WindowName::grAtp);
}

void TfrmModello::ChkPlintiClick() {
  UndoDesign(ChkPlinti, FlagFootingsDesigned, WindowName::frmVistaPln, WindowName::grApl, nullptr);
}

void TfrmModello::ChkPlateeClick() {
  UndoDesign(ChkPlatee, FlagRaftsDesigned, WindowName::frmVistaPlt, WindowName::grAplt, nullptr);
}

// ---- the message lists -----------------------------------------------------------------------

void TfrmModello::Sincronizza() {
  const int phase = ActivePhase();
  if (phase < 0) return;
  // The phase is stored even when no row is current, so the menu and the help follow the page.
  ProjectPhase = phase;
  const int row = Lists[phase]->currentRow();
  // The list shows the last Reload, while MessageList may have changed since. A row beyond the
  // present count is ignored.
  if (row < 0 || row >= MessageList.count[phase] || row >= kMessagesPerCategory) return;
  const tMessage& message = MessageList.items[phase][row];
  // Negative values mean that the message names no level or no object. A message for beam 7 on
  // level 2 first makes level 2 current, then span 7.
  if (message.level >= 0) Flux.SetCurrent(SelectionLevel, message.level);
  if (message.number >= 0)
    if (const int kind = SelectionOfMessage(message.kind))
      Flux.SetCurrent(static_cast<SelectionKind>(kind), message.number);
}

void TfrmModello::ApriListaIncongruenze() {
  if (ProjectPhase < 0 || ProjectPhase >= 8) return;
  // The topic depends on the phase alone, not on the message that was double-clicked; 0 opens
  // nothing.
  if (const int topic = kListHelp[ProjectPhase]) ShowHelp(topic);
}

void TfrmModello::PageControlChange() {
  const int phase = ActivePhase();
  // With no page shown the last phase is kept, so -1 is not stored from here.
  if (phase >= 0) ProjectPhase = phase;
}

void TfrmModello::PopupMenu1Popup() {
  Eliminaimessaggi1->setEnabled(ProjectPhase >= 0 && ProjectPhase < 8 && MessageList.count[ProjectPhase] > 0);
}

void TfrmModello::Eliminaimessaggi1Click() {
  if (ProjectPhase < 0 || ProjectPhase >= 8) return;
  // Only the count is reset. The texts stay in the table, but the code here reads no further than
  // the count.
  MessageList.count[ProjectPhase] = 0;
  // Clearing the list changes its current row, which would otherwise run Sincronizza. The tab
  // itself stays visible until the next Reload.
  filling_ = true;
  Lists[ProjectPhase]->clear();
  filling_ = false;
}

// ---- closing ----------------------------------------------------------------------------------

void TfrmModello::Unregister() {
  // Compared with this because a newer window may have registered under the same name while this
  // one waits to be deleted.
  if (Windows().Find(WindowName::frmModello) == this) Windows().Unregister(WindowName::frmModello);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

void TfrmModello::closeEvent(QCloseEvent* event) {
  // The window gives up its name and frmModello at once, since deletion on close comes later. A
  // ShowModelWindow call in between then creates a new window and does not revive this one.
  if (!closing_) {
    closing_ = true;
    Unregister();
    if (frmModello == this) frmModello = nullptr;
  }
  QWidget::closeEvent(event);
}

// ---- opening ----------------------------------------------------------------------------------

void ShowModelWindow() {
  if (frmModello) {
    // Posted before the window is shown, so the paint that follows finds the command waiting.
    PostFormCommand(frmModello, FormCommandReload);
    ShowChildWindow(frmModello);
  } else {
    AddChildWindow(new TfrmModello());
  }
  // The caller goes on computing: the window shows its state now. The
  // user's clicks and keys wait, so no command starts inside the computation.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Runs the Reload if painting has not done so yet. The pointer is tested again because the
  // events just processed may have closed the window.
  if (frmModello) frmModello->FormPaint();
}

void RefreshModelWindow() {
  if (!frmModello) return;
  PostFormCommand(frmModello, FormCommandReload);
  // Runs the command directly, without waiting for a paint event.
  frmModello->FormPaint();
}

void RegisterModelWindow() {
  WindowClassEntry entry;
  // Goes through ShowModelWindow, so asking for the window by name reuses an open one and does not
  // create a second.
  entry.create = [] {
    ShowModelWindow();
    return static_cast<QWidget*>(frmModello);
  };
  RegisterWindowClass(WindowName::frmModello, entry);
}
