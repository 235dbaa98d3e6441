#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What one score is given for: the class, the checklist, the child, the item (its kind, 0 for
// a phonics item, and its id) and the mode (1 reading, 2 writing).
struct ScoreSlot {
    int classId = 0;
    int checklistId = 0;
    int childId = 0;
    int itemKind = 0;
    int itemId = 0;
    int mode = 1;
    bool operator==(const ScoreSlot&) const = default;
};
size_t qHash(const ScoreSlot& slot, size_t seed = 0);

// A score kept on the device from before its request goes out until its answer arrived.
struct ScoreJob {
    qint64 key = 0;
    int teacherId = 0;
    ScoreSlot slot;
    int score = 0;
};

// The score saves of one checklist module. In this run: the saves under way, one per slot (a
// second score of a slot is refused while one runs, and the stars show the one under way).
// On the device (table checklist_score_job): every save from before its request goes out until
// the server took it, one per slot (a new score of a slot replaces the one kept). A kept score
// whose save did not end in success (a stop, a lost connection, a refusal) is looked up in the
// class data the server sends next for its checklist: it is sent again only when the server
// does not hold it.
class ChecklistScoreSaves {
public:
    explicit ChecklistScoreSaves(QString module) : module_(std::move(module)) {}

    // The score under way on the slot, if any.
    std::optional<int> underWay(const ScoreSlot& slot) const;
    // False when a save of the slot runs already.
    bool begin(const ScoreSlot& slot, int score);
    void end(const ScoreSlot& slot);

    // Keeps the score on the device, in place of any kept for its slot; `done(key)` once the
    // row is written (0: it could not be).
    void keep(const ScoreJob& job, QObject* context, std::function<void(qint64 key)> done);
    // The server took it: the kept row goes (a later score that replaced it stays).
    void drop(qint64 key, QObject* context);
    // The kept scores of the teacher on the class's checklist.
    void kept(int teacherId, int classId, int checklistId, QObject* context, std::function<void(const QList<ScoreJob>&)> done);
    // After the server's class data for the checklist arrived: each kept score not under way
    // is dropped when `held` (the slot's latest score in those data, 0 for none) is its own,
    // else `resend` is given it.
    void resume(int teacherId, int classId, int checklistId, QObject* context, std::function<int(const ScoreSlot&)> held,
                std::function<void(const ScoreJob&)> resend);

private:
    QString module_;
    QHash<ScoreSlot, int> underWay_;
};
