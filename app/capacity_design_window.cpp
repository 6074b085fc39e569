/*
 * Lets the user switch eight design rules on or off, edit the factor of each and restore defaults,
 * working directly on the global ProjectParameters. One table ties each rule bit to its controls
 * and its stored factor, and the constructor, Refresh and FormDeactivate walk it by bit number.
 * The handlers copy the record, change it and pass the copy to FollowSeismicFactorChanges, so the
 * copy has to come first. Refresh rewrites the controls from the record, with refreshing_ set so
 * that edits and rule clicks are ignored meanwhile.
 */
#include "app/capacity_design_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/rule_changes.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/limit_state.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"

TtbGre* tbGre = nullptr;

namespace {

enum { kCapacityDesignHelp = 75 };

// One rule: its controls, its factor and the range of the factor.
struct CapacityRule {
  const char* box;
  const char* edit;
  const char* caption;
  const char* hint;
  int16_t ProjectParametersRecord::*factor;  // its range: the table of the parameters
};

const char kAmplifyShear[] = "Fattore amplificativo per i tagli di calcolo";
const char kReduceArea[] = "Fattore riduttivo per la resistenza a compressione del solo cls";

// The index of an entry is its bit in capacityDesignRules: entry 3 answers to mask 1 << 3 = 8. The
// arrays in the constructor, RuleBox and FactorEdit and the group ranges follow the same order, so
// an entry moved here alone would pair a box with another rule's factor.
const CapacityRule kCapacityRules[TtbGre::kRules] = {
    {"ChkGmpi", "Gmpi", "Rap. m.pil,/m.travi", "Fattore amplificativo per i momenti di calcolo",
     &ProjectParametersRecord::gammaColumnMoment},
    {"ChkGtpi", "Gtpi", "Rap.tagli/momenti", kAmplifyShear, &ProjectParametersRecord::gammaColumnShear},
    {"ChkPnpi", "Pnpi", "Rid.area compressa", kReduceArea, &ProjectParametersRecord::columnConcreteShare},
    {"ChkGttr", "Gttr", "Rap.tagli/momenti", kAmplifyShear, &ProjectParametersRecord::gammaBeamShear},
    {"ChkGtpa", "Gtpa", "Rap.tagli/momenti", kAmplifyShear, &ProjectParametersRecord::gammaWallShear},
    {"ChkGnpa", "Gnpa", "Ampl.forza assiale", "Fattore amplificativo per lo sforzo normale di calcolo",
     &ProjectParametersRecord::gammaWallAxial},
    {"ChkPnpa", "Pnpa", "Rid.area compressa", kReduceArea, &ProjectParametersRecord::wallConcreteShare},
    {"ChkGfnd", "Gfnd", "Scarichi sismici", "Fattore amplificativo per gli scarichi sismici in fondazione",
     &ProjectParametersRecord::gammaFoundation},
};

bool CapacityRuleOn(int bit) { return (ProjectParameters.capacityDesignRules & (1 << bit)) != 0; }

}  // namespace

TtbGre::TtbGre(QWidget* parent)
    : OptionWindow(WindowName::tbGre, QStringLiteral("Opzioni di Gerarchia delle resistenze"), kCapacityDesignHelp, parent) {
  SetTag(128 << 2);
  QWidget* panel = AddPanel("Panel0");
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);

  // Addresses of the members, so that the loop below can fill the public pointers by bit number.
  QCheckBox** const boxes[kRules] = {&ChkGmpi, &ChkGtpi, &ChkPnpi, &ChkGttr, &ChkGtpa, &ChkGnpa, &ChkPnpa, &ChkGfnd};
  QLineEdit** const edits[kRules] = {&Gmpi, &Gtpi, &Pnpi, &Gttr, &Gtpa, &Gnpa, &Pnpa, &Gfnd};
  // Both ends of a range are included. Together the ranges must cover bits 0 to 7, because a
  // control left out would stay an uninitialised pointer that Refresh then dereferences.
  const struct {
    const char* title;
    int first, last;
  } groups[4] = {{"Fattori di calcolo per pilastri", 0, 2},
                 {"Fattori di calcolo per travi", 3, 3},
                 {"Fattori di calcolo per pareti", 4, 6},
                 {"Fattore di calcolo fondazione", 7, 7}};

  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  auto* apply = new QGroupBox(QStringLiteral("Applicazione regole euristiche di gerarchia resistenze"));
  auto* ag = new QVBoxLayout(apply);
  ChkGre = new QCheckBox(QStringLiteral("Escludi (controllo eseguito con analisi pushover)"));
  ChkGre->setObjectName(QStringLiteral("ChkGre"));
  ag->addWidget(ChkGre);
  top->addWidget(apply);
  auto* duct = new QGroupBox(QStringLiteral("Classe di duttilità di progetto"));
  auto* dg = new QVBoxLayout(duct);
  EditDutts = new QLineEdit;
  EditDutts->setObjectName(QStringLiteral("EditDutts"));
  EditDutts->setReadOnly(true);
  EditDutts->setFocusPolicy(Qt::NoFocus);
  SetHint(EditDutts, QStringLiteral("Classe di duttilità (assegnata nel foglio Parametri sismici)"));
  dg->addWidget(EditDutts);
  top->addWidget(duct);

  auto* rules = new QGridLayout;
  outer->addLayout(rules);
  for (int g = 0; g < 4; ++g) {
    auto* group = new QGroupBox(QString::fromUtf8(groups[g].title));
    auto* grid = new QGridLayout(group);
    for (int bit = groups[g].first; bit <= groups[g].last; ++bit) {
      const CapacityRule& r = kCapacityRules[bit];
      auto* box = new QCheckBox(QString::fromUtf8(r.caption));
      box->setObjectName(QString::fromLatin1(r.box));
      grid->addWidget(box, bit - groups[g].first, 0);
      // The callback commits all eight factors, not just the one of this field.
      QLineEdit* edit = NewEdit(QString::fromUtf8(r.caption), r.edit, [this] { FormDeactivate(); });
      edit->setMaximumWidth(64);
      edit->setAlignment(Qt::AlignRight);
      SetHint(edit, QString::fromUtf8(r.hint));
      grid->addWidget(edit, bit - groups[g].first, 1);
      *boxes[bit] = box;
      *edits[bit] = edit;
      // Qt emits clicked for user action but not for setChecked, so the boxes that Refresh sets do
      // not toggle their rules again.
      connect(box, &QCheckBox::clicked, this, [this, bit] { RuleClick(bit); });
    }
    // Fills two columns row by row: group 2 goes to row 1, column 0.
    rules->addWidget(group, g / 2, g % 2, Qt::AlignTop);
  }

  BtnDef = new QPushButton(QStringLiteral("Default  "));
  BtnDef->setObjectName(QStringLiteral("BtnDef"));
  SetHint(BtnDef, QStringLiteral("Applica i valori predefiniti per òa classe di duttilità impostata"));
  outer->addWidget(BtnDef, 0, Qt::AlignRight);
  connect(ChkGre, &QCheckBox::clicked, this, [this] { ChkGreClick(); });
  connect(BtnDef, &QPushButton::clicked, this, [this] { BtnDefClick(); });
  PostFormCommand(this, FormCommandReload);
  // Comes last because it dereferences every control made above.
  Refresh();
}

// The comparison keeps a pointer that already refers to another window intact.
TtbGre::~TtbGre() {
  if (tbGre == this) tbGre = nullptr;
}

void TtbGre::FormClose() {
  if (tbGre == this) tbGre = nullptr;
}

// Gives null for a bit outside 0 to 7; callers that loop up to kRules can use the result
// unchecked.
QCheckBox* TtbGre::RuleBox(int bit) const {
  QCheckBox* const boxes[kRules] = {ChkGmpi, ChkGtpi, ChkPnpi, ChkGttr, ChkGtpa, ChkGnpa, ChkPnpa, ChkGfnd};
  return bit >= 0 && bit < kRules ? boxes[bit] : nullptr;
}

QLineEdit* TtbGre::FactorEdit(int bit) const {
  QLineEdit* const edits[kRules] = {Gmpi, Gtpi, Pnpi, Gttr, Gtpa, Gnpa, Pnpa, Gfnd};
  return bit >= 0 && bit < kRules ? edits[bit] : nullptr;
}

void TtbGre::Refresh() {
  const ProjectParametersRecord& p = ProjectParameters;
  // EditText and box changes below may reach the handlers, which return at once while this is set.
  refreshing_ = true;
  setWindowTitle(QStringLiteral("Opzioni di Gerarchia delle resistenze"));
  EditDutts->setText(p.ductilityClass == 0 ? QStringLiteral("Classe A [alta]") : QStringLiteral("Classe B [bassa]"));
  // The exclusion has no stored value of its own: it is shown whenever no rule bit is set, so
  // switching off the last rule checks it too.
  ChkGre->setChecked(p.capacityDesignRules == 0);
  for (int bit = 0; bit < kRules; ++bit) {
    const bool on = CapacityRuleOn(bit);
    RuleBox(bit)->setChecked(on);
    EnableEdit(FactorEdit(bit), on);
    // Factors are stored times 100, so 130 is shown as 1.30. A rule that is off shows a blank
    // field, while its stored factor is not touched here.
    FactorEdit(bit)->setText(on ? Fixed(p.*kCapacityRules[bit].factor / 100.0, 2) : QString());
  }
  refreshing_ = false;
}

void TtbGre::FormDeactivate() {
  if (tbGre != this || refreshing_) return;
  ProjectParametersRecord& p = ProjectParameters;
  // A copy, not a reference: p is written below and the old values are needed for the comparison.
  const ProjectParametersRecord before = p;
  for (int bit = 0; bit < kRules; ++bit) {
    const CapacityRule& r = kCapacityRules[bit];
    const ParameterRange& range = ParameterRangeOf(r.factor);
    ParseScaledShortField(p.*r.factor, EditText(FactorEdit(bit)), range.min, range.max, range.factor);
  }
  FollowSeismicFactorChanges(before);
  Refresh();
}

void TtbGre::RuleClick(int bit) {
  if (refreshing_ || bit < 0 || bit >= kRules) return;
  const ProjectParametersRecord before = ProjectParameters;
  // The bit is flipped without reading the box: 255 with bit 3 becomes 247, and a second click
  // gives 255 again. Refresh then sets the box from the result.
  ProjectParameters.capacityDesignRules = static_cast<int16_t>(ProjectParameters.capacityDesignRules ^ (1 << bit));
  Refresh();
  FollowSeismicFactorChanges(before);
}

void TtbGre::ChkGreClick() {
  if (refreshing_) return;
  ProjectParametersRecord& p = ProjectParameters;
  const ProjectParametersRecord before = p;
  // 255 sets all eight rule bits. The previous choice is not remembered: from 5 a first click
  // gives 0 and a second gives 255.
  p.capacityDesignRules = static_cast<int16_t>(p.capacityDesignRules != 0 ? 0 : 255);
  Refresh();
  FollowSeismicFactorChanges(before);
}

// The defaults of the rules and factors, and the base of the behaviour
// factor (ka) of the ductility class and the structure type.
void TtbGre::BtnDefClick() {
  // Taken before both calls below, so the comparison covers whatever either of them changes in the
  // record.
  const ProjectParametersRecord before = ProjectParameters;
  SetCapacityDesignDefaults();
  Analysis().SetBaseBehaviourFactor();
  Refresh();
  FollowSeismicFactorChanges(before);
}

void RegisterCapacityDesignWindow() {
  RegisterOptionWindow(WindowName::tbGre, [] { return ShowOptionWindow(tbGre); });
}
