// The benchmark groups that the benchmark program registers over the
// fixtures, which must outlive the run.
#ifndef BREVANE_BENCH_REGISTRATION_H
#define BREVANE_BENCH_REGISTRATION_H

#include "support/Fixture.h"
#include "support/Operations.h"

#include <vector>

namespace bench {

void registerOperationBenchmarks(const std::vector<Fixture>& fixtures);
void registerPairedBenchmarks(const std::vector<Fixture>& fixtures);
void registerThreadScaling(const std::vector<Fixture>& fixtures);

} // namespace bench

#endif
