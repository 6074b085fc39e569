// The MDI main window.
#pragma once

#include <QMainWindow>

class QMdiArea;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  QMdiArea* MdiArea() const { return mdi_; }

 private:
  QMdiArea* mdi_;
};

extern TMainForm* MainForm;
