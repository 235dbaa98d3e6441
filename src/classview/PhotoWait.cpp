#include "classview/PhotoWait.h"

#include "classes/PhotoEvent.h"

#include <memory>

namespace PhotoWait {

void start(EventDispatcher& record, QObject* context, std::function<void(bool loaded, const QString& error)> done)
{
    // One listener group of its own, so ending the wait leaves the context's other listeners.
    auto* group = new QObject(context);
    auto finish = std::make_shared<std::function<void(bool, const QString&)>>(std::move(done));
    QPointer<EventDispatcher> where(&record);
    auto end = [group, finish, where](bool loaded, const QString& error) {
        if (where)
            where->removeListeners(group);
        group->deleteLater();
        if (*finish) {
            auto f = std::move(*finish);
            *finish = nullptr;
            f(loaded, error);
        }
    };
    record.listen<PhotoEvent>(PhotoEvent::COMPLETE, group, [end](const PhotoEvent&) { end(true, QString()); });
    record.listen<PhotoEvent>(PhotoEvent::IO_ERROR, group,
                              [end](const PhotoEvent& e) { end(false, e.data.toString()); });
}

}  // namespace PhotoWait
