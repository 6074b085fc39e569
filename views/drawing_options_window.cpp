/*
 * Edits the drawing options of the current drawing kind, held as one row of 16-bit words per kind
 * in DrawingOptionsTable. Load copies the row of Flux.drawingKind into the controls and adapts
 * captions and visibility to the kind. Each control's handler asks Row() for the row, stores its
 * value there and redraws the views when the value has changed and affects them. Row() refuses
 * while a load is in progress, and reloads instead of storing when the kind has changed since, so
 * values shown for one kind are not written into another.
 */
#include "views/drawing_options_window.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "model/records/drawing_sizes.h"
#include "model/records/settings.h"

TfrmDopz* frmDopz = nullptr;

namespace {

// The seven fields, the option word each edits and its range: the table the
// readers of the project files hold the options to.
const DrawingSizeField (&kFields)[kDrawingSizeFieldCount] = kDrawingSizeFields;
// Switches are single bytes starting at byte 48 of the row, which is word 24, so switch i is byte
// 48 + i. The box indices follow the same order: 0 to 3 text classes, 4 to 6 grid, snap and
// pointing, 7 to 16 the ten elements, 17 the fill. Reordering the boxes would change the meaning
// of stored options.
enum { kFirstSwitchByte = 48, kSwitchCount = 18, kBoxGr = 4, kBoxSn = 5, kBoxPu = 6, kFirstElement = 7, kBoxFill = 17 };
// Index into the edits; fields 0 to 6 stand beside the boxes with the same index.
enum { kEditSn = 5 };

// Switch captions of a kind besides its title and text classes (those are
// in DrawingOptionCaptionsOf, which the messages of the readers name the
// fields by); "" hides the switch (and the height field of a text class).
// `setUp` false: the kind keeps the captions shown before (the 3D picture).
struct KindCaptions {
  bool setUp;
  // Captions for boxes 7 to 16, in order.
  const char* element[10];
  const char* fill;
};
// Indexed by drawing kind, so the order of the rows is fixed. Row 0 also supplies the captions the
// constructor starts with. The row with setUp false has null element captions, so setUp must be
// tested before they are used.
const KindCaptions kCaptions[kDrawingOptionKinds] = {
    {true,
     {"Pilastri", "Travi", "Solai", "Solo orditura", "Quotature", "Dimensioni BxH", "Baricentro masse", "Sfondo Dxf",
      "Elementi attivi", ""},
     "Fillature solide"},
    {true, {"Terreno", "", "", "", "", "", "", "", "", ""}, ""},
    {false, {}, ""},
    {true, {"", "", "", "", "", "", "", "", "", ""}, ""},
    {true,
     {"Contorno travata", "Distinta ferri", "Distinta staffe", "Ferri longitudinali", "Staffe", "Sezioni trasversali",
      "Istogrammi verifica", "", "", ""},
     ""},
    {true, {"Staffe", "Ferri ammarrati", "Riferimento orient.", "Istogrammi verifica", "", "", "", "", "", ""},
     "Fillature solide"},
    {true,
     {"Contorno pilastrata", "Distinta ferri", "Distinta staffe", "Ferri longitudinali", "Staffe",
      "Sezioni trasversali", "Tondini sezioni", "Tondini ferri ammarrati", "Istogrammi verifica",
      "Riferimento orient."},
     "Fillature solide"},
    {true, {"Riferimento orient.", "Istogrammi verifica", "", "", "", "", "", "", "", ""}, "Fillature solide"},
    {true, {"Sezioni", "Istogrammi verifica", "Indicazione rete", "", "", "", "", "", "", ""}, ""},
    {true, {"Oriz./Vert.", "Accel./Spost.", "Dettaglio modi", "", "", "", "", "", "", ""}, "Fillature solide"},
    {true, {"Contorno travata", "Diagramma momento", "Diagramma taglio", "", "", "", "", "", "", ""}, ""},
    {true,
     {"Contorno pilastrata", "Sezione orientata", "Diagr. momento", "Diagr. s.normale", "Diagr. taglio", "", "", "",
      "", ""},
     ""},
};

// The entries of the detail choice of a kind; empty for the kinds without one.
QStringList DetailEntries(int kind) {
  // The position of an entry is what the row stores in word 15: for kinds 10 and 11, "1.00 x" is
  // stored as 4. Inserting an entry before others would shift the meaning of values already
  // stored.
  switch (kind) {
    case 0:
      return {QStringLiteral("Schema"), QStringLiteral("Editing"), QStringLiteral("Mappa C.P."),
              QStringLiteral("Mappa C.A."), QStringLiteral("Esecutivo")};
    case 5: return {QStringLiteral("Per piani"), QStringLiteral("Per pilastrate")};
    case 10:
    case 11:
      return {QStringLiteral("0.10 x"), QStringLiteral("0.25 x"), QStringLiteral("0.50 x"), QStringLiteral("0.75 x"),
              QStringLiteral("1.00 x"), QStringLiteral("1.50 x"), QStringLiteral("2.00 x"), QStringLiteral("2.50 x")};
    default: return {};
  }
}

// Gives byte access to the switches packed two to a word; uint8_t may alias the words.
uint8_t* Bytes(int16_t* row) { return reinterpret_cast<uint8_t*>(row); }

QString Caption(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TfrmDopz::TfrmDopz(QWidget* parent)
    : ToolOptionWindow(WindowName::frmDopz, QStringLiteral("Opzioni di disegno"), 940, parent) {
  auto* outer = new QVBoxLayout(Body());
  auto* columns = new QHBoxLayout();
  outer->addLayout(columns);
  auto* left = new QVBoxLayout();
  auto* right = new QVBoxLayout();
  columns->addLayout(left);
  columns->addLayout(right);

  // Creates a switch, ties it to its index and records it in box[], through which Load and
  // SwitchClick reach it.
  auto makeBox = [this](int index, const QString& caption, const char* name, const QString& hint) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    SetHint(b, hint);
    // clicked comes from the user only; setChecked in Load does not emit it, so filling the
    // controls stores nothing.
    connect(b, &QCheckBox::clicked, this, [this, index] { SwitchClick(index); });
    box[index] = b;
    return b;
  };
  auto makeEdit = [this](int field, const QString& hint) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(kFields[field].control));
    e->setMaximumWidth(60);
    SetHint(e, hint);
    // Fires on Enter and when the field loses the focus, so a half-typed number is not stored at
    // each key.
    connect(e, &QLineEdit::editingFinished, this, [this, field] { FieldExit(field); });
    edit[field] = e;
    return e;
  };

  // "Caratteri [mm/10]"
  auto* texts = new QGroupBox(Caption(kDrawingTextGroup), this);
  auto* textGrid = new QGridLayout(texts);
  const QString textHint = QStringLiteral("Seleziona la presenza dei testo sul disegno");
  const QString sizeHint = QStringLiteral("Dimensioni caratteri in decimi di mm");
  const char* const textBoxes[4] = {"BoxFoT", "BoxFo0", "BoxFo1", "BoxFo2"};
  for (int i = 0; i < 4; ++i) {
    // Text classes without a caption in the table take the one of kind 0, shifted by one because
    // field 0 is not among the per-kind texts. Field 0 must therefore have a caption of its own,
    // or the index would be -1.
    const char* caption = kFields[i].caption ? kFields[i].caption : DrawingOptionCaptionsOf(0).text[i - 1];
    textGrid->addWidget(makeBox(i, Caption(caption), textBoxes[i], textHint), i, 0);
    textGrid->addWidget(makeEdit(i, sizeHint), i, 1);
  }
  auto* fontLabel = new QLabel(QStringLiteral("Font"), texts);
  cmbFont = new QComboBox(texts);
  cmbFont->setObjectName(QStringLiteral("CmbFont"));
  // The position in this list is the value stored in word 8, so "Lucida Sans" is 2; new fonts
  // belong at the end.
  cmbFont->addItems({QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"), QStringLiteral("Lucida Sans"),
                     QStringLiteral("Italic"), QStringLiteral("Romans"), QStringLiteral("Simplex")});
  fontLabel->setBuddy(cmbFont);
  textGrid->addWidget(fontLabel, 4, 0);
  textGrid->addWidget(cmbFont, 4, 1);
  // activated, like clicked, is emitted for a choice by the user and not for an index set by the
  // program.
  connect(cmbFont, qOverload<int>(&QComboBox::activated), this, [this] { ListChange(8, cmbFont, true); });
  left->addWidget(texts);

  // "Risoluzioni [mm]"
  auto* steps = new QGroupBox(Caption(kDrawingStepGroup), this);
  auto* stepGrid = new QGridLayout(steps);
  const QString editingHint = QStringLiteral("Attiva l'utility di editing");
  stepGrid->addWidget(makeBox(kBoxGr, Caption(kFields[4].caption), "BoxGr", editingHint), 0, 0);
  stepGrid->addWidget(makeEdit(4, QStringLiteral("Risoluzione della griglia di aiuto in mm")), 0, 1);
  stepGrid->addWidget(makeBox(kBoxSn, Caption(kFields[5].caption), "BoxSn", editingHint), 1, 0);
  stepGrid->addWidget(makeEdit(5, QStringLiteral("Risoluzione coordinate in mm")), 1, 1);
  stepGrid->addWidget(makeBox(kBoxPu, Caption(kFields[6].caption), "BoxPu", editingHint), 2, 0);
  stepGrid->addWidget(makeEdit(6, QStringLiteral("Margine di errore nel puntamento di oggetti in mm")), 2, 1);
  left->addWidget(steps);

  // "Impaginazione"
  auto* layout = new QGroupBox(QStringLiteral("Impaginazione"), this);
  auto* layoutGrid = new QGridLayout(layout);
  auto* disponiLabel = new QLabel(QStringLiteral("Disposizione"), layout);
  cmbDisponi = new QComboBox(layout);
  cmbDisponi->setObjectName(QStringLiteral("CmbDisponi"));
  cmbDisponi->addItems({QStringLiteral("Per righe"), QStringLiteral("Per colonne")});
  SetHint(cmbDisponi, QStringLiteral("Seleziona la modalità di disposizione sul foglio "));
  disponiLabel->setBuddy(cmbDisponi);
  layoutGrid->addWidget(disponiLabel, 0, 0);
  layoutGrid->addWidget(cmbDisponi, 0, 1);
  // The arrangement on the sheet is stored without redrawing the views.
  connect(cmbDisponi, qOverload<int>(&QComboBox::activated), this, [this] { ListChange(14, cmbDisponi, false); });
  lblDettaglio = new QLabel(QStringLiteral("Dettaglio"), layout);
  cmbDettaglio = new QComboBox(layout);
  cmbDettaglio->setObjectName(QStringLiteral("CmbDettaglio"));
  lblDettaglio->setBuddy(cmbDettaglio);
  layoutGrid->addWidget(lblDettaglio, 1, 0);
  layoutGrid->addWidget(cmbDettaglio, 1, 1);
  connect(cmbDettaglio, qOverload<int>(&QComboBox::activated), this, [this] { ListChange(15, cmbDettaglio, true); });
  left->addWidget(layout);

  // "Elementi presenti"
  auto* elements = new QGroupBox(QStringLiteral("Elementi presenti"), this);
  auto* elementColumn = new QVBoxLayout(elements);
  for (int i = 0; i < 10; ++i) {
    const std::string name = "BoxEle" + std::to_string(i);
    // Captions of kind 0 are only a start; Load replaces them. The tenth is empty, so its box is
    // hidden for that kind.
    elementColumn->addWidget(makeBox(kFirstElement + i, Caption(kCaptions[0].element[i]), name.c_str(),
                                     QStringLiteral("Seleziona la presenza dell'entità di disegno")));
  }
  elementColumn->addStretch();
  right->addWidget(elements);

  // "Preferenze"
  auto* preferences = new QGroupBox(QStringLiteral("Preferenze"), this);
  auto* preferenceColumn = new QVBoxLayout(preferences);
  preferenceColumn->addWidget(makeBox(kBoxFill, Caption(kCaptions[0].fill), "BoxFill", QString()));
  right->addWidget(preferences);

  btnDefault = new QPushButton(QStringLiteral("Default"), this);
  btnDefault->setObjectName(QStringLiteral("BtnDefault"));
  connect(btnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
  outer->addWidget(btnDefault, 0, Qt::AlignRight);
  // Comes last because it goes through every edit, box and list made above.
  Load();
}

TfrmDopz::~TfrmDopz() {
  if (frmDopz == this) frmDopz = nullptr;
}

// Clears the global at closing, before the object is destroyed; the destructor repeats the test
// for a window destroyed without being closed. A pointer to another window is left alone.
void TfrmDopz::FormClose() {
  if (frmDopz == this) frmDopz = nullptr;
}

// The row the controls may write to, or null when the caller must drop the edit: during a load,
// after a change of kind, or when the current kind has no row.
int16_t* TfrmDopz::Row() {
  if (loading_) return nullptr;
  const int kind = Flux.drawingKind;
  if (kind != kind_) {
    // Another view made its kind current since the controls were loaded:
    // show that kind rather than store these values into it.
    Load();
    return nullptr;
  }
  return kind_ >= 0 ? DrawingOptionsTable.row[kind_] : nullptr;
}

void TfrmDopz::Load() {
  watch_.Seen();
  // Disabling or hiding a field that has the focus can end its editing and call FieldExit; the
  // flag makes Row() return null then, so a half-filled window stores nothing.
  loading_ = true;
  const int kind = Flux.drawingKind;
  // -1 marks a kind without a row; the whole window is then disabled and its controls keep their
  // old contents.
  kind_ = kind >= 0 && kind < kDrawingKindRows ? kind : -1;
  setEnabled(kind_ >= 0);
  if (kind_ < 0) {
    loading_ = false;
    return;
  }
  int16_t* row = DrawingOptionsTable.row[kind_];
  const uint8_t* bytes = Bytes(row);
  for (int i = 0; i < 7; ++i) edit[i]->setText(QString::number(row[kFields[i].word]));
  for (int i = 0; i < kSwitchCount; ++i) box[i]->setChecked(bytes[kFirstSwitchByte + i] != 0);
  SelectItem(cmbDisponi, row[14]);
  SelectItem(cmbFont, row[8]);
  // Disabled until entries are found for the kind. ListChange skips a disabled list, which
  // protects word 15 of kinds without a detail choice.
  cmbDettaglio->setEnabled(false);
  lblDettaglio->setEnabled(false);
  // There can be rows beyond the kinds with captions; those kinds show their values under the
  // captions of the kind before.
  if (kind_ < kDrawingOptionKinds) {
    const KindCaptions& c = kCaptions[kind_];
    const DrawingOptionCaptions& names = DrawingOptionCaptionsOf(kind_);
    setWindowTitle(Caption(names.title));
    if (c.setUp) {
      for (int i = 0; i < 3; ++i) box[1 + i]->setText(Caption(names.text[i]));
      for (int i = 0; i < 10; ++i) box[kFirstElement + i]->setText(Caption(c.element[i]));
      box[kBoxFill]->setText(Caption(c.fill));
      // The coordinate snap can be edited for kind 0 only; its value is still displayed for the
      // others.
      const bool snap = kind_ == 0;
      box[kBoxSn]->setEnabled(snap);
      edit[kEditSn]->setEnabled(snap);
    }
  }
  const QStringList entries = DetailEntries(kind_);
  cmbDettaglio->clear();
  if (!entries.isEmpty()) {
    cmbDettaglio->addItems(entries);
    // A stored value outside the list selects nothing, and ListChange ignores index -1, so the
    // value survives until the user chooses an entry.
    cmbDettaglio->setCurrentIndex(row[15] >= 0 && row[15] < entries.size() ? row[15] : -1);
    cmbDettaglio->setEnabled(true);
    lblDettaglio->setEnabled(true);
  }
  for (int i = 1; i < kSwitchCount; ++i) {
    // Visibility follows the text actually on the box, not the table, so it also works for a kind
    // that keeps earlier captions. Boxes 1 to 3 take their height field with them; for kind 3 all
    // ten element boxes disappear.
    const bool shown = !box[i]->text().isEmpty();
    box[i]->setVisible(shown);
    if (i <= 3) edit[i]->setVisible(shown);
  }
  box[0]->setVisible(true);
  loading_ = false;
}

void TfrmDopz::FieldExit(int field) {
  int16_t* row = Row();
  if (!row) return;
  const DrawingSizeField& f = kFields[field];
  const bool changed = ParseShortField(row[f.word], EditText(edit[field]), f.range.min, f.range.max);
  // Writes back what the row holds after parsing, so the field does not go on showing text that
  // was not taken over as typed.
  edit[field]->setText(QString::number(row[f.word]));
  if (changed) RefreshDrawingViews();
  watch_.Note();
}

void TfrmDopz::SwitchClick(int index) {
  int16_t* row = Row();
  if (!row) return;
  // Stored as 0 or 1, while Load shows a tick for any value other than 0. The views are redrawn
  // only if the byte changed.
  if (SetByteIfChanged(Bytes(row)[kFirstSwitchByte + index], box[index]->isChecked() ? 1 : 0))
    RefreshDrawingViews();
  watch_.Note();
}

void TfrmDopz::ListChange(int word, QComboBox* combo, bool redraw) {
  int16_t* row = Row();
  if (!row || !combo->isEnabled() || combo->currentIndex() < 0) return;
  // The store is evaluated before the redraw flag, so a list with redraw false is still saved. The
  // two tests must stay in this order.
  if (SetShortIfChanged(row[word], static_cast<int16_t>(combo->currentIndex())) && redraw) RefreshDrawingViews();
  watch_.Note();
}

// Stores whatever is still in the controls when the window loses activation, such as a number
// typed but not confirmed. If the kind has changed meanwhile, the first call reloads the controls,
// and the later ones read values of the new kind.
void TfrmDopz::FormDeactivate() {
  for (int i = 0; i < 7; ++i) FieldExit(i);
  ListChange(8, cmbFont, true);
  ListChange(15, cmbDettaglio, true);
  ListChange(14, cmbDisponi, false);
}

void TfrmDopz::BtnDefaultClick() {
  // After a change of kind this call only reloads the window, so the click does not reset a kind
  // the user was not looking at.
  if (!Row()) return;
  // Replaces the whole row, including any words that have no control in this window; other kinds
  // keep their options.
  std::copy(std::begin(kDefaultDrawingOptionsTable.row[kind_]), std::end(kDefaultDrawingOptionsTable.row[kind_]),
            std::begin(DrawingOptionsTable.row[kind_]));
  watch_.Note();
  // Follows the copy, so that the controls show the restored values.
  Load();
  RefreshDrawingViews();
}

void TfrmDopz::paintEvent(QPaintEvent* event) {
  OptionWindow::paintEvent(event);
  if (Flux.drawingKind != kind_ && !loading_)
    QTimer::singleShot(0, this, [this] {
      // Tested again because several paints may have queued a reload, or the kind may have changed
      // back by then.
      if (Flux.drawingKind != kind_) Load();
    });
}

TfrmDopz* ShowDrawingOptionsWindow() {
  return ShowToolOptionWindow(frmDopz);
}

void RegisterDrawingOptionsWindow() {
  RegisterOptionWindow(WindowName::frmDopz, [] { return static_cast<QWidget*>(ShowDrawingOptionsWindow()); });
}
