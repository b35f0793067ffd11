// The soak's two phases. Each prints its figures and returns its failures.
#ifndef BREVANE_SOAK_PHASES_H
#define BREVANE_SOAK_PHASES_H

#include <string>

namespace brevane_soak {

// count random texts, each through pixels and a PNG file, on threads threads.
long runRoundTrips(long count, unsigned threads, const std::string& folder);

// Every operation on threads threads for seconds, resident memory sampled.
long runMixedLoad(long seconds, unsigned threads, const std::string& folder);

} // namespace brevane_soak

#endif
