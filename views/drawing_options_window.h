// "Opzioni di disegno" (TfrmDopz): the options record of one drawing kind -
// text heights and font, editing grid, snap and pick tolerance, the parts of
// the drawing that are shown, the layout on sheets and the kind's detail
// choice. A single tool window that stays on top; it edits the kind the hub
// holds as the current drawing kind (each view sets its own on activation),
// writes every edit straight into DrawingOptionsTable and redraws the open
// drawing views when a drawing changes.
#pragma once

#include <cstdint>

#include "model/records/settings.h"
#include "views/settings_watch.h"
#include "views/tool_option_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDopz : public ToolOptionWindow {
 public:
  explicit TfrmDopz(QWidget* parent = nullptr);
  ~TfrmDopz() override;

  // Loads the controls from the record of the current drawing kind.
  void Load() override;
  // Commits the seven fields and the three lists (the window is left).
  void FormDeactivate() override;
  void BtnDefaultClick();

  // The kind the controls show; -1 when the hub's kind has no record.
  int LoadedKind() const { return kind_; }

  // Controls, by their form names.
  QLineEdit* edit[7] = {};     // EditFoT, EditFo0, EditFo1, EditFo2, EditGr, EditSn, EditPu
  QCheckBox* box[18] = {};     // bytes 48..65: BoxFoT, BoxFo0..2, BoxGr, BoxSn, BoxPu, BoxEle0..9, BoxFill
  QComboBox* cmbFont = nullptr;
  QComboBox* cmbDisponi = nullptr;
  QComboBox* cmbDettaglio = nullptr;
  QLabel* lblDettaglio = nullptr;
  QPushButton* btnDefault = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void FormClose() override;

 private:
  // The record of the loaded kind, or null (also when the hub's kind changed
  // since: the controls are reloaded first and the event stores nothing).
  int16_t* Row();
  void FieldExit(int field);
  void SwitchClick(int index);
  void ListChange(int word, QComboBox* combo, bool redraw);
  int kind_ = -1;
  bool loading_ = false;
  SettingsWatch<DrawingOptionsTableRecord> watch_{DrawingOptionsTable};
};

// The dialog while it is open.
extern TfrmDopz* frmDopz;

// Shows the dialog (reloaded for the current drawing kind), creating it when
// it is not open.
TfrmDopz* ShowDrawingOptionsWindow();
// Makes the dialog known to the main window as "frmDopz".
void RegisterDrawingOptionsWindow();
