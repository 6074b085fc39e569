// The blink of the current item in the plan view: when a grid or another view
// makes a span, column line, slab zone or frame current, the plan (in the
// background) marks it nine times. The mark is painted over the bitmap with
// the not-xor raster operation on odd ticks and left off on even ticks, so
// the blink ends on the clean picture.
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "views/plan_view.h"

namespace {

enum { kBlinkBeam = 0, kBlinkColumn = 1, kBlinkSlab = 2, kBlinkFrame = 3 };
enum { kBlinkTicks = 18, kBlinkIntervalMs = 250 };
// "Elementi attivi" of the plan options.
const int kActiveItemsByte = 63;

bool ActiveItemsShown() {
  return reinterpret_cast<const uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[kActiveItemsByte] != 0;
}
const ColumnLineRecord* Line(int line) {
  return line >= 1 && line <= Dimensions.nc ? &ColumnLineTable[line - 1] : nullptr;
}

}  // namespace

void TfrmVistaPia::FlashCurrentBeam() { StartBlink(kBlinkBeam); }
void TfrmVistaPia::FlashCurrentColumn() { StartBlink(kBlinkColumn); }
void TfrmVistaPia::FlashCurrentSlab() { StartBlink(kBlinkSlab); }
void TfrmVistaPia::FlashCurrentFrame() { StartBlink(kBlinkFrame); }

bool TfrmVistaPia::Blinking() const { return blinkTimer_ && blinkTimer_->isActive(); }

void TfrmVistaPia::StartBlink(int tag) {
  if (!ActiveItemsShown() || Windows().Active() == static_cast<WindowHandle*>(this)) return;
  if (!blinkTimer_) {
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setInterval(kBlinkIntervalMs);
    connect(blinkTimer_, &QTimer::timeout, this, [this] { TimerTimer(); });
  }
  // The clean picture first; a new request restarts the count.
  markShown_ = false;
  marks_.clear();
  surface_->update();
  blinkTag_ = tag;
  blinkTicks_ = 0;
  blinkTimer_->start();
}

void TfrmVistaPia::TimerTimer() {
  if (blinkTicks_ >= kBlinkTicks) return;
  markShown_ = !markShown_;
  marks_.clear();
  if (markShown_ && plan_) {
    switch (blinkTag_) {
      case kBlinkBeam: DrawBeamMark(Flux.span); break;
      case kBlinkColumn: DrawColumnMark(Flux.columnLine); break;
      case kBlinkSlab: DrawSlabMark(Flux.slabZone); break;
      case kBlinkFrame: DrawFrameMark(Flux.frame); break;
      default: break;
    }
  }
  ++blinkTicks_;
  if (blinkTicks_ >= kBlinkTicks) {
    if (blinkTimer_) blinkTimer_->stop();
    markShown_ = false;
    marks_.clear();
  }
  surface_->update();
}

void TfrmVistaPia::PaintOverlay(QPainter& painter) {
  PaintBlinkMarks(painter);
  PaintFeedback(painter);
}

void TfrmVistaPia::PaintBlinkMarks(QPainter& painter) const {
  if (!markShown_ || marks_.empty()) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  painter.setBrush(Qt::black);
  for (const PlanMark& m : marks_) {
    switch (m.shape) {
      case PlanMark::Polygon:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(m.points.data(), static_cast<int>(m.points.size()));
        break;
      case PlanMark::Line:
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(m.points[0], m.points[1]);
        break;
      case PlanMark::Circle:
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(m.points[0], m.radius, m.radius);
        break;
    }
  }
  painter.restore();
}

void TfrmVistaPia::DrawBeamMark(int span) {
  const SpanRecord* beam = CurrentLevelBeam(span);
  if (!beam) return;
  auto window = [this](TPoint p) {
    const TPoint w = plan_->ModelToWindow(p);
    return QPoint(w.x, w.y);
  };
  PlanMark mark;
  if (beam->sezione != 0) {
    for (const TPoint& p : beam->webOutline) mark.points.push_back(window(p));
  } else {
    const SpanDefinition& d = SpanDefinitionTable[span - 1];
    const ColumnLineRecord *a = Line(d.i), *b = Line(d.j);
    if (!a || !b) return;
    mark.shape = PlanMark::Line;
    mark.points = {window({a->xf, a->yf}), window({b->xf, b->yf})};
  }
  marks_.push_back(std::move(mark));
}

void TfrmVistaPia::DrawColumnMark(int line) {
  const ColumnLineRecord* l = Line(line);
  const int level = Flux.level;
  if (!l) return;
  PlanMark mark;
  const ColumnRecord* column = CurrentLevelColumn(line);
  const SectionTypeRecord* section =
      column && column->sezione >= 1 && column->sezione <= Dimensions.nzp ? &ColumnSectionTable[column->sezione - 1]
                                                                          : nullptr;
  if (l->lf < level && section && section->nvert >= 3) {
    const int n = std::min<int>(section->nvert, kSectionContourMax);
    TPoint outline[kSectionContourMax];
    PlanOutlinePoints(section->contour, n, l->dirCos[0], l->dirCos[1], {column->xc, column->yc}, outline);
    for (int k = 0; k < n; ++k) {
      const TPoint w = plan_->ModelToWindow(outline[k]);
      mark.points.emplace_back(w.x, w.y);
    }
  } else {
    const TPoint w = plan_->ModelToWindow({l->xf, l->yf});
    mark.shape = PlanMark::Circle;
    mark.points = {QPoint(w.x, w.y)};
    mark.radius = static_cast<int>(PlanPickTolerance() * plan_->xScale);
  }
  marks_.push_back(std::move(mark));
}

void TfrmVistaPia::DrawSlabMark(int zone) {
  if (zone < 1 || zone > Dimensions.ns) return;
  const SlabZoneRecord& z = SlabZoneTable[zone - 1];
  const int n = std::clamp<int>(z.nv, 0, kMaxSlabZoneVertices);
  const SlabFieldRecord* field = CurrentLevelSlab(zone);
  PlanMark mark;
  for (int k = 0; k < n; ++k) {
    TPoint p;
    if (field && field->impalcato != 0) {
      p = field->outline[k];
    } else if (const ColumnLineRecord* l = Line(z.v[k])) {
      p = {l->xf, l->yf};
    } else {
      continue;
    }
    const TPoint w = plan_->ModelToWindow(p);
    mark.points.emplace_back(w.x, w.y);
  }
  if (mark.points.size() >= 3) marks_.push_back(std::move(mark));
}

void TfrmVistaPia::DrawFrameMark(int frame) {
  if (frame < 1 || frame > std::min<int>(Dimensions.nt, FrameTable.Capacity())) return;
  const FrameRecord& f = FrameTable[frame - 1];
  if (const int16_t* spans = FrameSpans(frame - 1))
    for (int k = f.nSpans - 1; k >= 0; --k) DrawBeamMark(spans[k] + 1);
  if (const int16_t* nodes = FrameNodes(frame - 1))
    for (int k = f.nNodes - 1; k >= 0; --k) DrawColumnMark(nodes[k] + 1);
}
