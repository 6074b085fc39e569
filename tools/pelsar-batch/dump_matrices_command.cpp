// pelsar-batch dump-matrices IN OUTBASE: the stiffness and mass of the
// analysed model as Matrix Market files, so that any other solver can be held
// against the program's on the same matrices.
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/solver/compressed_rows.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "tools/pelsar-batch/commands.h"

namespace {

// Opens IN, checks, generates and analyses it, then writes OUTBASE_K.mtx and
// OUTBASE_M.mtx: the lower triangles of K and M of the modal problem
// K phi = w^2 M phi (kg, cm, s) over its rows, the free equations and then,
// with distributed masses, the bubble DOFs; the header names every row.
// Prints the order and the entries written, and the first period when a
// modal analysis ran. Exits 0 when written, 1 when the model is refused, the
// analysis fails or a file cannot be written, 2 when IN cannot be read.
int RunDumpMatrices(const std::vector<std::string>& args) {
  if (WrongArgs("dump-matrices", args.size(), 2)) return 2;
  if (const int status = OpenAndAnalyse(args[0])) return status;
  CompressedRows k, m;
  std::vector<std::string> rows;
  if (!Telaio3d->ModalMatrices(k, m, &rows)) {
    std::fprintf(stderr, "pelsar-batch: the matrices of '%s' cannot be assembled\n", args[0].c_str());
    return 1;
  }
  const bool lumped = ProjectParameters.massLumping != 0;
  auto header = [&](const char* what) {
    std::vector<std::string> lines;
    lines.push_back(std::string("Pelsar: ") + what + " of K phi = w^2 M phi, units kg, cm, s; masses " +
                    (lumped ? "lumped" : "distributed"));
    lines.push_back("rows: " + std::to_string(Telaio3d->equationCount) + " free equations, then " +
                    std::to_string(k.rows - Telaio3d->equationCount) + " bubble DOFs");
    for (size_t r = 0; r < rows.size(); ++r) lines.push_back("row " + std::to_string(r + 1) + ": " + rows[r]);
    return lines;
  };
  const std::string kPath = args[1] + "_K.mtx", mPath = args[1] + "_M.mtx";
  if (!WriteMatrixMarket(k, kPath, header("stiffness K"))) {
    std::fprintf(stderr, "pelsar-batch: cannot write '%s'\n", kPath.c_str());
    return 1;
  }
  if (!WriteMatrixMarket(m, mPath, header("mass M"))) {
    std::fprintf(stderr, "pelsar-batch: cannot write '%s'\n", mPath.c_str());
    return 1;
  }
  std::printf("rows %d k_entries %lld m_entries %lld\n", k.rows, static_cast<long long>(k.value.size()),
              static_cast<long long>(m.value.size()));
  if (ProjectParameters.seismicZone != 0 && ProjectParameters.analysisKind != 0 && Dimensions.modesInUse > 0 &&
      !LoadSlotTables.seismicCases.empty())
    std::printf("mode 1 period_s %.12f\n", LoadSlotTables.seismicCases[0].period[0]);
  return 0;
}

}  // namespace

static BatchCommand dumpMatricesCommand(
    "dump-matrices",
    "dump-matrices IN OUTBASE  check, generate and analyse IN, write K and M of its modal problem to "
    "OUTBASE_K.mtx and OUTBASE_M.mtx (Matrix Market, lower triangle, the rows named in the header)",
    RunDumpMatrices);
