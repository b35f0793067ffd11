/*
 * Counts finished items and redraws one line on standard error, at most about ten times a second,
 * remembering whether a bar is on show.
 */
#include "ProgressBar.h"

#include "StandardStreams.h"

#include <cstdio>
#include <string>

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kBarWidth = 40; // characters

} // namespace

ProgressBar::ProgressBar(std::size_t total)
    : total_(total), enabled_(standardErrorIsTerminal()), start_(Clock::now()), lastDrawn_(start_)
{
}

ProgressBar::~ProgressBar()
{
    if (shown_)
        std::fputc('\n', stderr);
}

void ProgressBar::advance()
{
    ++done_;
    if (!enabled_ || total_ == 0)
        return;
    const Clock::time_point now = Clock::now();
    // The last item skips the 100 ms limit, so the bar ends full, but not the first second's
    // silence.
    if (now - start_ < kQuietTime || (now - lastDrawn_ < kRedrawEvery && done_ != total_))
        return;
    lastDrawn_ = now;
    shown_ = true;
    // 3 items of 8 give 3 * 40 / 8 = 15 marks.
    const std::size_t filled = done_ * kBarWidth / total_;
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    std::fprintf(stderr, "\rbrevane: [%s] %zu/%zu", bar.c_str(), done_, total_);
    std::fflush(stderr);
}

void ProgressBar::clear()
{
    if (!shown_)
        return;
    std::fputs("\r\x1b[K", stderr);
    // Keeps the destructor from ending a line that is now empty.
    shown_ = false;
}
