// The calculation report object: what the report contains (ReportOptions),
// where it goes (an RTF file or the pages of the print preview), the page
// metrics of the target, the table in progress and the contents collected on
// the way. Every writer operation of the report is an operation of this one
// object, and each does the RTF or the preview form of its work.
//
// Report texts are Windows-1252 strings. Written to the RTF file they are
// escaped (backslash, braces, characters above 127 as \'xx), so that a name
// typed by the user cannot break the file; the one piece of markup that
// report texts carry on purpose, the superscript or subscript of a unit
// ("kg/cm{\super 2}"), passes through (see RtfEscape in rtf_text.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/fields.h"
#include "platform/page_printer.h"

class SafeFileWriter;
struct ReportTableArgs;
struct TableLayoutLine;

// What a report writes, told as it is written (pelsar-batch lists it).
class ReportListener {
 public:
  virtual ~ReportListener() = default;
  // A chapter title (chapter true) or a section title, as written.
  virtual void Title(bool chapter, const std::string& title) = 0;
  // The cells of one body row of a table, as written.
  virtual void Row(const std::vector<std::string>& cells) = 0;
  // A table or legend the driver met that no chapter has registered.
  virtual void Skipped(const std::string& name) = 0;
  // The cells of one header line of a table, as written. Default: nothing.
  virtual void Header(const std::vector<std::string>& cells) { (void)cells; }
};

// A listener that keeps what it is told, to tell it to another later, with
// the header lines and column layouts that were in force each time (a
// listener may read them from the writer).
class HeldReportEvents : public ReportListener {
 public:
  // The writer's header lines and layouts, read at each event.
  void Watch(std::vector<std::string>* headerLines, std::vector<std::string>* columnSpecs);
  void Title(bool chapter, const std::string& title) override;
  void Row(const std::vector<std::string>& cells) override;
  void Skipped(const std::string& name) override;
  void Header(const std::vector<std::string>& cells) override;
  // Tells `other` everything kept, in order, with the writer's header lines
  // and layouts as they were; then forgets it and puts them back.
  void TellTo(ReportListener& other);

 private:
  using Layout = std::pair<std::vector<std::string>, std::vector<std::string>>;
  struct Event {
    char kind;  // 'c' chapter, 't' title, 'r' row, 's' skipped, 'h' header
    std::vector<std::string> cells;
    size_t layout;  // index into layouts_
  };
  void Keep(char kind, std::vector<std::string> cells);
  std::vector<std::string>* headerLines_ = nullptr;
  std::vector<std::string>* columnSpecs_ = nullptr;
  std::vector<Layout> layouts_;
  std::vector<Event> events_;
};

enum ReportTargetKind : uint8_t { PrintPreview = 0, RtfFile = 1 };
enum ReportTableMode : uint8_t { TabStops = 0, RtfTables = 1 };

// One byte flag (0 or 1) per box of the composition window, in box order.
#pragma pack(push, 1)
struct ReportOptionsFlags {
  uint8_t BoxIntroRel;
  uint8_t BoxIntroLeg;
  uint8_t BoxIntroSom;
  uint8_t BoxDatiGlo;
  uint8_t BoxDatiElm;
  uint8_t BoxScaFnd;
  uint8_t BoxScaTrv;
  uint8_t BoxAnaEla;
  uint8_t BoxAnaPsh;
  uint8_t BoxAzPer;
  uint8_t BoxAzTer;
  uint8_t BoxAzVar;
  uint8_t BoxAzSis;
  uint8_t BoxAzDis;
  uint8_t LimitStateSelected[9];  // by LimitStateIndex
  uint8_t BoxDistFe;
  uint8_t BoxAreaFe;
  uint8_t BoxConsGlo;
  uint8_t BoxConsDet;
  uint8_t BoxInvSl;
  uint8_t BoxMnodGr;
  uint8_t BoxVeRes;
  uint8_t BoxVeFes;
  uint8_t BoxVeSpo;
  uint8_t BoxVeTer;
  uint8_t BoxSdSlu;
  uint8_t BoxElmSez;
  uint8_t BoxElmSol;
  uint8_t BoxElmTrv;
  uint8_t BoxElmPil;
  uint8_t BoxElmPar;
  uint8_t BoxElmPln;
  uint8_t BoxElmPlt;
};
#pragma pack(pop)
static_assert(sizeof(ReportOptionsFlags) == 41, "ReportOptions holds 41 flags");

enum { kReportMaxColumns = 32 };

// The words of the bar schedules (19, see the .cpp for the groups) and the
// diameter sign (the Windows-1252 o with stroke).
extern const std::vector<std::string> BarWordTable;
extern const std::string DiameterSign;

class cRelazione {
 public:
  cRelazione();
  cRelazione(const cRelazione&) = delete;
  cRelazione& operator=(const cRelazione&) = delete;

  // ---- options ---------------------------------------------------------
  // The options from the state of the project; LevelText "0 .. " + last level.
  void SetDefaultOptions();
  // Every flag clear, LevelText empty; LevelRanges stays.
  void ClearOptions();
  // The "everything" preset; LevelText "*". SLO is left as it is.
  void SelectAllOptions();

  // ---- the report as a whole ---------------------------------------------
  // Writes the whole report to the prepared target (the chapter driver).
  void WriteReport();
  // The legends chapter's tables, after its title; one progress step.
  void WriteLegends();
  // The progress steps WriteReport will make for the current options and
  // project state; at least 1.
  int CountReportTables();

  // ---- the narrative chapter ----------------------------------------------
  void WriteNarrative();
  void WritePremise();
  void WriteLegalReferences();
  void WriteModellingCriteria();
  void WriteStaticCriteria();
  void WriteSeismicCriteria();
  void WriteDesignMethods();
  void WriteCapacityDesignCriteria();
  void WriteCodeStatement();
  void WriteResultsIntroduction();

  // ---- pages, text and titles -----------------------------------------
  // Page metrics from the system printer and ReportPageSettings.
  void ReadPageMetrics();
  void SwapPageAxes();
  // Preview only: measures LineHeight and PageBottom on the PagePrinter.
  void CalibratePrintPage();
  // Preview only: ReadPageMetrics, the printer's margins, printable size,
  // calibration (its pages thrown away), then BeginDoc for the report.
  void PreparePrintPreview(TPagePrinter& printer);
  // The start of every report: clears the contents, sets CellSeparator and,
  // for the RTF file, writes the prologue.
  void BeginReportOutput();
  void WriteRtfPrologue();
  void SetParagraphStyle(int alignment, LineSpacing spacing, int size, bool bold, bool italic);
  void WriteChapterTitle(const std::string& title);
  void WriteSectionTitle(const std::string& title);
  void WriteTextLine(int index);
  void WriteTextLines();
  void WriteContents();

  // ---- tables -----------------------------------------------------------
  void ParseColumnSpec(const std::string& spec);
  void SetTabStops();
  void DefineTableRow();
  void SetTableColumns(const std::string& spec);
  void WriteTabbedLine(bool topRule, bool bottomRule);
  void WriteTableCells(int size, bool bold, bool italic);
  void WriteTableRow();
  void WriteTableHeaderWithTitle(const std::string& title);
  void WriteTableHeader();
  // Asks for the room of the header and n lines before the table that
  // follows; the preview starts a new page for it when the table is
  // written (a table without rows asks for nothing). Returns false.
  bool EnsurePageRoom(int n);
  void WriteCellRows();
  // Writes what the writer still holds (a last table, whose chapter title
  // goes with it; a chapter with nothing under it goes). WriteReport and
  // FinishRtfFile end with it.
  void EndReportOutput();

  // ---- the RTF file -------------------------------------------------------
  // Ends an RTF report: the closing "}" of the document, then the file
  // replaces its target. False when any write of the report failed; the
  // target is then left as it was.
  bool FinishRtfFile();
  // True when a write to OutFile has failed since it was set.
  bool OutputFailed() const;
  // Writes an RTF report at `path`: opens a temporary file beside it as
  // OutFile, reads the page metrics, runs `body` (which writes the report,
  // starting with BeginReportOutput), then FinishRtfFile. False, with the
  // target untouched, when the file could not be created or written.
  bool WriteRtfReportFile(const std::string& path, const std::function<void()>& body);

  // The base font size and table mode in force (ReportPageSettings, kept
  // within sound bounds), and the report font's name: the FontIndex entry
  // of the font names the report shares with the drawings (FontFaceTable).
  int BaseFontSize() const;
  ReportTableMode TableMode() const;
  const char* FontName() const;

  // ---- fields -----------------------------------------------------------
  int16_t FirstPageNumber = 1;
  int32_t PageWidthPx = 0, PageHeightPx = 0;
  int32_t PageWidthMm = 0, PageHeightMm = 0;
  int32_t PrintWidthPx = 0, PrintHeightPx = 0;
  int32_t PrintWidthMm = 0, PrintHeightMm = 0;
  int32_t TopMarginPx = 0, BottomMarginPx = 0;
  int32_t TopMarginMm = 0, BottomMarginMm = 0;
  int32_t LeftMarginPx = 0, RightMarginPx = 0;
  int32_t LeftMarginMm = 0, RightMarginMm = 0;
  int32_t DpiX = 0, DpiY = 0;
  int32_t PageBottom = 0;
  int32_t LineHeight = 0;
  ReportTargetKind ReportTarget = PrintPreview;
  ReportOptionsFlags ReportOptions{};
  LevelRangeList LevelRanges{};
  std::string LevelText;
  std::string CellSeparator;
  TPagePrinter* PagePrinter = nullptr;  // not owned
  SafeFileWriter* OutFile = nullptr;    // not owned; the caller opens it
  std::vector<std::string> HeaderLines;
  std::vector<std::string> ColumnSpecs;
  std::vector<std::string> Cells;
  std::vector<std::string> ContentsTitles;
  std::vector<std::string> ContentsPages;
  std::vector<std::string> ContentsLevels;
  std::string TableTitle;
  char ColumnAlign[kReportMaxColumns] = {};
  int32_t ColumnWidth[kReportMaxColumns] = {};
  int32_t ColumnCount = 0;
  // The tables and legends the last report met that no chapter has
  // registered, each once, in the order met.
  std::vector<std::string> SkippedTables;
  // Told of every title, body row and skipped table; not owned, may be null.
  ReportListener* Listener = nullptr;

 private:
  // The chapter driver: writes the report, or (counting) only counts the
  // progress steps it would make.
  void DriveReport(bool counting);
  // Calls the registered table `name` (a legend makes no progress step),
  // or notes it skipped.
  void CallTable(const char* name, const ReportTableArgs& args, bool legend = false);
  void NoteSkipped(const char* name);
  // The pushover context, the hinge capacities and the limit-rotation tables.
  void WriteLimitRotations(bool counting);
  // The section paragraphs of the narrative in Cells, written.
  void WriteNarrativeSection(const std::string& title);
  bool counting_ = false;
  int countedSteps_ = 0;

  // The legends chapter of the RTF file waits for the tables of the report:
  // what follows its place is held in memory (and what the listener is told
  // with it) until the report ends, when the legends of the tables that
  // wrote rows go in first.
  std::vector<std::string> tablesWithRows_;
  size_t rowsHeld_ = 0;  // body rows ever held, to tell a table that wrote one
  bool legendsWaiting_ = false;
  bool legendFilter_ = false;
  std::string heldOut_;
  HeldReportEvents heldEvents_;
  ReportListener* heldListener_ = nullptr;
  void HoldForLegends();
  void WriteHeldLegends();
  // The preview cannot write its legends after the tables: it runs the
  // report's tables once beforehand, writing nothing, to learn which write
  // rows (the rows the report keeps per run serve both passes).
  bool probing_ = false;
  void ProbeTablesWithRows();
  // Whether the tables of legend `name` wrote rows in this report.
  bool LegendTablesWroteRows(const std::string& name) const;

  // Both targets hold back a table until it ends, and write nothing of a
  // table without rows (the RTF file lays its columns out from their widest
  // cells); a chapter title waits for the first thing written under it, so
  // that an empty chapter leaves no heading alone on a page.
  struct PendingTable {
    bool open = false;
    std::string title;
    std::vector<std::string> headerLines, headerSpecs;
    std::string bodySpec;
    std::vector<std::vector<std::string>> rows;
    int room = -1;  // the lines EnsurePageRoom asked for, -1 none
    bool section = false;  // opened by a section title (empty or not)
  };
  PendingTable pending_;
  bool chapterPending_ = false;
  std::string pendingChapter_;
  bool flushing_ = false;
  int roomAsked_ = -1;
  // Opens a pending table (the one before written or dropped).
  void OpenPendingTable(const std::string& title);
  // Writes the pending table laid out, or drops it when it has no row;
  // with `content`, a chapter title still waiting is written too.
  void FlushPending(bool content);
  // Before writing anything else: the held table and chapter title go out.
  void FlushBeforeOutput();
  // Writes a held table with rows, its title first.
  void WritePendingTable(const PendingTable& table);
  void WritePendingPreviewTable(const PendingTable& table);
  // The lines of a held table as the layout of its columns takes them: the
  // header lines (the first at the base size, the others two points smaller
  // and italic) and the body rows, each with the columns of its spec.
  std::vector<TableLayoutLine> TableLines(const PendingTable& table);
  // The preview's own layout of a held table, when a cell does not stand
  // whole in the columns its specs give: per line (header lines, then the
  // body) the table format and the font size in points, the columns as
  // wide as their widest cells as in the RTF file. Empty when every cell
  // fits as it is.
  struct PreviewTableLayout {
    std::vector<std::string> formats;
    std::vector<int> sizes;
  };
  PreviewTableLayout LayOutPreviewTable(const PendingTable& table);
  void WriteLaidOutPreviewTable(const PendingTable& table, const PreviewTableLayout& layout);
  // The preview's page room for the header and n lines (the RTF file's is
  // the word processor's: false).
  bool PageRoomNow(int n);
  // The parsed columns as a column spec.
  std::string ParsedColumnSpec() const;
  void WriteChapterTitleNow(const std::string& title);
  // With `newPage`, the RTF title starts a page.
  void WriteSectionTitleNow(const std::string& title, bool newPage = false);
  // The height the word processor gives a line of `halfPoints`, twips (a
  // little more than it is, never less), and the height of the text area.
  int LineTwips(int halfPoints) const;
  int PageTextTwips() const;
  // The height the writer fills before it starts a page of its own.
  int PageRoomTwips() const;
  // The RTF file: how far down its page the writer reckons the text has
  // come (twips), and the paragraph style in force for text lines.
  int pageUsed_ = 0;
  int textHalfPoints_ = 18;
  int textLineTwips_ = 0;  // the style's line spacing, 0 single
  void AdvancePage(int twips);

  // Writes `text` to OutFile as it is (newlines become CR LF).
  void Out(const std::string& text);
  // Writes a report text escaped for RTF.
  void OutText(const std::string& text);
  // The twips of column i at the current PrintWidthMm.
  int ColumnTwips(int i) const;
  // The preview table format of the parsed columns.
  std::string PreviewTableFormat() const;
  void AddContentsEntry(const std::string& title, const char* level);
};

// The one report object of the program.
extern cRelazione Relazione;
