#include "phonics/PhonicsRecords.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {
int integer(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }
QString text(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
int col(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toInt(); }
QString colText(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toString(); }

QList<Phonics> ofType(const QList<Phonics>& items, const QString& type)
{
    QList<Phonics> out;
    for (const Phonics& p : items)
        if (p.type == type)
            out << p;
    return out;
}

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
    if (o.contains(QLatin1String("checklist_id")))
        p.checklistId = integer(o, "checklist_id");
    p.soundUrl = text(o, "soundUrl");
    if (o.contains(QLatin1String("score")))
        p.score = integer(o, "score");
    return p;
}

Phonics Phonics::fromRow(const QVariantMap& row)
{
    Phonics p;
    p.id = col(row, "id");
    p.title = colText(row, "title");
    p.type = colText(row, "type");
    p.checklistId = col(row, "checklist_id");
    p.soundUrl = colText(row, "sound_url");
    if (row.contains(QLatin1String("score")))
        p.score = col(row, "score");
    return p;
}

PhonicCheckList PhonicCheckList::parse(const QJsonObject& o)
{
    PhonicCheckList c;
    c.id = integer(o, "id");
    c.title = text(o, "title");
    for (const QJsonValue& v : o.value(QLatin1String("phonicsLists")).toArray())
        if (v.isObject())
            c.phonicsList << Phonics::fromReply(v.toObject());
    return c;
}

PhonicCheckList PhonicCheckList::fromRow(const QVariantMap& row)
{
    PhonicCheckList c;
    c.id = col(row, "id");
    c.title = colText(row, "title");
    return c;
}

QList<Phonics> PhonicCheckList::sounds() const { return ofType(phonicsList, PhonicsType::SOUND); }
QList<Phonics> PhonicCheckList::words() const { return ofType(phonicsList, PhonicsType::WORD); }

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
    for (const QJsonValue& v : o.value(QLatin1String("checkLists")).toArray())
        if (v.isObject())
            m.checkLists << PhonicCheckList::parse(v.toObject());
    return m;
}

PhonicsMonth PhonicsMonth::fromRow(const QVariantMap& row)
{
    PhonicsMonth m;
    m.id = col(row, "id");
    m.title = colText(row, "title");
    return m;
}

QString PhonicsMonth::monthName() const
{
    return AppConfig::phonicsChecklist().text(QStringLiteral("checklist") + QString::number(id));
}

QString PhonicsMonth::headerText() const
{
    return monthName() + QStringLiteral(" - ") + (selectedCheckList ? selectedCheckList->title : QString());
}

PhonicScore PhonicScore::fromReply(const QJsonObject& o)
{
    PhonicScore s;
    s.id = integer(o, "phonics_score_id");
    s.phonicId = integer(o, "read_id");
    s.childId = integer(o, "childId");
    s.score = integer(o, "score");
    s.updatedDate = text(o, "updated_at");
    return s;
}

PhonicScore PhonicScore::fromRow(const QVariantMap& row)
{
    PhonicScore s;
    s.id = col(row, "id");
    s.phonicId = col(row, "phonic_id");
    s.childId = col(row, "child_id");
    s.score = col(row, "score");
    s.updatedDate = colText(row, "updated_date");
    return s;
}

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
    s.rateOne = idsOf(data.value(QLatin1String("rateOne")));
    s.rateTwo = idsOf(data.value(QLatin1String("rateTwo")));
    s.rateThree = idsOf(data.value(QLatin1String("rateThree")));
    return s;
}

PhonicsChildStatistics PhonicsChildStatistics::fromRow(const QVariantMap& row)
{
    PhonicsChildStatistics s;
    s.childId = col(row, "child_id");
    s.rateOne = rateFromText(colText(row, "rate_one"));
    s.rateTwo = rateFromText(colText(row, "rate_two"));
    s.rateThree = rateFromText(colText(row, "rate_three"));
    return s;
}

const std::optional<QList<int>>& PhonicsChildStatistics::rate(int score) const
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}

QString PhonicsChildStatistics::rateText(const std::optional<QList<int>>& ids)
{
    if (!ids)
        return QStringLiteral("null");
    QJsonArray a;
    for (int id : *ids)
        a.append(id);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

std::optional<QList<int>> PhonicsChildStatistics::rateFromText(const QString& t)
{
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    return idsOf(doc.array());
}

PhonicsStatistics PhonicsStatistics::fromReply(const QJsonObject& o)
{
    PhonicsStatistics s;
    s.phonicsId = integer(o, "id");
    const QJsonObject data = o.value(QLatin1String("data")).toObject();
    s.rateOne = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String("scoreOne")).toObject());
    s.rateTwo = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String("scoreTwo")).toObject());
    s.rateThree = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String("scoreThree")).toObject());
    return s;
}

PhonicsStatistics PhonicsStatistics::fromRow(const QVariantMap& row)
{
    PhonicsStatistics s;
    s.phonicsId = col(row, "id");
    s.rateOne = ChecklistStatisticsLevel::fromText(colText(row, "rate_one"));
    s.rateTwo = ChecklistStatisticsLevel::fromText(colText(row, "rate_two"));
    s.rateThree = ChecklistStatisticsLevel::fromText(colText(row, "rate_three"));
    return s;
}

const ChecklistStatisticsLevel& PhonicsStatistics::rate(int score) const
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}
