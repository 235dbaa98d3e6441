#include "animation/FrameClock.h"

#include <cmath>

namespace anim {

TimerFrameClock::TimerFrameClock(double framesPerSecond, QObject* parent) : FrameClock(parent)
{
    const double rate =
        (std::isfinite(framesPerSecond) && framesPerSecond >= 0.5 && framesPerSecond <= 120) ? framesPerSecond : 12.0;
    timer_.setInterval(qMax(1, int(std::lround(1000.0 / rate))));
    connect(&timer_, &QTimer::timeout, this, &FrameClock::tick);
}

}  // namespace anim
