// The text project file: the seismic site and the ductility class.
#include "tests/model/text_file_fixture.h"

TEST_F(TextFileTest, OpenedTextFileTakesTheFoundationFactorOfItsDuctilityClass) {
  // The text file carries the ductility class, not the foundation factor that
  // follows it: a class A building imported into a new one (class B, 110)
  // must not save a factor that the binary file's next opening changes.
  ProjectParameters.ductilityClass = 0;
  Export("a.txt");
  CreateBuilding();
  ASSERT_EQ(ProjectParameters.gammaFoundation, 110);
  ASSERT_TRUE(Building->Open(ProjectFileText, Path("a.txt")));
  EXPECT_EQ(ProjectParameters.ductilityClass, 0);
  EXPECT_EQ(ProjectParameters.gammaFoundation, 130);
}

namespace {

// A seismic site of the 2008 code with its position and hazard as the
// seismic windows leave them: every value distinct, so that a value read
// into the wrong field shows.
void SetSeismicSite() {
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = DesignCode2008;
  p.seismicZone = 2;
  p.seismicLimitStates = 1;
  p.longitude = 13399;
  p.latitude = 42350;
  p.siteFromCoordinates = 1;
  p.useClass = 2;
  p.constructionType = 2;
  p.topographyCategory = 4;
  for (int s = 0; s < 4; ++s) {
    p.returnPeriod[s] = static_cast<int16_t>(30 + 300 * s);
    p.agStar[s] = static_cast<int16_t>(80 + 60 * s);
    p.foStar[s] = static_cast<int16_t>(230 + 3 * s);
    p.tcStar[s] = static_cast<int16_t>(27 + s);
    p.ssHorizontal[s] = static_cast<int16_t>(140 - s);
    p.ssVertical[s] = 100;
    p.stHorizontal[s] = 110;
    p.stVertical[s] = 111;
    p.groundAcceleration[2 * s] = p.agStar[s];
    p.groundAcceleration[2 * s + 1] = static_cast<int16_t>(p.agStar[s] + 1);
    for (int k = 0; k < 6; ++k) p.spectrumPeriods[6 * s + k] = static_cast<int16_t>(10 * s + k + 1);
    p.spectrumFactors[2 * s] = static_cast<int16_t>(390 - s);
    p.spectrumFactors[2 * s + 1] = static_cast<int16_t>(150 - s);
  }
}

// The site's fields, for comparing two buildings.
std::vector<int> SiteFields(const ProjectParametersRecord& p) {
  std::vector<int> v = {p.longitude, p.latitude, p.siteFromCoordinates, p.useClass, p.constructionType,
                        p.topographyCategory, p.seismicLimitStates};
  for (const int16_t* a : {p.returnPeriod, p.agStar, p.foStar, p.tcStar, p.ssHorizontal, p.ssVertical,
                           p.stHorizontal, p.stVertical})
    v.insert(v.end(), a, a + 4);
  v.insert(v.end(), p.groundAcceleration, p.groundAcceleration + 8);
  v.insert(v.end(), p.spectrumPeriods, p.spectrumPeriods + 24);
  v.insert(v.end(), p.spectrumFactors, p.spectrumFactors + 8);
  return v;
}

bool Warned(const RecordingUserInterface& ui, int id) {
  for (const auto& m : ui.messageBoxes)
    if (m.text == LoadResString(id)) return true;
  return false;
}

}  // namespace

TEST_F(TextFileTest, ASeismicSiteKeepsItsPositionAndHazard) {
  SetSeismicSite();
  const ProjectParametersRecord before = ProjectParameters;
  const std::string text = Export();
  // Written after every other section, so that a reader that does not know
  // it has read everything else first.
  const size_t site = text.find("\r\nSITSIS\r\n");
  ASSERT_NE(site, std::string::npos);
  EXPECT_EQ(text.find("\r\nSITSIS\r\n", site + 1), std::string::npos);
  EXPECT_GT(site, text.rfind("\r\nRIBSOL\r\n"));
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(SiteFields(ProjectParameters), SiteFields(before));
  EXPECT_FALSE(Warned(ui, TextSiteHazardMissing));
}

TEST_F(TextFileTest, ASeismicSiteWithoutItsHazardIsReadWithAWarning) {
  SetSeismicSite();
  std::string text = Export();
  // The file as the rules write it: without our own section.
  const size_t site = text.find("\r\nSITSIS\r\n");
  ASSERT_NE(site, std::string::npos);
  text.resize(site + 2);
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(ProjectParameters.seismicZone, 2);
  EXPECT_EQ(ProjectParameters.groundAcceleration[2 * SeismicSLV], 0);
  ASSERT_TRUE(Warned(ui, TextSiteHazardMissing));
  EXPECT_EQ(ui.messageBoxes.back().icon, IconWarning);

  // A site that is not seismic, or one under the 1996 codes (which carry
  // their zone coefficients in PARSIS), needs no hazard and no warning;
  // neither writes the section.
  for (int code : {int(DesignCode2008), int(DesignCodeAllowable96)}) {
    CreateBuilding();
    ProjectParameters.designCode = static_cast<int16_t>(code);
    ProjectParameters.seismicZone = code == DesignCode2008 ? 0 : 2;
    const std::string plain = Export();
    EXPECT_EQ(plain.find("SITSIS"), std::string::npos);
    ASSERT_TRUE(Import(plain));
    EXPECT_FALSE(Warned(ui, TextSiteHazardMissing)) << code;
  }
}

TEST_F(TextFileTest, ASiteSectionOutsideItsRangesIsKeptWithinThem) {
  SetSeismicSite();
  std::string text = Export();
  const size_t row = text.find("\r\n", text.find("//sl ", text.find("\r\nSITSIS\r\n"))) + 2;
  const size_t end = text.find("\r\n", row);
  text.replace(row, end - row, "  999999  -5   7 -1 9  99 4");
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(ProjectParameters.longitude, 360000);
  EXPECT_EQ(ProjectParameters.latitude, 0);
  EXPECT_EQ(ProjectParameters.siteFromCoordinates, 1);
  EXPECT_EQ(ProjectParameters.useClass, 0);
  EXPECT_EQ(ProjectParameters.constructionType, 2);
  EXPECT_EQ(ProjectParameters.topographyCategory, 11);
  EXPECT_EQ(ProjectParameters.seismicLimitStates, 1);
  // A short row of the section fails the import like any other.
  text.replace(row, text.find("\r\n", row) - row, "  12000  41000");
  EXPECT_FALSE(Import(text));
}
