#pragma once

#include "players/PlayerServices.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvu::music {

// One clock call at a time for a whole piece: the items sorted by their moment from the
// start, each run when its moment has come (items of the same moment in the order given), so
// every note and beat counts from the same start and none drifts behind another's timer.
class MusicScheduler {
public:
    explicit MusicScheduler(PlayerClock* clock) : clock_(clock) {}

    // Starts a piece now; every earlier one is cancelled.
    void start(std::vector<std::pair<qint64, std::function<void()>>> items);
    void cancel();
    bool isRunning() const { return bool(call_); }
    int pending() const { return int(items_.size() - next_); }
    qint64 startedAt() const { return start_; }

private:
    void armNext();
    void runDue();

    PlayerClock* clock_;
    qint64 start_ = 0;
    std::vector<std::pair<qint64, std::function<void()>>> items_;
    size_t next_ = 0;
    std::unique_ptr<ClockCall> call_;
    quint64 generation_ = 0;
};

}  // namespace orvu::music
