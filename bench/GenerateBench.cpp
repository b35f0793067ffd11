/*
 * Times full pixel generation and two of its parts, the libqrencode symbol and the base64 step, on
 * the same made-up binary texts. Inputs are built before each timing loop, so a loop measures only
 * its own stage. All three benchmarks take the same lengths, so their times can be set side by
 * side for one text.
 */
#include <brevane/QRBase64.h>
#include <brevane/QRGenerator.h>

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <cstdlib>
#include <string>

namespace {

// Texts whose base64 form needs version 1, about 10, about 25 and 40 at level H.
std::string textOfLength(long bytes)
{
    std::string text(static_cast<std::size_t>(bytes), '\0');
    // Bytes run 7, 138, 13 and so on. As 131 is odd, 256 consecutive positions give 256 different
    // values, zero included.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return text;
}

std::string base64Of(const std::string& text)
{
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    // A null destination only asks for the length, which sizes the string that the second call
    // fills.
    std::string out(QRBase64::Encode(src, text.size(), nullptr), '\0');
    QRBase64::Encode(src, text.size(), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

void BM_GeneratorQR_Pixels(benchmark::State& state)
{
    const std::string text = textOfLength(state.range(0));
    QRGenerator generator;
    for (auto _ : state) {
        unsigned char* pixels = nullptr;
        long size = 0;
        int width = 0, height = 0;
        benchmark::DoNotOptimize(generator.GeneratorQR(text, &pixels, &size, &width, &height, true));
        // Freed inside the loop: each iteration gets a new block, and its release is part of the
        // measured time.
        std::free(pixels);
    }
}

// The dependency alone: the symbol of the same base64 text.
void BM_QRcodeEncodeString(benchmark::State& state)
{
    const std::string base64 = base64Of(textOfLength(state.range(0)));
    for (auto _ : state) {
        QRcode* symbol = QRcode_encodeString(base64.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
        benchmark::DoNotOptimize(symbol);
        QRcode_free(symbol);
    }
}

void BM_Base64Encode(benchmark::State& state)
{
    const std::string text = textOfLength(state.range(0));
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    std::string out(QRBase64::Encode(src, text.size(), nullptr), '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QRBase64::Encode(src, text.size(), reinterpret_cast<unsigned char*>(out.data())));
    // Throughput counts the input bytes, not the longer base64 output.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 950 bytes become 1268 base64 characters, just under the 1273 bytes that version 40 holds at
// level H.
const long kLengths[] = {1, 150, 600, 950};

void lengths(benchmark::internal::Benchmark* bench)
{
    for (long length : kLengths)
        bench->Arg(length);
}

} // namespace

BENCHMARK(BM_GeneratorQR_Pixels)->Apply(lengths);
BENCHMARK(BM_QRcodeEncodeString)->Apply(lengths);
BENCHMARK(BM_Base64Encode)->Apply(lengths);
