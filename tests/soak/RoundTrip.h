// One text through the generator and both readers.
#ifndef BREVANE_SOAK_ROUNDTRIP_H
#define BREVANE_SOAK_ROUNDTRIP_H

#include <string>

namespace brevane_soak {

// Empty when the text came back from pixels and from the PNG file at path;
// otherwise what went wrong.
std::string roundTrip(const std::string& text, const std::string& path, unsigned char alpha);

} // namespace brevane_soak

#endif
