#include "mvtr/MVTRRecords.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/Manager.h"

#include <QJsonDocument>
#include <QSet>

namespace {
int integer(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }
QString textOf(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
int col(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toInt(); }
QString colText(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toString(); }

const char* const LEVELS[] = {"scoreOne", "scoreTwo", "scoreThree"};

// A stored level keeps its children under "children"; the shared level reads "childList".
ChecklistStatisticsLevel storedLevel(const QJsonObject& o)
{
    QJsonObject asReply = o;
    asReply.insert(QStringLiteral("childList"), o.value(QLatin1String("children")));
    return ChecklistStatisticsLevel::fromJson(asReply);
}
QJsonObject storedJson(const ChecklistStatisticsLevel& level)
{
    QJsonObject o = level.toJson();
    o.insert(QStringLiteral("children"), o.take(QStringLiteral("childList")));
    return o;
}
}  // namespace

MVTRStatistics MVTRStatistics::fromReply(const QJsonObject& data)
{
    MVTRStatistics s;
    s.scoreOne = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String(LEVELS[0])).toObject());
    s.scoreTwo = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String(LEVELS[1])).toObject());
    s.scoreThree = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String(LEVELS[2])).toObject());
    return s;
}

std::optional<MVTRStatistics> MVTRStatistics::fromText(const QString& t)
{
    if (Manager::isTextEmpty(t))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    MVTRStatistics s;
    s.scoreOne = storedLevel(o.value(QLatin1String(LEVELS[0])).toObject());
    s.scoreTwo = storedLevel(o.value(QLatin1String(LEVELS[1])).toObject());
    s.scoreThree = storedLevel(o.value(QLatin1String(LEVELS[2])).toObject());
    return s;
}

QString MVTRStatistics::toText() const
{
    QJsonObject o;
    o.insert(QLatin1String(LEVELS[0]), storedJson(scoreOne));
    o.insert(QLatin1String(LEVELS[1]), storedJson(scoreTwo));
    o.insert(QLatin1String(LEVELS[2]), storedJson(scoreThree));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

const ChecklistStatisticsLevel& MVTRStatistics::level(int score) const
{
    return score == 1 ? scoreOne : score == 2 ? scoreTwo : scoreThree;
}

MVTR MVTR::parse(const QJsonObject& o)
{
    MVTR m;
    m.id = integer(o, "id");
    m.title = textOf(o, "title");
    if (o.contains(QLatin1String("text")))
        m.text = textOf(o, "text");
    m.type = textOf(o, "type");
    m.texttype = integer(o, "texttype");
    m.videoExample = textOf(o, "videoExample");
    m.pinyinActual = textOf(o, "pinyinActual");
    m.audioExample = textOf(o, "audioExample");
    m.pinyin = textOf(o, "pinyin");
    m.pinyinAudio = textOf(o, "pinyinAudio");
    if (o.contains(QLatin1String("checklist_id")))
        m.checklistId = integer(o, "checklist_id");
    if (o.contains(QLatin1String("score")))
        m.score = integer(o, "score");
    return m;
}

MVTR MVTR::parseDB(const QVariantMap& row)
{
    MVTR m;
    m.id = col(row, "mvtr_id");
    m.title = colText(row, "title");
    m.text = colText(row, "text");
    m.type = colText(row, "type");
    m.texttype = col(row, "texttype");
    m.videoExample = colText(row, "video_example");
    m.pinyinActual = colText(row, "pinyin_actual");
    m.audioExample = colText(row, "audio_example");
    m.pinyin = colText(row, "pinyin");
    m.pinyinAudio = colText(row, "pinyin_audio");
    if (row.contains(QLatin1String("checklist_id")))
        m.checklistId = col(row, "checklist_id");
    if (row.contains(QLatin1String("category")))
        m.category = colText(row, "category");
    if (row.contains(QLatin1String("score")))
        m.score = col(row, "score");
    return m;
}

MVTR MVTR::parseData(const QVariantMap& row)
{
    MVTR m = parseDB(row);
    m.statistics = MVTRStatistics::fromText(colText(row, "statistics"));
    return m;
}

MVTRSection MVTRSection::parse(const QJsonObject& o)
{
    MVTRSection s;
    s.id = integer(o, "id");
    s.mode = integer(o, "mode");
    const QJsonArray items = o.value(QLatin1String("items")).toArray();
    if (!items.isEmpty()) {
        s.items = QList<MVTR>();
        for (const QJsonValue& v : items)
            s.items->append(MVTR::parse(v.toObject()));
    }
    return s;
}

MVTRSection MVTRSection::parseDB(const QVariantMap& row)
{
    MVTRSection s;
    s.id = col(row, "id");
    s.mode = col(row, "mode");
    return s;
}

QString MVTRSection::nameOf(int sectionId)
{
    return AppConfig::sections().text(QStringLiteral("section") + QString::number(sectionId));
}

int MVTRSection::indexOf(int itemId) const
{
    if (items)
        for (qsizetype i = 0; i < items->size(); ++i)
            if (items->at(i).id == itemId)
                return int(i);
    return -1;
}

MVTRCheckList MVTRCheckList::parse(const QJsonObject& o)
{
    MVTRCheckList c;
    c.id = integer(o, "id");
    c.title = textOf(o, "title");
    const QJsonArray sections = o.value(QLatin1String("sections")).toArray();
    if (!sections.isEmpty()) {
        c.sections = QList<MVTRSection>();
        for (const QJsonValue& v : sections)
            c.sections->append(MVTRSection::parse(v.toObject()));
    }
    return c;
}

MVTRCheckList MVTRCheckList::parseDB(const QVariantMap& row)
{
    MVTRCheckList c;
    c.id = col(row, "id");
    c.title = colText(row, "title");
    return c;
}

int MVTRCheckList::itemCount() const
{
    int n = 0;
    for (const MVTRSection& s : sectionList())
        n += int(s.itemList().size());
    return n;
}

const MVTRSection* MVTRCheckList::section(int sectionId) const
{
    if (sections)
        for (const MVTRSection& s : *sections)
            if (s.id == sectionId)
                return &s;
    return nullptr;
}

MVTRScore MVTRScore::parseJSON(const QJsonObject& o)
{
    MVTRScore s;
    s.id = integer(o, "score_id");
    s.wordId = integer(o, "word_id");
    s.phraseId = integer(o, "phrase_id");
    s.rhymeId = integer(o, "rhyme_id");
    s.childId = integer(o, "childId");
    s.checklistId = integer(o, "checklist_id");
    s.score = integer(o, "score");
    s.mode = o.contains(QLatin1String("mode")) ? integer(o, "mode") : 1;
    s.updatedDate = textOf(o, "updated_at");
    return s;
}

MVTRScore MVTRScore::parseDB(const QVariantMap& row)
{
    MVTRScore s;
    s.id = col(row, "score_id");
    s.wordId = col(row, "word_id");
    s.phraseId = col(row, "phrase_id");
    s.rhymeId = col(row, "rhyme_id");
    s.childId = col(row, "child_id");
    s.checklistId = col(row, "checklist_id");
    s.score = col(row, "score");
    s.mode = col(row, "mode");
    s.updatedDate = colText(row, "updated_date");
    return s;
}

QPair<int, int> MVTRScore::itemKey() const
{
    if (wordId > 0)
        return {1, wordId};
    if (phraseId > 0)
        return {2, phraseId};
    if (rhymeId > 0)
        return {3, rhymeId};
    return {0, 0};
}

bool MVTRScore::sameSlot(const MVTRScore& o) const
{
    return wordId == o.wordId && phraseId == o.phraseId && rhymeId == o.rhymeId && childId == o.childId && mode == o.mode;
}

bool MVTRScore::matches(const MVTR& item, int sectionMode) const
{
    if (item.isWord())
        return wordId > 0 && wordId == item.id && mode == sectionMode;
    if (item.isPhrase())
        return phraseId > 0 && phraseId == item.id;
    if (item.isRhyme())
        return rhymeId > 0 && rhymeId == item.id && item.texttype == 5 && (mode == 1 || mode == 2);
    if (item.isStory())
        return rhymeId > 0 && rhymeId == item.id && mode == 1;
    return false;
}

MVTRChecklistComment MVTRChecklistComment::parseJSON(const QJsonObject& o)
{
    MVTRChecklistComment c;
    c.id = integer(o, "commentId");
    c.childId = integer(o, "childId");
    c.owner = textOf(o, "commenterDisplayName");
    c.comment = textOf(o, "comment");
    c.createdDate = textOf(o, "commentDate");
    return c;
}

MVTRChecklistComment MVTRChecklistComment::parseDB(const QVariantMap& row)
{
    MVTRChecklistComment c;
    c.id = col(row, "id");
    c.childId = col(row, "child_id");
    c.owner = colText(row, "owner");
    c.comment = colText(row, "comment");
    c.createdDate = colText(row, "created_date");
    return c;
}

namespace {
std::optional<QJsonArray> listOf(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    return v.toArray();
}
}  // namespace

MVTRChildStatistics MVTRChildStatistics::parse(const QJsonObject& data, int childId)
{
    MVTRChildStatistics s;
    s.childId = childId;
    s.rateOne = listOf(data.value(QLatin1String("rateOne")));
    s.rateTwo = listOf(data.value(QLatin1String("rateTwo")));
    s.rateThree = listOf(data.value(QLatin1String("rateThree")));
    return s;
}

MVTRChildStatistics MVTRChildStatistics::parseDB(const QVariantMap& row)
{
    MVTRChildStatistics s;
    s.childId = col(row, "child_id");
    s.rateOne = rateFromText(colText(row, "rate_one"));
    s.rateTwo = rateFromText(colText(row, "rate_two"));
    s.rateThree = rateFromText(colText(row, "rate_three"));
    return s;
}

const std::optional<QJsonArray>& MVTRChildStatistics::rate(int score) const
{
    return score == 1 ? rateOne : score == 2 ? rateTwo : rateThree;
}

QString MVTRChildStatistics::rateText(const std::optional<QJsonArray>& list)
{
    if (!list)
        return QStringLiteral("null");
    return QString::fromUtf8(QJsonDocument(*list).toJson(QJsonDocument::Compact));
}

std::optional<QJsonArray> MVTRChildStatistics::rateFromText(const QString& t)
{
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    return doc.array();
}

int readingItemsScored(const QList<MVTRScore>& scores, int childId)
{
    QSet<QPair<int, int>> items;
    for (const MVTRScore& s : scores)
        if (s.childId == childId && s.mode == 1 && s.itemKey().first != 0)
            items.insert(s.itemKey());
    return int(items.size());
}
