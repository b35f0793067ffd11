#include "JpegGrayReader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// One reading. libjpeg leaves an error by longjmp to jump; the steps below
// touch nothing but this struct, which lives in the caller's frame.
struct JpegRead {
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    bool created = false;
    int warnings = 0;
    char message[JMSG_LENGTH_MAX] = {}; // the first error or warning
    const unsigned char* bytes = nullptr;
    std::size_t count = 0;
    unsigned char* pixels = nullptr; // the image's, one byte per pixel

    JpegRead() = default;
    JpegRead(const JpegRead&) = delete;
    JpegRead& operator=(const JpegRead&) = delete;
    ~JpegRead()
    {
        if (created)
            jpeg_destroy_decompress(&decoder);
    }
};

JpegRead* readOf(j_common_ptr decoder)
{
    return static_cast<JpegRead*>(decoder->client_data);
}

void keepMessage(j_common_ptr decoder)
{
    JpegRead* read = readOf(decoder);
    if (read->message[0] == '\0')
        (*decoder->err->format_message)(decoder, read->message);
}

void onError(j_common_ptr decoder)
{
    keepMessage(decoder);
    std::longjmp(readOf(decoder)->jump, 1);
}

// Level -1 is a warning: libjpeg goes on with made-up data, which the tool
// must not scan as if it were the image. Higher levels are trace output.
void onMessage(j_common_ptr decoder, int level)
{
    if (level >= 0)
        return;
    keepMessage(decoder);
    ++readOf(decoder)->warnings;
}

void readHeader(JpegRead* read)
{
    jpeg_create_decompress(&read->decoder);
    read->created = true;
    jpeg_mem_src(&read->decoder, read->bytes, static_cast<unsigned long>(read->count));
    jpeg_read_header(&read->decoder, TRUE);
    read->decoder.out_color_space = JCS_GRAYSCALE;
}

void startRows(JpegRead* read)
{
    jpeg_start_decompress(&read->decoder);
}

void readRows(JpegRead* read)
{
    jpeg_decompress_struct& decoder = read->decoder;
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = read->pixels + static_cast<std::size_t>(decoder.output_scanline) *
                                          decoder.output_width;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
}

// The jump point lives in this frame for the whole step.
bool runStep(JpegRead* read, void (*step)(JpegRead*))
{
    if (setjmp(read->jump))
        return false;
    step(read);
    return read->warnings == 0;
}

ReadProblem damaged(const JpegRead& read)
{
    return std::string("damaged JPEG image: ") + (read.message[0] ? read.message : "unreadable");
}

} // namespace

bool hasJpegSignature(const unsigned char* bytes, std::size_t count)
{
    return count >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

ReadProblem readJpegGray(const unsigned char* bytes, std::size_t count, const ImageLimits& limits,
                         GrayImage& image)
{
    JpegRead read;
    read.bytes = bytes;
    read.count = count;
    read.decoder.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = onError;
    read.errors.emit_message = onMessage;
    read.decoder.client_data = &read;
    if (!runStep(&read, readHeader))
        return damaged(read);
    const ReadProblem tooLarge =
        tooManyPixels(read.decoder.image_width, read.decoder.image_height, limits);
    if (!tooLarge.empty())
        return tooLarge;

    if (!runStep(&read, startRows))
        return damaged(read);
    const jpeg_decompress_struct& decoder = read.decoder;
    if (decoder.output_components != 1 || decoder.output_width != decoder.image_width ||
        decoder.output_height != decoder.image_height)
        return "unsupported JPEG layout";

    image.width = decoder.output_width;
    image.height = decoder.output_height;
    image.pixels.reset(new unsigned char[static_cast<std::size_t>(image.width) * image.height]);
    read.pixels = image.pixels.get();
    if (!runStep(&read, readRows))
        return damaged(read);
    return {};
}
