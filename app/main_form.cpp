#include "app/main_form.h"

#include <QMdiArea>

#include "model/building.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  MainForm = this;
  setWindowTitle(QStringLiteral("Tovanel3 2000"));
  setCentralWidget(mdi_);
  resize(1024, 700);
  CreateBuilding();
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}
