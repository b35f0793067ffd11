// How many files the process has open, to show that a call closed its own.
#ifndef BREVANE_TEST_OPENFILES_H
#define BREVANE_TEST_OPENFILES_H

namespace brevane_test {

// Open file descriptors of this process; -1 where that cannot be seen.
int openFileCount();

} // namespace brevane_test

#endif
