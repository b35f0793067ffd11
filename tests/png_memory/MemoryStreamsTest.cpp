/*
 * Checks pngReadDataStr and pngWriteDataStr, which move bytes to and from a block of fixed length,
 * and the libpng callbacks built on them. The direct tests show that both clip a request to what
 * is left, and that a non-empty write into a full block prints a line on stdout. The callback
 * tests then show that a clipped transfer becomes a libpng error, although the bytes that fitted
 * have already moved. A stream keeps its position between calls, so the expected values in a test
 * depend on the order of its reads or writes.
 */
#include <brevane/PNGHelper.h>

#include "png/PngCallbacks.h"
#include "support/CapturedOutput.h"

#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// 70 characters in all: 15 of text, 54 exclamation marks and the newline. The tests compare the
// whole output, so a change in any of them fails.
const std::string kFullLine = "png write error" + std::string(54, '!') + "\n";
// The counted source bytes in these tests go no higher than 204, so a byte that still holds this
// mark was not written.
const unsigned char kUntouched = 0xEE;

std::string capturedStdout(const std::function<void()>& action)
{
    return brevane_test::capturedOutput(stdout, action);
}

// Zero times gives an empty string, which is how the cases below expect no output.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Values go up by one from first and would wrap to 0 after 255; counting(8, 101) gives 101 to 108.
std::vector<unsigned char> counting(std::size_t count, unsigned char first)
{
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

TEST(PngReadStream, ReadsInOrderAndStopsAtTheEnd)
{
    const std::vector<unsigned char> block = counting(10, 0);
    pngReadDataStr stream(block.data(), 10);

    std::vector<unsigned char> dst(8, kUntouched);
    stream.read(dst.data(), 8);
    EXPECT_EQ(dst, counting(8, 0));
    EXPECT_EQ(stream.offset, 8u);

    // Eight bytes are asked for with two left: 8 and 9 arrive, the offset stops at 10, and the
    // rest of dst keeps its marks.
    dst.assign(8, kUntouched);
    stream.read(dst.data(), 8);
    EXPECT_EQ(dst, (std::vector<unsigned char>{8, 9, kUntouched, kUntouched, kUntouched,
                                               kUntouched, kUntouched, kUntouched}));
    EXPECT_EQ(stream.offset, 10u);

    // A read at the end must leave both dst and the offset alone, so the offset can't run past the
    // length.
    dst.assign(8, kUntouched);
    stream.read(dst.data(), 8);
    EXPECT_EQ(dst, std::vector<unsigned char>(8, kUntouched));
    EXPECT_EQ(stream.offset, 10u);
    EXPECT_EQ(stream.length, 10u);
}

TEST(PngReadStream, EmptyBlockDeliversNothing)
{
    // With a null block of length 0, neither a count of 4 nor a count of 0 may move the offset or
    // touch dst.
    pngReadDataStr stream(nullptr, 0);
    unsigned char dst[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    stream.read(dst, 4);
    stream.read(dst, 0);
    EXPECT_EQ(stream.offset, 0u);
    for (unsigned char byte : dst)
        EXPECT_EQ(byte, kUntouched);
}

TEST(PngWriteStream, CutsAtCapacityAndReportsEachWriteIntoAFullBlock)
{
    // Room past the capacity shows any write beyond it.
    std::vector<unsigned char> block(16, kUntouched);
    pngWriteDataStr stream(block.data(), 10);
    std::vector<unsigned char> first = counting(8, 1);
    std::vector<unsigned char> second = counting(8, 101);
    std::vector<unsigned char> third = counting(4, 201);

    // The first write takes 8 of the 10 bytes. The second finds room for 2, stores 101 and 102 and
    // drops the other six without printing.
    std::string printed = capturedStdout([&] {
        stream.write(first.data(), 8);
        EXPECT_EQ(stream.get_size(), 8u);
        stream.write(second.data(), 8);
        EXPECT_EQ(stream.get_size(), 10u);
    });
    EXPECT_EQ(printed, "") << "filling or overflowing the block is not reported";

    // The block is full when both writes begin. Only the one with bytes to store prints, so
    // exactly one line is expected.
    printed = capturedStdout([&] {
        stream.write(third.data(), 4);
        stream.write(third.data(), 0);
    });
    EXPECT_EQ(printed, kFullLine);
    EXPECT_EQ(stream.get_size(), 10u);

    // Bytes 1 to 8 come from the first write and two from the second; the six bytes past the
    // capacity must still hold the mark.
    std::vector<unsigned char> expected = counting(8, 1);
    expected.push_back(101);
    expected.push_back(102);
    expected.resize(16, kUntouched);
    EXPECT_EQ(block, expected);
}

TEST(PngWriteStream, LinePrintedOncePerNonEmptyWriteIntoAFullBlock)
{
    // The lines field counts the writes that have bytes and begin with the block already full. For
    // {6, 2, 0, 5, 1} the 6 fills the block, the 0 is silent, and 2, 5 and 1 print: three lines.
    const struct {
        const char* name;
        unsigned int capacity;
        std::vector<unsigned int> writes;
        int lines;
        unsigned int size;
    } cases[] = {
        {"capacity 0", 0, {1}, 1, 0},
        {"capacity 0, empty writes", 0, {0, 0}, 0, 0},
        {"exact fill", 6, {6}, 0, 6},
        {"exact fill, then a write", 6, {6, 1}, 1, 6},
        {"exact fill, then three writes", 6, {6, 2, 0, 5, 1}, 3, 6},
        {"overflow in one write, then a write", 6, {9, 3}, 1, 6},
        {"fits in pieces", 6, {2, 2, 2}, 0, 6},
    };
    const std::vector<unsigned char> source = counting(16, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra byte behind the capacity catches an overrun, and gives the capacity 0 cases a
        // byte to check as well.
        std::vector<unsigned char> block(c.capacity + 1, kUntouched);
        pngWriteDataStr stream(block.data(), c.capacity);
        const std::string printed = capturedStdout([&] {
            for (unsigned int count : c.writes)
                stream.write(const_cast<unsigned char*>(source.data()), count);
        });
        EXPECT_EQ(printed, repeated(kFullLine, c.lines));
        EXPECT_EQ(stream.get_size(), c.size);
        EXPECT_EQ(block[c.capacity], kUntouched);
    }
}

TEST(PngStreams, AssignmentCopiesThePositionOnly)
{
    const std::vector<unsigned char> source = counting(10, 0);
    pngReadDataStr reader(source.data(), 10);
    unsigned char dst[4];
    reader.read(dst, 3);
    pngReadDataStr readerCopy(nullptr, 0);
    // The copy starts at offset 3 and then moves on its own: reading four bytes takes it to 7
    // while the original stays at 3.
    readerCopy = reader;
    EXPECT_EQ(readerCopy.data, source.data());
    EXPECT_EQ(readerCopy.offset, 3u);
    EXPECT_EQ(readerCopy.length, 10u);
    readerCopy.read(dst, 4);
    EXPECT_EQ(dst[0], 3);
    EXPECT_EQ(readerCopy.offset, 7u);
    EXPECT_EQ(reader.offset, 3u);

    std::vector<unsigned char> block(10, 0);
    pngWriteDataStr writer(block.data(), 10);
    writer.write(const_cast<unsigned char*>(source.data()), 4);
    pngWriteDataStr writerCopy(nullptr, 0);
    writerCopy = writer;
    EXPECT_EQ(writerCopy.data, block.data());
    EXPECT_EQ(writerCopy.length, 10u);
    EXPECT_EQ(writerCopy.get_size(), writer.get_size());
    // Both writers point at the same block but count separately. The copy goes on at position 4,
    // storing 0 and 1 there, and the original still reports 4 bytes.
    writerCopy.write(const_cast<unsigned char*>(source.data()), 2);
    EXPECT_EQ(writerCopy.get_size(), 6u);
    EXPECT_EQ(writer.get_size(), 4u);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(block[5], 1);
}

// Calls a callback as libpng would, on a read or write structure whose I/O
// pointer is the stream; false when the callback raised a libpng error.
// Frames crossed by the longjmp hold only trivially destructible locals.
bool readThroughCallback(pngReadDataStr* stream, unsigned char* dst, png_size_t count)
{
    // Each call makes and destroys its own libpng structure, so what carries over from one call to
    // the next is the caller's stream.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // setjmp returns 0 at first; a libpng error jumps back here with a nonzero value. The pointer
    // png is set before this and not changed until the callback has returned, so its value is
    // still good after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, stream, brevane::pngReadCallback);
    brevane::pngReadCallback(png, dst, count);
    png_destroy_read_struct(&png, nullptr, nullptr);
    return true;
}

bool writeThroughCallback(pngWriteDataStr* stream, unsigned char* src, png_size_t count)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Must come before the callback runs, since a libpng error needs this jump target to return
    // to. Both ways out destroy the structure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, stream, brevane::pngWriteCallback, brevane::pngFlushCallback);
    brevane::pngWriteCallback(png, src, count);
    png_destroy_write_struct(&png, nullptr);
    return true;
}

TEST(PngCallbacks, ShortReadIsALibpngError)
{
    const std::vector<unsigned char> source = counting(10, 0);
    pngReadDataStr stream(source.data(), 10);
    unsigned char dst[8];
    EXPECT_TRUE(readThroughCallback(&stream, dst, 8));
    EXPECT_TRUE(readThroughCallback(&stream, dst, 0));
    // The error comes after the partial copy: 8 and 9 are in dst and the offset is at the end, so
    // a caller can't retry the same read.
    EXPECT_FALSE(readThroughCallback(&stream, dst, 3)) << "only 2 bytes were left";
    EXPECT_EQ(stream.offset, 10u);
    EXPECT_EQ(dst[0], 8);
    EXPECT_EQ(dst[1], 9);
    EXPECT_FALSE(readThroughCallback(&stream, dst, 1));
}

TEST(PngCallbacks, DroppedWriteIsALibpngError)
{
    std::vector<unsigned char> source = counting(10, 0);
    std::vector<unsigned char> block(10, 0);
    pngWriteDataStr stream(block.data(), 10);
    EXPECT_TRUE(writeThroughCallback(&stream, source.data(), 7));
    // After 7 bytes, 3 of these 4 are stored before the error is raised, which is why the size is
    // 10 and not 7.
    EXPECT_FALSE(writeThroughCallback(&stream, source.data(), 4)) << "only 3 bytes fitted";
    EXPECT_EQ(stream.get_size(), 10u);

    // Filling the block exactly is a success, and so is an empty write afterwards; one more byte
    // both prints the line and raises the error.
    pngWriteDataStr exact(block.data(), 10);
    EXPECT_TRUE(writeThroughCallback(&exact, source.data(), 10));
    EXPECT_TRUE(writeThroughCallback(&exact, source.data(), 0));
    const std::string printed = capturedStdout(
        [&] { EXPECT_FALSE(writeThroughCallback(&exact, source.data(), 1)); });
    EXPECT_EQ(printed, kFullLine);
}

} // namespace
