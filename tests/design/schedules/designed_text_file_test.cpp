// A designed building through the text project file: the file lists the
// schedules of the designed columns, beams and footings for the eye, and no
// reader takes any design back. The user is told when such a building is
// written and when a file that lists schedules is read, by the kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/building.h"
#include "model/files/text_file.h"
#include "model/records/project.h"
#include "platform/strings.h"
#include "tests/support/analysis_fixture.h"
#include "tests/support/recording_ui.h"
#include "tests/support/small_designed_building.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Written(const std::string& kinds) {
  return "Il file di testo riporta le armature progettate (" + kinds +
         ") solo come distinte da leggere: riaprendolo, l'edificio torna senza armature, da progettare di nuovo. "
         "Il progetto resta nel programma: per conservarlo salvarlo come file .pel";
}

std::string Read(const std::string& kinds) {
  return "Il file contiene le distinte delle armature progettate (" + kinds +
         "), che non vengono rilette: l'edificio \xE8 aperto senza armature, da progettare di nuovo";
}

class DesignedTextFile : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ui.defaultAnswer = AnswerOk;
    dir = FreshTestFolder("designed-text");
  }
  void TearDown() override {
    for (int f : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
      ProjectStateFlags.flag[f] = 0;
    AnalysisTest::TearDown();
    fs::remove_all(dir);
  }
  // The texts of the warning boxes captioned "Trasferimento files" that
  // speak of designed reinforcement.
  std::vector<std::string> DesignWarnings() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.messageBoxes)
      if (box.caption == LoadResString(9038) && box.icon == IconWarning &&
          box.text.find("armature progettate") != std::string::npos)
        texts.push_back(box.text);
    return texts;
  }
  std::string File(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  RecordingUserInterface ui;
  fs::path dir;
};

TEST_F(DesignedTextFile, WritingAndReadingNameTheDesignsThatDoNotComeBack) {
  ASSERT_TRUE(MakeSmallAnalysedBuilding());
  DesignEveryKind();
  const int flags[4] = {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned};
  for (int f : flags) ASSERT_EQ(ProjectStateFlags.flag[f], 1) << f;
  // The designs the building holds when written; the file then lists the
  // schedules of those of them that have one (rafts have none).
  const struct {
    const char* name;
    bool designed[4];  // beams, columns, footings, rafts
    const char* written;
    const char* read;
  } cases[] = {
      {"every kind", {true, true, true, true}, "travi, pilastri, plinti, platee", "travi, pilastri, plinti"},
      {"columns and footings", {false, true, true, false}, "pilastri, plinti", "pilastri, plinti"},
      {"beams", {true, false, false, false}, "travi", "travi"},
      {"rafts alone", {false, false, false, true}, "platee", nullptr},
      {"nothing designed", {false, false, false, false}, nullptr, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    for (int i = 0; i < 4; ++i) ProjectStateFlags.flag[flags[i]] = k.designed[i] ? 1 : 0;
    ui.Reset();
    ASSERT_TRUE(WriteTextProject((dir / (std::string(k.name) + ".txt")).string()));
    const std::vector<std::string> told = DesignWarnings();
    if (k.written) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0], Written(k.written));
      EXPECT_EQ(ui.messageBoxes.back().text, told[0]);  // the last word of the export
    } else {
      EXPECT_TRUE(told.empty()) << told[0];
    }
    const std::string text = File(dir / (std::string(k.name) + ".txt"));
    EXPECT_EQ(text.find("\r\nDIARPI\r\n") != std::string::npos, k.designed[1]);
    EXPECT_EQ(text.find("\r\nDIARTR\r\n") != std::string::npos, k.designed[0]);
    EXPECT_EQ(text.find("\r\nDIZOPL\r\n") != std::string::npos, k.designed[2]);
  }

  // Read back: the kinds whose schedules the file lists, and the building
  // indeed without any design.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    CreateBuilding();
    ui.Reset();
    ASSERT_TRUE(ReadTextProject((dir / (std::string(k.name) + ".txt")).string()));
    const std::vector<std::string> told = DesignWarnings();
    if (k.read) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0], Read(k.read));
    } else {
      EXPECT_TRUE(told.empty()) << told[0];
    }
    for (int f : flags) EXPECT_EQ(ProjectStateFlags.flag[f], 0) << f;
  }
}

}  // namespace
