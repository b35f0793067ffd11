// One text through the generator and both readers.
#ifndef BREVANE_SOAK_ROUNDTRIP_H
#define BREVANE_SOAK_ROUNDTRIP_H

#include <string>

namespace brevane_soak {

// libqrencode splits the base64 text into segments of its own choosing,
// and for a few texts of 949 or 950 bytes the split no longer fits: the
// generator then refuses the text, as its contract allows.
inline const std::string kRefused = "refused by the generator";

// Empty when the text came back from pixels and from the PNG file at path;
// otherwise what went wrong.
std::string roundTrip(const std::string& text, const std::string& path, unsigned char alpha);

} // namespace brevane_soak

#endif
