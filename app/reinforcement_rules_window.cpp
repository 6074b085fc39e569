/*
 * Builds the form from tables that tie each edit to a member of ProjectParameters, with its range
 * and scale. Leaving an edit parses its text into the record, hands the readers of whatever
 * changed to FollowChangedRules and shows the stored value again. The combo box, the check box and
 * the presets follow the same path: copy the record, change it, compare. A preset also writes the
 * level tables and the bar types, so those are copied beforehand too. tbSpg names the live window,
 * and a window it no longer names commits nothing when it is deactivated.
 */
#include "app/reinforcement_rules_window.h"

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
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/bar_type.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_presets.h"
#include "model/reinforcement/reinf_rules.h"

TtbSpg* tbSpg = nullptr;

namespace {

enum { kGeneralSpecsHelp = 88 };

using SpecParams = ProjectParametersRecord;

// The rules of every level that a preset writes besides the general ones.
struct LevelRules {
  std::vector<DetailingSpecRecord> beams, columns;
  std::vector<BarSpecRecord> columnBars;

  // Copies each table over its whole capacity, so that writing the live tables afterwards leaves
  // this snapshot as it was.
  static LevelRules Now() {
    return {{BeamSpecTable.detailing.data(), BeamSpecTable.detailing.data() + BeamSpecTable.detailing.Capacity()},
            {ColumnSpecTable.detailing.data(),
             ColumnSpecTable.detailing.data() + ColumnSpecTable.detailing.Capacity()},
            {ColumnSpecTable.bars.data(), ColumnSpecTable.bars.data() + ColumnSpecTable.bars.Capacity()}};
  }
  bool operator==(const LevelRules& o) const {
    auto same = [](const auto& a, const auto& b) {
      // The comparison is by bytes, so the records must stay plain data: a pointer or a string
      // inside one would compare by address, not content. The empty test keeps memcmp from being
      // handed the null pointer an empty vector may give.
      return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return same(beams, o.beams) && same(columns, o.columns) && same(columnBars, o.columnBars);
  }
};

}  // namespace

// Named: TtbSpg::Field holds one.
namespace reinforcement_rules_window_impl {

// One edit: a 16-bit field (or the 32-bit lap length), its range in the unit
// typed, the factor to the stored unit, and the decimals shown (-1: a plain
// integer read as such).
struct SpecField {
  const char* name;
  const char* label;
  // One of these two member pointers is set and the other is null. Show and EditExit test intField
  // first and use shortField when it is null, so a row with neither would dereference null.
  int16_t SpecParams::*shortField;
  int32_t SpecParams::*intField;
  double min, max;
  double factor;
  int decimals;
};

}  // namespace reinforcement_rules_window_impl
using namespace reinforcement_rules_window_impl;

namespace {

constexpr int kIntegerShown = -1;

// The ranges and scales come from the one table the readers of the
// project files hold the values to.
SpecField IntSpec(const char* name, const char* label, int16_t SpecParams::*field) {
  // With a factor of 1 the typed and stored units are the same. The kIntegerShown mark sends the
  // field through ParseShortField in EditExit and prints it without decimals in Show.
  const ParameterRange& r = ParameterRangeOf(field);
  return {name, label, field, nullptr, r.min, r.max, 1, kIntegerShown};
}
SpecField ScaledSpec(const char* name, const char* label, int16_t SpecParams::*field, int decimals) {
  const ParameterRange& r = ParameterRangeOf(field);
  return {name, label, field, nullptr, r.min, r.max, r.factor, decimals};
}
SpecField ScaledIntSpec(const char* name, const char* label, int32_t SpecParams::*field, int decimals) {
  // Same as ScaledSpec, but the member goes into intField, which is what makes EditExit parse it
  // as a 32-bit value.
  const ParameterRange& r = ParameterRangeOf(field);
  return {name, label, nullptr, field, r.min, r.max, r.factor, decimals};
}

// The constructor passes the number of rows of each table by hand, 3 for this one. A row added
// here or in the tables below gets an edit only if that count is raised with it.
const SpecField kGeneral[] = {
    IntSpec("EdGen1", "Coefficiente di omogeneizzazione", &SpecParams::homogenisation),
    IntSpec("EdGen2", "Risoluzione di taglio nelle barre [cm]", &SpecParams::shearResolution),
    IntSpec("EdGen3", "Num. max dei gruppi rastremazione", &SpecParams::taperGroups),
};

const SpecField kBeams[] = {
    ScaledSpec("EdTrv1", "Lunghezza max nominale barre [m]", &SpecParams::beamBarMaxLength, 1),
    IntSpec("EdTrv2", "Simm. armature estremi/mezz. [%]", &SpecParams::beamSymmetryEnds),
    IntSpec("EdTrv3", "Simm. armature lembo inf./sup. [%]", &SpecParams::beamSymmetryFaces),
    IntSpec("EdTrv4", "Lung. min. zone di appoggio [%H]", &SpecParams::beamSupportZone),
    ScaledSpec("EdTrv5", "Area ferro min per lembo (elev) [%Ac]", &SpecParams::beamMinSteel, 2),
    ScaledSpec("EdTrv6", "Area ferro min per lembo (fond) [%Ac]", &SpecParams::beamMinSteelFoundation, 2),
    ScaledSpec("EdTrv7", "Area di ferro globale max  [%Ac]", &SpecParams::beamMaxSteel, 2),
    ScaledIntSpec("EdTrv8", "Lung. di ricoprimento nodo [cm]", &SpecParams::jointLapLength, 1),
    IntSpec("EdTrv9", "Allineamento min continuità ferri [%] ", &SpecParams::barAlignment),
};

const SpecField kColumns[] = {
    ScaledSpec("EdPil1", "Lung. max nominale delle barre [m]", &SpecParams::columnBarMaxLength, 1),
    IntSpec("EdPil2", "Simm. armature testa/ piede [%]", &SpecParams::columnSymmetryHeadFoot),
    IntSpec("EdPil3", "Simm. armature lembi opposti [%]", &SpecParams::columnSymmetryFaces),
    IntSpec("EdPil4", "Lung. minima tratti estremali [%B]", &SpecParams::columnEndZoneB),
    IntSpec("EdPil5", "Lung. minima tratti estremali [%L]", &SpecParams::columnEndZoneL),
    IntSpec("EdPil6", "Lung. minima tratti estremali [cm]", &SpecParams::columnEndZoneMin),
    ScaledSpec("EdPil7", "Area ferro min nei pilastri [%Ac]", &SpecParams::columnMinSteel, 2),
    ScaledSpec("EdPil8", "Area ferro max nei pilastri [%Ac]", &SpecParams::columnMaxSteel, 2),
    ScaledSpec("EdPil9", "Area ferro min nelle pareti [%Ac]", &SpecParams::wallMinSteel, 2),
    ScaledSpec("EdPil10", "Quota di progetto in Af laterale [%]", &SpecParams::wallLateralShare, 1),
    ScaledSpec("EdPil11", "Raggio utile di ammarro [cm]", &SpecParams::anchorRadius, 1),
    ScaledSpec("EdPil12", "Lunghezza min di ripresa [cm]", &SpecParams::minLapLength, 1),
    ScaledSpec("EdPil13", "Lunghezza min becco ferri [cm]", &SpecParams::minCrankLength, 1),
    IntSpec("EdPil14", "Lunghezza becco ferri [% risega]", &SpecParams::crankLengthShare),
    ScaledSpec("EdPil15", "Risega max ferro ammessa [cm]", &SpecParams::maxOffset, 1),
    ScaledSpec("EdPil16", "Incremento max per pil. cerchiati", &SpecParams::hoopIncrease, 2),
};

const SpecField kRafts[] = {
    ScaledSpec("EdPlt1", "Area ferro min zone laterali [%Ac]", &SpecParams::raftMinSteelEdge, 2),
    ScaledSpec("EdPlt2", "Area ferro min zone centrali [%Ac]", &SpecParams::raftMinSteelCentre, 2),
    ScaledSpec("EdPlt3", "Area ferro max zone laterali [%Ac]", &SpecParams::raftMaxSteelEdge, 2),
    ScaledSpec("EdPlt4", "Area ferro max zone centrali [%Ac]", &SpecParams::raftMaxSteelCentre, 2),
};

const SpecField kWalls[] = {
    ScaledSpec("Edrp1", "Rapporto Bmax/Bmin maggiore di:", &SpecParams::wallAspectRatio, 1),
    IntSpec("Edrp2", "Dimensione Bmax [cm] maggiore di:", &SpecParams::wallMinLength),
};

}  // namespace

// Holds its own copy of the table row; the name and label inside still point to string literals,
// which live as long as the program.
struct TtbSpg::Field {
  QLineEdit* edit;
  SpecField spec;
};

TtbSpg::TtbSpg(QWidget* parent)
    : OptionWindow(WindowName::tbSpg, QStringLiteral("Specifiche generali sulle armature"), kGeneralSpecsHelp, parent) {
  SetTag(128 << 2);
  QWidget* panel = AddPanel("Panel0");
  auto* columns = new QHBoxLayout(panel);
  columns->setContentsMargins(0, 0, 0, 0);
  // Three columns, so that the window stays within the main window's area:
  // beams, columns and walls, rafts with the wall recognition and the presets.
  QVBoxLayout* column[3];
  for (QVBoxLayout*& c : column) {
    c = new QVBoxLayout;
    columns->addLayout(c);
  }

  // Makes one titled box with an edit for each row of a table and returns its grid. On return, row
  // is the first free grid row, so the caller can put a further control under the edits.
  auto group = [this](QVBoxLayout* in, const char* title, const SpecField* specs, int count, int& row) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(3);
    in->addWidget(box);
    row = 0;
    for (int i = 0; i < count; ++i, ++row) {
      // The exit handler needs the edit that AddEdit is still to return, so it captures a shared
      // cell that is filled right after. If it ran before that, EditExit would look up null, find
      // no field and return false.
      auto self = std::make_shared<QLineEdit*>(nullptr);
      QLineEdit* edit = AddEdit(grid, row, 0, QString::fromUtf8(specs[i].label), specs[i].name,
                                [this, self] { EditExit(*self); });
      *self = edit;
      edit->setFixedWidth(56);
      edit->setAlignment(Qt::AlignRight);
      // The order of these calls is the order in which FormDeactivate commits the fields and Edit
      // searches them.
      fields_.push_back({edit, specs[i]});
    }
    return grid;
  };
  int row = 0;
  group(column[0], "Generali", kGeneral, 3, row);
  group(column[0], "Armature travi", kBeams, 9, row);
  column[0]->addStretch();
  QGridLayout* pillars = group(column[1], "Armature pilastri/pareti", kColumns, 16, row);
  // After the 16 edits of this group row is 16, so the combo box lands just below them. Its item
  // order matters: the index is what is stored in barContinuation, 0 for the first and 1 for the
  // second.
  ComboBox2 = AddCombo(pillars, row, 0, QStringLiteral("Modo di ripresa ferri "), "ComboBox2",
                       {QStringLiteral("con ammarri"), QStringLiteral("con monconi")});
  column[1]->addStretch();
  QGridLayout* rafts = group(column[2], "Armature platee", kRafts, 4, row);
  CheckBox1 = new QCheckBox(QStringLiteral("Simmetria armature sotto le travi"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // Row 4, below the four raft edits, spanning both columns of the grid.
  rafts->addWidget(CheckBox1, row, 0, 1, 2);
  group(column[2], "Riconoscimento elementi parete", kWalls, 2, row);

  auto* presets = new QGroupBox(QStringLiteral("Impostazioni predefinite"));
  auto* pl = new QGridLayout(presets);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    const char* hint;
    int preset;
  } buttons[4] = {
      {&BtnDm96, "BtnDm96", "DM 9/1/96", "Impostazione di default secondo DM 9/1/96", PresetDm96},
      {&BtnCm97, "BtnCm97", "CM 65/97", "Impostazione di default secondo CM 65/97", PresetCm97},
      {&BtnOpcm03, "BtnOpcm03", "OPCM 3274/03", "Impostazione di default secondo Ordinanza 3274/03", PresetOpcm03},
      {&BtnDm08, "BtnDm08", "DM 14/1/08", "Impostazione di default secondo Ntc08", PresetDm08},
  };
  for (int i = 0; i < 4; ++i) {
    const auto& b = buttons[i];
    auto* button = new QPushButton(QString::fromUtf8(b.caption));
    button->setObjectName(QString::fromLatin1(b.name));
    SetHint(button, QString::fromUtf8(b.hint));
    // Fills a grid of two by two: button 2 goes to row 1, column 0.
    pl->addWidget(button, i / 2, i % 2);
    *b.button = button;
    // Copied into the handler by value, because the buttons array and the reference b are gone
    // when the click comes.
    const int preset = b.preset;
    connect(button, &QPushButton::clicked, this, [this, preset] { PresetClick(preset); });
  }
  column[2]->addWidget(presets);
  column[2]->addStretch();

  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  // Qt emits activated only for a choice by the user, so LoadFields can select an item without
  // coming back here.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox2Change(); });
  // Last, since it writes into every edit and into both ComboBox2 and CheckBox1, which must exist
  // by now.
  LoadFields();
}

TtbSpg::~TtbSpg() {
  // The pointer may already be null or name another window, so it is cleared only when it still
  // names this one.
  if (tbSpg == this) tbSpg = nullptr;
}

void TtbSpg::FormClose() {
  if (tbSpg == this) tbSpg = nullptr;
}

QLineEdit* TtbSpg::Edit(const char* name) const {
  for (const Field& f : fields_)
    if (qstrcmp(f.spec.name, name) == 0) return f.edit;
  return nullptr;
}

const TtbSpg::Field* TtbSpg::FieldOf(const QLineEdit* edit) const {
  for (const Field& f : fields_)
    if (f.edit == edit) return &f;
  return nullptr;
}

void TtbSpg::Show(const Field& f) {
  const SpecField& s = f.spec;
  // A double holds any 16-bit or 32-bit integer exactly, so both kinds pass through one variable
  // and the cast back to an integer loses nothing.
  const double stored = s.intField ? ProjectParameters.*s.intField : ProjectParameters.*s.shortField;
  // A scaled value is divided back to the unit typed: with a factor of 100 and one decimal, 1250
  // stored is shown as 12.5.
  f.edit->setText(s.decimals == kIntegerShown ? QString::number(static_cast<long long>(stored))
                                         : Fixed(stored / s.factor, s.decimals));
}

void TtbSpg::LoadFields() {
  for (const Field& f : fields_) Show(f);
  const QSignalBlocker block(ComboBox2);
  CheckBox1->setChecked(ProjectParameters.raftSymmetryUnderBeams != 0);
  SelectItem(ComboBox2, ProjectParameters.barContinuation);
}

// False means either that the edit is not one of fields_ or that the stored value stayed the same;
// in the second case the text is still rewritten from the record.
bool TtbSpg::EditExit(QLineEdit* edit) {
  const Field* f = FieldOf(edit);
  if (!f) return false;
  const SpecField& s = f->spec;
  const std::string text = EditText(edit);
  // The whole record is copied, because ReadersOfChangedParameters works out who is affected from
  // the two states. It must be taken before the parse, which writes straight into
  // ProjectParameters.
  const ProjectParametersRecord before = ProjectParameters;
  bool changed;
  if (s.intField)
    changed = ParseScaledIntField(ProjectParameters.*s.intField, text, s.min, s.max, s.factor);
  else if (s.decimals == kIntegerShown)
    changed = ParseShortField(ProjectParameters.*s.shortField, text, int(s.min), int(s.max));
  else
    changed = ParseScaledShortField(ProjectParameters.*s.shortField, text, s.min, s.max, s.factor);
  if (changed) FollowChangedRules(ReadersOfChangedParameters(before, ProjectParameters), ChangeParameters);
  // A clamped or rounded entry shows what was kept.
  Show(*f);
  return changed;
}

void TtbSpg::ComboBox2Change() {
  const int index = ComboBox2->currentIndex();
  // An index of -1 means that nothing is selected. The second test makes a repeated call harmless,
  // as when FormDeactivate calls this after the choice has already been stored.
  if (index < 0 || index == ProjectParameters.barContinuation) return;
  const ProjectParametersRecord before = ProjectParameters;
  ProjectParameters.barContinuation = index > 0 ? 1 : 0;
  FollowChangedRules(ReadersOfChangedParameters(before, ProjectParameters), ChangeParameters);
}

void TtbSpg::CheckBox1Click() {
  const ProjectParametersRecord before = ProjectParameters;
  // The readers are told only if the byte really changed.
  if (SetByteIfChanged(ProjectParameters.raftSymmetryUnderBeams, CheckBox1->isChecked() ? 1 : 0))
    FollowChangedRules(ReadersOfChangedParameters(before, ProjectParameters), ChangeParameters);
}

void TtbSpg::PresetClick(int preset) {
  const ProjectParametersRecord before = ProjectParameters;
  // This copy, like those of the parameters and of the bar types, has to be taken before
  // ApplySpecPreset, which overwrites the live tables.
  const LevelRules levelsBefore = LevelRules::Now();
  std::vector<int16_t> hooksBefore;
  for (int i = 0; i < BarTypeTable.Capacity(); ++i) hooksBefore.push_back(BarTypeTable[i].gs);
  ApplySpecPreset(preset);
  // Refreshes the controls at once, so that a later FormDeactivate parses the preset's values and
  // not the old texts.
  LoadFields();
  uint8_t readers = ReadersOfChangedParameters(before, ProjectParameters);
  // The rules of the levels are read by the designs, the column stacks'
  // stirrup rules and section capacities too: counted as the laid-out bars.
  const bool levels = !(LevelRules::Now() == levelsBefore);
  // Adds a flag to the set of readers and keeps those already found from the parameters.
  if (levels) readers |= ReadByBarLayout;
  // The hook lengths of the bar types only go into the drawings, the
  // schedules and the bill: the project is to be saved again.
  bool hooks = false;
  // Bounded by both sizes, so the index stays inside the saved list even if the table's capacity
  // has changed since. A single difference is enough.
  for (int i = 0; i < BarTypeTable.Capacity() && i < static_cast<int>(hooksBefore.size()); ++i)
    hooks = hooks || BarTypeTable[i].gs != hooksBefore[static_cast<size_t>(i)];
  // Pressing the preset already in force ends here and reports no change. The byte comparison
  // catches a parameter that changed without having any reader; in that case, and when only hooks
  // differ, FollowChangedRules is still called with readers at 0.
  if (readers == 0 && !hooks && std::memcmp(&before, &ProjectParameters, sizeof before) == 0) return;
  FollowChangedRules(readers, ChangeParameters);
}

void TtbSpg::FormDeactivate() {
  // After FormClose or a replaced tbSpg, the texts of this window must not overwrite the
  // parameters.
  if (tbSpg != this) return;
  // Every field in its order, EdPil16 included: a value typed there and not
  // yet left is kept when the window is left or closed.
  for (const Field& f : fields_) EditExit(f.edit);
  // The splice mode goes the same way as the edits. The check box needs no commit here, since
  // CheckBox1Click stores it at every click.
  ComboBox2Change();
}

void RegisterGeneralSpecsWindow() {
  // The function registered here runs when the window is asked for, so nothing is built at
  // registration.
  RegisterOptionWindow(WindowName::tbSpg, [] { return ShowOptionWindow(tbSpg); });
}
