/*
 * Runs timed functions against one common start, re-arming a single clock call for the next item
 * after each run.
 */
#include "players/MusicScheduler.h"

#include <algorithm>

namespace orvu::music {

void MusicScheduler::start(std::vector<std::pair<qint64, std::function<void()>>> items)
{
    cancel();
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items_ = std::move(items);
    next_ = 0;
    start_ = clock_->nowMs();
    armNext();
}

void MusicScheduler::cancel()
{
    ++generation_;
    call_.reset();
    items_.clear();
    next_ = 0;
}

void MusicScheduler::armNext()
{
    if (next_ >= items_.size()) {
        call_.reset();
        return;
    }
    // Counted from start_, not from now: a start at 1000 and an item at 250 give 1250, however
    // late the previous item ran.
    call_ = clock_->at(start_ + items_[next_].first, [this] { runDue(); });
}

void MusicScheduler::runDue()
{
    const quint64 generation = generation_;
    const qint64 now = clock_->nowMs();
    while (next_ < items_.size() && start_ + items_[next_].first <= now) {
        // Copied out, because the function may call cancel(), which clears items_ while it is
        // still running.
        std::function<void()> fn = items_[next_].second;
        ++next_;
        fn();
        // An item may stop the piece (the end mark) or start it again.
        if (generation != generation_)
            return;
    }
    armNext();
}

}  // namespace orvu::music
