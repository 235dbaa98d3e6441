#include "classes/PhotoWait.h"

#include "classes/PhotoEvent.h"

#include <QPointer>

namespace {
// One listener group of its own, so ending the wait leaves the context's other listeners; it
// keeps the record of a load of its own, and lets it go with the group.
class WaitGroup : public QObject {
public:
    WaitGroup(QObject* context, std::shared_ptr<EventDispatcher> kept) : QObject(context), kept_(std::move(kept)) {}

private:
    std::shared_ptr<EventDispatcher> kept_;
};

void wait(EventDispatcher& record, QObject* context, PhotoWait::Done done, std::shared_ptr<EventDispatcher> kept)
{
    auto* group = new WaitGroup(context, std::move(kept));
    auto finish = std::make_shared<PhotoWait::Done>(std::move(done));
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
    record.listen<PhotoEvent>(PhotoEvent::IO_ERROR, group, [end](const PhotoEvent& e) { end(false, e.data.toString()); });
}
}  // namespace

namespace PhotoWait {

void start(EventDispatcher& record, QObject* context, Done done) { wait(record, context, std::move(done), nullptr); }

void startKept(const std::shared_ptr<EventDispatcher>& record, QObject* context, Done done)
{
    wait(*record, context, std::move(done), record);
}

}  // namespace PhotoWait
