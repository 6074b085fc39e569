// The current-object windows: "Montante Corrente", "Pilastro Corrente",
// "Solaio Corrente" and "Trave Corrente". Each shows and edits one template of
// CurrentObjectTemplates, which the plan editor copies into new items; while
// the editor modifies, a click copies only the fields whose apply box is
// checked into the item clicked. The frame view uses the column and beam
// windows the same way.
//
// The four windows are made once, hidden, with the first building, and live
// until the program ends. They are small stay-on-top tool windows: they load
// their fields from the template when activated and store them back when
// they lose the focus; every field is also stored as soon as it is edited,
// so the template holds what the window shows whenever the editor acts on a
// click, whatever the order in which the window system reports the focus
// change and the click.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "model/fields.h"
#include "model/templates/current_objects.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

struct ColumnLineRecord;
struct ColumnRecord;
struct SlabFieldRecord;
struct SpanRecord;

// Where the four windows appear: each stores its place here when it hides
// and takes it when it shows. (0, 0) at start.
extern QPoint TemplateWindowPosition;

// What the four windows share: the fields with their apply boxes and flags,
// and the activation, focus, show, hide and close protocol.
class TfrmCur : public QWidget {
 public:
  TfrmCur(const QString& caption, int helpContext, QSize clientSize, QWidget* parent);

  // Refreshes the window from its template: apply boxes, lists, fields.
  void FormActivate();
  // Stores every field into the template (lists first), then the apply
  // boxes into their flags; only while the window is installed in its
  // global pointer.
  void FormDeactivate();
  // Shows the boxes from TemplateInsertMode: while inserting every box is
  // disabled and unchecked (but those marked to stay, "coord. X" and
  // "coord. Y"); while modifying every box is enabled and shows its flag.
  void UpdateCheckBoxes();
  // The state of every enabled box into its flag.
  void StoreCheckBoxes();

  // The edit or list of a field and its apply box, by object name ("EX",
  // "ChkX"); null when the window has none.
  QLineEdit* Edit(const char* name) const;
  QComboBox* Combo(const char* name) const;
  QCheckBox* Box(const char* name) const;

 protected:
  // The window's list fillers.
  virtual void FillLists() {}
  // Whether the window is the one its global pointer names.
  virtual bool Installed() const = 0;
  // The user closed the window with its own close button.
  virtual void ClosedByUser();

  QGroupBox* AddGroup(QGridLayout* layout, const QString& caption, int row, int column, int rowSpan = 1,
                      int columnSpan = 1);
  // A field row of `group`: its apply box (caption `boxCaption`), then its
  // edit, loaded by `show` and stored by `store`.
  QLineEdit* AddEdit(QGroupBox* group, const char* boxName, const QString& boxCaption, const char* editName,
                     const QString& hint, bool* flag, std::function<std::string()> show,
                     std::function<void(const std::string&)> store, bool keptWhileInserting = false);
  // A list row: `load` gives the item to show (-1 none), `store` takes the
  // item chosen (never -1).
  QComboBox* AddCombo(QGroupBox* group, const char* boxName, const QString& boxCaption, const char* comboName,
                      bool* flag, std::function<int()> load, std::function<void(int)> store);
  // The two rows every load-carrying template has: its section or slab type
  // list (item = number - 1) and its live load condition "id carico"
  // (3 .. the user's load conditions).
  template <class R>
  QComboBox* AddTypeList(QGroupBox* group, const char* boxName, const char* comboName, bool* flag, R& record,
                         int16_t R::*type) {
    return AddCombo(group, boxName, QString(), comboName, flag, [&record, type] { return record.*type - 1; },
                    [&record, type](int item) { SetShortIfChanged(record.*type, static_cast<int16_t>(item + 1)); });
  }
  template <class R>
  QLineEdit* AddLoadCondition(QGroupBox* group, bool* flag, R& record) {
    return AddEdit(group, "ChkIDV", QStringLiteral("id carico"), "EIDV", QString(), flag,
                   [&record] { return ShowInteger(record.idv); },
                   [&record](const std::string& s) { ReadInteger(record.idv, s, 3, LoadConditionLast()); });
  }

  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Field {
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* box = nullptr;
    bool* flag = nullptr;
    bool keptWhileInserting = false;
    std::function<void()> load;
    std::function<void()> store;
  };
  void SetTabOrder();
  std::vector<Field> fields_;
  bool tabOrderSet_ = false;
  bool loading_ = false;
};

class TfrmCurMon : public TfrmCur {
 public:
  explicit TfrmCurMon(QWidget* parent = nullptr);
  ~TfrmCurMon() override;
  // Copies the checked fields of the template into `line` and reports a
  // change (ChangeColumnLineData, structure). Returns the level reported
  // (0 when nothing changed).
  int ApplyTemplate(ColumnLineRecord& line);
  // The apply flags of "coord. X" and "coord. Y".
  bool ApplyX() const { return flags_.x; }
  bool ApplyY() const { return flags_.y; }
  const ColumnLineApplyFlags& Flags() const { return flags_; }
  // "alfa" into the template's orientation mode and angle.
  bool ParseOrientation(const std::string& text);
  void FillFootingList();

 protected:
  void FillLists() override { FillFootingList(); }
  bool Installed() const override;

 private:
  ColumnLineApplyFlags flags_;
};

class TfrmCurPil : public TfrmCur {
 public:
  explicit TfrmCurPil(QWidget* parent = nullptr);
  ~TfrmCurPil() override;
  // Copies the checked fields into `column` and reports the change
  // (ChangeColumnData). Returns the level reported.
  int ApplyTemplate(ColumnRecord& column);
  const ColumnApplyFlags& Flags() const { return flags_; }
  void FillSectionList();

 protected:
  void FillLists() override { FillSectionList(); }
  bool Installed() const override;
  void ClosedByUser() override;

 private:
  ColumnApplyFlags flags_;
};

class TfrmCurSol : public TfrmCur {
 public:
  explicit TfrmCurSol(QWidget* parent = nullptr);
  ~TfrmCurSol() override;
  // Copies the checked fields into `slab` and reports the change
  // (ChangeSlabFieldData). The record's level and zone are found in the
  // tables (the current ones for a record outside them).
  int ApplyTemplate(SlabFieldRecord& slab);
  int ApplyTemplate(SlabFieldRecord& slab, int level, int zone);
  // The apply flag of the slab type ("Impalcato").
  bool ApplySlabType() const { return flags_.type; }
  const SlabFieldApplyFlags& Flags() const { return flags_; }
  void FillSlabTypeList();

 protected:
  void FillLists() override { FillSlabTypeList(); }
  bool Installed() const override;

 private:
  SlabFieldApplyFlags flags_;
};

class TfrmCurTrv : public TfrmCur {
 public:
  explicit TfrmCurTrv(QWidget* parent = nullptr);
  ~TfrmCurTrv() override;
  // Copies the checked fields into `beam` (and the halves of its span when
  // the data check split it) and reports the change (ChangeBeamData). The
  // beam's level and span are found in the tables (the current ones for a
  // record outside them).
  int ApplyTemplate(SpanRecord& beam);
  int ApplyTemplate(int level, int span);
  const BeamApplyFlags& Flags() const { return flags_; }
  void FillSectionList();

 protected:
  void FillLists() override { FillSectionList(); }
  bool Installed() const override;
  void ClosedByUser() override;

 private:
  BeamApplyFlags flags_;
};

// Null until CreateCurrentObjectWindows has run.
extern TfrmCurMon* frmCurMon;
extern TfrmCurPil* frmCurPil;
extern TfrmCurSol* frmCurSol;
extern TfrmCurTrv* frmCurTrv;

// Makes the four hidden windows, owned by `owner` (the main window), once.
// Nothing without a QApplication.
void CreateCurrentObjectWindows(QWidget* owner = nullptr);

// Closing "Pilastro Corrente" or "Trave Corrente" puts the frame view back to
// its cursor tool (ViewLayer::FrameViewCursorTool).
