// Windows form: the child's standard streams are files in a temporary
// folder rather than pipes, so no reader thread is needed, and wine's
// console programs finish without waiting on a pipe's other end.
#include "RunProgram.h"

#include "support/TempDir.h"

#include <stdexcept>

#include <windows.h>

namespace brevane_test {
namespace {

// One argument as the C runtime's command-line parser reads it back:
// quotes around it when it has blanks or quotes, and backslashes doubled
// where a quote follows them. cmd.exe reads its /c command itself and
// strips the outer quotes only.
std::string quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

std::string commandLine(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string line = quoted(program);
    for (const std::string& argument : arguments)
        line += " " + quoted(argument);
    return line;
}

// An inheritable handle on PATH, closed when the holder goes.
struct InheritedFile {
    HANDLE handle;
    InheritedFile(const std::string& path, DWORD access, DWORD disposition)
    {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        handle = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open " + path);
    }
    ~InheritedFile() { CloseHandle(handle); }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;
};

DWORD runToExit(const std::string& program, const std::vector<std::string>& arguments,
                const InheritedFile& in, const InheritedFile& out, const InheritedFile& err)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.handle;
    startup.hStdOutput = out.handle;
    startup.hStdError = err.handle;
    PROCESS_INFORMATION child = {};
    std::string line = commandLine(program, arguments);
    if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &child))
        throw std::runtime_error("cannot start " + program);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status;
}

std::string text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input)
{
    TempDir streams;
    writeFileBytes(streams.file("in"), std::vector<unsigned char>(input.begin(), input.end()));
    ProgramResult result;
    {
        InheritedFile in(streams.file("in"), GENERIC_READ, OPEN_EXISTING);
        InheritedFile out(streams.file("out"), GENERIC_WRITE, CREATE_ALWAYS);
        InheritedFile err(streams.file("err"), GENERIC_WRITE, CREATE_ALWAYS);
        // An exception ends a crashed child: its code (0xC0000005 and the
        // like) is far above any exit status the tool gives.
        result.exitStatus = static_cast<int>(runToExit(program, arguments, in, out, err));
    }
    result.out = text(readFileBytes(streams.file("out")));
    result.err = text(readFileBytes(streams.file("err")));
    return result;
}

} // namespace brevane_test
