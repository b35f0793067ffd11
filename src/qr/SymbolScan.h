// The scan shared by both QR readers: every symbol that the scanner finds in
// a gray image, its texts joined.
#ifndef BREVANE_SYMBOL_SCAN_H
#define BREVANE_SYMBOL_SCAN_H

#include <string>

namespace brevane {

// Scans width x height gray pixels (1 byte each, rows without gap) with every
// symbology but SQ code enabled and appends the text of each symbol found to text, in the
// scanner's order, with nothing between. A symbol of another symbology that
// lies inside a QR symbol is an artefact of the QR modules and is left out.
// Returns whether any symbol was kept. An empty image is not scanned.
bool appendSymbolTexts(const unsigned char* gray, int width, int height, std::string& text);

} // namespace brevane

#endif
