// brevane: QR code images from the command line.
#include "DecodeCommand.h"
#include "Diagnostics.h"
#include "EncodeCommand.h"
#include "StandardStreams.h"
#include "ExitStatus.h"
#include "Usage.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

ExitStatus printVersion()
{
    std::printf("brevane %s\n", BREVANE_VERSION);
    // printf may only have filled the buffer; the flush finds a late failure.
    if (!standardOutputIntact()) {
        reportError("cannot write to standard output");
        return kExitFailure;
    }
    return kExitOk;
}

ExitStatus run(int argc, char** argv)
{
    // Must come before argv[1] and argv + 2 are used.
    if (argc < 2)
        return usageError("no command given");
    const std::string command = argv[1];
    // Empty when the command stands alone, as argv + 2 then equals argv + argc.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "encode")
        return runEncode(arguments);
    if (command == "decode")
        return runDecode(arguments);
    // Matched only as the first word; after encode or decode it is passed on as an argument.
    if (command == "--help" || command == "-h")
        return printUsage();
    if (command == "--version")
        return printVersion();
    return usageError("unknown command '" + command + "'");
}

} // namespace

int main(int argc, char** argv)
{
    // Text lines end in \n on Windows too, as the PNG bytes need.
    makeBinary(stdin);
    // Set before run, so that no output precedes the change of mode.
    makeBinary(stdout);
    makeBinary(stderr);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, to give this fixed message.
        reportError("out of memory");
    } catch (const std::exception& error) {
        reportError(error.what());
    }
    // Reached only after one of the handlers above.
    return kExitFailure;
}
