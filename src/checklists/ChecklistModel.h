#pragma once

#include <QObject>

#include <functional>

// What the models of both checklist modules share: the data generation, raised whenever the
// class's data are emptied, so that an answer to a request made before is known as stale.
class ChecklistModel : public QObject {
    Q_OBJECT
public:
    int generation() const { return generation_; }
    // A read's outcome for its caller.
    using Done = std::function<void(bool ok)>;

protected:
    void newGeneration() { ++generation_; }

private:
    int generation_ = 0;
};
