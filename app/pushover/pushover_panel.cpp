#include "app/pushover/pushover_panel.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/not_available.h"
#include "app/pushover/pushover_panel_engine.h"
#include "app/window_factory.h"
#include "drawing/core/drawing_types.h"
#include "model/fields.h"
#include "model/design_state.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "model/records/results.h"
#include "nonlinear/pushover/pushover_export.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "views/solid_view.h"

TtbPsh* tbPsh = nullptr;

namespace {

enum {
  kPanelHelpContext = 781,
  kPanelRunStatus = 10014,       // " Analisi statica nonlineare "
  kPanelEvaluationStatus = 10036,  // " Verifica Pushover ..."
  kPanelNoHorizontalLoads = 29720,  // "Carichi orizzontali nulli"
  kPanelRunCaption = 29721,             // "Analisi a scansione"
  kPanelNoCapacities = 29722,
  kPanelNotRun = 29723,
};

// The collapse-mechanism boxes: bit of the mask (a set bit switches the
// check off).
enum PanelMechanismBit { MechColumnBending = 1, MechBeamBending = 2, MechColumnShear = 4, MechBeamShear = 8, MechJoints = 16 };

bool PanelFlag(int flag) { return ProjectStateFlags.flag[flag] != 0; }

// The five reduction factors (their ranges: the table of the parameters).
struct PanelFactor {
  int16_t ProjectParametersRecord::*field;
};
const PanelFactor kPanelFactors[5] = {
    {&ProjectParametersRecord::ductilityReductionFrames},
    {&ProjectParametersRecord::ductilityReductionWalls},
    {&ProjectParametersRecord::ductilityReductionDetailing},
    {&ProjectParametersRecord::confinementFactor},
    {&ProjectParametersRecord::rotationReductionSLV},
};

// The life-safety ground acceleration of the horizontal spectrum (the first
// 16-bit value of the SLV pair), thousandths of g.
int PanelLifeSafetyAg() { return ProjectParameters.groundAcceleration[2 * SeismicSLV]; }

// The horizontal behaviour factor of the life-safety limit state.
double PanelLifeSafetyQ() { return ProjectParameters.spectrumFactors[2 * SeismicSLV] / 100.0; }

// The modal analysis gave its first mode (the excited-mass grid reads it).
bool PanelFirstModePresent() {
  if (!PanelFlag(FlagElastic) || ProjectParameters.analysisKind != 1) return false;
  const auto& cases = LoadSlotTables.seismicCases;
  if (cases.empty()) return false;
  const SeismicCaseRecord& first = cases[0];
  return first.period[0] > 0.0 && (first.participation[0] != 0.0 || first.participation[1] != 0.0);
}

// A value label: white on red, or the window text on the button face.
void PanelColour(QLabel* label, bool alarm) {
  const QPalette standard = QApplication::palette(label);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, alarm ? QColor(Qt::red) : standard.color(QPalette::Button));
  p.setColor(QPalette::WindowText, alarm ? QColor(Qt::white) : standard.color(QPalette::WindowText));
  label->setPalette(p);
}

QLabel* PanelValueLabel(const char* name) {
  auto* label = new QLabel(QStringLiteral("--"));
  label->setObjectName(QString::fromLatin1(name));
  label->setAutoFillBackground(true);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(52);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  PanelColour(label, false);
  return label;
}

QCheckBox* PanelBox(const char* name, const QString& caption, const QString& hint) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(hint);
  box->setStatusTip(hint);
  return box;
}

QPushButton* PanelButton(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

TtbPsh::TtbPsh(QWidget* parent)
    : OptionWindow(WindowName::tbPsh, QStringLiteral("Quadro riassuntivo analisi pushover"), kPanelHelpContext, parent),
      engine_(&DefaultPushoverPanelEngine()) {
  // Repainted on every posted command, even while it is the active form:
  // the elastic analysis and the settings of other windows post it a reload.
  SetTag(RepaintOnEveryPost * 32);
  // The settings and the summary in the body, which scrolls when the work
  // area has not the room for it; the note of the runs left out and the
  // commands in the foot under it, always in view.
  auto* layout = new QVBoxLayout(Body());
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(4, 4, 4, 0);

  // ---- settings ----
  auto* settings = new QHBoxLayout;
  auto* push = new QGroupBox(QStringLiteral("Forma e direzioni della spinta sismica"));
  auto* gp = new QGridLayout(push);
  CmbAcc = AddCombo(gp, 0, 0, QStringLiteral("acc.sismica"), "CmbAcc",
                    {QStringLiteral("Costante sull'altezza"), QStringLiteral("Lineare sull'altezza"),
                     QStringLiteral("Costante e Lineare")});
  Ensc = AddEdit(gp, 1, 0, QStringLiteral("n.direzioni"), "Ensc", [this] { EnscExit(); });
  chkEcc = PanelBox("chkEcc", QStringLiteral("eccentricità sismica addizionale in cm"), QString());
  gp->addWidget(chkEcc, 2, 0);
  edEcc = NewEdit(QStringLiteral("eccentricità sismica addizionale in cm"), "edEcc", [this] { edEccExit(); });
  gp->addWidget(edEcc, 2, 1);
  settings->addWidget(push);

  auto* factors = new QGroupBox(QStringLiteral("Fattori riduttivi della duttilità a collasso"));
  auto* gf = new QGridLayout(factors);
  Efrsi = AddEdit(gf, 0, 0, QStringLiteral("riduzione per Travi e Pilastri"), "Efrsi", [this] { FactorExit(0); });
  Efrpa = AddEdit(gf, 1, 0, QStringLiteral("per Pareti (H>5*B)"), "Efrpa", [this] { FactorExit(1); });
  Efrli = AddEdit(gf, 2, 0, QStringLiteral("per carenza dettagli sismici"), "Efrli", [this] { FactorExit(2); });
  Efrco = AddEdit(gf, 3, 0, QStringLiteral("car. confinamento"), "Efrco", [this] { FactorExit(3); });
  BtnDefault = PanelButton("BtnDefault", QStringLiteral("valori default"));
  gf->addWidget(BtnDefault, 4, 0, 1, 2);
  settings->addWidget(factors);
  layout->addLayout(settings);

  auto* conditions = new QHBoxLayout;
  auto* sle = new QGroupBox(QStringLiteral("Condizioni Slo/Sld"));
  auto* vle = new QVBoxLayout(sle);
  ChkSleRot = PanelBox("ChkSleRot", QStringLiteral("Rotazione pr.fles."),
                  QStringLiteral("Primo raggiungimento della rotazione di snervamento in qualche elemento"));
  ChkSleSco = PanelBox("ChkSleSco", QStringLiteral("Scorrimento piani"),
                  QStringLiteral("Primo raggiungimento dello scorrimento limite di interpiano lungo le campate"));
  vle->addWidget(ChkSleRot);
  vle->addWidget(ChkSleSco);
  conditions->addWidget(sle);

  auto* slv = new QGroupBox(QStringLiteral("Condizioni Slv"));
  auto* gv = new QGridLayout(slv);
  ChkSlvRot = PanelBox("ChkSlvRot", QStringLiteral("Rotazione presso-flessionale"),
                  QStringLiteral("Primo raggiungimento dell'aliquota prefissata della rotazione ultima in qualche "
                                 "elemento"));
  ChkSlvRfe = PanelBox("ChkSlvRfe", QStringLiteral("Resistenza a taglio"),
                  QStringLiteral("Primo raggiungimento della resistenza a taglio in qualche elemento (travi/pilastri)"));
  ChkSlvRfn = PanelBox("ChkSlvRfn", QStringLiteral("Resistenza nodo"),
                  QStringLiteral("Primo raggiungimento della resistenza a compressione/trazione diagonale in qualche "
                                 "nodo (richiesta per e.esistenti)"));
  gv->addWidget(ChkSlvRot, 0, 0, 1, 2);
  gv->addWidget(ChkSlvRfe, 1, 0, 1, 2);
  gv->addWidget(ChkSlvRfn, 2, 0, 1, 2);
  Efrds = AddEdit(gv, 3, 0, QStringLiteral("riduzione della rotazione limite per SLV"), "Efrds",
                  [this] { FactorExit(4); });
  conditions->addWidget(slv);

  auto* mechanisms = new QGroupBox(QStringLiteral("Meccanismi di crisi negli elementi"));
  auto* vm = new QVBoxLayout(mechanisms);
  ChkCofPil = PanelBox("ChkCofPil", QStringLiteral("Collasso p.fles.pil."),
                  QStringLiteral("Abilita controlli per collasso a p.flessione nei pilastri"));
  ChkCofTrv = PanelBox("ChkCofTrv", QStringLiteral("Collasso fles.trv."),
                  QStringLiteral("Abilita controlli per collasso a flessione nelle travi"));
  ChkCotPil = PanelBox("ChkCotPil", QStringLiteral("Collasso taglio pil."),
                  QStringLiteral("Abilita controlli per collasso a taglio nei pilastri"));
  ChkCotTrv = PanelBox("ChkCotTrv", QStringLiteral("Collasso taglio trv."),
                  QStringLiteral("Abilita controlli per collasso a taglio nelle travi"));
  ChkCoNod = PanelBox("ChkCoNod", QStringLiteral("Collasso nodi"),
                 QStringLiteral("Abilita controlli per collasso fragile dei nodi"));
  for (QCheckBox* b : {ChkCofPil, ChkCofTrv, ChkCotPil, ChkCotTrv, ChkCoNod}) vm->addWidget(b);
  // Bending collapse is always checked; the two conditions without a switch
  // are always part of the limit states.
  for (QCheckBox* b : {ChkCofPil, ChkCofTrv, ChkSleSco, ChkSlvRot}) b->setEnabled(false);
  conditions->addWidget(mechanisms);
  layout->addLayout(conditions);

  // ---- summary ----
  auto* results = new QHBoxLayout;
  static const char* const kStates[4] = {"SLO", "SLD", "SLV", "SLC"};
  static const char* const kAd[4] = {"ADslo", "ADsld", "ADslv", "ADslc"};
  static const char* const kAc[4] = {"ACslo", "ACsld", "ACslv", "ACslc"};
  static const char* const kRu[4] = {"RUslo", "RUsld", "RUslv", "RUslc"};
  auto* ground = new QGroupBox(QStringLiteral("Acc. al suolo"));
  auto* gg = new QGridLayout(ground);
  auto* ductility = new QGroupBox(QStringLiteral("Rapp. duttilità"));
  auto* gd = new QGridLayout(ductility);
  gg->addWidget(new QLabel(QStringLiteral("domanda Pga")), 1, 0);
  gg->addWidget(new QLabel(QStringLiteral("capacità Pga")), 2, 0);
  gd->addWidget(new QLabel(QStringLiteral("cap./domanda")), 1, 0);
  for (int s = 0; s < 4; ++s) {
    gg->addWidget(new QLabel(QString::fromLatin1(kStates[s])), 0, s + 1, Qt::AlignCenter);
    gd->addWidget(new QLabel(QString::fromLatin1(kStates[s])), 0, s + 1, Qt::AlignCenter);
    AD[s] = PanelValueLabel(kAd[s]);
    AC[s] = PanelValueLabel(kAc[s]);
    RU[s] = PanelValueLabel(kRu[s]);
    gg->addWidget(AD[s], 1, s + 1);
    gg->addWidget(AC[s], 2, s + 1);
    gd->addWidget(RU[s], 1, s + 1);
  }
  auto* left = new QVBoxLayout;
  left->addWidget(ground);
  left->addWidget(ductility);
  results->addLayout(left);

  auto* q = new QGroupBox(QStringLiteral("Stima del fattore di struttura q (SLV)"));
  auto* gq = new QGridLayout(q);
  lbRs = PanelValueLabel("lbRs");
  lbQpr = PanelValueLabel("lbQpr");
  lbQpc = PanelValueLabel("lbQpc");
  gq->addWidget(new QLabel(QStringLiteral("rapporto minimo di sovraresistenza au/al")), 0, 0);
  gq->addWidget(lbRs, 0, 1);
  gq->addWidget(new QLabel(QStringLiteral("calcolato dal rapporto di sovraresistenza")), 1, 0);
  gq->addWidget(lbQpr, 1, 1);
  gq->addWidget(new QLabel(QStringLiteral("calcolato dalla verifica di duttilità pushover")), 2, 0);
  gq->addWidget(lbQpc, 2, 1);
  // Beside the summary, under the q estimate: the control point and the unit
  // of the results, so that the whole panel fits the work area of the main
  // window at its default size.
  auto* right = new QVBoxLayout;
  right->addWidget(q);
  auto* lower = new QHBoxLayout;
  auto* displacement = new QGroupBox(QStringLiteral("Spostamento"));
  auto* gs = new QGridLayout(displacement);
  ChkUtype = PanelBox("ChkUtype", QStringLiteral("Punto assegnato"),
                      QStringLiteral("Spostamento ottenuto come equivalenza energetica"));
  gs->addWidget(ChkUtype, 0, 0, 1, 4);
  Eliv = AddEdit(gs, 1, 0, QStringLiteral("Livello"), "Eliv", [this] { ElivExit(); });
  Enod = AddEdit(gs, 1, 2, QStringLiteral("Montante"), "Enod", [this] { EnodExit(); });
  lower->addWidget(displacement, 1);
  auto* strength = new QGroupBox(QStringLiteral("Resistenza"));
  auto* gr = new QGridLayout(strength);
  CmbResPsh = AddCombo(gr, 0, 0, QString(), "CmbResPsh", {QStringLiteral("Acc. (% g)"), QStringLiteral("Taglio(T)")});
  lower->addWidget(strength);
  right->addLayout(lower);
  results->addLayout(right);
  layout->addLayout(results);
  // Under the summary, in the foot: the runs it leaves out, when there are
  // any, in an area of the panel's width (the body makes it) that scrolls
  // when the panel has not the room to show it whole (FitLeftOut); then the
  // commands. The foot keeps the spacing of the panel's parts.
  auto* foot = new QVBoxLayout(Foot());
  foot->setContentsMargins(4, layout->spacing(), 4, 4);
  foot->setSpacing(layout->spacing());
  lbLeftOut = new QLabel;
  lbLeftOut->setObjectName(QStringLiteral("lbLeftOut"));
  lbLeftOut->setWordWrap(true);
  lbLeftOut->setTextFormat(Qt::PlainText);
  lbLeftOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  sbLeftOut = new QScrollArea;
  sbLeftOut->setObjectName(QStringLiteral("sbLeftOut"));
  sbLeftOut->setFrameShape(QFrame::NoFrame);
  sbLeftOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbLeftOut->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sbLeftOut->setWidgetResizable(true);
  sbLeftOut->setWidget(lbLeftOut);
  sbLeftOut->viewport()->setAutoFillBackground(false);
  sbLeftOut->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  sbLeftOut->setFixedHeight(0);
  // Reached from the keyboard only when there is something to scroll.
  sbLeftOut->setFocusPolicy(Qt::NoFocus);
  connect(sbLeftOut->verticalScrollBar(), &QScrollBar::rangeChanged, sbLeftOut,
          [this](int, int maximum) { sbLeftOut->setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus); });
  sbLeftOut->setVisible(false);
  foot->addWidget(sbLeftOut);

  // ---- commands ----
  auto* buttons = new QHBoxLayout;
  BtnMecc = PanelButton("BtnMecc", QStringLiteral("M.eccitata"));
  BtnAvvia = PanelButton("BtnAvvia", QStringLiteral("Analisi"));
  Button1 = PanelButton("Button1", QStringLiteral("Ris. Analisi"));
  Button2 = PanelButton("Button2", QStringLiteral("Ris.Verifica"));
  Button3 = PanelButton("Button3", QStringLiteral("Curve push."));
  for (QPushButton* b : {BtnMecc, BtnAvvia, Button1, Button2, Button3}) buttons->addWidget(b);
  foot->addLayout(buttons);

  connect(CmbAcc, qOverload<int>(&QComboBox::activated), this, [this] { CmbAccChange(); });
  connect(chkEcc, &QCheckBox::toggled, this, [this] { chkEccClick(); });
  for (QCheckBox* b : {ChkSleRot, ChkSlvRfe, ChkSlvRfn, ChkCofPil, ChkCofTrv, ChkCotPil, ChkCotTrv, ChkCoNod})
    connect(b, &QCheckBox::toggled, this, [this, b] { SwitchClick(b); });
  connect(ChkUtype, &QCheckBox::toggled, this, [this] { ChkUtypeClick(); });
  connect(CmbResPsh, qOverload<int>(&QComboBox::activated), this, [this] { CmbResPshChange(); });
  connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
  connect(BtnAvvia, &QPushButton::clicked, this, [this] { BtnAvviaClick(); });
  connect(BtnMecc, &QPushButton::clicked, this, [this] { BtnMeccClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  // FormCreate: a project whose seismic parameters are not set takes the
  // default reduction factors; a direction count outside 2..16 (a file of
  // another version) is brought inside.
  if (PanelLifeSafetyAg() == 0) BtnDefaultClick();
  ProjectParametersRecord& p = ProjectParameters;
  const int16_t directions =
      static_cast<int16_t>(std::clamp<int>(p.pushoverDirections, kPushoverMinDirections, kPushoverMaxDirections));
  if (SetShortIfChanged(p.pushoverDirections, directions)) {
    Flux.Invalidate(InvalidationPushoverSettings);
    PostFormCommand(WindowName::grMecc, FormCommandReload);
  }
  ShowSummary();
  // The first paint shows the summary again, once the window is placed.
  SetTag(Tag() + FormCommandReload);
}

TtbPsh::~TtbPsh() {
  if (tbPsh == this) tbPsh = nullptr;
}

void TtbPsh::FormClose() {
  if (tbPsh == this) tbPsh = nullptr;
}

void TtbPsh::SetEngine(PushoverPanelEngine* engine) { engine_ = engine ? engine : &DefaultPushoverPanelEngine(); }

QLineEdit* TtbPsh::FactorEdit(int i) const {
  QLineEdit* const edits[5] = {Efrsi, Efrpa, Efrli, Efrco, Efrds};
  return i >= 0 && i < 5 ? edits[i] : nullptr;
}

void TtbPsh::FormDeactivate() {
  // Every field commits when it is left; nothing is pending here.
}

// ---- showing ----------------------------------------------------------------------

void TtbPsh::ShowSummary() {
  ProjectParametersRecord& p = ProjectParameters;
  // The bending-collapse checks cannot be switched off.
  p.pushoverDisabledCollapse &= static_cast<uint8_t>(~(MechColumnBending | MechBeamBending));
  {
    const QSignalBlocker b1(CmbAcc), b2(chkEcc), b3(ChkSleRot), b4(ChkSlvRfe), b5(ChkSlvRfn), b6(ChkCofPil),
        b7(ChkCofTrv), b8(ChkCotPil), b9(ChkCotTrv), b10(ChkCoNod);
    SelectItem(CmbAcc, p.pushoverDistribution);
    Ensc->setText(QString::number(p.pushoverDirections));
    chkEcc->setChecked(p.pushoverEccentricityOn != 0);
    edEcc->setText(QString::number(p.pushoverEccentricity));
    EnableEdit(edEcc, p.pushoverEccentricityOn != 0);
    for (int i = 0; i < 5; ++i) FactorEdit(i)->setText(Fixed((p.*kPanelFactors[i].field) / 100.0, 2));
    ChkSleRot->setChecked(p.pushoverYieldRotationLimit != 0);
    ChkSleSco->setChecked(true);
    ChkSlvRot->setChecked(true);
    ChkSlvRfe->setChecked(p.pushoverShearLimit != 0);
    ChkSlvRfn->setChecked(p.pushoverJointLimit != 0);
    const uint8_t mask = p.pushoverDisabledCollapse;
    ChkCofPil->setChecked(true);
    ChkCofTrv->setChecked(true);
    ChkCotPil->setChecked(!(mask & MechColumnShear));
    ChkCotTrv->setChecked(!(mask & MechBeamShear));
    ChkCoNod->setChecked(!(mask & MechJoints));
  }
  {
    const PushoverControlSettingsRecord& c = PushoverControlSettings;
    const QSignalBlocker b1(ChkUtype), b2(CmbResPsh);
    ChkUtype->setChecked(c.assignedPoint != 0);
    Eliv->setText(QString::number(c.level));
    Enod->setText(QString::number(c.columnLine));
    EnableEdit(Eliv, c.assignedPoint != 0);
    EnableEdit(Enod, c.assignedPoint != 0);
    SelectItem(CmbResPsh, c.resultUnit);
  }

  // The pushover stands on the elastic analysis and on the designed beams
  // and columns (a building without beams has none to design); once run and
  // evaluated there is nothing left to do.
  const bool ran = PanelFlag(FlagPushover), evaluated = PanelFlag(FlagPushoverCurves);
  BtnAvvia->setEnabled(PanelFlag(FlagElastic) && KindDesigned(FlagBeamsDesigned) && KindDesigned(FlagColumnsDesigned) &&
                       !(ran && evaluated));
  BtnMecc->setEnabled(PanelFirstModePresent());

  const bool summary = ran && evaluated && !PushoverResults().empty();
  PushoverPanelSummary s;
  if (summary) engine_->Summarise(s);
  // Runs none of which holds an evaluation (each stopped before its end, or
  // evaluated beyond what its record keeps) leave the summary without a
  // value: dashes, as before a run; their grids and curves still open.
  if (summary && s.anyEvaluated) {
    for (int i = 0; i < 4; ++i) {
      AD[i]->setText(Fixed(s.demandAg[i], 3));
      AC[i]->setText(Fixed(s.capacityAg[i], 3));
      RU[i]->setText(Fixed(s.displacementRatio[i], 3));
      PanelColour(AD[i], false);
      PanelColour(AC[i], s.capacityAg[i] < s.demandAg[i]);
      PanelColour(RU[i], s.displacementRatio[i] < 1.0);
    }
    lbRs->setText(Fixed(s.overstrengthRatio, 2));
    lbQpr->setText(Fixed(s.overstrengthFactor, 2));
    lbQpc->setText(Fixed(s.ductilityFactor, 2));
    PanelColour(lbRs, false);
    PanelColour(lbQpr, s.overstrengthFactor < PanelLifeSafetyQ());
    PanelColour(lbQpc, s.ductilityFactor < PanelLifeSafetyQ());
  } else {
    for (QLabel* label : {AD[0], AD[1], AD[2], AD[3], AC[0], AC[1], AC[2], AC[3], RU[0], RU[1], RU[2], RU[3], lbRs,
                          lbQpr, lbQpc}) {
      label->setText(QStringLiteral("--"));
      PanelColour(label, false);
    }
  }
  // The runs the summary leaves out, beside it.
  QStringList leftOut;
  if (summary)
    for (const std::string& line : s.leftOut) leftOut << FromCp1252(line);
  // Shown before its text changes, so that the note's area hears of the
  // text's new height and holds all of it.
  sbLeftOut->setVisible(!leftOut.isEmpty());
  lbLeftOut->setText(leftOut.join(QLatin1Char('\n')));
  FitLeftOut();
  for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(summary);
  SetTag(Tag() - GetFormCommand(Tag()));
}

void TtbPsh::FitLeftOut() {
  if (sbLeftOut->isHidden()) return;
  // The note takes the panel's width (the body makes it) less the foot's
  // margins. The panel is its body over its foot.
  const QLayout* foot = Foot()->layout();
  const QSize body = BodyArea()->sizeHint();
  const QMargins margins = foot->contentsMargins();
  const int width = std::max(body.width(), foot->sizeHint().width()) - margins.left() - margins.right();
  const int whole = lbLeftOut->heightForWidth(width);
  int height = whole;
  const QSize room = RoomInWorkArea();
  if (room.isValid()) {
    // The other parts: the panel less the note. A note taller than the rest
    // of the room shows the whole lines that it holds, one at the least,
    // and scrolls a line at a time; where even the one line leaves the
    // panel short of room, the body scrolls too, and the commands stay in
    // view under the note.
    const int others = body.height() + foot->sizeHint().height() - sbLeftOut->maximumHeight();
    const int free = room.height() - others;
    const int line = std::max(1, lbLeftOut->fontMetrics().lineSpacing());
    sbLeftOut->verticalScrollBar()->setSingleStep(line);
    if (whole > free) height = std::min(whole, std::max(free / line, 1) * line);
  }
  if (height != sbLeftOut->maximumHeight()) sbLeftOut->setFixedHeight(height);
}

// ---- edits ------------------------------------------------------------------------

void TtbPsh::SettingsChanged(bool curveToFirst) {
  if (curveToFirst) Flux.curve = 1;
  // The record layout follows the settings: the current curve stays on them.
  Flux.curvePage = std::clamp(Flux.curvePage, 1, cFlux::CurvePages());
  Flux.curve = std::clamp(Flux.curve, 1, std::max(1, cFlux::CurvesPerPage()));
  Flux.Invalidate(InvalidationPushoverSettings);
  ShowSummary();
}

void TtbPsh::EnscExit() {
  const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::pushoverDirections);
  if (!ParseShortField(ProjectParameters.pushoverDirections, EditText(Ensc), r.StoredMin(), r.StoredMax())) {
    Ensc->setText(QString::number(ProjectParameters.pushoverDirections));
    return;
  }
  PostFormCommand(WindowName::grMecc, FormCommandReload);
  SettingsChanged(true);
}

void TtbPsh::CmbAccChange() {
  if (!SetShortIfChanged(ProjectParameters.pushoverDistribution, static_cast<int16_t>(CmbAcc->currentIndex()))) return;
  SettingsChanged(true);
}

void TtbPsh::chkEccClick() {
  if (!SetShortIfChanged(ProjectParameters.pushoverEccentricityOn, chkEcc->isChecked() ? 1 : 0)) return;
  SettingsChanged(false);
}

void TtbPsh::edEccExit() {
  const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::pushoverEccentricity);
  if (!ParseShortField(ProjectParameters.pushoverEccentricity, EditText(edEcc), r.StoredMin(), r.StoredMax())) {
    edEcc->setText(QString::number(ProjectParameters.pushoverEccentricity));
    return;
  }
  SettingsChanged(false);
}

void TtbPsh::FactorExit(int i) {
  QLineEdit* edit = FactorEdit(i);
  if (!edit) return;
  const PanelFactor& f = kPanelFactors[i];
  const ParameterRange& r = ParameterRangeOf(f.field);
  if (!ParseScaledShortField(ProjectParameters.*f.field, EditText(edit), r.min, r.max, r.factor)) {
    edit->setText(Fixed((ProjectParameters.*f.field) / 100.0, 2));
    return;
  }
  SettingsChanged(false);
}

void TtbPsh::SwitchClick(QCheckBox* box) {
  ProjectParametersRecord& p = ProjectParameters;
  const bool on = box->isChecked();
  bool changed = false;
  if (box == ChkSleRot) {
    changed = SetShortIfChanged(p.pushoverYieldRotationLimit, on ? 1 : 0);
  } else if (box == ChkSlvRfe) {
    changed = SetShortIfChanged(p.pushoverShearLimit, on ? 1 : 0);
  } else if (box == ChkSlvRfn) {
    changed = SetShortIfChanged(p.pushoverJointLimit, on ? 1 : 0);
  } else if (box == ChkCofPil || box == ChkCofTrv) {
    // Always on, and nothing derived depends on it.
    p.pushoverDisabledCollapse &= static_cast<uint8_t>(~(box == ChkCofPil ? MechColumnBending : MechBeamBending));
    return;
  } else {
    const uint8_t bit = box == ChkCotPil ? MechColumnShear : box == ChkCotTrv ? MechBeamShear : MechJoints;
    const uint8_t mask = on ? static_cast<uint8_t>(p.pushoverDisabledCollapse & ~bit)
                            : static_cast<uint8_t>(p.pushoverDisabledCollapse | bit);
    changed = SetByteIfChanged(p.pushoverDisabledCollapse, mask);
  }
  if (changed) SettingsChanged(false);
}

// The control point: a level of the building above the foundation (level
// 0 has no free displacement, and the highest level is the level count
// minus one) and one of its column lines.
static int PanelTopLevel() { return std::max(1, Dimensions.nl - 1); }
static int PanelLastLine() { return std::max<int>(1, Dimensions.nc); }

void TtbPsh::ChkUtypeClick() {
  if (!SetByteIfChanged(PushoverControlSettings.assignedPoint, ChkUtype->isChecked() ? 1 : 0)) return;
  SettingsChanged(false);
}

void TtbPsh::ElivExit() {
  if (!ParseShortField(PushoverControlSettings.level, EditText(Eliv), 1, PanelTopLevel())) {
    Eliv->setText(QString::number(PushoverControlSettings.level));
    return;
  }
  SettingsChanged(false);
}

void TtbPsh::EnodExit() {
  if (!ParseShortField(PushoverControlSettings.columnLine, EditText(Enod), 1, PanelLastLine())) {
    Enod->setText(QString::number(PushoverControlSettings.columnLine));
    return;
  }
  SettingsChanged(false);
}

void TtbPsh::CmbResPshChange() {
  const uint8_t unit = CmbResPsh->currentIndex() == 1 ? PushoverUnitBaseShear : PushoverUnitAcceleration;
  if (!SetByteIfChanged(PushoverControlSettings.resultUnit, unit)) return;
  // Only the charts and the export read the unit: the runs stay.
  PostFormCommand(WindowName::frmVistaPsh, FormCommandReload);
}

void TtbPsh::BtnDefaultClick() {
  ProjectParametersRecord& p = ProjectParameters;
  const ProjectParametersRecord& d = kDefaultProjectParameters;
  bool changed = false;
  // The confinement factor keeps its value.
  for (int16_t ProjectParametersRecord::*field :
       {&ProjectParametersRecord::ductilityReductionFrames, &ProjectParametersRecord::ductilityReductionWalls,
        &ProjectParametersRecord::ductilityReductionDetailing, &ProjectParametersRecord::rotationReductionSLV,
        &ProjectParametersRecord::pushoverDistribution})
    changed |= SetShortIfChanged(p.*field, d.*field);
  if (changed) SettingsChanged(false);
}

// ---- the analysis -----------------------------------------------------------------

void TtbPsh::ShowRunFailure(int failure, const std::string& detail) {
  int text = kPanelNotRun;
  switch (failure) {
    case PushoverStaticFailure:
      return;  // the run has shown its own box
    case PushoverNoPattern:
      text = kPanelNoHorizontalLoads;
      break;
    case PushoverNoCapacities:
      text = kPanelNoCapacities;
      break;
    default:
      break;
  }
  std::string message = LoadResString(text);
  if (!detail.empty()) message += "\n" + detail;
  UI().MessageBox(message, LoadResString(kPanelRunCaption), IconError, ButtonsOk);
}

void TtbPsh::BtnAvviaClick() {
  FormDeactivate();
  if (!BtnAvvia->isEnabled()) return;
  uint8_t& ran = ProjectStateFlags.flag[FlagPushover];
  uint8_t& evaluated = ProjectStateFlags.flag[FlagPushoverCurves];
  if (!ran) {
    evaluated = 0;
    MessageList.Clear(PhasePushover);
    ShowStatusTextId(kPanelRunStatus);
    PushoverOutcome outcome;
    if (engine_->Run(outcome)) {
      Flux.Invalidate(InvalidationRefreshAll);
      ran = 1;
      evaluated = 0;
    } else {
      ShowStatusText(std::string());
      ran = evaluated = 0;
      ShowRunFailure(outcome.failure, outcome.message);
    }
  }
  if (ran && !evaluated) {
    ShowStatusTextId(kPanelEvaluationStatus);
    // A refused evaluation changed nothing.
    if (engine_->Evaluate()) {
      evaluated = 1;
      MarkBuildingUnsaved();
    }
  }
  ShowStatusText(std::string());
  ShowSummary();
  PostFormCommand(WindowName::frmModello, FormCommandReload);
  if (glMdl) {
    glMdl->Button(QStringLiteral("BtnMovePsh"))->setEnabled(ran != 0);
    for (const char* name : {"ImpPshSlo", "ImpPshSld", "ImpPshSlv", "ImpPshSlc"})
      glMdl->Button(QLatin1String(name))->setEnabled(evaluated != 0);
  }
}

// ---- the windows the panel opens --------------------------------------------------

void TtbPsh::BtnMeccClick() {
  if (!ShowOrCreate(WindowName::grMecc)) ShowNotYetAvailable(BtnMecc->text());
}

void TtbPsh::Button1Click() {
  if (!ShowOrCreate(WindowName::grRks)) ShowNotYetAvailable(Button1->text());
}

void TtbPsh::Button2Click() {
  if (!ShowOrCreate(WindowName::grPsh)) ShowNotYetAvailable(Button2->text());
}

void TtbPsh::Button3Click() {
  Flux.drawingKind = DrawingPushover;
  RunOrTell(Views().Provides(ViewLayer::Operation::ShowPushoverCurveView), [] { Views().ShowPushoverCurveView(); },
            Button3->text());
}

TtbPsh* ShowPushoverPanel() { return ShowOptionWindow(tbPsh); }

void RegisterPushoverPanel() {
  RegisterOptionWindow(WindowName::tbPsh, [] { return static_cast<QWidget*>(ShowPushoverPanel()); });
}
