#pragma once

#include "checklists/ChecklistComment.h"
#include "checklists/ChecklistStatistics.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The phonics module's records: the class's tree of monthly checklists and their items, the
// scores and comments of the class on one checklist, class and child statistics and the
// review items. Plain values; each has a reader for a reply object and one for a cache row.

namespace PhonicsType {
extern const QString SOUND;
extern const QString WORD;
}  // namespace PhonicsType

// One item to be scored: a sound or a word with its reference recording.
struct Phonics {
    int id = 0;
    QString title;
    QString type;
    int checklistId = 0;  // review items carry it
    QString soundUrl;
    int score = 0;  // review items carry it

    static Phonics fromReply(const QJsonObject& o);
    static Phonics fromRow(const QVariantMap& row);
    bool isWord() const { return type == PhonicsType::WORD; }
    bool operator==(const Phonics&) const = default;
};

struct PhonicCheckList {
    int id = 0;
    QString title;
    QList<Phonics> phonicsList;
    std::optional<Phonics> selectedPhonics;

    // A reply object ("phonicsLists" read as items) or a row (no items).
    static PhonicCheckList parse(const QJsonObject& o);
    static PhonicCheckList fromRow(const QVariantMap& row);
    QList<Phonics> sounds() const;
    QList<Phonics> words() const;
    // The sounds, or the words when `item` is a word.
    QList<Phonics> listOf(const Phonics& item) const { return item.isWord() ? words() : sounds(); }
    const Phonics* item(int id) const;
};

struct PhonicsMonth {
    int id = 0;  // the month number
    QString title;
    QList<PhonicCheckList> checkLists;
    std::optional<PhonicCheckList> selectedCheckList;

    static PhonicsMonth fromReply(const QJsonObject& o);
    static PhonicsMonth fromRow(const QVariantMap& row);
    // The month's name in the selected language (group phonicsChecklist, "checklist" + id).
    QString monthName() const;
    // The month's name, " - " and the selected checklist's title.
    QString headerText() const;
};

struct PhonicScore {
    int id = 0;
    int phonicId = 0;
    int childId = 0;
    int score = 0;
    QString updatedDate;

    static PhonicScore fromReply(const QJsonObject& o);
    static PhonicScore fromRow(const QVariantMap& row);
    bool operator==(const PhonicScore&) const = default;
};

using PhonicCheckListComment = ChecklistComment;

// How many distinct items of the checklist the child has a score on (an item scored again,
// or an item of another checklist, adds nothing).
int scoredItems(const QList<PhonicScore>& scores, int childId, const PhonicCheckList& checklist);

// One child's items on one checklist grouped by score; a level without a list is none.
struct PhonicsChildStatistics {
    int childId = 0;
    std::optional<QList<int>> rateOne, rateTwo, rateThree;

    static PhonicsChildStatistics fromReply(const QJsonObject& data, int childId);
    static PhonicsChildStatistics fromRow(const QVariantMap& row);
    const std::optional<QList<int>>& rate(int score) const;
    std::optional<QList<int>>& rateOf(int score);
    // The stored text of a level: the JSON array of ids, or "null".
    static QString rateText(const std::optional<QList<int>>& ids);
    // A stored text back; "null" or a text that is no JSON array gives none.
    static std::optional<QList<int>> rateFromText(const QString& text);
};

// The class statistics of one item.
struct PhonicsStatistics {
    int phonicsId = 0;
    ChecklistStatisticsLevel rateOne, rateTwo, rateThree;

    static PhonicsStatistics fromReply(const QJsonObject& o);
    static PhonicsStatistics fromRow(const QVariantMap& row);
    const ChecklistStatisticsLevel& rate(int score) const;
};
