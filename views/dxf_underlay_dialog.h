// The DXF underlay window ("Sfondo Dxf"): opens the DXF file whose lines the
// plan shows as an underlay, and sets how its coordinates map onto the plan
// (the length of a DXF unit, the quadrant, a translation) and its colour.
//
// The fields show the global underlay settings (drawing/plan/plan_underlay.h)
// when the window is created or activated and are written back when it loses
// the focus; the lists, the ratio and the translations also act at once while
// a file is loaded and shown.
#pragma once

#include "app/option_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmDxfRead : public OptionWindow {
  Q_OBJECT

 public:
  explicit TfrmDxfRead(QWidget* parent = nullptr);
  ~TfrmDxfRead() override;

  QLabel* LbName;
  QRadioButton* RadioSelU;  // "Unità Dxf"
  QComboBox* CmbSelU;
  QRadioButton* RadioRapU;  // "Unità Dxf/metro"
  QLineEdit* EditRapU;
  QComboBox* CmbPos;
  QLineEdit* EditX;
  QLineEdit* EditY;
  QComboBox* CmbDxfColor;
  QPushButton* BtnApri;
  QPushButton* BtnApplica;

  // Shows the settings (FormCreate; again whenever the window is activated).
  void LoadFields();
  // Writes every field back into the settings.
  void FormDeactivate() override;
  void RadioClick();
  void BtnApriClick();
  void BtnApplicaClick();
  void CmbSelUChange();
  void EditRapUExit();
  void CmbPosChange();
  void EditXExit();
  void EditYExit();
  void CmbDxfColorChange();

 protected:
  void FormClose() override;
  void changeEvent(QEvent* event) override;

 private:
  void CommitRatio();
  // The file name label and the apply button as the underlay stands.
  void ShowUnderlayState();
  // Re-places the lines and refreshes the plan when a file is shown.
  void ApplyAtOnce(bool refit);
};

// The underlay window while it is open.
extern TfrmDxfRead* frmDxfRead;

// Shows the underlay window, creating it when it is not open (the plan
// editor's "Inserisci" with the underlay chosen).
TfrmDxfRead* ShowUnderlayDialog();
// Closes the underlay window when it is open (the plan view closing).
void CloseUnderlayDialog();
// Makes the window known to the main window as "frmDxfRead".
void RegisterUnderlayDialog();
