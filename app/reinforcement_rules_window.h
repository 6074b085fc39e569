// The general reinforcement rules window ("Specifiche generali sulle
// armature"): the project-wide rules that the beam, column, wall and raft
// designs read from ProjectParameters, written there as each field is left,
// and the buttons that load the rules of a code.
#pragma once

#include <vector>

#include "app/option_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TtbSpg : public OptionWindow {
  Q_OBJECT

 public:
  explicit TtbSpg(QWidget* parent = nullptr);
  ~TtbSpg() override;

  QCheckBox* CheckBox1;
  QComboBox* ComboBox2;
  QPushButton* BtnDm96;
  QPushButton* BtnCm97;
  QPushButton* BtnOpcm03;
  QPushButton* BtnDm08;

  // The edit field of that name ("EdGen1" ... "Edrp2"); null for another name.
  QLineEdit* Edit(const char* name) const;

  // Every control shows its stored value.
  void LoadFields();
  void Reload() override { LoadFields(); }
  // Commits every edit field and the splice mode.
  void FormDeactivate() override;

  // Stores the field (one of the edits); true when the stored value changed.
  bool EditExit(QLineEdit* edit);
  void ComboBox2Change();
  void CheckBox1Click();
  // Applies the rules of a SpecPreset and shows them.
  void PresetClick(int preset);

 protected:
  void FormClose() override;

 private:
  struct Field;
  const Field* FieldOf(const QLineEdit* edit) const;
  void Show(const Field& f);

  std::vector<Field> fields_;
};

extern TtbSpg* tbSpg;

// Make the window known to the main window as "tbSpg".
void RegisterGeneralSpecsWindow();
