/*
 * Edits DrawingPageSettings in place, with no confirm or cancel step. Check boxes write when
 * clicked, number edits when their editing ends, and the lists only when the window is
 * deactivated. Load goes the other way, from the record to the controls, and holds the edit
 * handlers off while it runs. The handlers that write call watch_.Note() afterwards, and Load
 * calls watch_.Seen() before it reads.
 */
#include "views/page_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/fields.h"
#include "model/hub/window_names.h"
#include "model/records/settings.h"

TfrmPagDis* frmPagDis = nullptr;

namespace {

// Connects no signal: a choice stays in the list until FormDeactivate stores it.
QComboBox* List(QGridLayout* grid, int row, const QString& label, const char* name, const QStringList& items,
                QWidget* parent) {
  auto* caption = new QLabel(label, parent);
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  caption->setBuddy(combo);
  grid->addWidget(caption, row, 0);
  grid->addWidget(combo, row, 1);
  return combo;
}

// A list's index into its field; a list showing nothing leaves the field.
void StoreIndex(const QComboBox* combo, int16_t& field) {
  // The index itself is the stored value, so the order of the items in the constructor is part of
  // the meaning of the saved field.
  if (combo->currentIndex() >= 0) field = static_cast<int16_t>(combo->currentIndex());
}

}  // namespace

// Load comes last because it fills every control and so needs them all to exist.
TfrmPagDis::TfrmPagDis(QWidget* parent)
    : ToolOptionWindow(WindowName::frmPagDis, QStringLiteral("Opzioni impaginazione disegni"), 941, parent) {
  auto* outer = new QVBoxLayout(Body());

  auto* margins = new QGroupBox(QStringLiteral("Margini minimi [mm]"), this);
  auto* marginGrid = new QGridLayout(margins);
  editTop = AddNumberEdit(marginGrid, 0, QStringLiteral("Superiore"), "EditTop",
                       QStringLiteral("Imposta il margine superiore"), margins);
  editBottom = AddNumberEdit(marginGrid, 1, QStringLiteral("Inferiore"), "EditBottom",
                          QStringLiteral("Imposta il margine inferiore"), margins);
  editLeft = AddNumberEdit(marginGrid, 2, QStringLiteral("Sinistro"), "EditLeft",
                        QStringLiteral("Imposta il margine sinistro"), margins);
  editRight = AddNumberEdit(marginGrid, 3, QStringLiteral("Destro"), "EditRight",
                         QStringLiteral("Imposta il margine destro"), margins);
  // One handler serves all four edits, so leaving any of them commits the four margins together.
  for (QLineEdit* e : {editTop, editBottom, editLeft, editRight})
    connect(e, &QLineEdit::editingFinished, this, [this] { MarginsExit(); });
  outer->addWidget(margins);

  auto* spacings = new QGroupBox(QStringLiteral("Spaziature [mm]"), this);
  auto* spacingGrid = new QGridLayout(spacings);
  editSin = AddNumberEdit(spacingGrid, 0, QStringLiteral("Interne"), "EditSin", QString(), spacings);
  editSes = AddNumberEdit(spacingGrid, 1, QStringLiteral("Esterne"), "EditSes", QString(), spacings);
  // The field is passed by reference, so SpacingExit serves both spacings and each edit writes
  // only its own.
  connect(editSin, &QLineEdit::editingFinished, this,
          [this] { SpacingExit(editSin, DrawingPageSettings.innerSpacing); });
  connect(editSes, &QLineEdit::editingFinished, this,
          [this] { SpacingExit(editSes, DrawingPageSettings.outerSpacing); });
  outer->addWidget(spacings);

  auto* composition = new QGroupBox(QStringLiteral("Composizione"), this);
  auto* compositionColumn = new QVBoxLayout(composition);
  auto check = [this, composition, compositionColumn](const QString& caption, const char* name, const QString& hint,
                                                      uint8_t& field) {
    auto* c = new QCheckBox(caption, composition);
    c->setObjectName(QString::fromLatin1(name));
    SetHint(c, hint);
    compositionColumn->addWidget(c);
    // Keeps a reference to the field for as long as the box lives, so the field has to be in a
    // lasting object such as the global DrawingPageSettings, not a local. clicked comes from the
    // user and not from setChecked, so Load does not set it off.
    connect(c, &QCheckBox::clicked, this, [this, c, &field] {
      field = c->isChecked() ? 1 : 0;
      watch_.Note();
    });
    return c;
  };
  chkRqr = check(QStringLiteral("Disegni riquadrati"), "ChkRqr", QStringLiteral("Apponi il riquadro ad ogni disegno"),
                 DrawingPageSettings.framed);
  chkCen = check(QStringLiteral("Disegni centrati"), "ChkCen", QStringLiteral("Centra nel foglio i disegni "),
                 DrawingPageSettings.centred);
  chkBrk = check(QStringLiteral("Cambia pagina "), "ChkBrk",
                 QStringLiteral("Cambia pagina quando cambia il tipo di disegno"), DrawingPageSettings.newPagePerKind);
  outer->addWidget(composition);

  auto* header = new QGroupBox(QStringLiteral("Testata"), this);
  auto* headerGrid = new QGridLayout(header);
  // The position in the list is what titlePosition holds: 0 is "assente", 8 is "banda sup". New
  // items can only go at the end without changing the meaning of stored values.
  cmbHdrA = List(headerGrid, 0, QStringLiteral("Posizione"), "CmbHdrA",
                 {QStringLiteral("assente"), QStringLiteral("quadro sup/sin"), QStringLiteral("quadro inf/sin"),
                  QStringLiteral("quadro inf/des"), QStringLiteral("quadro sup/des"), QStringLiteral("banda sin"),
                  QStringLiteral("banda inf"), QStringLiteral("banda des"), QStringLiteral("banda sup")},
                 header);
  cmbHdrDr = List(headerGrid, 1, QStringLiteral("Dim quadro"), "CmbHdrDr",
                  {QStringLiteral("A4 (max 1/8 fg)"), QStringLiteral("A4 (max 1/4 fg)")}, header);
  cmbHdrDb = List(headerGrid, 2, QStringLiteral("Dim banda"), "CmbHdrDb",
                  {QStringLiteral("2 cm"), QStringLiteral("4 cm"), QStringLiteral("6 cm"), QStringLiteral("8 cm"),
                   QStringLiteral("10 cm")},
                  header);
  outer->addWidget(header);

  btnDefault = AddDefaultButton(outer, [this] { BtnDefaultClick(); });
  Load();
}

// Clears the global as FormClose does, for a window destroyed without being closed; the test keeps
// the pointer to another window.
TfrmPagDis::~TfrmPagDis() {
  if (frmPagDis == this) frmPagDis = nullptr;
}

void TfrmPagDis::FormClose() {
  if (frmPagDis == this) frmPagDis = nullptr;
}

void TfrmPagDis::Load() {
  watch_.Seen();
  // While this is set MarginsExit and SpacingExit return at once, so a half-filled form cannot be
  // read back into the record.
  loading_ = true;
  const DrawingPageSettingsRecord& s = DrawingPageSettings;
  editTop->setText(QString::number(s.marginTop));
  editBottom->setText(QString::number(s.marginBottom));
  editLeft->setText(QString::number(s.marginLeft));
  editRight->setText(QString::number(s.marginRight));
  editSin->setText(QString::number(s.innerSpacing));
  editSes->setText(QString::number(s.outerSpacing));
  chkRqr->setChecked(s.framed != 0);
  chkCen->setChecked(s.centred != 0);
  chkBrk->setChecked(s.newPagePerKind != 0);
  SelectItem(cmbHdrA, s.titlePosition);
  SelectItem(cmbHdrDr, s.titleBoxSize);
  SelectItem(cmbHdrDb, s.titleBandSize);
  loading_ = false;
}

// Parses all four margins with the range 0 to 100, then writes the fields back into the edits, so
// that each edit shows the number the record really holds.
void TfrmPagDis::MarginsExit() {
  if (loading_) return;
  DrawingPageSettingsRecord& s = DrawingPageSettings;
  ParseShortField(s.marginTop, EditText(editTop), 0, 100);
  ParseShortField(s.marginBottom, EditText(editBottom), 0, 100);
  ParseShortField(s.marginLeft, EditText(editLeft), 0, 100);
  ParseShortField(s.marginRight, EditText(editRight), 0, 100);
  editTop->setText(QString::number(s.marginTop));
  editBottom->setText(QString::number(s.marginBottom));
  editLeft->setText(QString::number(s.marginLeft));
  editRight->setText(QString::number(s.marginRight));
  watch_.Note();
}

// Works like MarginsExit for a single field, but with the range 1 to 500, so 0 is not in range for
// a spacing.
void TfrmPagDis::SpacingExit(QLineEdit* edit, int16_t& field) {
  if (loading_) return;
  ParseShortField(field, EditText(edit), 1, 500);
  edit->setText(QString::number(field));
  watch_.Note();
}

// Commits the edits again, since text may have been typed without its editing having ended. This
// is the only place where the three lists reach the record, and one Note() after them covers all
// three.
void TfrmPagDis::FormDeactivate() {
  MarginsExit();
  SpacingExit(editSin, DrawingPageSettings.innerSpacing);
  SpacingExit(editSes, DrawingPageSettings.outerSpacing);
  StoreIndex(cmbHdrA, DrawingPageSettings.titlePosition);
  StoreIndex(cmbHdrDr, DrawingPageSettings.titleBoxSize);
  StoreIndex(cmbHdrDb, DrawingPageSettings.titleBandSize);
  watch_.Note();
}

// Replaces the whole record, then reloads the controls. Without the reload they would keep the old
// values, and the next FormDeactivate would write those back over the defaults.
void TfrmPagDis::BtnDefaultClick() {
  DrawingPageSettings = kDefaultDrawingPageSettings;
  watch_.Note();
  Load();
}

TfrmPagDis* ShowPageOptionsWindow() {
  return ShowToolOptionWindow(frmPagDis);
}

void RegisterPageOptionsWindow() {
  RegisterOptionWindow(WindowName::frmPagDis, [] { return static_cast<QWidget*>(ShowPageOptionsWindow()); });
}
