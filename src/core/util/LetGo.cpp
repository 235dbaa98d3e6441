#include "core/util/LetGo.h"

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

namespace LetGo::detail {

void onWorker(std::shared_ptr<void> doomed)
{
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;  // dropped here
    QThreadPool::globalInstance()->start([doomed = std::move(doomed)]() mutable { doomed.reset(); });
}

namespace {
// Drops a slice on each turn of the event loop until nothing is left, then goes. Quitting
// drops the rest at once, while the application is still whole; as a child of the
// application object it goes with it in any case.
class Stepper : public QObject {
public:
    Stepper(std::function<bool()> dropSome, QCoreApplication* app) : QObject(app), dropSome_(std::move(dropSome))
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!dropSome_()) {
                timer_.stop();
                deleteLater();
            }
        });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            timer_.stop();
            while (dropSome_()) {
            }
        });
        timer_.start();
    }

private:
    std::function<bool()> dropSome_;
    QTimer timer_;
};
}  // namespace

void stepwise(std::function<bool()> dropSome)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) {
        while (dropSome()) {
        }
        return;
    }
    new Stepper(std::move(dropSome), app);
}

}  // namespace LetGo::detail
