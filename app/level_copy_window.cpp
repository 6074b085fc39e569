/*
 * Builds the form that picks a source level, destination levels, column lines, spans and slab
 * zones, and passes the choice to RunLevelCopy. Leaving a field runs its exit method, which parses
 * the text into the matching member; Button1Click runs all five exit methods again before it
 * copies. The global tbCopy marks the live window: the constructor sets it last, closing or
 * destroying the window clears it, and the exit methods do nothing unless it points to this
 * object. Whether a selection field has been read is kept in its text colour, not in a separate
 * flag.
 */
#include "app/level_copy_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/level_copy.h"
#include "model/records/dimensions.h"
#include "platform/qt/qt_ui.h"

TtbCopy* tbCopy = nullptr;

namespace {

const QColor kReadColour(Qt::red);
const QColor kTypedColour(Qt::black);

void SetTextColour(QLineEdit* edit, const QColor& colour) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, colour);
  edit->setPalette(palette);
}

}  // namespace

TtbCopy::TtbCopy(QWidget* parent) : OptionWindow(WindowName::tbCopy, QStringLiteral("Copia livello"), 427, parent) {
  const QString sequence = QStringLiteral("Introdurre una sequenza di indici");
  const QString toggleHint = QStringLiteral("Seleziona tutti o nessuno");
  auto* layout = new QVBoxLayout(Body());

  auto* sourceBox = new QGroupBox(QStringLiteral("Livello sorgente"));
  auto* sourceRow = new QHBoxLayout(sourceBox);
  auto* sourceLabel = new QLabel(QStringLiteral("Livello :"));
  EditSrc = new QLineEdit;
  EditSrc->setObjectName(QStringLiteral("EditSrc"));
  sourceLabel->setBuddy(EditSrc);
  SetHint(EditSrc, QStringLiteral("Indice del livello sorgente. Introdurre una sequenza di indici"));
  sourceRow->addWidget(sourceLabel);
  sourceRow->addWidget(EditSrc, 1);
  layout->addWidget(sourceBox);
  connect(EditSrc, &QLineEdit::editingFinished, this, [this] { EditSrcExit(); });

  const struct {
    const char* caption;
    const char* edit;
    const char* button;
    QLineEdit** field;
    QPushButton** toggle;
    void (TtbCopy::*exit)();
  } rows[4] = {
      {"Livelli destinazione", "EditLiv", "BtnLiv", &EditLiv, &BtnLiv, &TtbCopy::EditLivExit},
      {"Pilastri", "EditPil", "BtnPil", &EditPil, &BtnPil, &TtbCopy::EditPilExit},
      {"Travi", "EditTrv", "BtnTrv", &EditTrv, &BtnTrv, &TtbCopy::EditTrvExit},
      {"Solai", "EditSol", "BtnSol", &EditSol, &BtnSol, &TtbCopy::EditSolExit},
  };
  for (const auto& r : rows) {
    auto* box = new QGroupBox(QString::fromLatin1(r.caption));
    auto* row = new QHBoxLayout(box);
    QLineEdit* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(r.edit));
    SetHint(edit, sequence);
    QPushButton* button = new QPushButton(QStringLiteral("T"));
    button->setObjectName(QString::fromLatin1(r.button));
    button->setFixedWidth(28);
    SetHint(button, toggleHint);
    row->addWidget(edit, 1);
    row->addWidget(button);
    layout->addWidget(box);
    *r.field = edit;
    *r.toggle = button;
    // Copied out of the row because the table is local to the constructor, while the slot runs
    // long after it has returned.
    const auto exit = r.exit;
    connect(edit, &QLineEdit::editingFinished, this, [this, exit] { (this->*exit)(); });
    // Typing turns the text black: it has not been read yet.
    connect(edit, &QLineEdit::textChanged, this, [edit] { SetTextColour(edit, kTypedColour); });
    connect(button, &QPushButton::clicked, this, [this, button] { BtnClick(button); });
  }

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Copia"));
  Button1->setObjectName(QStringLiteral("Button1"));
  SetHint(Button1, QStringLiteral("Avvia l'operazione di copia"));
  Button2 = new QPushButton(QStringLiteral("Annulla"));
  Button2->setObjectName(QStringLiteral("Button2"));
  SetHint(Button2, QStringLiteral("Annulla l'operazione"));
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  // The source is the current level, nothing selected yet.
  source_ = static_cast<int16_t>(Flux.level);
  EditSrc->setText(QString::number(Flux.level));
  // Clearing a field that is already empty emits no textChanged, so the colour is set by hand.
  for (QLineEdit* e : {EditLiv, EditPil, EditTrv, EditSol}) {
    e->clear();
    SetTextColour(e, kTypedColour);
  }
  tbCopy = this;
}

TtbCopy::~TtbCopy() {
  if (tbCopy == this) tbCopy = nullptr;
}

void TtbCopy::FormClose() {
  // With the pointer cleared, a field that loses the focus during the close fails the guard in its
  // exit method and parses nothing.
  if (tbCopy == this) tbCopy = nullptr;
}

bool TtbCopy::IsRead(const QLineEdit* edit) { return edit->palette().color(QPalette::Text) == kReadColour; }

void TtbCopy::ReadSelection(QLineEdit* edit, LevelRangeList& list, int lo, int hi) {
  const std::string text = ParseLevelRanges(list, EditText(edit), lo, hi);
  edit->setText(FromCp1252(text));
  // Must come after setText: when the normal form differs from what was typed, textChanged has
  // just turned the text black.
  SetTextColour(edit, kReadColour);
}

void TtbCopy::EditSrcExit() {
  if (tbCopy != this) return;
  // Levels count from 0, so nl = 5 gives the bounds 0 to 4. Unlike the selection fields, this one
  // is neither rewritten nor coloured.
  ParseShortField(source_, EditText(EditSrc), 0, Dimensions.nl - 1);
}

void TtbCopy::EditLivExit() {
  if (tbCopy == this) ReadSelection(EditLiv, levels_, 0, Dimensions.nl - 1);
}
void TtbCopy::EditPilExit() {
  // Column lines, like spans and slab zones below, count from 1: nc = 5 gives the bounds 1 to 5.
  if (tbCopy == this) ReadSelection(EditPil, columns_, 1, Dimensions.nc);
}
void TtbCopy::EditTrvExit() {
  if (tbCopy == this) ReadSelection(EditTrv, spans_, 1, Dimensions.nb);
}
void TtbCopy::EditSolExit() {
  if (tbCopy == this) ReadSelection(EditSol, zones_, 1, Dimensions.ns);
}

QLineEdit* TtbCopy::FieldOf(QPushButton* button) const {
  if (button == BtnLiv) return EditLiv;
  if (button == BtnPil) return EditPil;
  if (button == BtnTrv) return EditTrv;
  if (button == BtnSol) return EditSol;
  return nullptr;
}

// The button's caption holds the state of the toggle, whatever the field contains. Only the text
// changes here; the member list is filled when the field's exit method next runs.
void TtbCopy::BtnClick(QPushButton* button) {
  QLineEdit* edit = FieldOf(button);
  if (!edit) return;
  if (button->text() == QStringLiteral("T")) {
    edit->setText(QStringLiteral("*"));
    // Set after setText, whose textChanged would otherwise leave the "*" black.
    SetTextColour(edit, kReadColour);
    button->setText(QStringLiteral("N"));
  } else {
    edit->clear();
    SetTextColour(edit, kTypedColour);
    button->setText(QStringLiteral("T"));
  }
}

// Reads every field again, since a toggle button may have changed a text without its list being
// parsed.
void TtbCopy::Button1Click() {
  EditSrcExit();
  EditLivExit();
  EditPilExit();
  EditTrvExit();
  EditSolExit();
  // Holds pointers to the member lists, so the window must stay alive until RunLevelCopy returns.
  const LevelCopySelection selection{source_, &levels_, &columns_, &spans_, &zones_};
  // Nothing selected: nothing is copied, nothing invalidated, and the window
  // stays open for the selection to be completed.
  if (RunLevelCopy(selection).copied == 0) return;
  Close();
}

void TtbCopy::Button2Click() { Close(); }

void RegisterLevelCopyWindow() {
  // The global is looked up each time the creator runs, not at registration.
  RegisterOptionWindow(WindowName::tbCopy, [] { return ShowOptionWindow(tbCopy); });
}
