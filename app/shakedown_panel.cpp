/*
 * Runs the shakedown analysis for two limit states, UL and SV, from a small child window and shows
 * the resulting ratios and safety factors. The project flags decide what is displayed: a slot
 * whose flag is clear shows "--", and one whose flag is set shows the numbers held in the shared
 * ShakedownSummary. A click runs the ticked slots, sets their flags, refreshes the labels, then
 * rechecks the designs and asks the model window to reload. The window is a single instance
 * reached through tbShk and the window registry, and closing it must clear both.
 */
#include "app/shakedown_panel.h"

#include <cmath>
#include <cstdio>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/invalidate.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "nonlinear/shakedown/shake.h"
#include "platform/text.h"

// The open panel, or null when there is none. ShowShakedownPanel sets it and FormClose clears it.
TtbShk* tbShk = nullptr;

namespace {

// Fixed-point with `digits` decimals and thousands separators; beyond
// `precision` significant digits in the integer part the plain general form.
std::string NumberText(double value, int precision, int digits) {
  // NaN and infinity become "0", so they never reach the digit handling below.
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  // With precision 5, 1234567 prints as 1.2346e+06, keeping its sign and getting no thousands
  // separators. This branch also bounds the length of the fixed form, which would otherwise have
  // to fit a huge number in the buffer.
  if (std::fabs(value) >= std::pow(10.0, precision)) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    std::string s = buffer;
    for (char& c : s)
      if (c == '.') c = DecimalSeparator;
    return s;
  }
  // The absolute value is formatted so that the grouping loop sees digits only; the sign is put
  // back at the end.
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, std::fabs(value));
  std::string fixed = buffer;
  const size_t dot = fixed.find('.');
  const std::string whole = fixed.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
  // The thousands mark is whichever of comma and dot the decimal separator leaves free.
  const char thousands = DecimalSeparator == ',' ? '.' : ',';
  std::string grouped;
  // A separator goes in wherever the digits still to come are a multiple of three: for "1234567"
  // that is before index 1 (6 left) and index 4 (3 left), giving 1, 234 and 567. The test on i
  // keeps one from leading "123".
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += thousands;
    grouped += whole[i];
  }
  // The sign depends on the rounded text, not on the value alone: -0.04 with one decimal rounds to
  // 0.0 and must not show as "-0.0".
  const bool negative = value < 0 && std::stod(fixed) != 0.0;
  std::string text = (negative ? "-" : "") + grouped;
  if (digits > 0) text += DecimalSeparator + fraction;
  return text;
}

// The label starts as "--", the same text ShowResults uses for a slot that has not run.
QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(QStringLiteral("--"), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setMinimumWidth(70);
  return label;
}

// A captioned group of two value labels, one above the other.
QGroupBox* ValueGroup(QWidget* parent, const QString& caption, QLabel* first, QLabel* second) {
  auto* box = new QGroupBox(caption, parent);
  auto* v = new QVBoxLayout(box);
  first->setParent(box);
  second->setParent(box);
  v->addWidget(first);
  v->addWidget(second);
  return box;
}

}  // namespace

// Turns a ratio into a percentage with one decimal, so 0.125 gives 12.5. The exponent form starts
// at 100000 percent, a ratio of 1000.
std::string ShakedownRatioText(double ratio) { return NumberText(ratio * 100, 5, 1); }
std::string ShakedownFactorText(double factor) { return NumberText(factor, 8, 4); }

TtbShk::TtbShk(QWidget* parent) : QWidget(parent), PostedCommandWindow(this) {
  setObjectName(QStringLiteral("tbShk"));
  // Qt deletes the widget after it closes, so FormClose runs twice: from closeEvent and again from
  // the destructor.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Adattamento Plastico"));
  setProperty("helpContext", 731);
  SetTag(Tag() * 4);

  auto* outer = new QVBoxLayout(this);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel);

  auto* load = new QGroupBox(QStringLiteral("Combinazione di carico"), panel);
  auto* loadLayout = new QVBoxLayout(load);
  cbUL = new QCheckBox(QStringLiteral("s.l. UL "), load);
  cbUL->setObjectName(QStringLiteral("cbUL"));
  cbUL->setToolTip(QStringLiteral("stato limite Ultimo non sismico"));
  cbSV = new QCheckBox(QStringLiteral("s.l. SV"), load);
  cbSV->setObjectName(QStringLiteral("cbSV"));
  Button1 = new QPushButton(QStringLiteral("Attiva analisi"), load);
  Button1->setObjectName(QStringLiteral("Button1"));
  loadLayout->addWidget(cbUL);
  loadLayout->addWidget(cbSV);
  loadLayout->addWidget(Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  auto* redistribution = new QGroupBox(QStringLiteral("Ridistribuzione tensionale"), panel);
  auto* rl = new QVBoxLayout(redistribution);
  rl->addWidget(new QLabel(QStringLiteral("ridistribuzione media in %"), redistribution));
  rl->addWidget(new QLabel(QStringLiteral("riduzione massima  in %"), redistribution));
  auto* factors = new QGroupBox(QStringLiteral("Fattori di sicurezza"), panel);
  auto* fl = new QVBoxLayout(factors);
  fl->addWidget(new QLabel(QStringLiteral("al limite elastico"), factors));
  fl->addWidget(new QLabel(QStringLiteral("al limite di adattamento"), factors));

  const char* names[8] = {"Lab1", "Lab2", "Lab3", "Lab4", "Lab5", "Lab6", "Lab7", "Lab8"};
  // The labels must exist before the grid is filled, because ValueGroup moves them from the panel
  // into its boxes.
  for (int i = 0; i < 8; ++i) Lab[i] = ValueLabel(panel, names[i]);

  // Column 0 holds the controls over both rows. Row 0 is redistribution and row 1 the safety
  // factors, with UL in column 2 and SV in column 3; the label indexes used here must agree with
  // the table in ShowResults.
  grid->addWidget(load, 0, 0, 2, 1);
  grid->addWidget(redistribution, 0, 1);
  grid->addWidget(ValueGroup(panel, QStringLiteral("s.l. UL"), Lab[0], Lab[1]), 0, 2);
  grid->addWidget(ValueGroup(panel, QStringLiteral("s.l. SV"), Lab[2], Lab[3]), 0, 3);
  grid->addWidget(factors, 1, 1);
  grid->addWidget(ValueGroup(panel, QStringLiteral("s.l. NU"), Lab[4], Lab[5]), 1, 2);
  grid->addWidget(ValueGroup(panel, QStringLiteral("s.l. SV"), Lab[6], Lab[7]), 1, 3);

  Windows().Register(WindowName::tbShk, this);
  // FormCreate: both boxes checked, the results of the slots that ran.
  SetTag(1);
  cbUL->setChecked(true);
  cbSV->setChecked(true);
  ShowResults();
}

TtbShk::~TtbShk() { FormClose(); }

// Rebuilds the whole display from the flags and the summary, so it can be called at any time,
// including after flags were cleared elsewhere.
void TtbShk::ShowResults() {
  struct SlotView {
    int flag, element;
    QLabel *mean, *largest, *elastic, *shakedown;
    QCheckBox* box;
  };
  // Ties a flag and its index in the summary arrays (0 for UL, 1 for SV) to the four labels and
  // the check box of that slot.
  const SlotView views[2] = {{FlagShakedownUL, 0, Lab[0], Lab[1], Lab[4], Lab[5], cbUL},
                             {FlagShakedownSV, 1, Lab[2], Lab[3], Lab[6], Lab[7], cbSV}};
  const ShakedownSummaryRecord& s = ShakedownSummary;
  for (const SlotView& v : views) {
    const bool ran = ProjectStateFlags.flag[v.flag] != 0;
    auto show = [ran](QLabel* label, const std::string& text) {
      label->setText(ran ? QString::fromStdString(Cp1252ToUtf8(text)) : QStringLiteral("--"));
    };
    show(v.mean, ShakedownRatioText(s.meanRatio[v.element]));
    show(v.largest, ShakedownRatioText(s.maxRatio[v.element]));
    show(v.elastic, ShakedownFactorText(s.elasticLimit[v.element]));
    show(v.shakedown, ShakedownFactorText(s.shakedownFactor[v.element]));
    // A slot with recorded results cannot be chosen again while its flag stays set.
    v.box->setEnabled(!ran);
  }
  // One recorded slot is enough to disable the button, since it needs both boxes enabled.
  Button1->setEnabled(cbUL->isEnabled() && cbSV->isEnabled());
  // Ends the tag value of 1 that the constructor sets before its first call.
  SetTag(0);
}

void TtbShk::Button1Click() {
  struct SlotRun {
    QCheckBox* box;
    int flag, slot;
  };
  // UL comes first, then SV; the flag in a row must belong to the slot beside it.
  const SlotRun runs[2] = {{cbUL, FlagShakedownUL, UltimateShakedownSlot()},
                           {cbSV, FlagShakedownSV, LifeSafetyShakedownSlot()}};
  bool recorded = false;
  for (const SlotRun& r : runs) {
    // Skips unticked slots and those already recorded, whose results stay as they are.
    if (!r.box->isChecked() || ProjectStateFlags.flag[r.flag]) continue;
    // Only a run that gave its results is recorded: a failed one said why
    // in a message box and among the shakedown messages, and left the
    // project as it was (its flag clear, its labels "--", its box enabled).
    if (!RunShakedownSlot(r.slot, limits)) continue;
    // The flag has to be set before ShowResults, which would otherwise still print "--" for this
    // slot.
    ProjectStateFlags.flag[r.flag] = 1;
    recorded = true;
    MarkBuildingUnsaved();
    ShowResults();
    // Lets the new numbers be painted before the next slot starts. User input is held back so that
    // a click cannot enter this method again halfway through the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  // The stress pass and the checks add the residual forces of every slot
  // whose flag is set: both run again with them once a slot has run (each
  // slot's limits come from the checks it found), as a fresh check of the
  // saved project computes them. Without a slot recorded nothing changed.
  if (recorded) RecheckDesignsWithStresses();
  ShowResults();
  PostFormCommand(WindowName::frmModello, FormCommandReload);
}

// Can be repeated without harm. Deletion follows the close later, and a new panel may have been
// opened by then, so each entry is cleared only if it still points to this object; without the
// tests the old panel's destructor would unregister the new one.
void TtbShk::FormClose() {
  if (Windows().Find(WindowName::tbShk) == this) Windows().Unregister(WindowName::tbShk);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
  if (tbShk == this) tbShk = nullptr;
}

void TtbShk::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// A posted command runs after the paint that shows it: a reload shows the
// results again.
void TtbShk::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QueuePostedCommand();
}

void TtbShk::RunPostedCommand(int command) {
  // Commands other than close and reload are ignored.
  if (command == FormCommandClose)
    Close();
  else if (command == FormCommandReload)
    ShowResults();
}

TtbShk* ShowShakedownPanel() {
  // An open panel is brought up again instead of creating a second one, which would take over the
  // same registry name.
  if (tbShk) {
    ShowChildWindow(tbShk);
    return tbShk;
  }
  tbShk = new TtbShk();
  if (QMdiSubWindow* sub = AddChildWindow(tbShk)) {
    // A single border with the system menu only.
    sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
    sub->adjustSize();
    // Changing window flags hides a widget in Qt, so the show has to come after it.
    sub->show();
  }
  return tbShk;
}

void RegisterShakedownPanel() {
  WindowClassEntry entry;
  // The factory goes through ShowShakedownPanel, so opening the window by name also reuses the
  // panel already open.
  entry.create = []() -> QWidget* { return ShowShakedownPanel(); };
  RegisterWindowClass(WindowName::tbShk, entry);
}
