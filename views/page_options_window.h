// "Opzioni impaginazione disegni" (TfrmPagDis): the page layout of drawing
// sheets - minimum margins, inner and outer spacing, framing, centring, page
// breaks and the title block. A single tool window that stays on top; it
// writes into DrawingPageSettings, which the sheets read when they are next
// laid out, and redraws nothing.
#pragma once

#include <cstdint>

#include "model/records/settings.h"
#include "views/settings_watch.h"
#include "views/tool_option_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmPagDis : public ToolOptionWindow {
 public:
  explicit TfrmPagDis(QWidget* parent = nullptr);
  ~TfrmPagDis() override;

  void Load() override;
  // Commits the margins, the spacings and the three lists.
  void FormDeactivate() override;
  void BtnDefaultClick();

  QLineEdit* editTop = nullptr;
  QLineEdit* editBottom = nullptr;
  QLineEdit* editLeft = nullptr;
  QLineEdit* editRight = nullptr;
  QLineEdit* editSin = nullptr;
  QLineEdit* editSes = nullptr;
  QCheckBox* chkRqr = nullptr;
  QCheckBox* chkCen = nullptr;
  QCheckBox* chkBrk = nullptr;
  QComboBox* cmbHdrA = nullptr;
  QComboBox* cmbHdrDr = nullptr;
  QComboBox* cmbHdrDb = nullptr;
  QPushButton* btnDefault = nullptr;

 protected:
  void FormClose() override;

 private:
  void MarginsExit();
  void SpacingExit(QLineEdit* edit, int16_t& field);
  bool loading_ = false;
  SettingsWatch<DrawingPageSettingsRecord> watch_{DrawingPageSettings};
};

extern TfrmPagDis* frmPagDis;

// Shows the dialog, creating it when it is not open.
TfrmPagDis* ShowPageOptionsWindow();
// Makes the dialog known to the main window as "frmPagDis".
void RegisterPageOptionsWindow();
