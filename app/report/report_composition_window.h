// "Composizione del tabulato" (TfrmTab): what the calculation report holds
// (chapters, limit states, element kinds, levels) and where it goes: the
// print preview ("Anteprima") or an RTF file ("Rtf"). The boxes show the
// options of the one report object (Relazione); leaving the window commits
// them, a disabled box always as clear. One instance, an MDI child.
#pragma once

#include <map>
#include <string>

#include "app/option_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmTab : public OptionWindow {
  Q_OBJECT

 public:
  explicit TfrmTab(QWidget* parent = nullptr);
  ~TfrmTab() override;

  // Enables the boxes from the project state and shows the options.
  void FormActivate();
  // Copies the boxes into the options and parses the level text.
  void FormDeactivate() override;
  void Reload() override { FormActivate(); }

  void BtnDefaultClick();
  void BtnAzzeraClick();
  void BtnTuttoClick();
  void Edit_PianiExit();
  // The report into the print preview.
  void btnPreviewClick();
  // The report into an RTF file chosen with SaveRtfDialog.
  void BtnEsportaRtfClick();
  // Printing is done from the preview window.
  // Composes the report as the preview does and prints every page, saying
  // what happened (no printer, a failed print, the pages sent).
  void btnPrintClick();

  // The box of that name ("BoxAnaEla", "BoxGR" ...); null for none.
  QCheckBox* Box(const std::string& name) const;
  QLineEdit* Edit_Piani = nullptr;
  QPushButton* BtnDefault = nullptr;
  QPushButton* BtnTutto = nullptr;
  QPushButton* BtnAzzera = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* BtnEsportaRtf = nullptr;
  QPushButton* btnPrint = nullptr;

 protected:
  void FormClose() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetLevelTextColour(bool parsed);
  std::map<std::string, QCheckBox*> boxes_;
  bool closing_ = false;
};

extern TfrmTab* frmTab;

// Runs the report into the print preview with the options as they are: the
// composition window's preview and the main window's quantities-only report.
// The preview shows the report unless `show` is false (the pages made for
// the printer only).
void RunReportPreview(bool show = true);
// The main window's quantities-only report: only the two quantity options,
// then the preview.
void RunQuantitiesReport();

TfrmTab* ShowReportCompositionWindow();
void RegisterReportCompositionWindow();
