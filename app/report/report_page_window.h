// "Opzioni impaginazione tabulato" (TfrmPagTab): the report's font and base
// size, page orientation, margins and the RTF table mode. A single tool
// window that stays on top; it writes ReportPageSettings directly, which the
// next report reads.
#pragma once

#include "model/records/settings.h"
#include "views/settings_watch.h"
#include "views/tool_option_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmPagTab : public ToolOptionWindow {
 public:
  explicit TfrmPagTab(QWidget* parent = nullptr);
  ~TfrmPagTab() override;

  // FormActivate: shows the settings.
  void Load() override;
  // Commits every control.
  void FormDeactivate() override;
  void BtnDefaultClick();
  void EditChSizeExit();
  // The four margins, in the order top, bottom, left, right.
  void EditExit();

  QComboBox* CmbVdir = nullptr;
  QComboBox* CmbFont = nullptr;
  QLineEdit* EditChSize = nullptr;
  QLineEdit* EditMsup = nullptr;
  QLineEdit* EditMinf = nullptr;
  QLineEdit* EditMsin = nullptr;
  QLineEdit* EditMdes = nullptr;
  QRadioButton* RadBtnTable = nullptr;
  QRadioButton* RadBtnTabul = nullptr;
  QPushButton* BtnDefault = nullptr;

 protected:
  void FormClose() override;

 private:
  bool loading_ = false;
  SettingsWatch<ReportPageSettingsRecord> watch_{ReportPageSettings};
};

extern TfrmPagTab* frmPagTab;

TfrmPagTab* ShowReportPageWindow();
void RegisterReportPageWindow();
