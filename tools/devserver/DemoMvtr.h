#pragma once

#include "DemoChecklistNotes.h"
#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's MVTR (Chinese reading and writing) checklists: for every class the same
// term of checklists, each with key words and phrases, a writing section, high-frequency
// words and phrases and a section of rhymes and stories, with a pinyin recording per item;
// the scores (reading and writing), comments and report sends the teacher makes are kept
// while the server runs, and the statistics and review lists are worked out from them.
class DemoMvtr {
public:
    using MediaUrl = std::function<QString(const QString& file)>;
    using Roster = std::function<QList<QPair<int, QString>>(int classId)>;

    // The answer to an MVTR request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const Roster& roster, const MediaUrl& mediaUrl);

    // The items' recording is the phonics one (DemoPhonics::SOUND_FILE).
    static inline const QString SOUND_FILE = QStringLiteral("phonics_sound.mp3");

private:
    struct Item {
        int id;
        int checklistId;
        int section;
        QString title;
        QString text;
        QString type;
        int texttype;
        QString pinyin;
    };
    struct Score {
        int id;
        int item;
        QString type;
        int child;
        int score;
        int mode;
        QString at;
    };
    void build();
    QJsonObject itemJson(const Item& i, const MediaUrl& mediaUrl) const;
    QJsonObject scoreJson(const Score& s, int checklistId) const;
    // The latest score of each (child, item, mode) of the class on the checklist.
    QHash<QPair<int, int>, int> latest(int classId, int checklistId, int mode) const;
    const Item* item(int id) const;
    static int sectionMode(int section) { return section == 3 ? 2 : 1; }

    bool built_ = false;
    QList<QPair<int, QString>> checklists_;  // (id, title)
    QList<Item> items_;
    QHash<QPair<int, int>, QList<Score>> scores_;  // (class, checklist)
    DemoChecklistNotes notes_{29000};
    int nextId_ = 19000;
};
