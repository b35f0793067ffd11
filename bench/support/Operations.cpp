#include "support/Operations.h"

namespace bench {

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {"generate_rgb", libraryGenerateRgb, bareGenerateRgb},
        {"generate_file", libraryGenerateFile, bareGenerateFile},
        {"read_file", libraryReadFile, bareReadFile},
        {"read_pixels", libraryReadPixels, bareReadPixels},
        {"png_encode", libraryPngEncode, barePngEncode},
        {"png_decode", libraryPngDecode, barePngDecode},
        {"base64_encode", libraryBase64Encode, bareBase64Encode},
        {"base64_decode", libraryBase64Decode, bareBase64Decode},
        {"base64_encode_fill", libraryBase64EncodeFill, bareBase64Encode},
        {"base64_decode_fill", libraryBase64DecodeFill, bareBase64Decode},
    };
    return all;
}

const Operation* findOperation(const std::string& name)
{
    for (const Operation& operation : operations())
        if (name == operation.name)
            return &operation;
    return nullptr;
}

} // namespace bench
