// The status box: a small stay-on-top tool window, centred on its owner,
// whose caption carries the status text of the running computation and whose
// one progress bar shows its progress. It is opened, captioned, advanced and
// closed only through the engine's status interface (ShowStatusText and
// ProgressStep reach it through the installed QtUserInterface).
#pragma once

#include <QWidget>

class QProgressBar;

class TfrmBox : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmBox(QWidget* owner);
  ~TfrmBox() override;

  QProgressBar* ProgressBar1;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The open status box; null while there is none.
extern TfrmBox* frmBox;
