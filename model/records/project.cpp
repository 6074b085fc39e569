#include "model/records/project.h"

#include <cstring>

ProjectParametersRecord ProjectParameters;
ProjectStateFlagsRecord ProjectStateFlags;
int32_t ProjectPhase = 0;

namespace {

ProjectParametersRecord MakeDefaultProjectParameters() {
  ProjectParametersRecord p;
  std::memset(&p, 0, sizeof p);
  p.designCode = DesignCode2008;
  p.seismicLimitStates = 0;
  p.analysisKind = 1;
  p.modeCount = 24;
  p.reserved16 = 100;
  p.dmin = 100;
  p.dmax = 100;
  p.extraEccentricity = 0;
  p.massLumping = 0;
  p.modalComplementH = 1;
  p.modalComplementV = 1;
  p.slabFixity = 33;
  p.supportTorsionFactor = 60;
  p.slabBendingFactor = 75;
  p.slabTorsionFactor = 75;
  p.columnCompressibility = 100;
  p.liveReductionAbove = 100;
  p.liveReductionUpper = 85;
  p.environment = 0;
  p.steelSensitivity = 0;
  p.strengthReduction = 0;
  p.jointTensionFactor = 30;
  p.jointCompressionFactor = 50;
  p.seismicCoefficient96 = 0;
  p.foundationCoefficient96 = 100;
  p.structureCoefficient96 = 100;
  p.protectionCoefficient = 100;
  p.longitude = 12522;
  p.latitude = 41854;
  p.siteFromCoordinates = 0;
  p.seismicZone = 0;
  p.useClass = 1;
  p.constructionType = 1;
  p.soilCategory = 3;
  p.topographyCategory = 0;
  const int16_t returnPeriod[4] = {30, 50, 475, 975};
  const int16_t ssHorizontal[4] = {180, 180, 135, 135};
  for (int i = 0; i < 4; ++i) {
    p.returnPeriod[i] = returnPeriod[i];
    p.ssHorizontal[i] = ssHorizontal[i];
    p.ssVertical[i] = 100;
    p.stHorizontal[i] = 100;
    p.stVertical[i] = 100;
  }
  // TB, TC, TD horizontal then TB, TC, TD vertical, s x100, per limit state.
  const int16_t periodsOD[6] = {10, 30, 120, 5, 15, 100};
  const int16_t periodsVC[6] = {20, 80, 200, 5, 15, 100};
  for (int k = 0; k < 6; ++k) {
    p.spectrumPeriods[0 * 6 + k] = periodsOD[k];
    p.spectrumPeriods[1 * 6 + k] = periodsOD[k];
    p.spectrumPeriods[2 * 6 + k] = periodsVC[k];
    p.spectrumPeriods[3 * 6 + k] = periodsVC[k];
  }
  const int16_t factors[8] = {66, 66, 66, 66, 390, 150, 100, 100};
  for (int k = 0; k < 8; ++k) p.spectrumFactors[k] = factors[k];
  p.structureType = 0;
  p.heightRegularity = 0;
  p.planRegularity = 0;
  p.ductilityClass = 1;
  p.kr = 100;
  p.kw = 100;
  p.ka = 300;
  p.overstrengthRatio = 130;
  p.viscousDamping = 5;
  p.modalCombination = 0;
  p.crackReductionSLV = 100;
  p.crackReductionSLD = 100;
  p.crackReductionSLO = 100;
  p.pushoverYieldRotationLimit = 1;
  p.pushoverShearLimit = 1;
  p.pushoverJointLimit = 0;
  p.pushoverDirections = 4;
  p.pushoverDistribution = 2;
  p.pushoverEccentricity = 0;
  p.pushoverEccentricityOn = 0;
  p.pushoverDisabledCollapse = 0;
  p.ductilityReductionFrames = 150;
  p.ductilityReductionWalls = 160;
  p.ductilityReductionDetailing = 85;
  p.rotationReductionSLV = 75;
  p.confinementFactor = 100;
  p.capacityDesignRules = 255;
  p.gammaColumnMoment = 110;
  p.gammaColumnShear = 110;
  p.columnConcreteShare = 65;
  p.gammaBeamShear = 100;
  p.gammaWallShear = 100;
  p.gammaWallAxial = 150;
  p.wallConcreteShare = 40;
  p.gammaFoundation = 110;
  p.homogenisation = 15;
  p.taperGroups = 2;
  p.wallAspectRatio = 400;
  p.wallMinLength = 200;
  p.columnSymmetryHeadFoot = 60;
  p.columnSymmetryFaces = 100;
  p.beamSymmetryEnds = 20;
  p.beamSymmetryFaces = 20;
  p.hoopIncrease = 115;
  p.beamBarMaxLength = 900;
  p.columnBarMaxLength = 300;
  p.shearResolution = 10;
  p.beamMinSteelFoundation = 15;
  p.beamMinSteel = 15;
  p.beamMaxSteel = 600;
  p.columnMinSteel = 30;
  p.columnMaxSteel = 600;
  p.wallMinSteel = 25;
  p.wallLateralShare = 50;
  p.raftMinSteelEdge = 8;
  p.raftMaxSteelEdge = 16;
  p.raftMinSteelCentre = 8;
  p.raftMaxSteelCentre = 16;
  p.beamSupportZone = 100;
  p.columnEndZoneL = 20;
  p.columnEndZoneB = 100;
  p.columnEndZoneMin = 45;
  p.maxOffset = 250;
  p.anchorRadius = 250;
  p.minLapLength = 800;
  p.minCrankLength = 300;
  p.crankLengthShare = 100;
  p.reserved588 = 1;
  p.barContinuation = 0;
  p.raftSymmetryUnderBeams = 1;
  p.shearDeformation = 1;
  p.axialDeformation = 1;
  p.torsionalDeformation = 1;
  p.nodeOffsets = 1;
  p.finiteNodeSize = 1;
  p.totalHeight = 0;
  p.greatestFrameLength = 0;
  p.jointLapLength = 900;
  p.barAlignment = 50;
  return p;
}

}  // namespace

const ProjectParametersRecord kDefaultProjectParameters = MakeDefaultProjectParameters();

void InvalidateModel() {
  for (int i = 1; i <= 8; ++i) ProjectStateFlags.flag[i] = 0;
  ProjectStateFlags.flag[FlagPushoverCurves] = 0;
}

const char* DesignCodeWord(int code) {
  switch (code) {
    case DesignCode2008: return "TU_2008";
    case DesignCodeAllowable96: return "TA_DM96";
    case DesignCodeLimitStates96: return "SL_DM96";
    default: return nullptr;
  }
}
