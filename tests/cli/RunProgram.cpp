/*
 * Starts a child with a pipe on each standard stream, then runs one poll loop that feeds the input
 * and collects both outputs until the child's side of each is closed, and finally reaps the child
 * for its status and peak memory. Serving all three pipes together matters: writing all the input
 * first could deadlock once the child blocks on a full output pipe. A descriptor of -1 marks a
 * closed end throughout.
 */
#include "RunProgram.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace brevane_test {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        // Close-on-exec keeps the original ends out of the child; the copies made by dup2 do not
        // inherit the flag. Otherwise the child would hold the write end of its own input and
        // never see it end.
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (read >= 0)
            close(read);
        // Resetting to -1 keeps the destructor from closing a number that may have been reused
        // since.
        read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            close(write);
        write = -1;
    }
};

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
            Pipe& in, Pipe& out, Pipe& err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    const int status = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        throw std::runtime_error("cannot start " + program);
    return child;
}

// Appends what is readable; false once the writer has closed its end.
bool drain(Pipe& pipe, std::string& into)
{
    char chunk[65536];
    const ssize_t got = ::read(pipe.read, chunk, sizeof chunk);
    if (got > 0) {
        into.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    pipe.closeRead();
    return false;
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input)
{
    // A child that exits without reading its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    const pid_t child = spawn(program, arguments, in, out, err);
    // The parent must drop the child's ends: while it held a write end itself, reading would never
    // reach end of file and the loop below would not finish.
    in.closeRead();
    out.closeWrite();
    err.closeWrite();
    // A blocking write of a large input could stall here while the child waits for its output to
    // be read.
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    ProgramResult result;
    std::size_t written = 0;
    if (input.empty())
        in.closeWrite();
    while (out.read >= 0 || err.read >= 0) {
        // poll ignores entries with a negative descriptor, so closed pipes can stay in the array.
        pollfd fds[3] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (in.write >= 0 && fds[0].revents) {
            const ssize_t put = ::write(in.write, input.data() + written, input.size() - written);
            if (put > 0)
                written += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                in.closeWrite();
        }
        if (out.read >= 0 && fds[1].revents)
            drain(out, result.out);
        if (err.read >= 0 && fds[2].revents)
            drain(err, result.err);
    }
    in.closeWrite();

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.peakKilobytes = usage.ru_maxrss;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace brevane_test
