// Widths of the report's text, in the page's units, for the layout of its
// tables: the advance of every Windows-1252 character from 32 to 255 in
// thousandths of an em, the widest of the regular, italic and bold faces, of
// the serif face (metric-compatible with Times New Roman) and of the sans face
// (with Arial).
#include "report/engine/table_layout.h"

#include <algorithm>
#include <cstring>

namespace {

const unsigned short kSerifWidths[224] = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 675, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500,
    930, 722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944, 722, 778,
    611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667, 389, 278, 389, 581, 500,
    333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833, 556, 500,
    556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 480, 275, 480, 541, 778,
    500, 250, 333, 500, 556, 1000, 500, 500, 333, 1000, 556, 333, 1000, 250, 667, 250,
    250, 333, 333, 556, 556, 350, 500, 1000, 333, 1000, 389, 333, 722, 250, 444, 722,
    250, 389, 500, 500, 500, 500, 275, 500, 333, 760, 300, 500, 675, 333, 760, 500,
    400, 549, 300, 300, 333, 576, 540, 333, 333, 300, 330, 500, 750, 750, 750, 500,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 389, 389, 389, 389,
    722, 722, 778, 778, 778, 778, 778, 675, 778, 722, 722, 722, 722, 722, 611, 556,
    500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 556, 500, 500, 500, 500, 500, 549, 500, 556, 556, 556, 556, 500, 556, 500,
};

const unsigned short kSansWidths[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    1015, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 750,
    556, 278, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 278, 611, 278,
    278, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 278, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 552,
    400, 549, 333, 333, 333, 576, 556, 333, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 549, 611, 611, 611, 611, 611, 556, 611, 556,
};

}  // namespace

int TextWidthTwips(const std::string& text, int halfPoints, int fontIndex) {
  const unsigned short* widths = fontIndex == 0 ? kSerifWidths : kSansWidths;
  // Faces other than the two measured ones are taken a tenth wider than the
  // sans face.
  const int percent = fontIndex == 0 || fontIndex == 1 ? 100 : 110;
  long sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A unit's superscript or subscript ("kg/cm{\super 2}") counts its text.
    if (text[i] == '{' || text[i] == '}') {
      if (text[i] == '{')
        for (const char* word : {"{\\super ", "{\\sub "})
          if (text.compare(i, std::strlen(word), word) == 0) i += std::strlen(word) - 1;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    sum += c < 32 ? widths[0] : widths[c - 32];
  }
  // thousandths of an em x points x 20 twips, and a margin of 4 % for the
  // word processor's own rounding of glyph advances.
  return static_cast<int>((static_cast<long long>(sum) * halfPoints * 10 * percent * 104 + 9999999) / 10000000);
}

namespace {

// The body columns a header cell heads: each body column goes to the header
// column its share of the width overlaps most; a header column left without
// one takes the nearest column of a neighbour that heads more than one. A
// header line with as many columns as the body heads them one by one.
void MapHeaderCells(const TableLayoutLine& line, const std::vector<double>& starts, const std::vector<double>& ends,
                    std::vector<std::pair<int, int>>& spans) {
  const int n = static_cast<int>(starts.size());
  const int m = static_cast<int>(std::max(line.align.size(), line.cells.size()));
  spans.assign(static_cast<size_t>(m), {0, 0});
  const int specColumns = static_cast<int>(line.thousandths.size());
  if (specColumns == n || m == n || !line.header || specColumns == 0) {
    for (int k = 0; k < m; ++k) spans[k] = {std::min(k, n - 1), std::min(k, n - 1)};
    return;
  }
  std::vector<double> hs(specColumns), he(specColumns);
  double at = 0;
  for (int k = 0; k < specColumns; ++k) {
    hs[k] = at;
    he[k] = at += line.thousandths[k];
  }
  std::vector<int> owner(n);
  for (int j = 0; j < n; ++j) {
    double best = -1;
    for (int k = 0; k < specColumns; ++k) {
      const double overlap = std::min(ends[j], he[k]) - std::max(starts[j], hs[k]);
      if (overlap > best) best = overlap, owner[j] = k;
    }
    if (j > 0) owner[j] = std::max(owner[j], owner[j - 1]);
  }
  std::vector<int> first(specColumns, -1), last(specColumns, -1);
  for (int j = 0; j < n; ++j) {
    if (first[owner[j]] < 0) first[owner[j]] = j;
    last[owner[j]] = j;
  }
  for (int k = 0; k < specColumns; ++k) {
    if (first[k] >= 0) continue;
    int left = k - 1, right = k + 1;
    while (left >= 0 && first[left] < 0) --left;
    while (right < specColumns && first[right] < 0) ++right;
    if (left >= 0 && last[left] > first[left]) {
      first[k] = last[k] = last[left]--;
    } else if (right < specColumns && last[right] > first[right]) {
      first[k] = last[k] = first[right]++;
    } else {
      first[k] = last[k] = left >= 0 ? last[left] : right < specColumns ? first[right] : 0;
    }
  }
  for (int k = 0; k < m; ++k)
    spans[k] = k < specColumns ? std::pair<int, int>{first[k], last[k]} : std::pair<int, int>{n - 1, n - 1};
}

// The widths of the report's faces in twips, as the word processor draws them.
class ReportFaceMeasure : public TableTextMeasure {
 public:
  explicit ReportFaceMeasure(int fontIndex) : font_(fontIndex) {}
  int TextWidth(const std::string& text, int halfPoints, bool) const override {
    return TextWidthTwips(text, halfPoints, font_);
  }
  int Lead(int halfPoints) const override { return TextWidthTwips(" ", halfPoints, font_); }

 private:
  int font_;
};

}  // namespace

TableLayout LayOutTable(const std::vector<TableLayoutLine>& lines, int textWidth, int fontIndex, int gap) {
  return LayOutTable(lines, textWidth, ReportFaceMeasure(fontIndex), gap);
}

TableLayout LayOutTable(const std::vector<TableLayoutLine>& lines, int textWidth, const TableTextMeasure& measure,
                        int gap) {
  TableLayout out;
  std::vector<char> align;
  std::vector<int> share;
  for (const TableLayoutLine& line : lines)
    if (!line.header) {
      align = line.align;
      share = line.thousandths;
      break;
    }
  size_t n = align.size();
  for (const TableLayoutLine& line : lines)
    if (!line.header) n = std::max(n, line.cells.size());
  if (n == 0)
    for (const TableLayoutLine& line : lines) n = std::max(n, line.cells.size());
  if (n == 0) n = 1;
  align.resize(n, '<');
  share.resize(n, 0);
  std::vector<double> starts(n), ends(n);
  double sum = 0;
  for (size_t j = 0; j < n; ++j) {
    starts[j] = sum;
    ends[j] = sum += share[j];
  }
  std::vector<std::vector<std::pair<int, int>>> spans(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) MapHeaderCells(lines[i], starts, ends, spans[i]);

  // The widths the cells need, shrinking the sizes while they do not fit.
  std::vector<int> needed(n);
  out.halfPoints.resize(lines.size());
  const int step = std::max(1, measure.shrinkStep), least = measure.smallestHalfPoints;
  for (int shrink = 0;; shrink += step) {
    bool smallest = true;
    for (size_t i = 0; i < lines.size(); ++i) {
      out.halfPoints[i] = std::max(least, lines[i].halfPoints - shrink);
      if (out.halfPoints[i] > least) smallest = false;
    }
    std::fill(needed.begin(), needed.end(), gap);
    // The line's leading blank stands before the first column.
    needed[0] += measure.Lead(out.halfPoints.empty() ? 18 : out.halfPoints.back());
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t k = 0; k < lines[i].cells.size() && k < spans[i].size(); ++k)
        if (spans[i][k].first == spans[i][k].second) {
          const int j = spans[i][k].first;
          needed[j] = std::max(
              needed[j], measure.TextWidth(lines[i].cells[k], out.halfPoints[i], lines[i].italic) + gap);
        }
    // A cell over several columns widens the last of them when it needs to.
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t k = 0; k < lines[i].cells.size() && k < spans[i].size(); ++k) {
        const auto [first, last] = spans[i][k];
        if (first == last) continue;
        int span = 0;
        for (int j = first; j <= last; ++j) span += needed[j];
        const int want = measure.TextWidth(lines[i].cells[k], out.halfPoints[i], lines[i].italic) + gap;
        if (want > span) needed[last] += want - span;
      }
    long total = 0;
    for (int w : needed) total += w;
    if (total <= textWidth || smallest) break;
  }

  // Each column its share of the text width when that holds its cells; the
  // room of the roomy ones given back when the others need it.
  std::vector<int> width(n);
  long total = 0, slack = 0;
  for (size_t j = 0; j < n; ++j) {
    width[j] = std::max(needed[j], static_cast<int>(share[j] * static_cast<long>(textWidth) / 1000));
    total += width[j];
    slack += width[j] - needed[j];
  }
  if (total > textWidth && slack > 0) {
    const long excess = std::min(total - textWidth, slack);
    long taken = 0;
    for (size_t j = 0; j < n; ++j) {
      const long give = (static_cast<long>(width[j] - needed[j]) * excess + slack - 1) / slack;
      const long g = std::min<long>(give, excess - taken);
      width[j] -= static_cast<int>(g);
      taken += g;
    }
  }
  if (measure.narrowToFit && total > textWidth) {
    // The widest columns down to one width, the largest that fits.
    total = 0;
    for (int w : width) total += w;
    if (total > textWidth) {
      int low = 0, high = *std::max_element(width.begin(), width.end());
      while (low < high) {
        const int level = low + (high - low + 1) / 2;
        long sumAt = 0;
        for (int w : width) sumAt += std::min(w, level);
        if (sumAt <= textWidth)
          low = level;
        else
          high = level - 1;
      }
      for (int& w : width) w = std::min(w, low);
    }
  }
  out.edges.resize(n);
  int p = 0;
  for (size_t j = 0; j < n; ++j) out.edges[j] = p += width[j];

  out.cells.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t m = std::max(lines[i].cells.size(), lines[i].align.size());
    out.cells[i].resize(m);
    for (size_t k = 0; k < m && k < spans[i].size(); ++k) {
      const auto [first, last] = spans[i][k];
      TableLayoutCell& c = out.cells[i][k];
      c.align = k < lines[i].align.size() ? lines[i].align[k] : '<';
      c.left = first == 0 ? 0 : out.edges[first - 1];
      c.right = out.edges[last];
    }
  }
  return out;
}
