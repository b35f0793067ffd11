// The process's resident memory, for watching growth over a long run.
#ifndef BREVANE_SOAK_RESIDENTMEMORY_H
#define BREVANE_SOAK_RESIDENTMEMORY_H

namespace brevane_soak {

// KiB resident now; from /proc where there is one, else the peak so far.
long residentKiB();

} // namespace brevane_soak

#endif
