/*
 * Turns server replies and cache rows into the phonics records and answers small questions about
 * them. A reply is read by fromReply() or parse(), a row by fromRow(), and both fill the same
 * fields although the two sources name some of them differently. Rows of months and checklists
 * carry no children, so the tree is put together by the caller. The statistics readers keep an
 * absent list apart from an empty one, and that difference has to survive the trip through the
 * cache.
 */
#include "phonics/PhonicsRecords.h"

#include "checklists/ChecklistFields.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

const QString PhonicsType::SOUND = QStringLiteral("sound");
const QString PhonicsType::WORD = QStringLiteral("word");

using namespace ChecklistFields;

namespace {

// Copies the matching items and keeps their order; an item whose type is neither sound nor word
// turns up in neither list.
QList<Phonics> ofType(const QList<Phonics>& items, const QString& type)
{
    QList<Phonics> out;
    for (const Phonics& p : items)
        if (p.type == type)
            out << p;
    return out;
}

// An element may be an object with an "id" or the id itself, so [{"id": 4}, 7] passes on the 4 and
// the 7. Elements without a readable id are dropped. An empty array gives an empty list, a value
// that is no array gives none.
std::optional<QList<int>> idsOf(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<int> ids;
    for (const QJsonValue& e : v.toArray()) {
        const auto id = ReplyFields::id(e.isObject() ? e.toObject().value(QStringLiteral("id")) : e);
        if (id)
            ids << *id;
    }
    return ids;
}
}  // namespace

Phonics Phonics::fromReply(const QJsonObject& o)
{
    Phonics p;
    p.id = integer(o, "id");
    p.title = text(o, "title");
    p.type = text(o, "type");
    integerIfSent(o, "checklist_id", p.checklistId);
    p.soundUrl = text(o, "soundUrl");
    integerIfSent(o, "score", p.score);
    return p;
}

Phonics Phonics::fromRow(const QVariantMap& row)
{
    Phonics p;
    p.id = column(row, "id");
    p.title = columnText(row, "title");
    p.type = columnText(row, "type");
    p.checklistId = column(row, "checklist_id");
    p.soundUrl = columnText(row, "sound_url");
    // Rows without this column leave the score at 0.
    if (row.contains(QLatin1String("score")))
        p.score = column(row, "score");
    return p;
}

PhonicCheckList PhonicCheckList::parse(const QJsonObject& o)
{
    PhonicCheckList c;
    c.id = integer(o, "id");
    c.title = text(o, "title");
    c.phonicsList = objectsOf(o, "phonicsLists", &Phonics::fromReply);
    return c;
}

PhonicCheckList PhonicCheckList::fromRow(const QVariantMap& row) { return titledRow<PhonicCheckList>(row); }

QList<Phonics> PhonicCheckList::sounds() const { return ofType(phonicsList, PhonicsType::SOUND); }
QList<Phonics> PhonicCheckList::words() const { return ofType(phonicsList, PhonicsType::WORD); }

// The pointer leads into phonicsList: it is null for an unknown id and must not be kept once the
// list changes or the checklist goes.
const Phonics* PhonicCheckList::item(int itemId) const
{
    for (const Phonics& p : phonicsList)
        if (p.id == itemId)
            return &p;
    return nullptr;
}

PhonicsMonth PhonicsMonth::fromReply(const QJsonObject& o)
{
    PhonicsMonth m;
    m.id = integer(o, "month");
    m.title = text(o, "title");
    m.checkLists = objectsOf(o, "checkLists", &PhonicCheckList::parse);
    return m;
}

PhonicsMonth PhonicsMonth::fromRow(const QVariantMap& row) { return titledRow<PhonicsMonth>(row); }

QString PhonicsMonth::monthName() const
{
    // Month 9 looks up the key "checklist9".
    return AppConfig::phonicsChecklist().text(QStringLiteral("checklist") + QString::number(id));
}

QString PhonicsMonth::headerText() const
{
    // Without a selected checklist the text ends after the dash.
    return monthName() + QStringLiteral(" - ") + (selectedCheckList ? selectedCheckList->title : QString());
}

PhonicScore PhonicScore::fromReply(const QJsonObject& o)
{
    PhonicScore s;
    s.id = integer(o, "phonics_score_id");
    // The reply's read_id is the id of the item, which scoredItems() compares with Phonics::id.
    s.phonicId = integer(o, "read_id");
    s.childId = integer(o, "childId");
    s.score = integer(o, "score");
    s.updatedDate = text(o, "updated_at");
    return s;
}

PhonicScore PhonicScore::fromRow(const QVariantMap& row)
{
    PhonicScore s;
    s.id = column(row, "id");
    s.phonicId = column(row, "phonic_id");
    s.childId = column(row, "child_id");
    s.score = column(row, "score");
    s.updatedDate = columnText(row, "updated_date");
    return s;
}

// With items 1, 2 and 3, records for item 1 (scores 2 and 3), item 2 (score 0) and item 9 (score
// 1) give 1: the set takes item 1 once, 0 is no score and 9 is not on the checklist.
int scoredItems(const QList<PhonicScore>& scores, int childId, const PhonicCheckList& checklist)
{
    QSet<int> items;
    for (const Phonics& p : checklist.phonicsList)
        items.insert(p.id);
    QSet<int> scored;
    for (const PhonicScore& s : scores)
        if (s.childId == childId && s.score > 0 && items.contains(s.phonicId))
            scored.insert(s.phonicId);
    return int(scored.size());
}

PhonicsChildStatistics PhonicsChildStatistics::fromReply(const QJsonObject& data, int childId)
{
    PhonicsChildStatistics s;
    s.childId = childId;
    // Scores run from 1 to 3 while the key array starts at 0, so score 1 reads RATE_KEYS[0].
    for (int score = 1; score <= 3; ++score)
        s.rateOf(score) = idsOf(data.value(QLatin1String(RATE_KEYS[score - 1])));
    return s;
}

PhonicsChildStatistics PhonicsChildStatistics::fromRow(const QVariantMap& row)
{
    PhonicsChildStatistics s;
    s.childId = column(row, "child_id");
    for (int score = 1; score <= 3; ++score)
        s.rateOf(score) = rateFromText(columnText(row, RATE_COLUMNS[score - 1]));
    return s;
}

// Expects 1 to 3; every value other than 1 and 2 lands on the third level.
const std::optional<QList<int>>& PhonicsChildStatistics::rate(int score) const
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}

std::optional<QList<int>>& PhonicsChildStatistics::rateOf(int score)
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}

// No list and an empty list get different texts, so that rateFromText() can tell them apart again.
QString PhonicsChildStatistics::rateText(const std::optional<QList<int>>& ids)
{
    if (!ids)
        return listText(std::nullopt);
    QJsonArray a;
    for (int id : *ids)
        a.append(id);
    return listText(a);
}

std::optional<QList<int>> PhonicsChildStatistics::rateFromText(const QString& t)
{
    const std::optional<QJsonArray> list = listFromText(t);
    if (!list)
        return std::nullopt;
    return idsOf(*list);
}

PhonicsStatistics PhonicsStatistics::fromReply(const QJsonObject& o)
{
    PhonicsStatistics s;
    s.phonicsId = integer(o, "id");
    // A missing "data" becomes an empty object, so levelsOf() is still called.
    const auto levels = levelsOf(o.value(QLatin1String("data")).toObject());
    s.rateOne = levels[0];
    s.rateTwo = levels[1];
    s.rateThree = levels[2];
    return s;
}

PhonicsStatistics PhonicsStatistics::fromRow(const QVariantMap& row)
{
    PhonicsStatistics s;
    s.phonicsId = column(row, "id");
    // The columns hold the levels in score order, as levelsOf() returns them for a reply.
    s.rateOne = ChecklistStatisticsLevel::fromText(columnText(row, RATE_COLUMNS[0]));
    s.rateTwo = ChecklistStatisticsLevel::fromText(columnText(row, RATE_COLUMNS[1]));
    s.rateThree = ChecklistStatisticsLevel::fromText(columnText(row, RATE_COLUMNS[2]));
    return s;
}

const ChecklistStatisticsLevel& PhonicsStatistics::rate(int score) const
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}
