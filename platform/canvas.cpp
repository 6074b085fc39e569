/*
 * Creates off-screen bitmaps through one process-wide factory pointer, falling back to a bitmap
 * whose canvas only measures, so installing a factory changes only the bitmaps created after it.
 */
#include "platform/canvas.h"

#include <utility>

namespace {

class MeasuringBitmap : public CanvasBitmap {
 public:
  MeasuringBitmap(int height, int width) { SetSize(height, width); }
  Canvas& GetCanvas() override { return canvas_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int height, int width) override {
    height_ = height > 0 ? height : 0;
    width_ = width > 0 ? width : 0;
    canvas_.SetClip(height_, width_);
  }

 private:
  MeasuringCanvas canvas_;
  int height_ = 0;
  int width_ = 0;
};

CanvasBitmapFactory g_factory = nullptr;

}  // namespace

int MeasuringCanvas::TextWidth(const std::string& text) {
  // Integer division: height 21 gives 10 pixels per byte, while height 1 gives 0, which the next
  // line raises to 1.
  const int per = font_.height / 2;
  return static_cast<int>(text.size()) * (per > 0 ? per : 1);
}

void InstallCanvasBitmapFactory(CanvasBitmapFactory factory) { g_factory = factory; }

std::unique_ptr<CanvasBitmap> CreateCanvasBitmap(int height, int width) {
  if (g_factory) {
    std::unique_ptr<CanvasBitmap> b = g_factory(height, width);
    if (b) return b;
  }
  return std::make_unique<MeasuringBitmap>(height, width);
}
