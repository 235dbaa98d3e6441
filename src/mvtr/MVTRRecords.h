#pragma once

#include "checklists/ChecklistScoreSaves.h"

#include "checklists/ChecklistComment.h"
#include "checklists/ChecklistStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

// The MVTR (Chinese reading and writing) module's records: the class's checklists with their
// sections and items, the class's scores and comments on one checklist, a child's statistics
// and the review items. Plain values; each has a reader for a reply object and one for a
// cache row, neither of which validates (a missing key leaves the default).

namespace MVTRType {
extern const QString WORD;
extern const QString PHRASE;
extern const QString RHYME;
extern const QString STORY;
}  // namespace MVTRType

// The four review categories, as stored in the review cache.
namespace MVTRCategory {
extern const QString KEY_WORDS;
extern const QString KEY_PHRASES;
extern const QString HIGH_FREQ_WORDS;
extern const QString HIGH_FREQ_PHRASES;
// The categories in screen order, the reply key of each and the section whose title names it.
struct Entry {
    QString category;
    const char* replyKey;
    int section;
};
// Defined after the category names in the same file: it copies them when it is made.
extern const Entry ALL[4];
}  // namespace MVTRCategory

// The class statistics of one item: the children scored 1, 2 and 3 and their shares.
struct MVTRStatistics {
    ChecklistStatisticsLevel scoreOne, scoreTwo, scoreThree;

    // A statistics reply's item "data" (levels with "percentage" and "childList").
    static MVTRStatistics fromReply(const QJsonObject& data);
    // The stored text ("scoreOne".. each with "percentage" and "children"); none when the
    // text is empty by isTextEmpty or is no JSON object.
    static std::optional<MVTRStatistics> fromText(const QString& text);
    QString toText() const;
    const ChecklistStatisticsLevel& level(int score) const;
    bool operator==(const MVTRStatistics&) const = default;
};

// One checklist item: a word, a phrase, a rhyme or a story.
struct MVTR {
    int id = 0;
    QString title;
    QString text;  // null when the reply has no "text"
    QString type;
    int texttype = 0;
    QString videoExample;
    QString pinyinActual;
    QString audioExample;
    QString pinyin;
    QString pinyinAudio;
    std::optional<MVTRStatistics> statistics;
    int checklistId = 0;
    QString category;
    int score = 0;

    static MVTR parse(const QJsonObject& o);
    static MVTR parseDB(const QVariantMap& row);
    // parseDB and the row's statistics text.
    static MVTR parseData(const QVariantMap& row);
    bool isWord() const { return type == MVTRType::WORD; }
    bool isPhrase() const { return type == MVTRType::PHRASE; }
    bool isRhyme() const { return type == MVTRType::RHYME; }
    bool isStory() const { return type == MVTRType::STORY; }
    bool operator==(const MVTR&) const = default;
};

struct MVTRSection {
    int id = 0;                        // the section number
    int mode = 0;                      // 1 reading, 2 writing
    std::optional<QList<MVTR>> items;  // none for no items

    static MVTRSection parse(const QJsonObject& o);
    static MVTRSection parseDB(const QVariantMap& row);
    // "section" + id in the sections message group.
    static QString nameOf(int sectionId);
    QString name() const { return nameOf(id); }
    QList<MVTR> itemList() const { return items.value_or(QList<MVTR>()); }
    // The position of the item with this id, -1 when none.
    int indexOf(int itemId) const;
    bool operator==(const MVTRSection&) const = default;
};

struct MVTRCheckList {
    int id = 0;
    QString title;
    std::optional<QList<MVTRSection>> sections;  // none for no sections

    static MVTRCheckList parse(const QJsonObject& o);
    static MVTRCheckList parseDB(const QVariantMap& row);
    QList<MVTRSection> sectionList() const { return sections.value_or(QList<MVTRSection>()); }
    // The items of every section.
    int itemCount() const;
    const MVTRSection* section(int sectionId) const;
    bool operator==(const MVTRCheckList&) const = default;
};

// One score of one child on one item in one mode.
struct MVTRScore {
    int id = 0;  // the server's score id
    int wordId = 0;
    int phraseId = 0;
    int rhymeId = 0;  // a rhyme or a story
    int childId = 0;
    int checklistId = 0;
    int score = 0;
    int mode = 0;
    QString updatedDate;

    static MVTRScore parseJSON(const QJsonObject& o);
    static MVTRScore parseDB(const QVariantMap& row);
    // The item's kind and id: 1 word, 2 phrase, 3 rhyme or story (0: none), and its id.
    QPair<int, int> itemKey() const;
    // Same item, child and mode.
    bool sameSlot(const MVTRScore& other) const;
    // The record a star of `score` on the item makes: in review mode (words and phrases only)
    // mode 1 and the item's own checklist; else the checklist's, in the mode of the section
    // for a word or phrase, `tapMode` (2 for the hearts, else 1) for a rhyme and 1 for a
    // story. None when the item cannot be scored so.
    static std::optional<MVTRScore> forTap(const MVTR& item, bool review, const std::optional<MVTRSection>& section,
                                           int checklistId, int childId, int score, int tapMode);
    // The record of a kept score.
    static MVTRScore ofSlot(const ScoreSlot& slot, int score);
    ScoreSlot slot(int classId) const;
    // Whether the record colours the item of a section of this mode.
    bool matches(const MVTR& item, int sectionMode) const;
    bool operator==(const MVTRScore&) const = default;
};

using MVTRChecklistComment = ChecklistComment;

// One child's items on the checklist grouped by score (1, 2, 3); entries {"id", "type",
// "mode"}; a level without a list is none.
struct MVTRChildStatistics {
    int childId = 0;
    std::array<std::optional<QJsonArray>, 3> rates;

    static MVTRChildStatistics parse(const QJsonObject& data, int childId);
    static MVTRChildStatistics parseDB(const QVariantMap& row);
    const std::optional<QJsonArray>& rate(int score) const { return rates.at(qBound(1, score, 3) - 1); }
    // The stored text of a level: its JSON array, or "null".
    static QString rateText(const std::optional<QJsonArray>& list);
    // A stored text back; "null", nothing or a text that is no JSON array gives none.
    static std::optional<QJsonArray> rateFromText(const QString& text);
    bool operator==(const MVTRChildStatistics&) const = default;
};

// How many distinct items the child has a reading (mode 1) score on.
int readingItemsScored(const QList<MVTRScore>& scores, int childId);
