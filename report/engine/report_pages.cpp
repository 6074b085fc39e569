// The report writer: page metrics, calibration of the preview page, the RTF
// file as a whole, paragraph styles, titles, text and the contents page.
#include <algorithm>
#include <string>
#include <utility>

#include "model/files/file_io.h"
#include "model/records/settings.h"
#include "platform/text.h"
#include "report/engine/relazione.h"
#include "report/engine/rtf_text.h"
#include "report/engine/table_layout.h"

namespace {

// The reciprocal of 25.4.
constexpr double kInchesPerMm = 0.03937007874015748;

// Adding 1 before the cast rounds a fraction up, and also lifts an exact value by one: 0 mm gives
// 1 twip.
int MmToTwips(int mm) { return static_cast<int>(mm * kTwipsPerMm + 1); }

const char* AlignmentWord(int alignment) {
  switch (alignment) {
    case AlignRightText: return "qr";
    case AlignCentreText: return "qc";
    default: return "ql";
  }
}

TextAlignment PreviewAlignment(int alignment) {
  return alignment == 1 ? AlignRightText : alignment == 2 ? AlignCentreText : AlignLeftText;
}

// A margin of the page settings as the report uses it: a damaged value
// cannot leave no room for text.
int Margin(int16_t mm) { return mm < 0 ? 0 : mm > 100 ? 100 : mm; }

}  // namespace

// ---- output -----------------------------------------------------------------

void cRelazione::FlushBeforeOutput() {
  // Anything written outside a held-back table ends it.
  if (!flushing_ && (pending_.open || chapterPending_)) FlushPending(true);
}

// The way RTF markup and text reach the file. A held-back table is flushed first, so it lands
// before the new text. Line ends become CR LF here, and while the legends are awaited the finished
// bytes collect in heldOut_ instead of the file.
void cRelazione::Out(const std::string& text) {
  FlushBeforeOutput();
  if (!OutFile) return;
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (legendsWaiting_)
    heldOut_ += bytes;
  else
    OutFile->WriteText(bytes);
}

// For report content only; markup goes through Out, since escaping would turn its control words
// into visible text.
void cRelazione::OutText(const std::string& text) { Out(RtfEscape(text)); }

bool cRelazione::OutputFailed() const { return OutFile && OutFile->Failed(); }

// ---- the legends after the tables ------------------------------------------------

void HeldReportEvents::Watch(std::vector<std::string>* headerLines, std::vector<std::string>* columnSpecs) {
  // Keeps the addresses, not copies, so that Keep sees the layout current at each event and TellTo
  // can put old ones back. Both vectors must outlive the watching.
  headerLines_ = headerLines;
  columnSpecs_ = columnSpecs;
}

// Stores an event with the layout in force. Only the latest layout is compared, so events under
// layouts A, A, B, A store three layouts and get the indices 0, 0, 1, 2.
void HeldReportEvents::Keep(char kind, std::vector<std::string> cells) {
  static const std::vector<std::string> none;
  const std::vector<std::string>& headers = headerLines_ ? *headerLines_ : none;
  const std::vector<std::string>& specs = columnSpecs_ ? *columnSpecs_ : none;
  // A layout is kept once for the events that share it.
  if (layouts_.empty() || layouts_.back().first != headers || layouts_.back().second != specs)
    layouts_.emplace_back(headers, specs);
  // An index stays valid when layouts_ grows and moves its elements; a pointer would not.
  events_.push_back({kind, std::move(cells), layouts_.size() - 1});
}

// These letters are the ones TellTo switches on; a new kind needs its own case there, since the
// default replays it as a header.
void HeldReportEvents::Title(bool chapter, const std::string& title) { Keep(chapter ? 'c' : 't', {title}); }
void HeldReportEvents::Row(const std::vector<std::string>& cells) { Keep('r', cells); }
void HeldReportEvents::Skipped(const std::string& name) { Keep('s', {name}); }
void HeldReportEvents::Header(const std::vector<std::string>& cells) { Keep('h', cells); }

// Replays the events in the order they came. The watched vectors are set to each event's layout
// before the call, so a listener that reads them sees what it would have seen live, and the
// report's own values are put back at the end.
void HeldReportEvents::TellTo(ReportListener& other) {
  std::vector<std::string> savedHeaders, savedSpecs;
  if (headerLines_) savedHeaders = *headerLines_;
  if (columnSpecs_) savedSpecs = *columnSpecs_;
  for (const Event& e : events_) {
    if (headerLines_) *headerLines_ = layouts_[e.layout].first;
    if (columnSpecs_) *columnSpecs_ = layouts_[e.layout].second;
    switch (e.kind) {
      case 'c': other.Title(true, e.cells[0]); break;
      case 't': other.Title(false, e.cells[0]); break;
      case 'r': other.Row(e.cells); break;
      case 's': other.Skipped(e.cells[0]); break;
      default: other.Header(e.cells); break;
    }
  }
  // Emptied together, because the events index into the layouts; a second replay then tells
  // nothing.
  events_.clear();
  layouts_.clear();
  if (headerLines_) *headerLines_ = std::move(savedHeaders);
  if (columnSpecs_) *columnSpecs_ = std::move(savedSpecs);
}

void cRelazione::HoldForLegends() {
  EndReportOutput();  // what comes before goes out now
  // Set only after the flush above; otherwise a table begun before the hold would land in heldOut_
  // and come out after the legends.
  legendsWaiting_ = true;
  heldOut_.clear();
  heldListener_ = Listener;
  heldEvents_.Watch(&HeaderLines, &ColumnSpecs);
  // Without a listener there is nobody to replay to, so events are not collected.
  if (Listener) Listener = &heldEvents_;
}

// Puts the legends in front of the output held since HoldForLegends, then releases that output.
// Does nothing when no hold is active.
void cRelazione::WriteHeldLegends() {
  if (!legendsWaiting_) return;
  // Runs while the hold is still on, so the last pending table goes to heldOut_ and its events to
  // heldEvents_, with the rest of the held part.
  EndReportOutput();
  legendsWaiting_ = false;
  Listener = heldListener_;
  heldListener_ = nullptr;
  legendFilter_ = true;
  WriteChapterTitle("Legende dei simboli utilizzati nelle tabelle");
  WriteLegends();
  // Flushes the legends' own last table ahead of the held text, and while legendFilter_ is still
  // set.
  EndReportOutput();
  legendFilter_ = false;
  // Written directly because these bytes already have their CR LF; passing them through Out again
  // would double each CR.
  if (OutFile) OutFile->WriteText(heldOut_);
  // Swapping with an empty string releases the buffer, which clear() need not do.
  std::string().swap(heldOut_);
  // Told after the legends, so the listener hears the events in the same order as the file.
  if (Listener) heldEvents_.TellTo(*Listener);
}

// Settles what is still held back. Call it before switching where output goes or closing the file,
// or a pending table ends up in the wrong place.
void cRelazione::EndReportOutput() {
  FlushPending(false);
  chapterPending_ = false;  // a last chapter with nothing under it
  roomAsked_ = -1;
}

bool cRelazione::FinishRtfFile() {
  EndReportOutput();
  if (!OutFile) return false;
  // Closes the group that WriteRtfPrologue opened with "{\rtf1", so everything pending must be out
  // before it.
  Out("}");
  return OutFile->Commit();
}

// Runs body with the report directed at a new file. The body has to call BeginReportOutput, which
// writes the prologue that the final brace closes. ReportTarget and the page metrics keep their
// RTF values afterwards; only OutFile is restored.
bool cRelazione::WriteRtfReportFile(const std::string& path, const std::function<void()>& body) {
  SafeFileWriter writer;
  // Leaves before the report is touched, so a failed open changes neither its target nor its
  // current file.
  if (!writer.Open(path)) return false;
  SafeFileWriter* const savedFile = OutFile;
  ReportTarget = RtfFile;
  OutFile = &writer;
  // Needed before the body, because the prologue writes the paper size and margins from these
  // values.
  ReadPageMetrics();
  body();
  const bool ok = FinishRtfFile();
  // writer is local, so OutFile must stop pointing at it before the return.
  OutFile = savedFile;
  return ok;
}

// ---- page metrics -------------------------------------------------------------

void cRelazione::ReadPageMetrics() {
  const PrinterPageMetrics printer = SystemPrinterMetrics();
  // A printer that reports no resolution would otherwise cause a division by zero below.
  DpiX = printer.dpiX > 0 ? printer.dpiX : 600;
  DpiY = printer.dpiY > 0 ? printer.dpiY : 600;
  PageWidthPx = printer.pageWidthPx;
  PageHeightPx = printer.pageHeightPx;
  // Adding 1 before truncation makes up for the part lost in whole pixels: 4960 px at 600 dpi is
  // 209.97 mm and becomes 210.
  PageWidthMm = static_cast<int32_t>(PageWidthPx * 25.4 / DpiX + 1);
  PageHeightMm = static_cast<int32_t>(PageHeightPx * 25.4 / DpiY + 1);
  const bool portrait = ReportPageSettings.orientation != 0;
  // Swaps only when the page shape contradicts the chosen orientation. It has to come before the
  // printable sizes, which are taken from the final width and height.
  if ((!portrait && PageWidthMm < PageHeightMm) || (portrait && PageHeightMm < PageWidthMm)) SwapPageAxes();
  LeftMarginMm = Margin(ReportPageSettings.marginLeft);
  RightMarginMm = Margin(ReportPageSettings.marginRight);
  TopMarginMm = Margin(ReportPageSettings.marginTop);
  BottomMarginMm = Margin(ReportPageSettings.marginBottom);
  // Truncated to whole pixels: 20 mm at 600 dpi is 472.44 and becomes 472.
  LeftMarginPx = static_cast<int32_t>(LeftMarginMm * DpiX * kInchesPerMm);
  RightMarginPx = static_cast<int32_t>(RightMarginMm * DpiX * kInchesPerMm);
  TopMarginPx = static_cast<int32_t>(TopMarginMm * DpiY * kInchesPerMm);
  BottomMarginPx = static_cast<int32_t>(BottomMarginMm * DpiY * kInchesPerMm);
  PrintWidthPx = PageWidthPx - LeftMarginPx - RightMarginPx;
  PrintHeightPx = PageHeightPx - TopMarginPx - BottomMarginPx;
  PrintWidthMm = PageWidthMm - LeftMarginMm - RightMarginMm;
  PrintHeightMm = PageHeightMm - TopMarginMm - BottomMarginMm;
}

void cRelazione::SwapPageAxes() {
  std::swap(PageWidthPx, PageHeightPx);
  std::swap(PageWidthMm, PageHeightMm);
}

// Measures the preview by writing lines until the pen jumps back up, which means a new page has
// begun. The position before that jump becomes PageBottom, and the first step gives LineHeight: a
// pen moving from 100 to 160 gives 60.
void cRelazione::CalibratePrintPage() {
  if (ReportTarget != PrintPreview || !PagePrinter) return;
  SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, false);
  // The limit ends the loop if the pen never jumps back; PageBottom then keeps the printable
  // height set by PreparePrintPreview.
  for (int i = 0; i < 1000; ++i) {
    const int y0 = PagePrinter->CanvasY();
    PagePrinter->WriteLine("|");
    const int y1 = PagePrinter->CanvasY();
    if (i == 0) LineHeight = y1 - y0;
    if (y1 < y0) {
      PageBottom = y0;
      return;
    }
  }
}

// Sets up the preview and leaves a document open for the report. The sizes from ReadPageMetrics
// are partly replaced by the page printer's own pixels, since its pen positions are compared with
// them.
void cRelazione::PreparePrintPreview(TPagePrinter& printer) {
  ReportTarget = PrintPreview;
  PagePrinter = &printer;
  ReadPageMetrics();
  printer.SetPortrait(ReportPageSettings.orientation != 0);
  printer.SetMargins(LeftMarginMm, RightMarginMm, TopMarginMm, BottomMarginMm);
  printer.RefreshProperties();
  PrintWidthPx = printer.MmToPixelsX(printer.PrintableWidthMm());
  PrintHeightPx = PageBottom = printer.MmToPixelsY(printer.PrintableHeightMm());
  // The pen starts a page at the top margin in the page printer's pixels,
  // whatever its resolution against the system printer's.
  TopMarginPx = printer.MmToPixelsY(TopMarginMm);
  printer.BeginDoc();
  CalibratePrintPage();
  printer.EndDoc();
  // Drops the trial pages written by the calibration, so the report starts on a fresh document.
  printer.ClearPages();
  printer.BeginDoc();
}

// Clears everything left from an earlier report. This must come before the prologue: Out would
// first flush a leftover table, and a leftover hold would divert the prologue into heldOut_.
void cRelazione::BeginReportOutput() {
  pending_ = PendingTable();
  chapterPending_ = false;
  roomAsked_ = -1;
  legendsWaiting_ = legendFilter_ = false;
  pageUsed_ = 0;
  tablesWithRows_.clear();
  rowsHeld_ = 0;
  ContentsTitles.clear();
  ContentsPages.clear();
  ContentsLevels.clear();
  if (ReportTarget == RtfFile) {
    // Cells are joined with this separator, so it has to match the target before the first table
    // is written.
    CellSeparator = "\t";
    WriteRtfPrologue();
  } else {
    CellSeparator = "|";
  }
}

// ---- the RTF prologue -----------------------------------------------------------

void cRelazione::WriteRtfPrologue() {
  // RTF gives font sizes in half-points. With a base font of 10 the styles come to 20, 28, 24 and
  // 22, so the chapter and section styles match the 4 and 2 points that the preview titles add.
  const int base = 2 * BaseFontSize();
  Out("{\\rtf1\\ansi\\ansicpg1252 \\deff5\\deflang1040");
  Out(FormatC("{\\fonttbl{\\f5\\fswiss\\fcharset0\\fprq2 %s;}}\n", FontName()));
  Out("{\\colortbl;\\red0\\green0\\blue0;}\n");
  Out("{\\stylesheet\n");
  Out("{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs24\\lang1040"
      "\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\snext0 Normal;}\n");
  Out("{\\*\\cs10 \\additive Default Paragraph Font;}\n");
  Out(FormatC("{\\s16\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs%d"
              "\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext16 Normale;}\n",
              base));
  Out(FormatC("{\\s17\\ql \\li0\\ri0\\sb120\\sa120\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0"
              "\\itap0 \\b\\fs%d\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext16 "
              "Titolo 1;}\n",
              base + 8));
  Out(FormatC("{\\s18\\ql \\li0\\ri0\\sb360\\sa60\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0"
              "\\itap0 \\b\\fs%d\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext16 "
              "Titolo 2;}\n",
              base + 4));
  Out(FormatC("{\\s19\\ql \\li0\\ri0\\sb180\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
              "\\i\\b\\fs%d\\lang1040\\langfe1040\\cgrid\\langnp1040\\langfenp1040 \\sbasedon0 \\snext16 "
              "Titolo 3;}\n",
              base + 2));
  Out("}\n");
  Out("{\\info{\\title Relazione di calcolo per analisi strutturale}}\n");
  Out(FormatC("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\n", MmToTwips(PageWidthMm),
              MmToTwips(PageHeightMm), MmToTwips(LeftMarginMm), MmToTwips(RightMarginMm), MmToTwips(TopMarginMm),
              MmToTwips(BottomMarginMm)));
  Out("\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade \\fet0\n");
  Out("\\sectd \\psz9\\linex0\\headery709\\footery709\\colsx709\\endnhere\n");
  Out(FormatC("\\pgnstarts%d\\pgnrestart\\pgnstarts%d\n", FirstPageNumber, FirstPageNumber));
  Out("{\\header \\pard\\plain \\s5\\nowidctlpar\\brdrb\\brdrs\\brdrw45\\brsp20\\tqc\\tx4819\\tqr\\tx10348 "
      "\\f5\\fs20\\ \n");
  // The page number is a field; the number in \fldrslt is the text shown until the word processor
  // updates it.
  Out(FormatC("Pelsar 2000\\tab Relazione di calcolo per edificio in c.a.\\tab {\\field{\\*\\fldinst{  PAGE }}"
              "{\\fldrslt {%d}}}\\par }\n",
              FirstPageNumber));
}

// ---- styles, titles, text -----------------------------------------------------------

void cRelazione::SetParagraphStyle(int alignment, LineSpacing spacing, int size, bool bold, bool italic) {
  if (ReportTarget == RtfFile) {
    // Line height in twips: 20 per point plus 40 extra. Size 10 gives 240, so half spacing is 120,
    // one and a half 360 and double 480. Single spacing writes no \sl word.
    const int unit = 20 * size + 40;
    std::string spacingWord;
    switch (spacing) {
      case lsHalfSpace: spacingWord = FormatC("\\sl%d", unit / 2); break;
      case lsSingleAndAHalf: spacingWord = FormatC("\\sl%d", 3 * unit / 2); break;
      case lsDoubleSpace: spacingWord = FormatC("\\sl%d", 2 * unit); break;
      default: break;
    }
    Out(FormatC("\\pard\\plain\\s16\\sb0\\sa0 \\keep\\widctlpar\\%s \\f5\\fs%d %s", AlignmentWord(alignment),
                2 * size, spacingWord.c_str()));
    // Remembered for WriteTextLine, which estimates how much of the page the text takes; 0 twips
    // means that no explicit spacing was set.
    textHalfPoints_ = 2 * size;
    textLineTwips_ = spacing == lsHalfSpace ? unit / 2 : spacing == lsSingleAndAHalf ? 3 * unit / 2
                   : spacing == lsDoubleSpace ? 2 * unit : 0;
    if (bold) Out("\\b");
    if (italic) Out("\\i");
    // The line end also closes the last control word, so the text that follows cannot run into it.
    Out("\n");
    return;
  }
  if (!PagePrinter) return;
  // The preview path does not pass through Out, so the flush is explicit, and it comes first
  // because a held table may set fonts of its own.
  FlushBeforeOutput();
  PagePrinter->SetFont(FontName(), size, bold, italic);
  PagePrinter->SetLineSpacing(spacing);
  PagePrinter->SetAlignment(PreviewAlignment(alignment));
}

// Adds to three parallel lists that WriteContents reads by one index. It uses PagePrinter
// unchecked, so callers must have tested it, and must call after any page break so that the page
// number is right.
void cRelazione::AddContentsEntry(const std::string& title, const char* level) {
  ContentsTitles.push_back(title);
  ContentsPages.push_back(std::to_string(PagePrinter->PageCount()));
  ContentsLevels.push_back(level);
}

void cRelazione::WriteChapterTitle(const std::string& title) {
  if (flushing_) {
    WriteChapterTitleNow(title);
    return;
  }
  // Waits for what is written under it; one with nothing under it goes.
  FlushPending(false);
  // Only one title can wait, so of two chapters in a row with nothing between them the second
  // replaces the first.
  chapterPending_ = true;
  pendingChapter_ = title;
}

void cRelazione::WriteChapterTitleNow(const std::string& title) {
  if (Listener) Listener->Title(true, title);
  if (ReportTarget == RtfFile) {
    pageUsed_ = 0;  // a chapter starts a page
    // 240 is the style's 120 twips before plus 120 after; keep it in step with \sb and \sa below.
    AdvancePage(240 + LineTwips(2 * BaseFontSize() + 8));
    Out(FormatC("\\pard\\plain \\s17\\sb120\\sa120\\keep\\keepn\\pagebb\\widctlpar \\b\\f5\\kerning28\\fs%d\n",
                2 * BaseFontSize() + 8));
    if (!title.empty()) {
      OutText(title);
      Out(" \\par\n");
    }
    return;
  }
  if (!PagePrinter) return;
  // A pen still at the top margin means the page is unused, and breaking there would leave a blank
  // one.
  if (PagePrinter->CanvasY() > TopMarginPx) PagePrinter->NewPage();
  PagePrinter->SetFont(FontName(), BaseFontSize() + 4, true, false);
  PagePrinter->SetLineSpacing(lsSingleAndAHalf);
  if (!title.empty()) PagePrinter->WriteLine(title);
  AddContentsEntry(title, "1");
}

void cRelazione::WriteSectionTitle(const std::string& title) {
  // A section title opens a table (a list of cells follows): both are
  // written when the table ends, neither when it has no row.
  if (!flushing_) {
    OpenPendingTable(title);
    pending_.section = true;
    return;
  }
  WriteSectionTitleNow(title);
}

// Called when the held table is finally written. newPage puts \pagebb in the RTF and restarts the
// page reckoning with it, so the two stay in step.
void cRelazione::WriteSectionTitleNow(const std::string& title, bool newPage) {
  if (Listener) Listener->Title(false, title);
  if (ReportTarget == RtfFile) {
    if (newPage) pageUsed_ = 0;
    // 420 is the 360 twips before the title plus the 60 after it.
    AdvancePage(420 + LineTwips(2 * BaseFontSize() + 4));
    Out(FormatC("\\pard\\plain \\s18\\sb360\\sa60\\keep\\keepn%s\\widctlpar \\b\\f5\\fs%d\n", newPage ? "\\pagebb" : "",
                2 * BaseFontSize() + 4));
    if (!title.empty()) {
      OutText(title);
      Out(" \\par\n");
    }
    return;
  }
  if (!PagePrinter) return;
  // Asks for four font heights, so that a title is not left alone at the foot of a page.
  if (PageBottom < PagePrinter->CanvasY() + 4 * PagePrinter->FontHeight()) PagePrinter->NewPage();
  PagePrinter->SetFont(FontName(), BaseFontSize() + 2, true, false);
  PagePrinter->SetLineSpacing(lsSingleAndAHalf);
  PagePrinter->WriteLine(" ");
  if (!title.empty()) PagePrinter->WriteLine(title);
  AddContentsEntry(title, "2");
}

void cRelazione::WriteTextLine(int index) {
  if (index < 0 || index >= static_cast<int>(Cells.size())) return;
  // Flushed before the page reckoning, so that a held table is counted ahead of this line.
  FlushBeforeOutput();
  if (ReportTarget == RtfFile) {
    // Its lines as the word processor wraps them, reckoned wide.
    const int width = static_cast<int>(PrintWidthMm * kTwipsPerMm);
    const int text = TextWidthTwips(Cells[index], textHalfPoints_, ReportPageSettings.fontIndex);
    // Widens the text by a tenth and rounds up to whole lines: 10000 twips in a width of 9000
    // counts as 11000, so 2 lines. Empty text still takes one line, and so does any text when the
    // margins leave no width.
    const int lines = width > 0 ? std::max(1, (text * 11 / 10 + width - 1) / width) : 1;
    AdvancePage(lines * std::max(LineTwips(textHalfPoints_), textLineTwips_));
    OutText(Cells[index]);
    Out(" \\par \n");
  } else if (PagePrinter) {
    PagePrinter->WriteLine(Cells[index]);
  }
}

// Empties Cells afterwards, so the next block does not repeat these lines.
void cRelazione::WriteTextLines() {
  for (int i = 0; i < static_cast<int>(Cells.size()); ++i) WriteTextLine(i);
  Cells.clear();
}

void cRelazione::WriteContents() {
  // Writes the last held titles and tables first, since a title enters the contents only when it
  // is actually written.
  EndReportOutput();
  SetParagraphStyle(0, lsDoubleSpace, BaseFontSize() + 4, true, true);
  // The entries are collected for the preview only, so a file gets a heading and a note telling
  // the reader to insert the contents in the word processor.
  if (ReportTarget == RtfFile) {
    pageUsed_ = 0;
    Out("\\pagebb Sommario \\par\n");
    SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, true);
    Out("(Inserire il sommario con i comandi dell'editore testi utilizzato) \\par\n");
    Out("\\par\n");
    return;
  }
  if (!PagePrinter) return;
  PagePrinter->NewPage();
  PagePrinter->WriteLine("Sommario");
  HeaderLines.clear();
  ColumnSpecs.clear();
  HeaderLines.push_back("    |    ");
  ColumnSpecs.push_back("<900|<100");
  SetTableColumns(ColumnSpecs.back());
  for (size_t i = 0; i < ContentsTitles.size(); ++i) {
    const std::string& level = ContentsLevels[i];
    if (level == "1")
      SetParagraphStyle(0, lsSingleSpace, BaseFontSize() + 2, true, false);
    else if (level == "2")
      SetParagraphStyle(0, lsSingleSpace, BaseFontSize() + 1, false, false);
    else
      SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, false);
    // The title fills the wide column and its page the narrow one. The separator is the "|" that
    // BeginReportOutput sets for the preview.
    PagePrinter->WriteTableLine(ContentsTitles[i] + CellSeparator + ContentsPages[i]);
  }
}
