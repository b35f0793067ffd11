// A progress bar on standard error for long batches: shown only on a
// terminal and only once the work has taken more than a second, so that
// scripts and short runs see nothing.
#ifndef BREVANE_TOOL_PROGRESSBAR_H
#define BREVANE_TOOL_PROGRESSBAR_H

#include <chrono>
#include <cstddef>

class ProgressBar {
public:
    explicit ProgressBar(std::size_t total);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar();

    void advance(); // one more item done
    void clear();   // takes the bar off its line, before a message

private:
    using Clock = std::chrono::steady_clock;

    std::size_t total_;
    std::size_t done_ = 0;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};

#endif
