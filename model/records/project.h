// Project-wide settings and state: the design code, every analysis, seismic,
// check, capacity-design and detailing parameter, the flags that say which
// derived data exist, and the current work phase.
#pragma once

#include <cstddef>
#include <cstdint>

// The numbers are stored in the binary project file through designCode, and DesignCodeWord turns
// them into the words of the text file. Existing values must keep their meaning, and a new code
// needs a word there as well.
enum DesignCode : int16_t {
  DesignCode2008 = 0,           // DM 14/01/2008 with the seismic hazard grid
  DesignCodeAllowable96 = 1,    // DM 16/01/1996, allowable stresses
  DesignCodeLimitStates96 = 2,  // DM 16/01/1996, limit states
};

// Bits of ProjectParameters.capacityDesignRules.
enum CapacityDesignRules : int16_t {
  // Each rule is a separate power of two, tested and set on its own. All eight together make 255,
  // the default, which still fits the signed 16-bit field.
  CapacityColumnBeamRatio = 1,
  CapacityColumnShear = 2,
  CapacityColumnReducedArea = 4,
  CapacityBeamShear = 8,
  CapacityWallShear = 16,
  CapacityWallAxial = 32,
  CapacityWallReducedArea = 64,
  CapacityFoundationLoads = 128,
};

// The seismic limit states of the per-limit-state arrays (LS4): SLO, SLD, SLV, SLC.
enum SeismicLimitState { SeismicSLO = 0, SeismicSLD = 1, SeismicSLV = 2, SeismicSLC = 3 };

#pragma pack(push, 1)
// 668 bytes stored whole in the binary project file. Values marked x100 in the
// editors are stored multiplied by 100 and rounded (0.85 is 85).
struct ProjectParametersRecord {
  // A DesignCode value. It has no entry in the range table, so a number outside 0 to 2 is not
  // corrected on reading and DesignCodeWord answers it with null.
  int16_t designCode;  // 0
  int16_t seismicLimitStates;  // 2
  int16_t analysisKind;  // 4
  int16_t modeCount;  // 6
  // The reserved arrays fill the gaps between known fields: this one covers bytes 8 to 15 so that
  // the next field falls on 16. Resizing one shifts everything after it.
  uint8_t reserved8[8];
  // The defaults store 100 here, not 0.
  int16_t reserved16;  // 16
  int16_t dmin;  // 18
  int16_t dmax;  // 20
  // Whole centimetres, held to 0 to 2000. The pushover has an eccentricity of its own further
  // down.
  int16_t extraEccentricity;  // 22
  uint8_t reserved24[8];
  int16_t massLumping;  // 32
  int16_t modalComplementH;  // 34
  int16_t modalComplementV;  // 36
  uint8_t reserved38[10];
  // x100, held to 0.01 to 1, that is 1 to 100 stored.
  int16_t slabFixity;  // 48
  int16_t supportTorsionFactor;  // 50
  int16_t slabBendingFactor;  // 52
  // x100 like its neighbours, but it may go up to 2, so 200 is a valid stored value here and not
  // for the bending factor.
  int16_t slabTorsionFactor;  // 54
  uint8_t reserved56[8];
  int16_t columnCompressibility;  // 64
  // Load reduction for the floor directly above, x100; the next field covers the floors higher up.
  // Both may be 0 to 1.
  int16_t liveReductionAbove;  // 66
  int16_t liveReductionUpper;  // 68
  uint8_t reserved70[10];
  int16_t modalMassShare[4];  // 80
  // Read when SetupLoadSlots lays out the load slots of the analysis; 0 in the defaults.
  int16_t noThermalLoads;  // 88
  uint8_t reserved90[6];
  int16_t environment;  // 96
  int16_t steelSensitivity;  // 98
  int16_t strengthReduction;  // 100
  int16_t jointTensionFactor;  // 102
  int16_t jointCompressionFactor;  // 104
  uint8_t reserved106[6];
  int16_t seismicCoefficient96;  // 112
  int16_t foundationCoefficient96;  // 114
  int16_t structureCoefficient96;  // 116
  int16_t protectionCoefficient;  // 118
  uint8_t reserved120[8];
  int32_t longitude;  // 128
  // Needs 32 bits: the default of 41854 is beyond the 32767 that an int16_t can hold.
  int32_t latitude;  // 132
  uint8_t reserved136[8];
  int16_t siteFromCoordinates;  // 144
  int16_t seismicZone;  // 146
  int16_t useClass;  // 148
  int16_t constructionType;  // 150
  int16_t soilCategory;  // 152
  int16_t topographyCategory;  // 154
  uint8_t reserved156[20];
  // Indexed by SeismicLimitState, as are the arrays of four that follow up to stVertical. Changing
  // the order of that enum would silently swap the values of existing projects.
  int16_t returnPeriod[4];  // 176
  // This array and the two after it are left at 0 by the defaults, so they hold nothing usable
  // until something fills them.
  int16_t agStar[4];  // 184
  int16_t foStar[4];  // 192
  int16_t tcStar[4];  // 200
  int16_t ssHorizontal[4];  // 208
  int16_t ssVertical[4];  // 216
  int16_t stHorizontal[4];  // 224
  int16_t stVertical[4];  // 232
  int16_t groundAcceleration[8];  // 240
  // Four rows of six, one per limit state: TB, TC, TD horizontal, then TB, TC, TD vertical, in
  // seconds x100. Element row * 6 + 3 is the vertical TB, so for SLD it is element 9.
  int16_t spectrumPeriods[24];  // 256
  int16_t spectrumFactors[8];  // 304
  uint8_t reserved320[16];
  int16_t structureType;  // 336
  int16_t heightRegularity;  // 338
  int16_t planRegularity;  // 340
  int16_t ductilityClass;  // 342
  int16_t kr;  // 344
  int16_t kw;  // 346
  int16_t ka;  // 348
  int16_t overstrengthRatio;  // 350
  uint8_t reserved352[16];
  // A ratio x100: 5 is 0.05. Held to 0 to 1.
  int16_t viscousDamping;  // 368
  int16_t modalCombination;  // 370
  // Stiffness reductions x100, held to 0.1 to 1. These three run SLV, SLD, SLO, the reverse of
  // SeismicLimitState, so they cannot be treated as an array indexed by it.
  int16_t crackReductionSLV;  // 372
  int16_t crackReductionSLD;  // 374
  int16_t crackReductionSLO;  // 376
  uint8_t reserved378[12];
  int16_t pushoverYieldRotationLimit;  // 390
  int16_t pushoverShearLimit;  // 392
  int16_t pushoverJointLimit;  // 394
  // Held to 2 to 16 when a binary file is read. PushoverRunCount still copes with 0 or less by
  // returning no runs.
  int16_t pushoverDirections;  // 396
  // 2 stands for both load distributions and doubles the runs; 0 and 1 give one run per direction.
  int16_t pushoverDistribution;  // 398
  uint8_t reserved400[2];
  // Whole centimetres, 0 to 999. It takes effect only together with the switch in the next field;
  // then each run is made with 0, +e and -e.
  int16_t pushoverEccentricity;  // 402
  int16_t pushoverEccentricityOn;  // 404
  uint8_t pushoverDisabledCollapse;  // 406
  uint8_t reserved407[5];
  // Ductility reductions x100. Frames may go from 1 to 3 and walls, meant for H > 5 * B, from 1 to
  // 3.2, while the reduction for poor detailing lies between 0.5 and 1.
  int16_t ductilityReductionFrames;  // 412
  int16_t ductilityReductionWalls;  // 414
  int16_t ductilityReductionDetailing;  // 416
  int16_t rotationReductionSLV;  // 418
  int16_t confinementFactor;  // 420
  uint8_t reserved422[6];
  // A mask of CapacityDesignRules bits. It has no range entry, so reading a file leaves its value
  // as it is.
  int16_t capacityDesignRules;  // 428
  // The gamma fields are amplifications x100 between 1 and 2: 110 is 1.10. The two concrete shares
  // among them are reductions of the compressed area instead, between 0 and 1, so 65 is 0.65.
  int16_t gammaColumnMoment;  // 430
  int16_t gammaColumnShear;  // 432
  int16_t columnConcreteShare;  // 434
  int16_t gammaBeamShear;  // 436
  int16_t gammaWallShear;  // 438
  int16_t gammaWallAxial;  // 440
  int16_t wallConcreteShare;  // 442
  // The one field of this group that the range table counts as read by the elastic analysis; a
  // change to it makes the analysis stale, not just the stored checks.
  int16_t gammaFoundation;  // 444
  uint8_t reserved446[14];
  // A plain number from 6 to 25, not x100: 15 is 15.
  int16_t homogenisation;  // 460
  int16_t taperGroups;  // 462
  // Side ratio Bmax/Bmin x100, so 400 is 4. Its companion wallMinLength is in whole centimetres,
  // so 200 there is 2 m.
  int16_t wallAspectRatio;  // 464
  int16_t wallMinLength;  // 466
  uint8_t reserved468[8];
  // The four symmetry fields are whole percentages from 10 to 100, without a factor.
  int16_t columnSymmetryHeadFoot;  // 476
  int16_t columnSymmetryFaces;  // 478
  int16_t beamSymmetryEnds;  // 480
  int16_t beamSymmetryFaces;  // 482
  // x100 with a narrow range of 1 to 1.25, so only 100 to 125 are kept.
  int16_t hoopIncrease;  // 484
  uint8_t reserved486[6];
  // Metres x100 for beams and columns alike, from 3 to 16 m. The cutting resolution after them is
  // in whole centimetres.
  int16_t beamBarMaxLength;  // 492
  int16_t columnBarMaxLength;  // 494
  int16_t shearResolution;  // 496
  uint8_t reserved498[10];
  // The steel limits for beams, columns, walls and rafts are percentages of the concrete area
  // x100: 25 is 0.25 %. Reading one as a plain percentage would be wrong by a factor of 100.
  int16_t beamMinSteelFoundation;  // 508
  int16_t beamMinSteel;  // 510
  int16_t beamMaxSteel;  // 512
  int16_t columnMinSteel;  // 514
  int16_t columnMaxSteel;  // 516
  uint8_t reserved518[6];
  int16_t wallMinSteel;  // 524
  // Unlike the steel limits around it, a whole percentage: 50 is 50 %.
  int16_t wallLateralShare;  // 526
  int16_t raftMinSteelEdge;  // 528
  int16_t raftMaxSteelEdge;  // 530
  int16_t raftMinSteelCentre;  // 532
  int16_t raftMaxSteelCentre;  // 534
  uint8_t reserved536[4];
  // Four zone lengths in different units: percent of H here, percent of L and of B in the next
  // two, and whole centimetres in columnEndZoneMin.
  int16_t beamSupportZone;  // 540
  int16_t columnEndZoneL;  // 542
  int16_t columnEndZoneB;  // 544
  int16_t columnEndZoneMin;  // 546
  uint8_t reserved548[8];
  // Centimetres x10, as are anchorRadius, minLapLength and minCrankLength. crankLengthShare is a
  // percentage of the bar offset.
  int16_t maxOffset;  // 556
  int16_t anchorRadius;  // 558
  uint8_t reserved560[12];
  int16_t minLapLength;  // 572
  int16_t minCrankLength;  // 574
  int16_t crankLengthShare;  // 576
  uint8_t reserved578[10];
  // Set to 1 by the defaults, which is why it has a name and a layout check of its own.
  uint8_t reserved588;  // 588
  // The range of this switch is its whole byte, so reading a file accepts any value from 0 to 255.
  // Code that uses it cannot count on just 0 or 1. The same holds for the raft switch after it.
  uint8_t barContinuation;  // 589
  uint8_t raftSymmetryUnderBeams;  // 590
  uint8_t reserved591[5];
  // These five switches are 1 in the defaults and have no range entries, so
  // ReadersOfChangedParameters does not notice a change to them.
  uint8_t shearDeformation;  // 596
  uint8_t axialDeformation;  // 597
  uint8_t torsionalDeformation;  // 598
  uint8_t nodeOffsets;  // 599
  uint8_t finiteNodeSize;  // 600
  uint8_t reserved601[3];
  // This length and the next are 0 in the defaults and have no range entry.
  int32_t totalHeight;  // 604
  int32_t greatestFrameLength;  // 608
  // Centimetres x10, held to 30 to 600 cm. It is the only 32-bit field in the range table, so its
  // entry uses intField.
  int32_t jointLapLength;  // 612
  int16_t barAlignment;  // 616
  // Fills the record up to its fixed size: 618 + 50 = 668. A new field can take its bytes from
  // here as long as the array shrinks by the same amount.
  uint8_t reserved618[50];
};
#pragma pack(pop)

// The checks below tie each field to its place in the file. Inserting, resizing or reordering a
// field stops the build here instead of making existing projects load with shifted values. They
// depend on the one-byte packing above.
static_assert(sizeof(ProjectParametersRecord) == 668, "ProjectParameters is 668 bytes");
// The offsets also check the sizes in between, reserved arrays included: reserved8 has no line of
// its own, but a wrong size would move reserved16 away from 16.
static_assert(offsetof(ProjectParametersRecord, designCode) == 0, "layout");
static_assert(offsetof(ProjectParametersRecord, seismicLimitStates) == 2, "layout");
static_assert(offsetof(ProjectParametersRecord, analysisKind) == 4, "layout");
static_assert(offsetof(ProjectParametersRecord, modeCount) == 6, "layout");
static_assert(offsetof(ProjectParametersRecord, reserved16) == 16, "layout");
static_assert(offsetof(ProjectParametersRecord, dmin) == 18, "layout");
static_assert(offsetof(ProjectParametersRecord, dmax) == 20, "layout");
static_assert(offsetof(ProjectParametersRecord, extraEccentricity) == 22, "layout");
static_assert(offsetof(ProjectParametersRecord, massLumping) == 32, "layout");
static_assert(offsetof(ProjectParametersRecord, modalComplementH) == 34, "layout");
static_assert(offsetof(ProjectParametersRecord, modalComplementV) == 36, "layout");
static_assert(offsetof(ProjectParametersRecord, slabFixity) == 48, "layout");
static_assert(offsetof(ProjectParametersRecord, supportTorsionFactor) == 50, "layout");
static_assert(offsetof(ProjectParametersRecord, slabBendingFactor) == 52, "layout");
static_assert(offsetof(ProjectParametersRecord, slabTorsionFactor) == 54, "layout");
static_assert(offsetof(ProjectParametersRecord, columnCompressibility) == 64, "layout");
static_assert(offsetof(ProjectParametersRecord, liveReductionAbove) == 66, "layout");
static_assert(offsetof(ProjectParametersRecord, liveReductionUpper) == 68, "layout");
static_assert(offsetof(ProjectParametersRecord, modalMassShare) == 80, "layout");
static_assert(offsetof(ProjectParametersRecord, noThermalLoads) == 88, "layout");
static_assert(offsetof(ProjectParametersRecord, environment) == 96, "layout");
static_assert(offsetof(ProjectParametersRecord, steelSensitivity) == 98, "layout");
static_assert(offsetof(ProjectParametersRecord, strengthReduction) == 100, "layout");
static_assert(offsetof(ProjectParametersRecord, jointTensionFactor) == 102, "layout");
static_assert(offsetof(ProjectParametersRecord, jointCompressionFactor) == 104, "layout");
static_assert(offsetof(ProjectParametersRecord, seismicCoefficient96) == 112, "layout");
static_assert(offsetof(ProjectParametersRecord, foundationCoefficient96) == 114, "layout");
static_assert(offsetof(ProjectParametersRecord, structureCoefficient96) == 116, "layout");
static_assert(offsetof(ProjectParametersRecord, protectionCoefficient) == 118, "layout");
static_assert(offsetof(ProjectParametersRecord, longitude) == 128, "layout");
static_assert(offsetof(ProjectParametersRecord, latitude) == 132, "layout");
static_assert(offsetof(ProjectParametersRecord, siteFromCoordinates) == 144, "layout");
static_assert(offsetof(ProjectParametersRecord, seismicZone) == 146, "layout");
static_assert(offsetof(ProjectParametersRecord, useClass) == 148, "layout");
static_assert(offsetof(ProjectParametersRecord, constructionType) == 150, "layout");
static_assert(offsetof(ProjectParametersRecord, soilCategory) == 152, "layout");
static_assert(offsetof(ProjectParametersRecord, topographyCategory) == 154, "layout");
static_assert(offsetof(ProjectParametersRecord, returnPeriod) == 176, "layout");
static_assert(offsetof(ProjectParametersRecord, agStar) == 184, "layout");
static_assert(offsetof(ProjectParametersRecord, foStar) == 192, "layout");
static_assert(offsetof(ProjectParametersRecord, tcStar) == 200, "layout");
static_assert(offsetof(ProjectParametersRecord, ssHorizontal) == 208, "layout");
static_assert(offsetof(ProjectParametersRecord, ssVertical) == 216, "layout");
static_assert(offsetof(ProjectParametersRecord, stHorizontal) == 224, "layout");
static_assert(offsetof(ProjectParametersRecord, stVertical) == 232, "layout");
static_assert(offsetof(ProjectParametersRecord, groundAcceleration) == 240, "layout");
static_assert(offsetof(ProjectParametersRecord, spectrumPeriods) == 256, "layout");
static_assert(offsetof(ProjectParametersRecord, spectrumFactors) == 304, "layout");
static_assert(offsetof(ProjectParametersRecord, structureType) == 336, "layout");
static_assert(offsetof(ProjectParametersRecord, heightRegularity) == 338, "layout");
static_assert(offsetof(ProjectParametersRecord, planRegularity) == 340, "layout");
static_assert(offsetof(ProjectParametersRecord, ductilityClass) == 342, "layout");
static_assert(offsetof(ProjectParametersRecord, kr) == 344, "layout");
static_assert(offsetof(ProjectParametersRecord, kw) == 346, "layout");
static_assert(offsetof(ProjectParametersRecord, ka) == 348, "layout");
static_assert(offsetof(ProjectParametersRecord, overstrengthRatio) == 350, "layout");
static_assert(offsetof(ProjectParametersRecord, viscousDamping) == 368, "layout");
static_assert(offsetof(ProjectParametersRecord, modalCombination) == 370, "layout");
static_assert(offsetof(ProjectParametersRecord, crackReductionSLV) == 372, "layout");
static_assert(offsetof(ProjectParametersRecord, crackReductionSLD) == 374, "layout");
static_assert(offsetof(ProjectParametersRecord, crackReductionSLO) == 376, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverYieldRotationLimit) == 390, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverShearLimit) == 392, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverJointLimit) == 394, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverDirections) == 396, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverDistribution) == 398, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverEccentricity) == 402, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverEccentricityOn) == 404, "layout");
static_assert(offsetof(ProjectParametersRecord, pushoverDisabledCollapse) == 406, "layout");
static_assert(offsetof(ProjectParametersRecord, ductilityReductionFrames) == 412, "layout");
static_assert(offsetof(ProjectParametersRecord, ductilityReductionWalls) == 414, "layout");
static_assert(offsetof(ProjectParametersRecord, ductilityReductionDetailing) == 416, "layout");
static_assert(offsetof(ProjectParametersRecord, rotationReductionSLV) == 418, "layout");
static_assert(offsetof(ProjectParametersRecord, confinementFactor) == 420, "layout");
static_assert(offsetof(ProjectParametersRecord, capacityDesignRules) == 428, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaColumnMoment) == 430, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaColumnShear) == 432, "layout");
static_assert(offsetof(ProjectParametersRecord, columnConcreteShare) == 434, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaBeamShear) == 436, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaWallShear) == 438, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaWallAxial) == 440, "layout");
static_assert(offsetof(ProjectParametersRecord, wallConcreteShare) == 442, "layout");
static_assert(offsetof(ProjectParametersRecord, gammaFoundation) == 444, "layout");
static_assert(offsetof(ProjectParametersRecord, homogenisation) == 460, "layout");
static_assert(offsetof(ProjectParametersRecord, taperGroups) == 462, "layout");
static_assert(offsetof(ProjectParametersRecord, wallAspectRatio) == 464, "layout");
static_assert(offsetof(ProjectParametersRecord, wallMinLength) == 466, "layout");
static_assert(offsetof(ProjectParametersRecord, columnSymmetryHeadFoot) == 476, "layout");
static_assert(offsetof(ProjectParametersRecord, columnSymmetryFaces) == 478, "layout");
static_assert(offsetof(ProjectParametersRecord, beamSymmetryEnds) == 480, "layout");
static_assert(offsetof(ProjectParametersRecord, beamSymmetryFaces) == 482, "layout");
static_assert(offsetof(ProjectParametersRecord, hoopIncrease) == 484, "layout");
static_assert(offsetof(ProjectParametersRecord, beamBarMaxLength) == 492, "layout");
static_assert(offsetof(ProjectParametersRecord, columnBarMaxLength) == 494, "layout");
static_assert(offsetof(ProjectParametersRecord, shearResolution) == 496, "layout");
static_assert(offsetof(ProjectParametersRecord, beamMinSteelFoundation) == 508, "layout");
static_assert(offsetof(ProjectParametersRecord, beamMinSteel) == 510, "layout");
static_assert(offsetof(ProjectParametersRecord, beamMaxSteel) == 512, "layout");
static_assert(offsetof(ProjectParametersRecord, columnMinSteel) == 514, "layout");
static_assert(offsetof(ProjectParametersRecord, columnMaxSteel) == 516, "layout");
static_assert(offsetof(ProjectParametersRecord, wallMinSteel) == 524, "layout");
static_assert(offsetof(ProjectParametersRecord, wallLateralShare) == 526, "layout");
static_assert(offsetof(ProjectParametersRecord, raftMinSteelEdge) == 528, "layout");
static_assert(offsetof(ProjectParametersRecord, raftMaxSteelEdge) == 530, "layout");
static_assert(offsetof(ProjectParametersRecord, raftMinSteelCentre) == 532, "layout");
static_assert(offsetof(ProjectParametersRecord, raftMaxSteelCentre) == 534, "layout");
static_assert(offsetof(ProjectParametersRecord, beamSupportZone) == 540, "layout");
static_assert(offsetof(ProjectParametersRecord, columnEndZoneL) == 542, "layout");
static_assert(offsetof(ProjectParametersRecord, columnEndZoneB) == 544, "layout");
static_assert(offsetof(ProjectParametersRecord, columnEndZoneMin) == 546, "layout");
static_assert(offsetof(ProjectParametersRecord, maxOffset) == 556, "layout");
static_assert(offsetof(ProjectParametersRecord, anchorRadius) == 558, "layout");
static_assert(offsetof(ProjectParametersRecord, minLapLength) == 572, "layout");
static_assert(offsetof(ProjectParametersRecord, minCrankLength) == 574, "layout");
static_assert(offsetof(ProjectParametersRecord, crankLengthShare) == 576, "layout");
static_assert(offsetof(ProjectParametersRecord, reserved588) == 588, "layout");
static_assert(offsetof(ProjectParametersRecord, barContinuation) == 589, "layout");
static_assert(offsetof(ProjectParametersRecord, raftSymmetryUnderBeams) == 590, "layout");
static_assert(offsetof(ProjectParametersRecord, shearDeformation) == 596, "layout");
static_assert(offsetof(ProjectParametersRecord, axialDeformation) == 597, "layout");
static_assert(offsetof(ProjectParametersRecord, torsionalDeformation) == 598, "layout");
static_assert(offsetof(ProjectParametersRecord, nodeOffsets) == 599, "layout");
static_assert(offsetof(ProjectParametersRecord, finiteNodeSize) == 600, "layout");
static_assert(offsetof(ProjectParametersRecord, totalHeight) == 604, "layout");
static_assert(offsetof(ProjectParametersRecord, greatestFrameLength) == 608, "layout");
static_assert(offsetof(ProjectParametersRecord, jointLapLength) == 612, "layout");
// The last named field; its 2 bytes and the 50 reserved ones after it are covered by the size
// check of 668.
static_assert(offsetof(ProjectParametersRecord, barAlignment) == 616, "layout");


// Byte flags (0/1) saying which derived data exist; 32 bytes saved first in
// the binary project file.
enum ProjectStateFlag {
  // These are indices into ProjectStateFlagsRecord::flag, not bits to be combined. Their numbers
  // are positions in the file and must not be reassigned.
  FlagModel = 1,             // model generated and valid
  FlagElastic = 2,           // elastic analysis results present
  // Cleared by InvalidateModel, whereas the life-safety shakedown flag at 9 survives it. The two
  // do not go stale together.
  FlagShakedownUL = 3,       // shakedown done for the ultimate limit state
  FlagPushover = 4,          // pushover results present
  FlagBeamsDesigned = 5,
  FlagColumnsDesigned = 6,
  FlagFootingsDesigned = 7,
  FlagRaftsDesigned = 8,
  FlagShakedownSV = 9,       // shakedown done for the life-safety limit state
  // Lies outside the run of 1 to 8 that InvalidateModel clears in its loop, and is cleared there
  // by a separate statement.
  FlagPushoverCurves = 10,   // pushover capacity curves evaluated
};

#pragma pack(push, 1)
struct ProjectStateFlagsRecord {
  // Index 0 and indices 11 to 31 have no name in the enum. They still belong to the 32 bytes in
  // the file, so the array keeps its length when flags are added.
  uint8_t flag[32];
};
#pragma pack(pop)
static_assert(sizeof(ProjectStateFlagsRecord) == 32, "ProjectStateFlags is 32 bytes");

// The work phases; each driver sets ProjectPhase before it works, and check
// messages go to the list of the current phase.
enum ProjectPhaseValue {
  // Each phase is one less than the flag of its results: PhaseBeams is 4 and FlagBeamsDesigned 5.
  // A phase therefore cannot be used directly as an index into the flags.
  PhaseModel = 0,
  PhaseElastic = 1,
  PhaseShakedown = 2,
  PhasePushover = 3,
  PhaseBeams = 4,
  PhaseColumns = 5,
  PhaseFootings = 6,
  PhaseRafts = 7,
};

// One shared instance of each for the whole program, defined in project.cpp. Changing a parameter
// does not clear a flag by itself: whoever edits the record must also drop the results that depend
// on it.
extern ProjectParametersRecord ProjectParameters;
extern const ProjectParametersRecord kDefaultProjectParameters;
extern ProjectStateFlagsRecord ProjectStateFlags;
// Holds a ProjectPhaseValue and starts at 0, PhaseModel. A driver that forgets to set it would
// send its check messages to the list of the phase before.
extern int32_t ProjectPhase;

// Clears the derived-data flags: model, analyses, pushover, designs and
// pushover curves (bytes 1 to 8 and 10). The life-safety shakedown flag stays.
void InvalidateModel();

// The runs a pushover makes: `directions` directions, twice over for both
// load distributions (distribution 2), three times over (0, +e, -e) with the
// eccentricity switched on and not 0; 0 when the direction count is not
// positive.
int PushoverRunCount(int directions, int distribution, bool eccentricityOn, int eccentricity);

// The word of a design code in the text project file ("TU_2008", "TA_DM96",
// "SL_DM96"); null for a value outside 0..2.
const char* DesignCodeWord(int code);
