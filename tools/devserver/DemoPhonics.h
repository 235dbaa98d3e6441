#pragma once

#include "DemoChecklistNotes.h"
#include "http/HttpRequestParser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's phonics checklists: for every class the same school year of monthly
// checklists of sounds and words, each with a short recording; the scores, comments and
// report sends the teacher makes are kept while the server runs, and the class and child
// statistics and review lists are worked out from them.
class DemoPhonics {
public:
    using MediaUrl = std::function<QString(const QString& file)>;
    using Roster = std::function<QList<QPair<int, QString>>(int classId)>;

    void setFixtures(const QString& folder);
    // The answer to a phonics request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const Roster& roster, const MediaUrl& mediaUrl);
    // The items' recording by its file name.
    std::optional<QByteArray> file(const QString& name) const;

    static inline const QString SOUND_FILE = QStringLiteral("phonics_sound.mp3");

private:
    struct Item {
        int id;
        int checklistId;
        QString title;
        QString type;
    };
    struct Score {
        int id;
        int item;
        int child;
        int score;
        QString at;
    };
    void build();
    QJsonArray tree(const MediaUrl& mediaUrl) const;
    QJsonObject itemJson(const Item& i, const MediaUrl& mediaUrl) const;
    // The latest score of each child and item of the class on the checklist.
    QHash<QPair<int, int>, int> latest(int classId, int checklistId) const;

    QString mediaFolder_;
    bool built_ = false;
    QList<QPair<int, QString>> checklists_;  // (month, title) per checklist id order
    QHash<int, int> monthOf_;                // checklist -> month
    QHash<int, QString> titleOf_;
    QList<Item> items_;
    QHash<QPair<int, int>, QList<Score>> scores_;  // (class, checklist)
    DemoChecklistNotes notes_{19000};
    int nextId_ = 9000;
};
