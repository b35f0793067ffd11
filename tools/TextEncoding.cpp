/*
 * Takes one text through drawing, framing and output, as a PNG or as terminal characters, and
 * reports the result as a value. Each step runs only if the one before succeeded, and a failure
 * leaves with its message and no output.
 */
#include "TextEncoding.h"

#include "PngOutput.h"
#include "QrPicture.h"

#include <new>

namespace {

EncodeOutcome failed(const std::string& error)
{
    EncodeOutcome outcome;
    outcome.status = kExitFailure;
    outcome.error = error;
    return outcome;
}

EncodeOutcome encode(const std::string& text, const EncodeStyle& style)
{
    if (text.empty())
        return failed("nothing to encode: the text is empty");
    RgbImage image;
    switch (drawSymbol(text, image)) {
    case DrawVerdict::kDrawn:
        break;
    case DrawVerdict::kTooLong:
        return failed("text too long for a QR code at error-correction level H (" +
                      std::to_string(text.size()) + " bytes)");
    case DrawVerdict::kOutOfMemory:
        return failed("out of memory");
    }
    // Before either output, so both get the margin; 0 leaves the image as drawn.
    addQuietZone(image, style.margin);
    EncodeOutcome outcome;
    // The terminal drawing makes no use of alpha.
    if (style.terminal)
        outcome.output = drawForTerminal(image, style.terminalStyle);
    else if (!encodeRgbaPng(image, style.alpha, outcome.output))
        return failed("cannot encode the PNG image");
    return outcome;
}

} // namespace

EncodeOutcome encodeText(const std::string& text, const EncodeStyle& style)
{
    // The vectors and strings built on the way can throw bad_alloc.
    try {
        return encode(text, style);
    } catch (const std::bad_alloc&) {
        return failed("out of memory");
    }
}
