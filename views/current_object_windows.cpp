/*
 * Lets the user edit four templates, for column line, column, slab field and beam, and copies
 * their flagged fields into existing records. Each constructor binds an edit or list to a template
 * member through a pair of load and store functions, and the shared base class runs those pairs:
 * activation fills the lists and then loads the fields, while edits and deactivation store them
 * back. The ApplyTemplate methods take the template and the window's flags, change the record, and
 * send a change notice through Flux when the reported level is not zero. The global window
 * pointers decide whether deactivation may store.
 */
#include "views/current_object_windows.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/option_window.h"
#include "app/window_placement.h"
#include "model/records/field_ranges.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "platform/qt/qt_ui.h"
#include "views/plan_view.h"

// These pointers do not own the windows. Each destructor resets its own pointer, so a destroyed
// window is not left dangling here and CreateCurrentObjectWindows can make a new one.
TfrmCurMon* frmCurMon = nullptr;
TfrmCurPil* frmCurPil = nullptr;
TfrmCurSol* frmCurSol = nullptr;
TfrmCurTrv* frmCurTrv = nullptr;
QPoint TemplateWindowPosition(0, 0);

namespace {

// The names of the first `count` records of a table of named records.
template <class R>
QStringList Names(const RecordTable<R>& table, int count) {
  QStringList names;
  // The count comes from the model's dimensions, so it is cut to the table's capacity before
  // indexing. A count of zero or less gives an empty list.
  count = std::min(count, table.Capacity());
  for (int i = 0; i < count; ++i) {
    const R& r = table[i];
    // A name may fill its whole array with no terminating zero. The length is therefore bounded by
    // the array size, as reading it as a plain C string could run past the end.
    names << FromCp1252(std::string(r.nome, strnlen(r.nome, sizeof(r.nome))));
  }
  return names;
}

// Refills a list, keeping its current item where it still exists.
void Refill(QComboBox* combo, const QStringList& items) {
  // Clearing and refilling change the current index. With the signals blocked, nothing connected
  // to the list takes that for a choice.
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(items);
}

// The user's section types: the table less the generated ones at its end.
int UserSections(int count, int generated) { return std::max(0, count - std::max<int>(0, generated)); }

// Stores a list item into a 16-bit field (a number `offset` above the item).
void StoreItem(int16_t& field, int item, int offset) { SetShortIfChanged(field, static_cast<int16_t>(item + offset)); }

}  // namespace

// ---- the common frame ------------------------------------------------------------------

TfrmCur::TfrmCur(const QString& caption, int helpContext, QSize clientSize, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  // The constructor cannot set up the fields, since the derived constructors add them only after
  // it has finished. Tab order, lists and values therefore wait for the first FormActivate.
  setWindowTitle(caption);
  setProperty("helpContext", helpContext);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // Passing the window to the constructor installs the grid as its layout. The derived
  // constructors fetch it with layout() and cast it back to QGridLayout without a check, so the
  // type must stay the same.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  resize(clientSize);
}

QGroupBox* TfrmCur::AddGroup(QGridLayout* layout, const QString& caption, int row, int column, int rowSpan,
                             int columnSpan) {
  auto* group = new QGroupBox(caption, this);
  // This installs the grid as the group's layout. AddEdit and AddCombo cast group->layout() to
  // QGridLayout, so they need a group made here.
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setSpacing(2);
  layout->addWidget(group, row, column, rowSpan, columnSpan, Qt::AlignTop);
  return group;
}

QLineEdit* TfrmCur::AddEdit(QGroupBox* group, const char* boxName, const QString& boxCaption, const char* editName,
                            const QString& hint, bool* flag, std::function<std::string()> show,
                            std::function<void(const std::string&)> store, bool keptWhileInserting) {
  auto* grid = static_cast<QGridLayout*>(group->layout());
  // The row count is one past the last row, so each new field lands below the earlier ones. The
  // order of the Add calls in a constructor is thus the order on screen.
  const int row = grid->rowCount();
  auto* box = new QCheckBox(boxCaption, group);
  box->setObjectName(QString::fromLatin1(boxName));
  auto* edit = new QLineEdit(group);
  edit->setObjectName(QString::fromLatin1(editName));
  edit->setMaximumWidth(70);
  if (!hint.isEmpty()) {
    edit->setToolTip(hint);
    edit->setStatusTip(hint);
  }
  grid->addWidget(box, row, 0);
  grid->addWidget(edit, row, 1);
  Field f;
  f.edit = edit;
  f.box = box;
  f.flag = flag;
  f.keptWhileInserting = keptWhileInserting;
  // Both functions capture their arguments by value and so outlive this call. Whatever `show` and
  // `store` themselves hold by reference must live as long as the window.
  f.load = [edit, show] { edit->setText(FromCp1252(show())); };
  f.store = [edit, store] { store(ToCp1252(edit->text())); };
  fields_.push_back(f);
  // The template follows every edit at once, and again when the field is left.
  connect(edit, &QLineEdit::textEdited, this, [this, edit, store] {
    // While the user types 12, this runs for "1" and again for "12", so `store` has to cope with
    // half-typed text.
    if (!loading_) store(ToCp1252(edit->text()));
  });
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, store] {
    if (!loading_) store(ToCp1252(edit->text()));
  });
  // A box the user clicks is its flag at once: the editor reads the flags on
  // the click that follows.
  connect(box, &QCheckBox::clicked, this, [flag](bool on) { *flag = on; });
  return edit;
}

QComboBox* TfrmCur::AddCombo(QGroupBox* group, const char* boxName, const QString& boxCaption, const char* comboName,
                             bool* flag, std::function<int()> load, std::function<void(int)> store) {
  auto* grid = static_cast<QGridLayout*>(group->layout());
  const int row = grid->rowCount();
  auto* box = new QCheckBox(boxCaption, group);
  box->setObjectName(QString::fromLatin1(boxName));
  auto* combo = new QComboBox(group);
  combo->setObjectName(QString::fromLatin1(comboName));
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo->setMinimumWidth(70);
  grid->addWidget(box, row, 0);
  grid->addWidget(combo, row, 1);
  Field f;
  f.combo = combo;
  f.box = box;
  f.flag = flag;
  f.load = [combo, load] { OptionWindow::SelectItem(combo, load()); };
  f.store = [combo, store] {
    // With no item selected the template keeps its value. A section number of 0, for example,
    // loads as item -1, and storing that back would write a number nobody chose.
    if (combo->currentIndex() >= 0) store(combo->currentIndex());
  };
  fields_.push_back(f);
  // The activated signal comes from the user's choice and not from setting the index in code, so
  // loading a list does not store it again.
  connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, store](int item) {
    if (!loading_ && item >= 0) store(item);
  });
  // The clicked signal is used because setChecked does not send it. UpdateCheckBoxes can therefore
  // uncheck a box for display without clearing its flag.
  connect(box, &QCheckBox::clicked, this, [flag](bool on) { *flag = on; });
  return combo;
}

void TfrmCur::SetTabOrder() {
  // The fields in their order, then the apply boxes in theirs.
  QWidget* previous = nullptr;
  // Qt sets the tab order by pairs, so the helper remembers the last widget and links the next one
  // to it. The first call has no predecessor and only records its widget.
  auto chain = [&previous](QWidget* w) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  };
  // A field has either an edit or a list, never both, so the one that is not null is chained.
  for (const Field& f : fields_) chain(f.edit ? static_cast<QWidget*>(f.edit) : f.combo);
  for (const Field& f : fields_) chain(f.box);
  tabOrderSet_ = true;
}

// The order matters. The lists must hold their items before the loads select one, and since
// refilling loses the selection, the loads also restore it from the template.
void TfrmCur::FormActivate() {
  if (!tabOrderSet_) SetTabOrder();
  UpdateCheckBoxes();
  FillLists();
  // While this is set, the edit and list handlers do not store, so half-loaded fields cannot write
  // back into the template.
  loading_ = true;
  for (Field& f : fields_) f.load();
  loading_ = false;
}

void TfrmCur::FormDeactivate() {
  // A window that its global pointer does not name must not overwrite the shared template or its
  // flags.
  if (!Installed()) return;
  for (Field& f : fields_)
    if (f.combo) f.store();
  for (Field& f : fields_)
    if (f.edit) f.store();
  StoreCheckBoxes();
}

void TfrmCur::UpdateCheckBoxes() {
  // A value of 1 means inserting, and every other value is handled as modifying.
  const bool inserting = TemplateInsertMode == 1;
  for (Field& f : fields_) {
    const bool shown = !inserting || f.keptWhileInserting;
    f.box->setEnabled(shown);
    // Only the display changes here. A flag that is set while inserting shows as an unchecked box
    // but keeps its value, and the box shows it again once the mode is back to modifying.
    f.box->setChecked(shown && *f.flag);
  }
}

void TfrmCur::StoreCheckBoxes() {
  for (Field& f : fields_)
    if (f.box->isEnabled()) *f.flag = f.box->isChecked();
}

// The search covers only this window's own children, so names such as "ChkSez", used in both the
// column and the beam window, do not clash.
QLineEdit* TfrmCur::Edit(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
QComboBox* TfrmCur::Combo(const char* name) const { return findChild<QComboBox*>(QString::fromLatin1(name)); }
QCheckBox* TfrmCur::Box(const char* name) const { return findChild<QCheckBox*>(QString::fromLatin1(name)); }

// Without its template window the plan editor goes back to its cursor tool. The plan view may not
// be open, hence the test.
void TfrmCur::ClosedByUser() {
  if (frmVistaPia) frmVistaPia->BtnCursorClick();
}

// Gaining activation reloads the fields from the template and losing it stores them. Changes that
// arrive while the window is not visible are ignored, so closeEvent has to store the fields before
// it hides the window.
void TfrmCur::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow())
    FormActivate();
  else
    FormDeactivate();
}

void TfrmCur::showEvent(QShowEvent* event) {
  // On showing, every box starts unchecked each time the window appears.
  if (!event->spontaneous()) {
    // Only a show requested by the program gets here. When the window system restores a minimized
    // window the event is spontaneous, and flags and position stay as they were.
    for (Field& f : fields_) *f.flag = false;
    UpdateCheckBoxes();
    // The point (0, 0) stands for no stored position, so a window last hidden exactly there is
    // placed beside the active view again.
    if (TemplateWindowPosition.isNull()) {
      PlaceBeside(this, ActiveView());
    } else {
      move(TemplateWindowPosition);
      KeepOnScreen(this);
    }
  }
  QWidget::showEvent(event);
}

// For a top-level window pos() includes the frame, and move() in showEvent expects the same, so
// the window does not drift by the frame size each time it is hidden and shown.
void TfrmCur::hideEvent(QHideEvent* event) {
  // On hiding.
  if (!event->spontaneous()) TemplateWindowPosition = pos();
  QWidget::hideEvent(event);
}

void TfrmCur::closeEvent(QCloseEvent* event) {
  // On closing the window only hides. The program itself only ever hides
  // these windows, so a close comes from the user (its close button).
  event->ignore();
  // This must come before hide(), because changeEvent does nothing once the window is invisible.
  FormDeactivate();
  hide();
  ClosedByUser();
}

// ---- "Montante Corrente" ------------------------------------------------------------------

TfrmCurMon::TfrmCurMon(QWidget* parent)
    : TfrmCur(QStringLiteral("Montante Corrente"), 5129, QSize(249, 107), parent) {
  setObjectName(QStringLiteral("frmCurMon"));
  // The functions given to the fields below keep this reference to the global template, so each
  // load and store works on its current contents and not on a copy.
  ColumnLineRecord& t = CurrentObjectTemplates.columnLine;
  auto* layout = static_cast<QGridLayout*>(this->layout());
  QGroupBox* position = AddGroup(layout, QStringLiteral("Posizione"), 0, 0);
  QGroupBox* properties = AddGroup(layout, QStringLiteral("Caratteristche"), 0, 1);
  QGroupBox* footing = AddGroup(layout, QStringLiteral("Plinto"), 1, 0, 1, 2);
  // The final true keeps this box usable while inserting, and "coord. Y" below does the same, so a
  // coordinate can be held fixed for new items too.
  AddEdit(position, "ChkX", QStringLiteral("coord. X"), "EX", QString(), &flags_.x, [&t] { return ShowTenths(t.xf); },
          [&t](const std::string& s) { ReadTenths(t.xf, s); }, true);
  AddEdit(position, "ChkY", QStringLiteral("coord. Y"), "EY", QString(), &flags_.y, [&t] { return ShowTenths(t.yf); },
          [&t](const std::string& s) { ReadTenths(t.yf, s); }, true);
  // The codes run from 1 and the items from 0, so code 4 is shown as item 3 and item 3 is stored
  // as 4. The nine codes are fixed, so they are added once here and not by FillLists.
  QComboBox* placement = AddCombo(
      position, "ChkFf", QStringLiteral("filo fisso"), "CBoxFf", &flags_.placement, [&t] { return t.filo - 1; },
      [&t](int item) { StoreItem(t.filo, item, 1); });
  for (int code = 1; code <= 9; ++code) placement->addItem(QString::number(code));
  // The upper limit is read at each store, so it follows the building's current number of levels.
  // With 5 levels the limits passed are 0 and 4.
  AddEdit(properties, "ChkLF", QStringLiteral("liv.fondaz."), "ELF", QString(), &flags_.foundationLevel,
          [&t] { return ShowInteger(t.lf); },
          [&t](const std::string& s) { ReadInteger(t.lf, s, 0, Dimensions.nl - 1); });
  AddEdit(properties, "ChkRC", QStringLiteral("rb. cop."), "ERC", QString(), &flags_.roofLowering,
          [&t] { return ShowTenths(t.rc); }, [&t](const std::string& s) { ReadTenths(t.rc, s); });
  // One text carries two record members, the mode `ot` and the angle `alfa`, so both are shown and
  // read together.
  AddEdit(properties, "ChkDP", QStringLiteral("alfa"), "EDP", QString(), &flags_.orientation,
          [&t] { return ShowOrientation(t.ot, t.alfa); }, [this](const std::string& s) { ParseOrientation(s); });
  AddCombo(footing, "ChkPL", QString(), "CBPln", &flags_.footing, [&t] { return static_cast<int>(t.plinto); },
           [&t](int item) { StoreItem(t.plinto, item, 0); });
}

TfrmCurMon::~TfrmCurMon() {
  // Only the installed window clears the pointer. Destroying a second instance leaves the
  // installed one reachable.
  if (frmCurMon == this) frmCurMon = nullptr;
}

bool TfrmCurMon::Installed() const { return frmCurMon == this; }

bool TfrmCurMon::ParseOrientation(const std::string& text) {
  ColumnLineRecord& t = CurrentObjectTemplates.columnLine;
  return ReadOrientation(t.ot, t.alfa, text);
}

void TfrmCurMon::FillFootingList() {
  // The blank first item stands for footing number 0. Item 1 then shows the first table record, so
  // item and stored number are equal and the list needs no offset.
  QStringList items{QString()};
  items << Names(FootingTypeTable, Dimensions.ntpln);
  Refill(Combo("CBPln"), items);
}

int TfrmCurMon::ApplyTemplate(ColumnLineRecord& line) {
  // Working from a copy keeps the source values steady even if `line` were the template record
  // itself.
  const ColumnLineRecord source = CurrentObjectTemplates.columnLine;
  const InvalidationLevel level = ApplyColumnLineTemplate(source, flags_, line);
  // Level 0 means nothing changed, so no notice is sent and a click that alters nothing causes no
  // update.
  if (level) Flux.NotifyChange(ChangeColumnLineData, level);
  return level;
}

// ---- "Pilastro Corrente" ------------------------------------------------------------------

TfrmCurPil::TfrmCurPil(QWidget* parent)
    : TfrmCur(QStringLiteral("Pilastro Corrente"), 5150, QSize(270, 197), parent) {
  setObjectName(QStringLiteral("frmCurPil"));
  ColumnRecord& t = CurrentObjectTemplates.column;
  auto* layout = static_cast<QGridLayout*>(this->layout());
  QGroupBox* section = AddGroup(layout, QStringLiteral("Sezione Tipo"), 0, 0, 1, 2);
  QGroupBox* permanent = AddGroup(layout, QStringLiteral("Carichi permanenti"), 1, 0);
  QGroupBox* thermal = AddGroup(layout, QStringLiteral("Carichi termici"), 2, 0);
  QGroupBox* live = AddGroup(layout, QStringLiteral("Carichi variabili"), 1, 1, 2, 1);
  AddTypeList(section, "ChkSez", "CBSez", &flags_.section, t, &ColumnRecord::sezione);
  const QString force = QStringLiteral("Forza esterna in t");
  const QString moment = QStringLiteral("Momento esterno in tm");
  // Each row ties the names of a box and an edit to the flag and the record member they serve. A
  // new load needs only a row here, provided its flag and member exist.
  struct Load {
    QGroupBox* group;
    const char* box;
    const char* caption;
    const char* edit;
    const QString* hint;
    bool* flag;
    int16_t ColumnRecord::*field;
  };
  const Load loads[] = {
      {permanent, "ChkFXP", "forza dir. x", "EFXP", &force, &flags_.fpx, &ColumnRecord::fpx},
      {permanent, "ChkFYP", "forza dir. y", "EFYP", &force, &flags_.fpy, &ColumnRecord::fpy},
      {permanent, "ChkFZP", "forza dir. z", "EFZP", &force, &flags_.fpz, &ColumnRecord::fpz},
      {permanent, "ChkMXP", "mom. dir. x", "EMXP", &moment, &flags_.mpx, &ColumnRecord::mpx},
      {permanent, "ChkMYP", "mom. dir. y", "EMYP", &moment, &flags_.mpy, &ColumnRecord::mpy},
      {live, "ChkFXA", "forza dir. x", "EFXA", &force, &flags_.fvx, &ColumnRecord::fvx},
      {live, "ChkFYA", "forza dir. y", "EFYA", &force, &flags_.fvy, &ColumnRecord::fvy},
      {live, "ChkFZA", "forza dir. z", "EFZA", &force, &flags_.fvz, &ColumnRecord::fvz},
      {live, "ChkMXA", "mom. dir. x", "EMXA", &moment, &flags_.mvx, &ColumnRecord::mvx},
      {live, "ChkMYA", "mom. dir. y", "EMYA", &moment, &flags_.mvy, &ColumnRecord::mvy},
  };
  for (const Load& l : loads) {
    // The member pointer is copied because the functions below outlive the local table and the
    // loop variable.
    int16_t ColumnRecord::*field = l.field;
    AddEdit(l.group, l.box, QString::fromLatin1(l.caption), l.edit, *l.hint, l.flag,
            [&t, field] { return ShowHundredths(t.*field); },
            [&t, field](const std::string& s) { ReadHundredths(t.*field, s); });
  }
  // This call comes after the loop, so the load condition appears under the five live loads.
  AddLoadCondition(live, &flags_.idv, t);
  AddEdit(thermal, "ChkDTE", QStringLiteral("inc.termico"), "EDTE", QStringLiteral("Incremeto termico in °C"),
          &flags_.dt, [&t] { return ShowInteger(t.dt); },
          [&t](const std::string& s) {
            ReadInteger(t.dt, s, kColumnTemperatureAnyWindow.min, kColumnTemperatureAnyWindow.max);
          });
}

TfrmCurPil::~TfrmCurPil() {
  if (frmCurPil == this) frmCurPil = nullptr;
}

bool TfrmCurPil::Installed() const { return frmCurPil == this; }

// The base class resets the plan view first. The frame view also uses this window, so its tool is
// reset as well.
void TfrmCurPil::ClosedByUser() {
  TfrmCur::ClosedByUser();
  Views().FrameViewCursorTool();
}

void TfrmCurPil::FillSectionList() {
  // Item i is section i + 1, which holds because the generated sections sit at the end of the
  // table and are cut off there.
  Refill(Combo("CBSez"), Names(ColumnSectionTable, UserSections(Dimensions.nzp, Dimensions.dnzp)));
}

int TfrmCurPil::ApplyTemplate(ColumnRecord& column) {
  const ColumnRecord source = CurrentObjectTemplates.column;
  const InvalidationLevel level = ApplyColumnTemplate(source, flags_, column);
  if (level) Flux.NotifyChange(ChangeColumnData, level);
  return level;
}

// ---- "Solaio Corrente" ---------------------------------------------------------------------

TfrmCurSol::TfrmCurSol(QWidget* parent) : TfrmCur(QStringLiteral("Solaio Corrente"), 5170, QSize(250, 149), parent) {
  setObjectName(QStringLiteral("frmCurSol"));
  SlabFieldRecord& t = CurrentObjectTemplates.slabField;
  auto* layout = static_cast<QGridLayout*>(this->layout());
  QGroupBox* type = AddGroup(layout, QStringLiteral("Impalcato"), 0, 0, 1, 2);
  QGroupBox* orientation = AddGroup(layout, QStringLiteral("Orientazione"), 1, 0);
  QGroupBox* live = AddGroup(layout, QStringLiteral("Carichi variabili"), 2, 0);
  QGroupBox* geometry = AddGroup(layout, QStringLiteral("Geometria"), 1, 1, 2, 1);
  QGroupBox* permanent = AddGroup(layout, QStringLiteral("Carichi permanenti"), 3, 0);
  AddTypeList(type, "ChkImp", "CBImp", &flags_.type, t, &SlabFieldRecord::impalcato);
  AddEdit(orientation, "ChkOR", QStringLiteral("orientaz."), "EOR", QStringLiteral("Angolo di orditura dei travetti"),
          &flags_.orientation, [&t] { return ShowInteger(t.alfa); },
          [&t](const std::string& s) { ReadInteger(t.alfa, s, kSlabAngle.min, kSlabAngle.max); });
  AddEdit(live, "ChkCA", QStringLiteral("carico"), "ECA", QStringLiteral("Sovraccarico accidentale in kg/mq"),
          &flags_.live, [&t] { return ShowInteger(t.scv); },
          [&t](const std::string& s) { ReadInteger(t.scv, s, kSlabLoad.min, kSlabLoad.max); });
  AddLoadCondition(live, &flags_.idv, t);
  struct Strip {
    const char* box;
    const char* caption;
    const char* edit;
    const char* hint;
    bool* flag;
    int16_t SlabFieldRecord::*field;
  };
  const Strip strips[] = {
      {"ChkPI", "fascia p1", "EPI", "Fascia piena in cm", &flags_.p1, &SlabFieldRecord::fp1},
      {"ChkSI", "fascia s1", "ESI", "Fascia semipiena in cm", &flags_.s1, &SlabFieldRecord::fs1},
      {"ChkPF", "fascia p2", "EPF", "Fascia piena in cm", &flags_.p2, &SlabFieldRecord::fp2},
      {"ChkSF", "fascia s2", "ESF", "Fascia semipiena in cm", &flags_.s2, &SlabFieldRecord::fs2},
  };
  for (const Strip& s : strips) {
    int16_t SlabFieldRecord::*field = s.field;
    AddEdit(geometry, s.box, QString::fromLatin1(s.caption), s.edit, QString::fromLatin1(s.hint), s.flag,
            [&t, field] { return ShowInteger(t.*field); },
            [&t, field](const std::string& text) { ReadInteger(t.*field, text, kSlabStrip.min, kSlabStrip.max); });
  }
  AddEdit(permanent, "ChkCP", QStringLiteral("carico"), "ECP", QStringLiteral("Sovraccarico permanente in kg/mq"),
          &flags_.permanent, [&t] { return ShowInteger(t.scp); },
          [&t](const std::string& s) { ReadInteger(t.scp, s, kSlabLoad.min, kSlabLoad.max); });
}

TfrmCurSol::~TfrmCurSol() {
  if (frmCurSol == this) frmCurSol = nullptr;
}

bool TfrmCurSol::Installed() const { return frmCurSol == this; }

void TfrmCurSol::FillSlabTypeList() { Refill(Combo("CBImp"), Names(SlabTypeTable, Dimensions.nf)); }

int TfrmCurSol::ApplyTemplate(SlabFieldRecord& slab) {
  // The current zone counts from 1 and the table from 0, hence the minus one. These values stand
  // when the record is not found in the table, which is why the result of the search is not
  // tested.
  int level = Flux.level, zone = Flux.slabZone - 1;
  LocateLevelRecord(LevelSlabFieldTable, &slab, level, zone);
  return ApplyTemplate(slab, level, zone);
}

int TfrmCurSol::ApplyTemplate(SlabFieldRecord& slab, int level, int zone) {
  // The zone is checked before it is used as an index. A current zone of 0 gives -1, which counts
  // as unknown, and the slab is then treated as not at its foundation level.
  const bool zoneKnown = zone >= 0 && zone < std::min<int>(Dimensions.ns, SlabZoneTable.Capacity());
  const bool atFoundation = zoneKnown && SlabZoneTable[zone].lf == level;
  const SlabFieldRecord source = CurrentObjectTemplates.slabField;
  const InvalidationLevel reported = ApplySlabFieldTemplate(source, flags_, slab, atFoundation);
  if (reported) Flux.NotifyChange(ChangeSlabFieldData, reported);
  return reported;
}

// ---- "Trave Corrente" ----------------------------------------------------------------------

TfrmCurTrv::TfrmCurTrv(QWidget* parent) : TfrmCur(QStringLiteral("Trave Corrente"), 5160, QSize(263, 198), parent) {
  setObjectName(QStringLiteral("frmCurTrv"));
  SpanRecord& t = CurrentObjectTemplates.beam;
  auto* layout = static_cast<QGridLayout*>(this->layout());
  QGroupBox* section = AddGroup(layout, QStringLiteral("Sezione"), 0, 0, 1, 2);
  QGroupBox* permanent = AddGroup(layout, QStringLiteral("Carichi permanenti"), 1, 0);
  QGroupBox* live = AddGroup(layout, QStringLiteral("Carichi variabili"), 2, 0);
  QGroupBox* model = AddGroup(layout, QStringLiteral("Modello"), 1, 1);
  QGroupBox* offsets = AddGroup(layout, QStringLiteral("Disassamenti"), 2, 1, 2, 1);
  QGroupBox* thermal = AddGroup(layout, QStringLiteral("Carichi termici"), 3, 0);
  AddTypeList(section, "ChkSez", "CBSez", &flags_.section, t, &SpanRecord::sezione);
  // The range is captured by reference and read at each later store, so callers must pass a range
  // that outlives the window, such as the named constants below, and never a temporary.
  auto integer = [this, &t](QGroupBox* group, const char* box, const char* caption, const char* edit,
                            const char* hint, bool* flag, int16_t SpanRecord::*field, const FieldRange& range) {
    AddEdit(group, box, QString::fromUtf8(caption), edit, QString::fromUtf8(hint), flag,
            [&t, field] { return ShowInteger(t.*field); },
            [&t, field, &range](const std::string& s) { ReadInteger(t.*field, s, range.min, range.max); });
  };
  integer(permanent, "ChkFP", "carico rip.", "EFP", "Carico esterno in kg/m", &flags_.fp, &SpanRecord::fp, kBeamLoad);
  integer(permanent, "ChkMP", "m.tor. rip.", "EMP", "Momento torcente esterno in kgm/m", &flags_.mp, &SpanRecord::mp,
          kBeamLoad);
  integer(live, "ChkFA", "car. acc.", "EFA", "Carico esterno in kg/m", &flags_.fv, &SpanRecord::fv, kBeamLoad);
  integer(live, "ChkMA", "m.tor. acc.", "EMA", "Momento torcente esterno in kgm/m", &flags_.mv, &SpanRecord::mv,
          kBeamLoad);
  AddLoadCondition(live, &flags_.idv, t);
  AddEdit(model, "ChkDP", QStringLiteral("d.p. nodo j"), "EDP", QStringLiteral("Delta piano nel secondo nodo "),
          &flags_.dp, [&t] { return ShowInteger(t.dp); },
          [&t](const std::string& s) {
            int lo, hi;
            // The allowed step depends on the current level, which can change while the window is
            // open, so the limits are worked out at each store and not once in the constructor.
            LevelStepRange(Flux.level, Dimensions.nl, lo, hi);
            ReadInteger(t.dp, s, lo, hi);
          });
  AddEdit(model, "ChkSP", QStringLiteral("s. pannello"), "ESP",
          QStringLiteral("Spessore della parete sottostante (se esiste)"), &flags_.pan,
          [&t] { return ShowTenthsFixed(t.pan); }, [&t](const std::string& s) { ReadPanelThickness(t.pan, s); });
  struct Offset {
    const char* box;
    const char* caption;
    const char* edit;
    bool* flag;
    int16_t SpanRecord::*field;
  };
  const Offset ends[] = {
      {"ChkDI", "oriz. nodo i", "EDI", &flags_.dfi, &SpanRecord::dfi},
      {"ChkDJ", "oriz. nodo j", "EDJ", &flags_.dfj, &SpanRecord::dfj},
      {"ChkVI", "vert. nodo i", "EVI", &flags_.dvi, &SpanRecord::dvi},
      {"ChkVJ", "vert. nodo j", "EVJ", &flags_.dvj, &SpanRecord::dvj},
  };
  for (const Offset& o : ends) {
    int16_t SpanRecord::*field = o.field;
    AddEdit(offsets, o.box, QString::fromLatin1(o.caption), o.edit, QStringLiteral("Disassamento in cm"), o.flag,
            [&t, field] { return ShowTenthsFixed(t.*field); },
            [&t, field](const std::string& s) { ReadEndOffset(t.*field, s); });
  }
  integer(thermal, "ChkDT", "inc.termico", "EDT", "Incremeto termico in °C", &flags_.dt, &SpanRecord::dt,
          kBeamTemperature);
}

TfrmCurTrv::~TfrmCurTrv() {
  if (frmCurTrv == this) frmCurTrv = nullptr;
}

bool TfrmCurTrv::Installed() const { return frmCurTrv == this; }

void TfrmCurTrv::ClosedByUser() {
  TfrmCur::ClosedByUser();
  Views().FrameViewCursorTool();
}

void TfrmCurTrv::FillSectionList() {
  Refill(Combo("CBSez"), Names(BeamSectionTable, UserSections(Dimensions.nzt, Dimensions.dnzt)));
}

int TfrmCurTrv::ApplyTemplate(SpanRecord& beam) {
  int level = Flux.level, span = Flux.span - 1;
  // When the beam is found, `level` and `span` hold its own position and the overload by indices
  // does the work. Otherwise they stay at the current ones, with the span counted from 0.
  if (!LocateLevelRecord(LevelSpanTable, &beam, level, span)) {
    // A beam outside the tables: only the template's rules at the current span.
    const bool atFoundation = span >= 0 && span < std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity()) &&
                              SpanDefinitionTable[span].lf == level;
    const SpanRecord source = CurrentObjectTemplates.beam;
    // A beam outside the table has no neighbouring table records to pass, so the last two
    // arguments are null.
    const InvalidationLevel reported = ApplyBeamTemplate(source, flags_, beam, atFoundation, nullptr, nullptr);
    if (reported) Flux.NotifyChange(ChangeBeamData, reported);
    return reported;
  }
  return ApplyTemplate(level, span);
}

int TfrmCurTrv::ApplyTemplate(int level, int span) {
  // The position is passed instead of a record, so the callee can reach other records of the table
  // besides this one.
  const InvalidationLevel reported = ApplyBeamTemplateAt(CurrentObjectTemplates.beam, flags_, level, span);
  if (reported) Flux.NotifyChange(ChangeBeamData, reported);
  return reported;
}

// ---- creation ----------------------------------------------------------------------------------

void CreateCurrentObjectWindows(QWidget* owner) {
  // Widgets cannot exist without a QApplication. The cast gives null both when there is no
  // application object and when it is a plain QCoreApplication, as in a console run.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // The tests make repeated calls harmless, as only a missing window is made. Later calls do not
  // change the owner of existing windows.
  if (!frmCurMon) frmCurMon = new TfrmCurMon(owner);
  if (!frmCurPil) frmCurPil = new TfrmCurPil(owner);
  if (!frmCurSol) frmCurSol = new TfrmCurSol(owner);
  if (!frmCurTrv) frmCurTrv = new TfrmCurTrv(owner);
}
