#pragma once

#include <QString>

#include <functional>
#include <map>

// The feature models' emptying steps, run in order by CleanModels (DataEvent::CLEAN_MODELS).
// Each model enters its own step at its place in the fixed order below; a model that is not
// part of the build has none. Every step runs to its end before the next.
class ModelCleaners {
public:
    enum Order {
        ATTENDANCE = 1,
        ANNOUNCEMENT,
        COMMUNICATION,
        SCHEDULE,
        NOTICEBOARD,
        GALLERY,
        ROUTINE_CARE,
        NEWS,
        BACKGROUND_PROCESS,  // the upload queues but the gallery's
        INFANT_CARE,
        PHONICS,
        MVTR,
        DAILY_LOG,
        ATTACHMENT,
        AUTHORISATION,
        INBOX,
        TEMPLATE,
    };

    // Replaces the step of that place.
    void add(Order order, std::function<void()> clean) { steps_[order] = std::move(clean); }
    void remove(Order order) { steps_.erase(order); }
    bool has(Order order) const { return steps_.count(order) > 0; }

    void run() const
    {
        for (const auto& [order, clean] : steps_)
            if (clean)
                clean();
    }

private:
    std::map<Order, std::function<void()>> steps_;
};
