/*
 * Builds the display name of a drawing-size field from its group and a caption, which is either
 * fixed in the field's own entry or taken from the words of the drawing kind.
 */
#include "model/records/drawing_sizes.h"

#include <string>

namespace {

// Rows are found by kind number alone, so their order has to match the numbering of the kinds.
const DrawingOptionCaptions kKindCaptions[kDrawingOptionKinds] = {
    {"Opzioni disegno Piante", "Piante", {"Indici Pilastro", "Indici Trave", "Indici Solaio"}},
    {"Opzioni disegno Telai", "Telai", {"Indici elementi", "Dimensioni sezioni", "Quote verticali:"}},
    {"Opzioni disegno Solido", "Solido", {"", "", ""}},
    {"", "Curve pushover", {"Assi", "Legenda", "Tacchettatura"}},
    {"Opzioni disegno Travi", "Travi", {"Quote glob. ferri", "Quote dett. ferri", "Quote sezioni"}},
    {"Opzioni disegno Pilastri", "Pilastri", {"Indici sui ferri", "Legenda ferri", "Legenda staffe"}},
    {"Opzioni disegno Pilastrate", "Pilastrate", {"Quote glob. ferri", "Quote dett. ferri", "Quote sezioni"}},
    {"Opzioni disegno Plinti", "Plinti", {"Quote glob. ferri", "Quote dett. ferri", "Quote sezioni:"}},
    {"Opzioni disegno Platee", "Platee", {"Indicaz. glob. ferri", "Quote dett. ferri", "Quote sezioni"}},
    {"Opzioni disegno Spettri", "Spettri", {"Assi", "Legenda", "Info modo"}},
    {"Opzioni disegno diagrammi travi", "Diagrammi travi", {"Quote 1", "Quote 2", "Quote 3"}},
    {"Opzioni disegno diagrammi pilastri", "Diagrammi pilastri", {"Quote 1", "Quote 2", "Quote 3"}},
};

const DrawingOptionCaptions kNoCaptions = {"", "", {"", "", ""}};

}  // namespace

const DrawingOptionCaptions& DrawingOptionCaptionsOf(int kind) {
  return kind >= 0 && kind < kDrawingOptionKinds ? kKindCaptions[kind] : kNoCaptions;
}

std::string DrawingSizeFieldName(int kind, int field) {
  if (field < 0 || field >= kDrawingSizeFieldCount) return std::string();
  const DrawingSizeField& f = kDrawingSizeFields[field];
  // Without a caption of its own, a field needs a word in 1..3, counted from 1: for kind 0, word 2
  // picks text[1], "Indici Trave".
  std::string caption = f.caption ? f.caption : DrawingOptionCaptionsOf(kind).text[f.word - 1];
  // Kind 2 and kinds out of range have only empty words, so a field relying on them is named by
  // its 1-based number, field 4 as "5".
  if (caption.empty()) caption = std::to_string(field + 1);
  return std::string(f.group) + " " + caption;
}
