/*
 * Pairs library runs with their bare counterparts in one table, which callers walk whole or search
 * by name. The table is built on the first call and never changed, so pointers into it stay valid.
 */
#include "support/Operations.h"

namespace bench {

const std::vector<Operation>& operations()
{
    // The last row is false because its bare side makes only the symbol, not the image.
    static const std::vector<Operation> all = {
        {"generate_rgb", libraryGenerateRgb, bareGenerateRgb, true},
        {"generate_file", libraryGenerateFile, bareGenerateFile, true},
        {"read_file", libraryReadFile, bareReadFile, true},
        {"read_pixels", libraryReadPixels, bareReadPixels, true},
        {"png_encode", libraryPngEncode, barePngEncode, true},
        {"png_decode", libraryPngDecode, barePngDecode, true},
        {"base64_encode", libraryBase64Encode, bareBase64Encode, true},
        {"base64_decode", libraryBase64Decode, bareBase64Decode, true},
        {"base64_encode_fill", libraryBase64EncodeFill, bareBase64Encode, true},
        {"base64_decode_fill", libraryBase64DecodeFill, bareBase64Decode, true},
        {"generate_rgb_vs_symbol", libraryGenerateRgb, bareSymbolOnly, false},
    };
    return all;
}

const Operation* findOperation(const std::string& name)
{
    // name is a std::string, so == compares characters, not addresses.
    for (const Operation& operation : operations())
        if (name == operation.name)
            return &operation;
    return nullptr;
}

} // namespace bench
