/*
 * Defines the special members; assignment ignores its argument and copies nothing.
 */
#include <brevane/PNGHelper.h>

PNGHelper::PNGHelper() = default;
PNGHelper::~PNGHelper() = default;
PNGHelper& PNGHelper::operator=(const PNGHelper&) { return *this; }
