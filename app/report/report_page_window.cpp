/*
 * Keeps the controls of one tool window and the global ReportPageSettings in step. A choice in a
 * combo box or radio button goes into the record at once, while a typed number goes in when its
 * editing finishes, through a parse with bounds, after which the box is rewritten from the record.
 * Load copies the other way, under a flag that makes the handlers do nothing. FormDeactivate
 * commits all the controls again, so a number still being typed is taken too. frmPagTab leads to
 * the current window and is cleared when that window closes or is destroyed.
 */
#include "app/report/report_page_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/fields.h"
#include "model/hub/window_names.h"
#include "model/records/settings.h"
#include "report/engine/relazione.h"

TfrmPagTab* frmPagTab = nullptr;

namespace {

// The bounds the report's settings are kept in (the size hint says 7..14 and
// the margin hints 10..40, but these are the bounds in force).
constexpr int kMinSize = 7, kMaxSize = 12;
// The lower bound differs by side: 15 lies inside the range of the left and right margins but
// below that of the top (20) and the bottom (25).
constexpr int kMinTop = 20, kMinBottom = 25, kMinSide = 10, kMaxMargin = 40;

}  // namespace

// Load comes last because it writes into every control made here.
TfrmPagTab::TfrmPagTab(QWidget* parent)
    : ToolOptionWindow(WindowName::frmPagTab, QStringLiteral("Opzioni impaginazione tabulato"), 942, parent) {
  auto* outer = new QVBoxLayout(Body());

  auto* orientation = new QGroupBox(QStringLiteral("Orientazione pagina"), this);
  auto* orientationGrid = new QGridLayout(orientation);
  auto* directionLabel = new QLabel(QStringLiteral("Direzione"), orientation);
  CmbVdir = new QComboBox(orientation);
  CmbVdir->setObjectName(QStringLiteral("CmbVdir"));
  CmbVdir->addItems({QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
  SetHint(CmbVdir, QStringLiteral("Orientazione della pagina"));
  directionLabel->setBuddy(CmbVdir);
  orientationGrid->addWidget(directionLabel, 0, 0);
  orientationGrid->addWidget(CmbVdir, 0, 1);
  // activated is sent for a choice by the user, not for an index set by code. Item 0 is stored as
  // 0 and item 1 as 1, so the order of the two items is part of the stored value.
  connect(CmbVdir, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!loading_) ReportPageSettings.orientation = index == 1 ? 1 : 0;
  });
  outer->addWidget(orientation);

  auto* font = new QGroupBox(QStringLiteral("Carattere"), this);
  auto* fontGrid = new QGridLayout(font);
  auto* fontLabel = new QLabel(QStringLiteral("Font"), font);
  CmbFont = new QComboBox(font);
  CmbFont->setObjectName(QStringLiteral("CmbFont"));
  CmbFont->addItems({QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"),
                     QStringLiteral("Lucida Sans"), QStringLiteral("Italic"), QStringLiteral("Romans"),
                     QStringLiteral("Simplex")});
  SetHint(CmbFont, QStringLiteral("Font dei caratteri"));
  fontLabel->setBuddy(CmbFont);
  fontGrid->addWidget(fontLabel, 0, 0);
  fontGrid->addWidget(CmbFont, 0, 1);
  // The record holds the position in the list above, not the font's name: "Arial" is stored as 1.
  // Moving an item would change the font that a stored index selects.
  connect(CmbFont, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!loading_ && index >= 0) ReportPageSettings.fontIndex = static_cast<int16_t>(index);
  });
  EditChSize = AddNumberEdit(fontGrid, 1, QStringLiteral("Dimensione"), "EditChSize",
                          QStringLiteral("Dimensione base dei caratteri (7..14)"), font);
  connect(EditChSize, &QLineEdit::editingFinished, this, [this] { EditChSizeExit(); });
  outer->addWidget(font);

  auto* margins = new QGroupBox(QStringLiteral("Margini"), this);
  auto* marginGrid = new QGridLayout(margins);
  EditMsup = AddNumberEdit(marginGrid, 0, QStringLiteral("superiore"), "EditMsup",
                        QStringLiteral("Margine orizzontale (10..40 mm)"), margins);
  EditMinf = AddNumberEdit(marginGrid, 1, QStringLiteral("inferiore"), "EditMinf",
                        QStringLiteral("Margine verticale (10..40 mm)"), margins);
  EditMsin = AddNumberEdit(marginGrid, 2, QStringLiteral("sinistro"), "EditMsin",
                        QStringLiteral("Margine orizzontale (10..40 mm)"), margins);
  EditMdes = AddNumberEdit(marginGrid, 3, QStringLiteral("destro"), "EditMdes",
                        QStringLiteral("Margine verticale (10..40 mm)"), margins);
  // The four boxes share one handler, so leaving one of them parses all four margins.
  for (QLineEdit* e : {EditMsup, EditMinf, EditMsin, EditMdes})
    connect(e, &QLineEdit::editingFinished, this, [this] { EditExit(); });
  outer->addWidget(margins);

  auto* rtf = new QGroupBox(QStringLiteral("Opzioni Rtf"), this);
  auto* rtfRow = new QHBoxLayout(rtf);
  RadBtnTable = new QRadioButton(QStringLiteral("Tabellato"), rtf);
  RadBtnTable->setObjectName(QStringLiteral("RadBtnTable"));
  RadBtnTabul = new QRadioButton(QStringLiteral("Tabulato"), rtf);
  RadBtnTabul->setObjectName(QStringLiteral("RadBtnTabul"));
  rtfRow->addWidget(RadBtnTable);
  rtfRow->addWidget(RadBtnTabul);
  // Both buttons run the same code, which looks at RadBtnTable alone; the other button is its
  // opposite, since radio buttons of one parent exclude each other.
  for (QRadioButton* b : {RadBtnTable, RadBtnTabul})
    connect(b, &QRadioButton::clicked, this, [this] {
      if (!loading_) ReportPageSettings.tableMode = RadBtnTable->isChecked() ? RtfTables : TabStops;
    });
  outer->addWidget(rtf);

  BtnDefault = AddDefaultButton(outer, [this] { BtnDefaultClick(); });
  Load();
}

// The comparison keeps the end of an old window from clearing the pointer to a newer one.
TfrmPagTab::~TfrmPagTab() {
  if (frmPagTab == this) frmPagTab = nullptr;
}

// From here on frmPagTab no longer leads to the closing window, even while the object still
// exists.
void TfrmPagTab::FormClose() {
  if (frmPagTab == this) frmPagTab = nullptr;
}

// The handlers return at once while loading_ is true, so a half-filled window cannot be written
// back into the record.
void TfrmPagTab::Load() {
  watch_.Seen();
  loading_ = true;
  const ReportPageSettingsRecord& s = ReportPageSettings;
  SelectItem(CmbFont, s.fontIndex);
  // Any value other than 0 shows as "Verticale".
  SelectItem(CmbVdir, s.orientation != 0 ? 1 : 0);
  EditChSize->setText(QString::number(s.baseSize));
  EditMsup->setText(QString::number(s.marginTop));
  EditMinf->setText(QString::number(s.marginBottom));
  EditMsin->setText(QString::number(s.marginLeft));
  EditMdes->setText(QString::number(s.marginRight));
  RadBtnTable->setChecked(s.tableMode == RtfTables);
  // Any mode other than RtfTables shows as "Tabulato", so one of the two buttons is always set.
  RadBtnTabul->setChecked(s.tableMode != RtfTables);
  loading_ = false;
}

// The record has the last word: after the parse the box shows what the record holds, whatever was
// typed.
void TfrmPagTab::EditChSizeExit() {
  if (loading_) return;
  ParseShortField(ReportPageSettings.baseSize, EditText(EditChSize), kMinSize, kMaxSize);
  EditChSize->setText(QString::number(ReportPageSettings.baseSize));
  watch_.Note();
}

void TfrmPagTab::EditExit() {
  if (loading_) return;
  ReportPageSettingsRecord& s = ReportPageSettings;
  ParseShortField(s.marginTop, EditText(EditMsup), kMinTop, kMaxMargin);
  ParseShortField(s.marginBottom, EditText(EditMinf), kMinBottom, kMaxMargin);
  ParseShortField(s.marginLeft, EditText(EditMsin), kMinSide, kMaxMargin);
  ParseShortField(s.marginRight, EditText(EditMdes), kMinSide, kMaxMargin);
  EditMsup->setText(QString::number(s.marginTop));
  EditMinf->setText(QString::number(s.marginBottom));
  EditMsin->setText(QString::number(s.marginLeft));
  EditMdes->setText(QString::number(s.marginRight));
  watch_.Note();
}

// With no font selected (index -1) the stored font stays, while the orientation falls to 0 for any
// index but 1. The two exit handlers bring in the size and the margins with their bounds.
void TfrmPagTab::FormDeactivate() {
  if (CmbFont->currentIndex() >= 0) ReportPageSettings.fontIndex = static_cast<int16_t>(CmbFont->currentIndex());
  ReportPageSettings.orientation = CmbVdir->currentIndex() == 1 ? 1 : 0;
  ReportPageSettings.tableMode = RadBtnTable->isChecked() ? RtfTables : TabStops;
  EditChSizeExit();
  EditExit();
}

// The whole record is replaced before Load, which then shows the defaults from it.
void TfrmPagTab::BtnDefaultClick() {
  ReportPageSettings = kDefaultReportPageSettings;
  watch_.Note();
  Load();
}

TfrmPagTab* ShowReportPageWindow() { return ShowToolOptionWindow(frmPagTab); }

void RegisterReportPageWindow() {
  RegisterOptionWindow(WindowName::frmPagTab, [] { return static_cast<QWidget*>(ShowReportPageWindow()); });
}
