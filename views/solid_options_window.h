// The effects dialog of the 3D view (TfrmOp3d).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QSlider;

// The effects dialog.
class TfrmOp3d : public QDialog {
 public:
  explicit TfrmOp3d(QWidget* parent = nullptr);
  ~TfrmOp3d() override;
  // Copies the options into the sliders, labels and colour panels.
  void FormActivate();
  void BtnDefaultClick();
  // Double click on colour panel 0 (minimum), 1 (mean) or 2 (maximum):
  // `pick` gives the new colour, or nothing when cancelled.
  void ColourPanelDoubleClick(int panel, const std::function<bool(uint32_t&)>& pick = nullptr);
  QSlider* Slider(int index) const { return sliders_[index]; }
  QString ValueText(int index) const;

 private:
  void TrackBarChange(int index);
  QSlider* sliders_[8] = {};
  QLabel* values_[8] = {};
  QFrame* colours_[3] = {};
  bool loading_ = false;
};

extern TfrmOp3d* frmOp3d;
