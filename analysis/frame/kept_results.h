// The elastic results a project holds, kept while the frame is analysed
// again for what only the frame itself holds.
//
// Results read with the project come without the frame's matrix, loads and
// element forces. Whoever needs those (the pushover, the column-base loads
// export, the batch's support reactions) runs the frame's analysis again,
// which makes the result tables anew from the frame alone: without the
// foundation beams' soil pressures, the rafts, or the values the analysis
// holds at their fields' limits. Those tables are the project's results, so
// they are taken before and put back once the work that needed the frame is
// done: the project keeps the results of its elastic analysis byte for
// byte, and a file saved after reads back.
#pragma once

#include <memory>

class cTelaio3d;

class KeptElasticResults {
 public:
  // Takes a copy of the result tables when `frame` holds results read with
  // the project (it will be analysed again); nothing otherwise.
  explicit KeptElasticResults(const cTelaio3d* frame);
  // Puts the tables and the result counts back as they were taken. The
  // displacement vectors take back the free equations the project file
  // keeps; past them (the beams' internal degrees of freedom, which only the
  // frame's own analysis makes) they keep what the frame found, and so do
  // the column-line reactions.
  ~KeptElasticResults();
  KeptElasticResults(const KeptElasticResults&) = delete;
  KeptElasticResults& operator=(const KeptElasticResults&) = delete;

  // Whether a copy was taken.
  bool Held() const { return static_cast<bool>(kept_); }

 private:
  struct Tables;
  std::unique_ptr<Tables> kept_;
  int equationCount_ = 0;
};
