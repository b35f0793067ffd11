#include <brevane/PNGHelper.h>
