// The derived sections that the text project file carries after its input,
// for other programs and for the reader's eye: no reader needs them and
// ReadTextProject passes over them. Each is written only when its data exist.
#pragma once

#include <string>

// Appends, in their order, the frames (DATTEL, CAMTEL, MONTEL: when the model
// is generated) and then what the layers owning the other derived data write
// (AnalysisLayer::WriteTextResultSections): the reinforcement schedules
// (DIARPI .. DIFEPL, when the analysis and the designs exist), the member
// forces per action (SOLTRV, SOLPIL) and the bill of quantities. Lines end
// with CR LF, each section preceded by an empty line. False, with the reason
// in ProjectFileFailure, when the export must fail.
bool WriteTextResultSections(std::string& text);

// Appends `line` and the CR LF that ends every line of the text file.
void AppendTextLine(std::string& text, const std::string& line);

// The frame sections alone (DATTEL, CAMTEL, MONTEL); nothing without a model.
void WriteFrameSections(std::string& text);
