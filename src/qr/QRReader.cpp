#include <brevane/QRReader.h>
