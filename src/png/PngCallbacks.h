// libpng I/O callbacks over the memory streams.
#ifndef BREVANE_PNG_CALLBACKS_H
#define BREVANE_PNG_CALLBACKS_H

#include <png.h>

#endif
