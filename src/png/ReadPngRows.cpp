#include "png/ReadPngRows.h"

#include "png/PngErrorReturn.h"

#include <memory>

namespace brevane {

namespace {

struct RowsRead {
    png_structp png;
    png_bytepp rows; // slot of each row in the caller's image
};

// libpng may longjmp out of here.
void readImage(RowsRead* read)
{
    png_read_image(read->png, read->rows);
}

} // namespace

bool readPngRows(png_structp png, const DecodedLayout& layout, unsigned char* image,
                 ReadProgress* stopped)
{
    const std::unique_ptr<png_bytep[]> rows(new png_bytep[layout.height]);
    for (png_uint_32 row = 0; row < layout.height; ++row)
        rows[row] = image + static_cast<png_size_t>(row) * layout.rowBytes;
    RowsRead read = {png, rows.get()};
    if (runPngStep(png, readImage, &read))
        return true;
    *stopped = {layout.interlaced, png_get_current_pass_number(png),
                png_get_current_row_number(png)};
    return false;
}

} // namespace brevane
