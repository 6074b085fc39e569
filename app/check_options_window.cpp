/*
 * Edits the checks, factors and limits held per limit state in LimitStateTable, plus the joint
 * factors and exposure choices in ProjectParameters. Two panels are built once, and the lists
 * fields_ and switches_ tie each control to a record, which may depend on the design code. Reload
 * shows the stored values; the handlers write a control back. Changes to the table are found by
 * comparing it with a LimitStatesBefore copy, and FollowEdit then drops or remakes what read the
 * old values. The table must be allocated before it is indexed, and reloading_ stops handlers from
 * writing while Reload runs.
 */
#include "app/check_options_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/rule_changes.h"
#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/limit_state_readers.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"

// Cleared by FormClose or the destructor, and only when it still points to the window concerned.
// FormDeactivate writes nothing for a window that is no longer this one.
TtbOve* tbOve = nullptr;

namespace {

enum { kCheckOptionsCaption = 9080, kCheckOptionsHelp = 75 };

using LsField = int16_t LimitStateRecord::*;

// The limit states of the window's columns: Slq, Slf, Slr, Slu, Slv, Sld.
constexpr int kColumnStates[6] = {LimitStateQuasiPermanent, LimitStateFrequent, LimitStateRare,
                                  LimitStateUltimate,       LimitStateSeismicLife, LimitStateSeismicDamage};

// The factors are stored x100 and the crack widths x10 in 16-bit fields: an
// entry is kept within what the field holds (327.67 for a factor).
double MaxScaledEntry(int scale) { return std::min(1000.0, 32767.0 / scale); }

// The factors accepted: a strength or a soil pressure is divided by them,
// 1.00 to 10.00 (as a project file's factors are held on opening and the
// data check holds them).
constexpr double kLeastFactor = kMaterialFactorMin / 100.0;
constexpr double kLargestFactor = kMaterialFactorMax / 100.0;

// Has to hold before LimitStateTable is indexed or copied. The edit, switch and default handlers
// return early without it, and Reload stops after the controls that need no record.
bool LimitStatesAllocated() { return LimitStateTable.Capacity() >= kLimitStateCount; }

// The limit states as an edit found them.
struct LimitStatesBefore {
  LimitStateRecord states[kLimitStateCount];
  // Copies kLimitStateCount whole records as bytes, so the caller must have checked
  // LimitStatesAllocated first. It is constructed before the first write of an edit, or the change
  // would be missing from the comparison.
  LimitStatesBefore() { std::memcpy(states, LimitStateTable.data(), sizeof states); }
  // Compares the copy with the table as it stands at the time of the call, so the follow-up copies
  // to other limit states have to be done by then.
  uint8_t ReadersOfChanges() const { return ReadersOfChangedLimitStates(states, LimitStateTable.data()); }
};

// Drops and makes again what reads the values an edit changed
// (ParameterReaders): the load factors as the limit states' grid does, the
// rest as the rule windows do (the checks made again; the pushover, the
// shakedowns and the bars as laid out dropped where they read the value).
void FollowEdit(uint8_t readers) {
  // The analysis bit is handled here and masked out of what goes on to FollowChangedRules, so a
  // change read by both the analysis and the checks takes both paths.
  if (readers & ReadByAnalysis) Flux.Invalidate(InvalidationElasticAnalysis);
  FollowChangedRules(static_cast<uint8_t>(readers & ~ReadByAnalysis));
}

}  // namespace

// An edit field of a LimitStateRecord value.
struct TtbOve::Field {
  QLineEdit* edit;
  int state;          // its limit state under codes 0 and 1
  int stateCode2;     // under code 2
  LsField value;
  int scale;          // 100 for the factors and drift limits, 10 for the crack widths
  // Also tells EditExit which upper limit applies: kLeastFactor marks a factor that a strength or
  // pressure is divided by.
  double min;
  // When this switch is 0 the text is left blank, although the record still holds a value.
  LsField shownBy;    // the switch of its record that shows the value
  // Not owned here; on the limit-state panel its checked state decides whether the edit is
  // enabled, so Reload has to set the boxes before the edits.
  QCheckBox* box;     // the box that enables it; null on the allowable-stress panel
  int copyTo;         // the limit state that receives a copy, -1 for none

  // Resolved at each call rather than stored, so the same control follows a change of design code
  // without the panel being rebuilt.
  int State() const { return ProjectParameters.designCode == DesignCodeLimitStates96 ? stateCode2 : state; }
};

// A check box of a LimitStateRecord switch.
struct TtbOve::Switch {
  QCheckBox* box;
  int state;
  int stateCode2;
  LsField value;
  bool seismic;  // enabled only with the seismic design
  // The operational column: seismic under code 0, the ultimate state under code 2.
  bool seismicUnderCode0;

  int State() const { return ProjectParameters.designCode == DesignCodeLimitStates96 ? stateCode2 : state; }
};

// Both panels are built whatever the design code is, since Reload touches the controls of both and
// merely shows one of them.
TtbOve::TtbOve(QWidget* parent)
    : OptionWindow(WindowName::tbOve, FromCp1252(LoadResString(kCheckOptionsCaption)), kCheckOptionsHelp, parent) {
  SetTag(128 << 2);
  BuildLimitStatePanel();
  BuildAllowablePanel();
  PostFormCommand(this, FormCommandReload);
  Reload();
}

TtbOve::~TtbOve() {
  if (tbOve == this) tbOve = nullptr;
}

void TtbOve::FormClose() {
  if (tbOve == this) tbOve = nullptr;
}

// Creates the controls and enters each edit in fields_ and each check box except the joint ones in
// switches_. From then on Reload and the handlers work through those lists, so a control added
// here without an entry would neither show nor store anything.
void TtbOve::BuildLimitStatePanel() {
  PanelSl = AddPanel("PanelSl");
  auto* panel = new QVBoxLayout(PanelSl);
  panel->setContentsMargins(0, 0, 0, 0);

  auto* checks = new QGroupBox(QStringLiteral("Verifiche e coefficienti per stato limite"));
  panel->addWidget(checks);
  auto* grid = new QGridLayout(checks);
  grid->setHorizontalSpacing(4);
  const QString columns[6] = {QStringLiteral("Slq"), QStringLiteral("Slf"), QStringLiteral("Slr"),
                              QStringLiteral("Slu"), QStringLiteral("Slv"), QStringLiteral("Sld")};
  // The click handler captures b by value, because it runs long after this function and its locals
  // are gone.
  auto box = [&](int row, int column, const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption);
    b->setObjectName(QString::fromLatin1(name));
    grid->addWidget(b, row, column);
    connect(b, &QCheckBox::clicked, this, [this, b] { SwitchClick(b); });
    return b;
  };
  auto edit = [&](int row, int column, const char* name, const QString& label) {
    // NewEdit wants the callback before the edit it belongs to exists. The shared slot is captured
    // while empty and filled right after the call, and the callback keeps it alive.
    auto self = std::make_shared<QLineEdit*>(nullptr);
    QLineEdit* e = NewEdit(label, name, [this, self] { EditExit(*self); });
    *self = e;
    e->setMaximumWidth(64);
    e->setAlignment(Qt::AlignRight);
    grid->addWidget(e, row, column);
    return e;
  };
  auto label = [&](int row, const QString& text) {
    auto* l = new QLabel(text);
    grid->addWidget(l, row, 0);
  };

  // The stress (or strength) checks head the columns of the material factors.
  label(0, QStringLiteral("Verifiche"));
  cbPvt = box(0, 1, "cbPvt", columns[0]);
  cbFvt = box(0, 2, "cbFvt", columns[1]);
  cbRvt = box(0, 3, "cbRvt", columns[2]);
  cbUvr = box(0, 4, "cbUvr", columns[3]);
  cbSvr = box(0, 5, "cbSvr", columns[4]);
  cbDvt = box(0, 6, "cbDvt", columns[5]);
  struct Row {
    const char* caption;
    const char* names[6];
    // Points at the window's members, so that the loop below can assign them by row and column.
    QLineEdit** edits[6];
    LsField value;
  };
  const Row rows[5] = {
      {"Cls compr.", {"Pccm", "Fccm", "Rccm", "Uccm", "Sccm", "Dccm"}, {&Pccm, &Fccm, &Rccm, &Uccm, &Sccm, &Dccm},
       &LimitStateRecord::concreteCompressionFactor},
      {"Cls trazione", {"Pctm", "Fctm", "Rctm", "Uctm", "Sctm", "Dctm"}, {&Pctm, &Fctm, &Rctm, &Uctm, &Sctm, &Dctm},
       &LimitStateRecord::concreteTensionFactor},
      {"Cls taglio", {"Pcsm", "Fcsm", "Rcsm", "Ucsm", "Scsm", "Dcsm"}, {&Pcsm, &Fcsm, &Rcsm, &Ucsm, &Scsm, &Dcsm},
       &LimitStateRecord::concreteShearFactor},
      {"Fe trazione", {"Pfem", "Ffem", "Rfem", "Ufem", "Sfem", "Dfem"}, {&Pfem, &Ffem, &Rfem, &Ufem, &Sfem, &Dfem},
       &LimitStateRecord::steelFactor},
      {"Aderenza", {"Padm", "Fadm", "Radm", "Uadm", "Sadm", "Dadm"}, {&Padm, &Fadm, &Radm, &Uadm, &Sadm, &Dadm},
       &LimitStateRecord::bondFactor},
  };
  // Copies the pointers, so it has to stand after the six boxes are made. Each box governs the
  // five material factors in its column.
  QCheckBox* const heads[6] = {cbPvt, cbFvt, cbRvt, cbUvr, cbSvr, cbDvt};
  for (int r = 0; r < 5; ++r) {
    label(r + 1, QString::fromUtf8(rows[r].caption));
    for (int c = 0; c < 6; ++c) {
      QLineEdit* e = edit(r + 1, c + 1, rows[r].names[c], QString::fromUtf8(rows[r].caption));
      *rows[r].edits[c] = e;
      const int ls = kColumnStates[c];
      // The switch that shows the text has to be the same one that the head box of the column
      // edits in switches_: strengthCheck for Slu and Slv, stressCheck for the other four.
      const bool strength = ls == LimitStateUltimate || ls == LimitStateSeismicLife;
      // Two columns feed a second limit state that has no column of its own here: Slv feeds the
      // capacity-design state and Sld the operational one. The remaining columns give -1.
      const int copyTo = ls == LimitStateSeismicLife ? LimitStateCapacityDesign
                         : ls == LimitStateSeismicDamage ? LimitStateSeismicOperational
                                                         : -1;
      fields_.push_back({e, ls, ls, rows[r].value, 100, kLeastFactor,
                         strength ? &LimitStateRecord::strengthCheck : &LimitStateRecord::stressCheck, heads[c],
                         copyTo});
    }
  }

  // Cracking.
  label(6, QStringLiteral("Fessurazione"));
  cbPvf = box(6, 1, "cbPvf", columns[0]);
  cbFvf = box(6, 2, "cbFvf", columns[1]);
  cbRvf = box(6, 3, "cbRvf", columns[2]);
  label(7, QStringLiteral("wlim"));
  Pdef = edit(7, 1, "Pdef", QStringLiteral("wlim"));
  Fdef = edit(7, 2, "Fdef", QStringLiteral("wlim"));
  Rdef = edit(7, 3, "Rdef", QStringLiteral("wlim"));
  const LsField crack = &LimitStateRecord::crackCheck;
  // Scale 10 keeps one decimal: an entry of 0.30 is stored as 3 and shown as 0.30 again. The least
  // value is 0, so EditExit does not apply the limits of the material factors.
  fields_.push_back({Pdef, 0, 0, &LimitStateRecord::crackWidthLimit, 10, 0, crack, cbPvf, -1});
  fields_.push_back({Fdef, 1, 1, &LimitStateRecord::crackWidthLimit, 10, 0, crack, cbFvf, -1});
  fields_.push_back({Rdef, 2, 2, &LimitStateRecord::crackWidthLimit, 10, 0, crack, cbRvf, -1});

  // Soil pressures: the last column is the damage state under code 0, the
  // allowable-stress state under code 2.
  label(8, QStringLiteral("Pressioni terreno"));
  cbPtf = box(8, 1, "cbPtf", columns[0]);
  cbFtf = box(8, 2, "cbFtf", columns[1]);
  cbRtf = box(8, 3, "cbRtf", columns[2]);
  cbUtf = box(8, 4, "cbUtf", columns[3]);
  cbStf = box(8, 5, "cbStf", columns[4]);
  cbDtf = box(8, 6, "cbDtf", columns[5]);
  label(9, QStringLiteral("Terreno"));
  Ptf = edit(9, 1, "Ptf", QStringLiteral("Terreno"));
  Ftf = edit(9, 2, "Ftf", QStringLiteral("Terreno"));
  Rtf = edit(9, 3, "Rtf", QStringLiteral("Terreno"));
  Utf = edit(9, 4, "Utf", QStringLiteral("Terreno"));
  Stf = edit(9, 5, "Stf", QStringLiteral("Terreno"));
  Dtf = edit(9, 6, "Dtf", QStringLiteral("Terreno"));
  const LsField soil = &LimitStateRecord::soilPressureCheck;
  const LsField soilFactor = &LimitStateRecord::soilFactor;
  fields_.push_back({Ptf, 0, 0, soilFactor, 100, kLeastFactor, soil, cbPtf, -1});
  fields_.push_back({Ftf, 1, 1, soilFactor, 100, kLeastFactor, soil, cbFtf, -1});
  fields_.push_back({Rtf, 2, 2, soilFactor, 100, kLeastFactor, soil, cbRtf, -1});
  fields_.push_back({Utf, 3, 3, soilFactor, 100, kLeastFactor, soil, cbUtf, -1});
  fields_.push_back({Stf, 4, 4, soilFactor, 100, kLeastFactor, soil, cbStf, LimitStateCapacityDesign});
  // The one soil field whose limit state depends on the design code. The copy to the operational
  // state is meant for state 5 only; EditExit checks the state in force before copying.
  fields_.push_back({Dtf, 5, 8, soilFactor, 100, kLeastFactor, soil, cbDtf, LimitStateSeismicOperational});

  // Displacements: Slv, Sld and the operational state (the ultimate state under code 2).
  label(10, QStringLiteral("Spost. assoluti"));
  // Grid columns 5 and 6 line up with Slv and Sld above; the operational state gets column 7,
  // which the upper rows do not use.
  cbSas = box(10, 5, "cbSas", columns[4]);
  cbDas = box(10, 6, "cbDas", columns[5]);
  cbOas = box(10, 7, "cbOas", QStringLiteral("Slo"));
  label(11, QStringLiteral(" %Ht"));
  Suas = edit(11, 5, "Suas", QStringLiteral("%Ht"));
  Duas = edit(11, 6, "Duas", QStringLiteral("%Ht"));
  Ouas = edit(11, 7, "Ouas", QStringLiteral("%Ht"));
  label(12, QStringLiteral("Spost. interpiano"));
  cbSre = box(12, 5, "cbSre", columns[4]);
  cbDre = box(12, 6, "cbDre", columns[5]);
  cbOre = box(12, 7, "cbOre", QStringLiteral("Slo"));
  label(13, QStringLiteral("%Hp"));
  Sure = edit(13, 5, "Sure", QStringLiteral("%Hp"));
  Dure = edit(13, 6, "Dure", QStringLiteral("%Hp"));
  Oure = edit(13, 7, "Oure", QStringLiteral("%Hp"));
  const LsField absolute = &LimitStateRecord::absoluteDriftCheck;
  const LsField interstorey = &LimitStateRecord::interstoreyDriftCheck;
  const LsField absLimit = &LimitStateRecord::absoluteDriftLimit;
  const LsField relLimit = &LimitStateRecord::interstoreyDriftLimit;
  fields_.push_back({Suas, 4, 4, absLimit, 100, 0, absolute, cbSas, -1});
  fields_.push_back({Duas, 5, 5, absLimit, 100, 0, absolute, cbDas, -1});
  // Under DesignCodeLimitStates96 this edits the ultimate state's record (3) instead of the
  // operational one (6); cbOas has the same pair in switches_, so box and field stay on one
  // record.
  fields_.push_back({Ouas, 6, 3, absLimit, 100, 0, absolute, cbOas, -1});
  fields_.push_back({Sure, 4, 4, relLimit, 100, 0, interstorey, cbSre, -1});
  fields_.push_back({Dure, 5, 5, relLimit, 100, 0, interstorey, cbDre, -1});
  fields_.push_back({Oure, 6, 3, relLimit, 100, 0, interstorey, cbOre, -1});

  const LsField stress = &LimitStateRecord::stressCheck;
  const LsField strength = &LimitStateRecord::strengthCheck;
  // The state pairs here must equal those in fields_ for the same box. Otherwise a box would
  // switch one record while the edit beside it showed another. Each box appears once, which lets
  // SwitchClick stop at the first match.
  switches_ = {
      {cbPvt, 0, 0, stress, false, false},     {cbFvt, 1, 1, stress, false, false},
      {cbRvt, 2, 2, stress, false, false},     {cbUvr, 3, 3, strength, false, false},
      {cbSvr, 4, 4, strength, true, false},    {cbDvt, 5, 5, stress, true, false},
      {cbPvf, 0, 0, crack, false, false},      {cbFvf, 1, 1, crack, false, false},
      {cbRvf, 2, 2, crack, false, false},      {cbSas, 4, 4, absolute, true, false},
      {cbDas, 5, 5, absolute, true, false},    {cbOas, 6, 3, absolute, false, true},
      {cbSre, 4, 4, interstorey, true, false}, {cbDre, 5, 5, interstorey, true, false},
      {cbOre, 6, 3, interstorey, false, true}, {cbPtf, 0, 0, soil, false, false},
      {cbFtf, 1, 1, soil, false, false},       {cbRtf, 2, 2, soil, false, false},
      {cbUtf, 3, 3, soil, false, false},       {cbStf, 4, 4, soil, true, false},
      {cbDtf, 5, 8, soil, false, false},
  };

  // Joints, exposure and the buttons.
  auto* bottom = new QHBoxLayout;
  panel->addLayout(bottom);
  auto* joints = new QGroupBox(QStringLiteral("Resistenza nodi"));
  joints->setObjectName(QStringLiteral("GroupNodi"));
  bottom->addWidget(joints);
  auto* jg = new QGridLayout(joints);
  cbRnt = new QCheckBox(QStringLiteral("Slv/Psh"));
  cbRnt->setObjectName(QStringLiteral("cbRnt"));
  jg->addWidget(cbRnt, 0, 0);
  jg->addWidget(new QLabel(QStringLiteral("Trazione")), 0, 1);
  // Reads the member Rnt when the callback runs, by which time it has been assigned, so no shared
  // slot is needed as in the edit helper.
  Rnt = NewEdit(QStringLiteral("Trazione"), "Rnt", [this] { JointExit(Rnt); });
  Rnt->setMaximumWidth(64);
  Rnt->setAlignment(Qt::AlignRight);
  jg->addWidget(Rnt, 0, 2);
  cbRnc = new QCheckBox(QStringLiteral("Slv/Psh"));
  cbRnc->setObjectName(QStringLiteral("cbRnc"));
  jg->addWidget(cbRnc, 1, 0);
  jg->addWidget(new QLabel(QStringLiteral("Compressione")), 1, 1);
  Rnc = NewEdit(QStringLiteral("Compressione"), "Rnc", [this] { JointExit(Rnc); });
  Rnc->setMaximumWidth(64);
  Rnc->setAlignment(Qt::AlignRight);
  jg->addWidget(Rnc, 1, 2);
  SetHint(Rnt, QStringLiteral("Fattore riduttivo della resistenza di calcolo (predefinito 0.30)"));
  SetHint(Rnc, QStringLiteral("Fattore riduttivo della resistenza di calcolo (predefinito 0.50)"));
  // The joint boxes are not in switches_: their on or off state is the sign of the stored factor,
  // which JointClick handles.
  connect(cbRnt, &QCheckBox::clicked, this, [this] { JointClick(cbRnt); });
  connect(cbRnc, &QCheckBox::clicked, this, [this] { JointClick(cbRnc); });

  auto* exposure = new QGroupBox(QStringLiteral("Esposizione"));
  bottom->addWidget(exposure);
  auto* eg = new QGridLayout(exposure);
  // The position of an item is the value stored in ProjectParameters, so the items cannot be
  // reordered without changing what stored projects mean.
  cbAgr = AddCombo(eg, 0, 0, QStringLiteral("Ambiente"), "cbAgr",
                   {QStringLiteral("Ordinario"), QStringLiteral("Aggressivo"), QStringLiteral("Molto aggress.")});
  cbSen = AddCombo(eg, 1, 0, QStringLiteral("Armature"), "cbSen",
                   {QStringLiteral("Poco sensibili"), QStringLiteral("Sensibili")});
  // Qt emits activated only when the user picks an item, even the current one, so CbAgrChange
  // still compares the value before acting.
  connect(cbAgr, qOverload<int>(&QComboBox::activated), this, [this] { CbAgrChange(); });
  connect(cbSen, qOverload<int>(&QComboBox::activated), this, [this] { CbSenChange(); });

  auto* buttons = new QVBoxLayout;
  bottom->addLayout(buttons);
  BtnDef = new QPushButton(QStringLiteral("valori di default  "));
  BtnDef->setObjectName(QStringLiteral("BtnDef"));
  BtnGre = new QPushButton(QStringLiteral("gerarchia di resistenze"));
  BtnGre->setObjectName(QStringLiteral("BtnGre"));
  buttons->addWidget(BtnDef);
  buttons->addWidget(BtnGre);
  buttons->addStretch();
  connect(BtnDef, &QPushButton::clicked, this, [this] { BtnDefClick(); });
  connect(BtnGre, &QPushButton::clicked, this, [this] { BtnGreClick(); });
}

// These edits join the same fields_ list, but with a null box: this panel has no check boxes, so
// the record's own switch decides both whether a field is enabled and whether it shows a value.
void TtbOve::BuildAllowablePanel() {
  PanelTa = AddPanel("PanelTa");
  auto* panel = new QVBoxLayout(PanelTa);
  panel->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Tensioni ammissibili"));
  panel->addWidget(group);
  auto* grid = new QGridLayout(group);
  Tuas = AddEdit(grid, 0, 0, QStringLiteral("Spostamento assoluto  %Ht"), "Tuas", [this] { EditExit(Tuas); });
  Ture = AddEdit(grid, 1, 0, QStringLiteral("Spostamento interpiano %Hp"), "Ture", [this] { EditExit(Ture); });
  VfndTa = AddEdit(grid, 2, 0, QStringLiteral("Terreno"), "VfndTa", [this] { EditExit(VfndTa); });
  for (QLineEdit* e : {Tuas, Ture, VfndTa}) {
    e->setMaximumWidth(64);
    e->setAlignment(Qt::AlignRight);
  }
  Button1 = new QPushButton(QStringLiteral("Valori default"));
  Button1->setObjectName(QStringLiteral("Button1"));
  grid->addWidget(Button1, 3, 0, 1, 2, Qt::AlignRight);
  // Shares the handler of the other panel's default button, since the defaults are set for the
  // whole table at once.
  connect(Button1, &QPushButton::clicked, this, [this] { BtnDefClick(); });
  const int ta = LimitStateAllowable;
  fields_.push_back({Tuas, ta, ta, &LimitStateRecord::absoluteDriftLimit, 100, 0,
                     &LimitStateRecord::absoluteDriftCheck, nullptr, -1});
  fields_.push_back({Ture, ta, ta, &LimitStateRecord::interstoreyDriftLimit, 100, 0,
                     &LimitStateRecord::interstoreyDriftCheck, nullptr, -1});
  fields_.push_back({VfndTa, ta, ta, &LimitStateRecord::soilFactor, 100, kLeastFactor,
                     &LimitStateRecord::soilPressureCheck, nullptr, -1});
}

// Gives null for an edit not in the list, such as Rnt and Rnc. The pointer leads into fields_,
// which must not grow while it is in use; the list is filled only while the panels are built.
const TtbOve::Field* TtbOve::FieldOf(const QLineEdit* edit) const {
  for (const Field& f : fields_)
    if (f.edit == edit) return &f;
  return nullptr;
}

// Goes from the record to the controls in a fixed order: panels, captions and combos, then the
// boxes, then the edits, whose enabled state is read from the boxes just set.
void TtbOve::Reload() {
  const ProjectParametersRecord& p = ProjectParameters;
  const int code = p.designCode;
  const bool seismic = p.seismicLimitStates != 0;
  reloading_ = true;
  PanelSl->setVisible(code != DesignCodeAllowable96);
  PanelTa->setVisible(code == DesignCodeAllowable96);
  // The caption changes together with the record behind the box: outside DesignCode2008 these
  // three controls do not carry the names of the seismic states.
  cbDtf->setText(code != DesignCode2008 ? QStringLiteral("UN") : QStringLiteral("Sld"));
  cbOas->setText(code != DesignCode2008 ? QStringLiteral("UL") : QStringLiteral("Slo"));
  cbOre->setText(code != DesignCode2008 ? QStringLiteral("UL") : QStringLiteral("Slo"));
  BtnGre->setVisible(seismic);
  {
    // No signal of the combos gets out while they are set, in addition to the reloading_ guard;
    // the inner braces end the block right after.
    const QSignalBlocker b1(cbAgr), b2(cbSen);
    SelectItem(cbAgr, p.environment);
    SelectItem(cbSen, p.steelSensitivity);
  }
  if (!LimitStatesAllocated()) {
    // The flag has to be cleared on this early way out as well, or every later edit and click
    // would be ignored.
    reloading_ = false;
    return;
  }
  if (code != DesignCodeAllowable96) {
    for (const Switch& s : switches_) {
      s.box->setChecked(LimitStateTable[s.State()].*s.value != 0);
      // The operational state has no seismic analysis to check without the
      // seismic design either.
      const bool needsSeismic = s.seismic || (s.seismicUnderCode0 && code == DesignCode2008);
      // Without the seismic design cbOas is greyed under DesignCode2008, but stays enabled under
      // DesignCodeLimitStates96, where it switches the ultimate state.
      s.box->setEnabled(!needsSeismic || seismic);
    }
    // The parent is the group box of the joints, so disabling it greys both boxes, both edits and
    // their labels in one step.
    cbRnt->parentWidget()->setEnabled(code == DesignCode2008);
    if (code == DesignCode2008) {
      // The sign carries the switch: 30 means on with 0.30, -30 means off with 0.30 kept for
      // later, and 0 means no factor was set.
      cbRnt->setChecked(p.jointTensionFactor > 0);
      cbRnc->setChecked(p.jointCompressionFactor > 0);
    }
  }
  for (const Field& f : fields_) {
    const LimitStateRecord& r = LimitStateTable[f.State()];
    const bool on = r.*f.shownBy != 0;
    // The box, where there is one, decides whether the edit is enabled, while the record's switch
    // decides whether a value is shown.
    EnableEdit(f.edit, f.box ? f.box->isChecked() : on);
    // The cast and the scale undo the storage: 150 at scale 100 gives 1.50, and 3 at scale 10
    // gives 0.30.
    f.edit->setText(on ? Fixed(static_cast<double>(r.*f.value) / f.scale, 2) : QString());
  }
  const struct {
    QCheckBox* box;
    QLineEdit* edit;
    int16_t value;
  } joints[2] = {{cbRnt, Rnt, p.jointTensionFactor}, {cbRnc, Rnc, p.jointCompressionFactor}};
  for (const auto& j : joints) {
    EnableEdit(j.edit, j.box->isChecked());
    j.edit->setText(j.value > 0 ? Fixed(j.value / 100.0, 2) : QString());
  }
  reloading_ = false;
  // Done after the panels are shown or hidden, so the body takes the size of the visible one.
  Body()->adjustSize();
}

// Returns true only when a stored value changed. The text is parsed straight into the record of
// the state in force, then copied to a dependent state if there is one, and only then are the
// controls and the dependent results brought up to date.
bool TtbOve::EditExit(QLineEdit* edit) {
  if (reloading_ || !LimitStatesAllocated()) return false;
  // The joint factors live in ProjectParameters and have no entry in fields_, so FieldOf would not
  // find them.
  if (edit == Rnt || edit == Rnc) return JointExit(edit);
  const Field* f = FieldOf(edit);
  if (!f) return false;
  const int ls = f->State();
  const LimitStatesBefore before;
  LimitStateRecord& r = LimitStateTable[ls];
  // The comparison of doubles is exact because min was copied from the same constant. Other fields
  // are bounded by storage: scale 100 gives min(1000, 327.67) = 327.67, and scale 10 gives
  // min(1000, 3276.7) = 1000, stored as 10000.
  const double max = f->min == kLeastFactor ? kLargestFactor : MaxScaledEntry(f->scale);
  bool changed = ParseScaledShortField(r.*f->value, EditText(edit), f->min, max, f->scale);
  // The capacity-design state takes the factors of the life-safety state,
  // the operational state those of the damage state.
  if (f->copyTo == LimitStateCapacityDesign && ls == LimitStateSeismicLife)
    changed |= SetShortIfChanged(LimitStateTable[LimitStateCapacityDesign].*f->value, r.*f->value);
  // The state is tested too, because Dtf refers to another record under DesignCodeLimitStates96
  // and its value must not reach the operational state then. A copy that alone differs also counts
  // as a change.
  if (f->copyTo == LimitStateSeismicOperational && ls == LimitStateSeismicDamage)
    changed |= SetShortIfChanged(LimitStateTable[LimitStateSeismicOperational].*f->value, r.*f->value);
  if (!changed) return false;
  Reload();
  FollowEdit(before.ReadersOfChanges());
  return true;
}

// Parses the entry as a magnitude and puts the sign back from the box. With -50 stored and the box
// off, an entry of 0.60 is stored as -60, so the check stays off and the new factor is kept.
bool TtbOve::JointExit(QLineEdit* edit) {
  if (reloading_) return false;
  const bool tension = edit == Rnt;
  int16_t& stored = tension ? ProjectParameters.jointTensionFactor : ProjectParameters.jointCompressionFactor;
  const QCheckBox* box = tension ? cbRnt : cbRnc;
  // A local copy without its sign: the field is compared with a positive entry, and the stored
  // value is written only once the sign is known.
  int16_t magnitude = static_cast<int16_t>(std::abs(stored));
  // Tension takes 0.20 to 1.00 and compression 0.30 to 1.00. With no change to the magnitude there
  // is nothing to store or follow.
  if (!ParseScaledShortField(magnitude, EditText(edit), tension ? 0.20 : 0.30, 1.00, 100)) return false;
  const int16_t value = box->isChecked() ? magnitude : static_cast<int16_t>(-magnitude);
  if (!SetShortIfChanged(stored, value)) {
    Reload();
    return false;
  }
  Reload();
  FollowEdit(ReadersOfJointFactors());
  return true;
}

// Only the sign changes, so switching off and on again brings back the same factor: 45 becomes -45
// and then 45.
void TtbOve::JointClick(QCheckBox* box) {
  if (reloading_) return;
  const bool tension = box == cbRnt;
  int16_t& stored = tension ? ProjectParameters.jointTensionFactor : ProjectParameters.jointCompressionFactor;
  // A factor never set takes its default when the check is switched on.
  int16_t magnitude = static_cast<int16_t>(std::abs(stored));
  // With 0 there would be no sign to carry the switch. The defaults, 0.30 and 0.50, are those
  // named in the hints of the two edits.
  if (magnitude == 0) magnitude = tension ? 30 : 50;
  const bool changed = SetShortIfChanged(stored, box->isChecked() ? magnitude : static_cast<int16_t>(-magnitude));
  Reload();
  if (changed) FollowEdit(ReadersOfJointFactors());
}

void TtbOve::SwitchClick(QCheckBox* box) {
  if (reloading_ || !LimitStatesAllocated()) return;
  if (box == cbRnt || box == cbRnc) {
    JointClick(box);
    return;
  }
  // Finds the entry of the box, stores 1 or 0 in the record of the state in force and stops. A
  // value that is already stored ends the handler without any recalculation.
  for (const Switch& s : switches_) {
    if (s.box != box) continue;
    const LimitStatesBefore before;
    if (!SetShortIfChanged(LimitStateTable[s.State()].*s.value, box->isChecked() ? 1 : 0)) return;
    // The capacity-design state has no strength box of its own and takes the switch of the
    // life-safety state. This precedes the flag update and the comparison, so both see it.
    if (box == cbSvr)
      LimitStateTable[LimitStateCapacityDesign].strengthCheck = LimitStateTable[LimitStateSeismicLife].strengthCheck;
    // The re-check below reads the flag words: they follow the switch first.
    UpdateLimitStateFlags();
    Reload();
    FollowEdit(before.ReadersOfChanges());
    return;
  }
}

// Shared by the default buttons and the two exposure combos. The copy is taken before the defaults
// overwrite the table, and nothing is dropped when they equal the values already there.
void TtbOve::ApplyDefaults() {
  if (!LimitStatesAllocated()) return;
  const LimitStatesBefore before;
  SetLimitStateDefaults();
  Reload();
  // New factors and limits make stale what reads them, and the project unsaved.
  if (const uint8_t readers = before.ReadersOfChanges()) FollowEdit(readers);
}

// The new environment is stored before the defaults are set, so that SetLimitStateDefaults runs
// with it in place. Factors typed by the user may be replaced by this.
void TtbOve::CbAgrChange() {
  if (reloading_) return;
  if (!SetShortIfChanged(ProjectParameters.environment, static_cast<int16_t>(cbAgr->currentIndex()))) return;
  // Marked here separately, because ApplyDefaults does no follow-up when the limit states come out
  // unchanged or are not allocated, yet the environment itself has changed.
  MarkBuildingUnsaved();
  ApplyDefaults();
}

// Works as CbAgrChange does: the choice is stored first, the project marked unsaved, and the limit
// states then set to their defaults.
void TtbOve::CbSenChange() {
  if (reloading_) return;
  if (!SetShortIfChanged(ProjectParameters.steelSensitivity, static_cast<int16_t>(cbSen->currentIndex()))) return;
  MarkBuildingUnsaved();
  ApplyDefaults();
}

void TtbOve::BtnDefClick() { ApplyDefaults(); }

// Opens the window that RegisterCapacityDesignWindow registers under this same name. Reload shows
// the button only with the seismic design.
void TtbOve::BtnGreClick() { ShowOrCreate(WindowName::tbGre); }

// Commits the fields of both panels, the hidden one included, through the same path as leaving a
// single field. The joint factors follow separately since fields_ does not hold them, and the
// flags are updated last, from the final values.
void TtbOve::FormDeactivate() {
  if (tbOve != this || !LimitStatesAllocated()) return;
  for (const Field& f : fields_) EditExit(f.edit);
  JointExit(Rnt);
  JointExit(Rnc);
  UpdateLimitStateFlags();
}

// Ties the name to a function that shows the window through tbOve, so nothing is built at
// registration.
void RegisterCheckOptionsWindow() {
  RegisterOptionWindow(WindowName::tbOve, [] { return ShowOptionWindow(tbOve); });
}
