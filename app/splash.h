// The splash window shown at start-up until its timer fires.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

class TfrmImage : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmImage(QWidget* parent = nullptr);
  ~TfrmImage() override;

  QLabel* Image1;
  QTimer* Timer1;  // the default interval of one second

  void Timer1Timer();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The splash while it exists.
extern TfrmImage* frmImage;

// Creates the splash and shows it modally until its timer closes it.
void ShowSplash();
