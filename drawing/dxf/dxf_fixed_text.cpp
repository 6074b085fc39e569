// The fixed text that frames every DXF file of the writer: HEADER, CLASSES,
// TABLES, BLOCKS, the end of ENTITIES, OBJECTS and EOF.
//
// The text is kept as "code value" items separated by ';'. Integer values of
// the codes 62, 67, 70..78, 170..178, 270..275 and 280..288 are right-aligned
// in six characters and the value of code 90 in nine; every other value is
// written as it stands ("1 " is an empty value line).
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "drawing/core/drawing_types.h"
#include "drawing/dxf/dxf_numbers.h"
#include "drawing/dxf/dxf_writer.h"
#include "platform/text.h"

namespace {

// Zero means that the value of this code is not padded. The width depends on the code alone; Pair
// also checks that the value is an integer before it uses it.
int AlignedWidth(int code) {
  if (code == 62 || code == 67 || (code >= 70 && code <= 78) || (code >= 170 && code <= 178) ||
      (code >= 270 && code <= 275) || (code >= 280 && code <= 288))
    return 6;
  if (code == 90) return 9;
  return 0;
}

// Accepts an optional minus followed by at least one digit. An empty text, a lone "-", a leading
// "+" or a decimal point makes it false, and Pair then writes the value unpadded.
bool IsInteger(const std::string& v) {
  if (v.empty()) return false;
  size_t i = v[0] == '-' ? 1 : 0;
  if (i >= v.size()) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  return true;
}

// `text` right-aligned in `width` characters (as "%*s").
std::string RightAligned(const char* text, size_t length, size_t width) {
  // The comparison comes before the subtraction because size_t would wrap for a text longer than
  // the width. Such a text is kept whole, never cut.
  std::string out(length < width ? width - length : 0, ' ');
  out.append(text, length);
  return out;
}

// Adds exactly two lines, the group code in three characters and then the value. Code 70 with "0"
// gives " 70" and "     0"; code 100 fills its three characters, and its value is left as it
// stands.
void Pair(std::vector<std::string>& lines, int code, const std::string& value) {
  char digits[16];
  // to_chars writes no terminating null, so the length is taken from the returned end.
  const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  lines.push_back(RightAligned(digits, static_cast<size_t>(end - digits), 3));
  const int width = AlignedWidth(code);
  if (width > 0 && IsInteger(value))
    lines.push_back(RightAligned(value.data(), value.size(), static_cast<size_t>(width)));
  else
    lines.push_back(value);
}

// The lines of the items of `text`.
std::vector<std::string> ParseItems(const char* text) {
  // Turns "9 $ACADVER;1 AC1014" into the four lines "  9", "$ACADVER", "  1" and "AC1014". Since
  // ';' always ends an item, no value in the constants may contain one.
  std::vector<std::string> lines;
  const char* p = text;
  while (*p) {
    const char* end = std::strchr(p, ';');
    if (!end) end = p + std::strlen(p);
    const std::string item(p, end);
    // Only the first blank separates code and value, so "3 Solid line" keeps the blank inside its
    // value. atoi stops at that same blank.
    const size_t blank = item.find(' ');
    const int code = std::atoi(item.c_str());
    Pair(lines, code, blank == std::string::npos ? std::string() : item.substr(blank + 1));
    // Steps over a ';' but stays on the terminating null, which ends the loop. A text may
    // therefore end with or without a ';' and yields no extra item either way.
    p = *end ? end + 1 : end;
  }
  return lines;
}

// Appends the items of `text`, one of the constant texts below: each is
// parsed once, by the first file that writes it.
void Items(std::vector<std::string>& lines, const char* text) {
  static std::mutex mutex;
  // The key is the address of the text, not its content. Only constants that live as long as the
  // process may be passed: a reused buffer would bring back the lines of its earlier content.
  static std::map<const char*, std::vector<std::string>> parsed;
  const std::vector<std::string>* items = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = parsed.find(text);
    if (it == parsed.end()) it = parsed.emplace(text, ParseItems(text)).first;
    items = &it->second;  // the map's entries stay where they are
  }
  // The copy can run outside the lock because an entry is neither changed nor erased once it is in
  // the map.
  lines.insert(lines.end(), items->begin(), items->end());
}

// Stops just before the drawing extents, which differ from file to file and are added by
// AppendDxfOpeningText.
const char kHeaderStart[] =
    "0 SECTION;2 HEADER;"
    "9 $ACADVER;1 AC1014;9 $ACADMAINTVER;70 0;9 $DWGCODEPAGE;3 ANSI_1252;"
    "9 $INSBASE;10 0.0;20 0.0;30 0.0";

// The variables between the extents and $HANDSEED. $TDCREATE and $TDUPDATE are fixed text, so the
// output does not depend on the clock.
const char kHeaderVariables[] =
    "9 $LIMMIN;10 0.0;20 0.0;9 $LIMMAX;10 420.0;20 297.0;"
    "9 $ORTHOMODE;70 0;9 $REGENMODE;70 1;9 $FILLMODE;70 1;9 $QTEXTMODE;70 0;9 $MIRRTEXT;70 1;"
    "9 $DRAGMODE;70 2;9 $LTSCALE;40 1.0;9 $OSMODE;70 0;9 $ATTMODE;70 1;9 $TEXTSIZE;40 2.5;"
    "9 $TRACEWID;40 1.0;9 $TEXTSTYLE;7 STANDARD;9 $CLAYER;8 0;9 $CELTYPE;6 BYLAYER;9 $CECOLOR;62 256;"
    "9 $CELTSCALE;40 1.0;9 $DELOBJ;70 1;9 $DISPSILH;70 0;9 $DIMSCALE;40 1.0;9 $DIMASZ;40 2.5;"
    "9 $DIMEXO;40 0.625;9 $DIMDLI;40 3.75;9 $DIMRND;40 0.0;9 $DIMDLE;40 0.0;9 $DIMEXE;40 1.25;"
    "9 $DIMTP;40 0.0;9 $DIMTM;40 0.0;9 $DIMTXT;40 2.5;9 $DIMCEN;40 2.5;9 $DIMTSZ;40 0.0;"
    "9 $DIMTOL;70 0;9 $DIMLIM;70 0;9 $DIMTIH;70 0;9 $DIMTOH;70 0;9 $DIMSE1;70 0;9 $DIMSE2;70 0;"
    "9 $DIMTAD;70 1;9 $DIMZIN;70 8;9 $DIMBLK;1 ;9 $DIMASO;70 1;9 $DIMSHO;70 1;9 $DIMPOST;1 ;"
    "9 $DIMAPOST;1 ;9 $DIMALT;70 0;9 $DIMALTD;70 4;9 $DIMALTF;40 0.0394;9 $DIMLFAC;40 1.0;"
    "9 $DIMTOFL;70 1;9 $DIMTVP;40 0.0;9 $DIMTIX;70 0;9 $DIMSOXD;70 0;9 $DIMSAH;70 0;9 $DIMBLK1;1 ;"
    "9 $DIMBLK2;1 ;9 $DIMSTYLE;2 STANDARD;9 $DIMCLRD;70 0;9 $DIMCLRE;70 0;9 $DIMCLRT;70 0;"
    "9 $DIMTFAC;40 1.0;9 $DIMGAP;40 0.625;9 $DIMJUST;70 0;9 $DIMSD1;70 0;9 $DIMSD2;70 0;"
    "9 $DIMTOLJ;70 1;9 $DIMTZIN;70 0;9 $DIMALTZ;70 0;9 $DIMALTTZ;70 0;9 $DIMFIT;70 3;9 $DIMUPT;70 0;"
    "9 $DIMUNIT;70 8;9 $DIMDEC;70 4;9 $DIMTDEC;70 4;9 $DIMALTU;70 8;9 $DIMALTTD;70 4;"
    "9 $DIMTXSTY;7 STANDARD;9 $DIMAUNIT;70 0;9 $LUNITS;70 2;9 $LUPREC;70 4;9 $SKETCHINC;40 1.0;"
    "9 $FILLETRAD;40 10.0;9 $AUNITS;70 0;9 $AUPREC;70 0;9 $MENU;1 .;9 $ELEVATION;40 0.0;"
    "9 $PELEVATION;40 0.0;9 $THICKNESS;40 0.0;9 $LIMCHECK;70 0;9 $BLIPMODE;70 0;9 $CHAMFERA;40 10.0;"
    "9 $CHAMFERB;40 10.0;9 $CHAMFERC;40 20.0;9 $CHAMFERD;40 0.0;9 $SKPOLY;70 0;"
    "9 $TDCREATE;40 2451242.389557754;9 $TDUPDATE;40 2451242.389557754;9 $TDINDWG;40 0.0000000000;"
    "9 $TDUSRTIMER;40 0.0000000000;9 $USRTIMER;70 1;9 $ANGBASE;50 0.0;9 $ANGDIR;70 0;9 $PDMODE;70 0;"
    "9 $PDSIZE;40 0.0;9 $PLINEWID;40 0.0;9 $COORDS;70 1;9 $SPLFRAME;70 0;9 $SPLINETYPE;70 6;"
    "9 $SPLINESEGS;70 8;9 $ATTDIA;70 0;9 $ATTREQ;70 1;9 $HANDLING;70 1";

// Follows the $HANDSEED value: it ends HEADER, writes the whole CLASSES section and leaves TABLES
// open for the tables that come next. The quotes around AutoCAD are part of the value.
const char kHeaderTail[] =
    "9 $SURFTAB1;70 6;9 $SURFTAB2;70 6;9 $SURFTYPE;70 6;9 $SURFU;70 6;9 $SURFV;70 6;9 $UCSNAME;2 ;"
    "9 $UCSORG;10 0.0;20 0.0;30 0.0;9 $UCSXDIR;10 1.0;20 0.0;30 0.0;9 $UCSYDIR;10 0.0;20 1.0;30 0.0;"
    "9 $PUCSNAME;2 ;9 $PUCSORG;10 0.0;20 0.0;30 0.0;9 $PUCSXDIR;10 1.0;20 0.0;30 0.0;"
    "9 $PUCSYDIR;10 0.0;20 1.0;30 0.0;9 $USERI1;70 0;9 $USERI2;70 0;9 $USERI3;70 0;9 $USERI4;70 0;"
    "9 $USERI5;70 0;9 $USERR1;40 0.0;9 $USERR2;40 0.0;9 $USERR3;40 0.0;9 $USERR4;40 0.0;"
    "9 $USERR5;40 0.0;9 $WORLDVIEW;70 1;9 $SHADEDGE;70 3;9 $SHADEDIF;70 70;9 $TILEMODE;70 1;"
    "9 $MAXACTVP;70 48;9 $PINSBASE;10 0.0;20 0.0;30 0.0;9 $PLIMCHECK;70 0;"
    "9 $PEXTMIN;10 1.000000E+20;20 1.000000E+20;30 1.000000E+20;"
    "9 $PEXTMAX;10 -1.000000E+20;20 -1.000000E+20;30 -1.000000E+20;"
    "9 $PLIMMIN;10 0.0;20 0.0;9 $PLIMMAX;10 420.0;20 297.0;9 $UNITMODE;70 0;9 $VISRETAIN;70 1;"
    "9 $PLINEGEN;70 0;9 $PSLTSCALE;70 1;9 $TREEDEPTH;70 3020;9 $PICKSTYLE;70 1;9 $CMLSTYLE;2 STANDARD;"
    "9 $CMLJUST;70 0;9 $CMLSCALE;40 20.0;9 $PROXYGRAPHICS;70 1;9 $MEASUREMENT;70 1;"
    "0 ENDSEC;"
    "0 SECTION;2 CLASSES;0 CLASS;1 LWPOLYLINE;2 AcDbPolyline;3 \"AutoCAD\";90 0;280 0;281 1;0 ENDSEC;"
    "0 SECTION;2 TABLES";

// The viewport record is cut into four pieces around its computed groups: the handle after this
// one, the view centre (12, 22) after kViewportMiddle and the view height (40) after
// kViewportView.
const char kViewportStart[] = "0 TABLE;2 VPORT;5 8;100 AcDbSymbolTable;70 2;0 VPORT";
const char kViewportMiddle[] =
    "100 AcDbSymbolTableRecord;100 AcDbViewportTableRecord;2 *ACTIVE;70 0;10 0.0;20 0.0;11 1.0;21 1.0";
const char kViewportView[] =
    "13 0.0;23 0.0;14 10.0;24 10.0;15 10.0;25 10.0;16 0.0;26 0.0;36 1.0;17 0.0;27 0.0;37 0.0";
const char kViewportEnd[] =
    "41 1.617133;42 50.0;43 0.0;44 0.0;50 0.0;51 0.0;71 0;72 100;73 1;74 1;75 0;76 0;77 0;78 0;0 ENDTAB";

// The layer records name CONTINUOUS and the header's $CELTYPE names BYLAYER, so these entries must
// stay. Handles here, as everywhere in the fixed text, are hexadecimal.
const char kLineTypes[] =
    "0 TABLE;2 LTYPE;5 5;100 AcDbSymbolTable;70 1;"
    "0 LTYPE;5 12;100 AcDbSymbolTableRecord;100 AcDbLinetypeTableRecord;2 BYBLOCK;70 0;3 ;72 65;73 0;40 0.0;"
    "0 LTYPE;5 13;100 AcDbSymbolTableRecord;100 AcDbLinetypeTableRecord;2 BYLAYER;70 0;3 ;72 65;73 0;40 0.0;"
    "0 LTYPE;5 14;100 AcDbSymbolTableRecord;100 AcDbLinetypeTableRecord;2 CONTINUOUS;70 0;3 Solid line;"
    "72 65;73 0;40 0.0;"
    "0 ENDTAB";

// Leaves the STYLE record open after group 42, for the font file. Its handle F is the one the
// dimension style in kTablesEnd refers to with "340 F".
const char kStyleStart[] =
    "0 TABLE;2 STYLE;5 3;100 AcDbSymbolTable;70 1;0 STYLE;5 F;100 AcDbSymbolTableRecord;"
    "100 AcDbTextStyleTableRecord;2 STANDARD;70 0;40 0.0;41 1.0;50 0.0;71 0;42 2.5";

// The first item still belongs to the STYLE record: an empty group 4 after the font file. The last
// one opens ENTITIES, so the entities must follow directly. The DIMSTYLE record carries its handle
// in code 105 instead of 5, as DXF requires.
const char kTablesEnd[] =
    "4 ;0 ENDTAB;"
    "0 TABLE;2 VIEW;5 6;100 AcDbSymbolTable;70 0;0 ENDTAB;"
    "0 TABLE;2 UCS;5 7;100 AcDbSymbolTable;70 0;0 ENDTAB;"
    "0 TABLE;2 APPID;5 9;100 AcDbSymbolTable;70 1;0 APPID;5 10;100 AcDbSymbolTableRecord;"
    "100 AcDbRegAppTableRecord;2 ACAD;70 0;0 ENDTAB;"
    "0 TABLE;2 DIMSTYLE;5 A;100 AcDbSymbolTable;70 1;0 DIMSTYLE;105 1D;100 AcDbSymbolTableRecord;"
    "100 AcDbDimStyleTableRecord;2 STANDARD;70 0;3 ;4 ;5 ;6 ;7 ;40 1.0;41 0.18;42 0.0625;43 0.38;"
    "44 0.18;45 0.0;46 0.0;47 0.0;48 0.0;140 0.18;141 0.09;142 0.0;143 25.4;144 1.0;145 0.0;146 1.0;"
    "147 0.09;71 0;72 0;73 1;74 1;75 0;76 0;77 0;78 0;170 0;171 2;172 0;173 0;174 0;175 0;176 0;"
    "177 0;178 0;270 2;271 4;272 4;273 2;274 2;340 F;275 0;280 0;281 0;282 0;283 1;284 0;285 0;"
    "286 0;287 3;288 0;0 ENDTAB;"
    "0 TABLE;2 BLOCK_RECORD;5 1;100 AcDbSymbolTable;70 0;"
    "0 BLOCK_RECORD;5 18;100 AcDbSymbolTableRecord;100 AcDbBlockTableRecord;2 *MODEL_SPACE;"
    "0 BLOCK_RECORD;5 15;100 AcDbSymbolTableRecord;100 AcDbBlockTableRecord;2 *PAPER_SPACE;"
    "0 ENDTAB;"
    "0 ENDSEC;"
    "0 SECTION;2 BLOCKS;"
    "0 BLOCK;5 19;100 AcDbEntity;8 0;100 AcDbBlockBegin;2 *MODEL_SPACE;70 0;10 0.0;20 0.0;30 0.0;"
    "3 *MODEL_SPACE;1 ;"
    "0 ENDBLK;5 1A;100 AcDbEntity;8 0;100 AcDbBlockEnd;"
    "0 BLOCK;5 16;100 AcDbEntity;67 1;8 0;100 AcDbBlockBegin;2 *PAPER_SPACE;70 0;10 0.0;20 0.0;30 0.0;"
    "3 *PAPER_SPACE;1 ;"
    "0 ENDBLK;5 17;100 AcDbEntity;67 1;8 0;100 AcDbBlockEnd;"
    "0 ENDSEC;"
    "0 SECTION;2 ENTITIES";

// Closes the ENTITIES section that kTablesEnd opened. The object handles must agree in both
// directions: dictionary C lists D and 1B with code 350, and both name C as their owner with 330;
// 1B and the line style 1C are tied in the same way.
const char kEndText[] =
    "0 ENDSEC;"
    "0 SECTION;2 OBJECTS;"
    "0 DICTIONARY;5 C;100 AcDbDictionary;3 ACAD_GROUP;350 D;3 ACAD_MLINESTYLE;350 1B;"
    "0 DICTIONARY;5 D;102 {ACAD_REACTORS;330 C;102 };330 C;100 AcDbDictionary;"
    "0 DICTIONARY;5 1B;102 {ACAD_REACTORS;330 C;102 };330 C;100 AcDbDictionary;3 STANDARD;350 1C;"
    "0 MLINESTYLE;5 1C;102 {ACAD_REACTORS;330 1B;102 };330 1B;100 AcDbMlineStyle;2 STANDARD;70 0;3 ;62 256;"
    "51 90.0;52 90.0;71 2;49 0.5;62 256;6 BYLAYER;49 -0.5;62 256;6 BYLAYER;"
    "0 ENDSEC;0 EOF";

}  // namespace

void AppendDxfOpeningText(std::vector<std::string>& lines, const double extMin[3], const double extMax[3]) {
  Items(lines, kHeaderStart);
  // Real6 keeps six significant digits, so 12345.678 is written as "12345.700000".
  Pair(lines, 9, "$EXTMIN");
  Pair(lines, 10, Real6(extMin[0]));
  Pair(lines, 20, Real6(extMin[1]));
  Pair(lines, 30, Real6(extMin[2]));
  Pair(lines, 9, "$EXTMAX");
  Pair(lines, 10, Real6(extMax[0]));
  Pair(lines, 20, Real6(extMax[1]));
  Pair(lines, 30, Real6(extMax[2]));
  Items(lines, kHeaderVariables);
  // A group code left without its value: the first line of AppendDxfClosingText, "$HANDSEED",
  // completes the pair. The two texts must be joined in this order with nothing between them, or
  // every later code and value would be read out of step.
  lines.push_back("  9");
}

void AppendDxfClosingText(std::vector<std::string>& lines, int32_t nextHandle, const double extMin[3],
                          const double extMax[3], int layerKind, int fontIndex) {
  lines.push_back("$HANDSEED");
  // The viewport below takes nextHandle itself, so the first free handle is one further. With
  // nextHandle 0x100 the seed is "101" and the viewport's handle "100".
  Pair(lines, 5, FormatC("%X", static_cast<unsigned>(nextHandle + 1)));
  Items(lines, kHeaderTail);

  Items(lines, kViewportStart);
  Pair(lines, 5, FormatC("%X", static_cast<unsigned>(nextHandle)));
  Items(lines, kViewportMiddle);
  // The view is centred on the extents and as high as they are. Extents from (0, 0) to (420, 297)
  // give the centre "210", "148.5" and the height "297".
  Pair(lines, 12, FormatGeneralReal((extMin[0] + extMax[0]) * 0.5));
  Pair(lines, 22, FormatGeneralReal((extMin[1] + extMax[1]) * 0.5));
  Items(lines, kViewportView);
  Pair(lines, 40, FormatGeneralReal(extMax[1] - extMin[1]));
  Items(lines, kViewportEnd);

  Items(lines, kLineTypes);

  const std::vector<DxfLayer> layers = DxfLayerSet(layerKind);
  Pair(lines, 0, "TABLE");
  Pair(lines, 2, "LAYER");
  Pair(lines, 5, "2");
  Pair(lines, 100, "AcDbSymbolTable");
  lines.push_back(" 70");
  // The count comes from the same vector as the records, so the two agree. The five blanks are
  // fixed: 8 fills six characters but 12 fills seven, where Pair would keep to six. The colour
  // below is written the same way.
  lines.push_back("     " + std::to_string(layers.size()));
  // The highest handle in the fixed text is 1D, so the layers start above it at 20 and count up in
  // hexadecimal; the third layer gets 22.
  int handle = 0x20;
  for (const DxfLayer& layer : layers) {
    Pair(lines, 0, "LAYER");
    Pair(lines, 5, FormatC("%X", static_cast<unsigned>(handle++)));
    Pair(lines, 100, "AcDbSymbolTableRecord");
    Pair(lines, 100, "AcDbLayerTableRecord");
    Pair(lines, 2, layer.name);
    Pair(lines, 70, "0");
    lines.push_back(" 62");
    lines.push_back("     " + std::to_string(layer.colour));
    Pair(lines, 6, "CONTINUOUS");
  }
  Pair(lines, 0, "ENDTAB");

  Items(lines, kStyleStart);
  // Falls inside the STYLE record, between the group 42 that ends kStyleStart and the group 4 that
  // begins kTablesEnd.
  Pair(lines, 3, DxfFontFile(fontIndex));
  Items(lines, kTablesEnd);
}

// To be appended after the last entity; it ends with the EOF marker, so nothing may follow it.
void AppendDxfEndText(std::vector<std::string>& lines) { Items(lines, kEndText); }
