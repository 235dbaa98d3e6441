/*
 * Reads the module's records from reply objects and cache rows, and writes statistics back as
 * stored text. Reply readers nest: a checklist reads its sections and a section its items, while a
 * row reader fills one flat record and leaves the list below it unset. Two tables pair members
 * with their reply key and cache column, so both readers of a record loop over the same list. A
 * score names its item by one of three ids, and the slot, key and matching functions rest on the
 * others being 0.
 */
#include "mvtr/MVTRRecords.h"

#include "checklists/ChecklistFields.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/Manager.h"

#include <QJsonDocument>
#include <QSet>

const QString MVTRType::WORD = QStringLiteral("word");
const QString MVTRType::PHRASE = QStringLiteral("phrase");
const QString MVTRType::RHYME = QStringLiteral("rhyme");
const QString MVTRType::STORY = QStringLiteral("story");
const QString MVTRCategory::KEY_WORDS = QStringLiteral("keywords");
const QString MVTRCategory::KEY_PHRASES = QStringLiteral("keyphrases");
const QString MVTRCategory::HIGH_FREQ_WORDS = QStringLiteral("highfreqwords");
const QString MVTRCategory::HIGH_FREQ_PHRASES = QStringLiteral("highfreqphrases");
// The position here is also the number of the review list, since the review panel takes its titles
// in this order. Moving an entry would put results under another title. The last value is a
// section number used to look up a name, so it need not run on from the entry before.
const MVTRCategory::Entry MVTRCategory::ALL[4] = {{KEY_WORDS, "keywordRead", 1},
                                                  {KEY_PHRASES, "keyPhraseRead", 2},
                                                  {HIGH_FREQ_WORDS, "freqWordRead", 4},
                                                  {HIGH_FREQ_PHRASES, "freqPhraseRead", 5}};

using namespace ChecklistFields;

namespace {
const auto& LEVELS = LEVEL_KEYS;

// A stored level keeps its children under "children"; the shared level reads "childList".
ChecklistStatisticsLevel storedLevel(const QJsonObject& o)
{
    // Works on a copy so the stored object stays as it was. When "children" is absent, its value
    // is undefined, and inserting an undefined value removes the key, so no empty list is made up.
    QJsonObject asReply = o;
    asReply.insert(QStringLiteral("childList"), o.value(QLatin1String("children")));
    return ChecklistStatisticsLevel::fromJson(asReply);
}
QJsonObject storedJson(const ChecklistStatisticsLevel& level)
{
    QJsonObject o = level.toJson();
    // take() removes "childList" while returning it, so the stored level holds the children under
    // one key and storedLevel can read it back.
    o.insert(QStringLiteral("children"), o.take(QStringLiteral("childList")));
    return o;
}
}  // namespace

MVTRStatistics MVTRStatistics::fromReply(const QJsonObject& data)
{
    const auto levels = levelsOf(data);
    MVTRStatistics s;
    s.scoreOne = levels[0];
    s.scoreTwo = levels[1];
    s.scoreThree = levels[2];
    return s;
}

std::optional<MVTRStatistics> MVTRStatistics::fromText(const QString& t)
{
    if (Manager::isTextEmpty(t))
        return std::nullopt;
    // Malformed text gives a null document, which is no object, so it ends as none just like empty
    // text.
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    MVTRStatistics s;
    // A missing level becomes an empty object here, so one absent key does not discard the other
    // two levels.
    s.scoreOne = storedLevel(o.value(QLatin1String(LEVELS[0])).toObject());
    s.scoreTwo = storedLevel(o.value(QLatin1String(LEVELS[1])).toObject());
    s.scoreThree = storedLevel(o.value(QLatin1String(LEVELS[2])).toObject());
    return s;
}

QString MVTRStatistics::toText() const
{
    // Uses the same LEVELS keys as fromText, so a record written here can be read back level by
    // level.
    QJsonObject o;
    o.insert(QLatin1String(LEVELS[0]), storedJson(scoreOne));
    o.insert(QLatin1String(LEVELS[1]), storedJson(scoreTwo));
    o.insert(QLatin1String(LEVELS[2]), storedJson(scoreThree));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// 1 and 2 pick their own level; any other value, 0 included, ends at scoreThree. The reference
// points into this record and lasts no longer than it does.
const ChecklistStatisticsLevel& MVTRStatistics::level(int score) const
{
    return score == 1 ? scoreOne : score == 2 ? scoreTwo : scoreThree;
}

namespace {
// The item's texts by reply key and cache column.
struct TextField {
    QString MVTR::*field;
    const char* key;
    const char* column;
};
// A further text member needs just one row here to be read from both sources. "text" is kept apart
// because parse must leave it null when it was not sent, and the category because it is read from
// rows alone.
const TextField ITEM_TEXTS[] = {{&MVTR::title, "title", "title"},
                                {&MVTR::type, "type", "type"},
                                {&MVTR::videoExample, "videoExample", "video_example"},
                                {&MVTR::pinyinActual, "pinyinActual", "pinyin_actual"},
                                {&MVTR::audioExample, "audioExample", "audio_example"},
                                {&MVTR::pinyin, "pinyin", "pinyin"},
                                {&MVTR::pinyinAudio, "pinyinAudio", "pinyin_audio"}};
}  // namespace

// Leaves category and statistics at their defaults: neither is looked for in a reply item.
MVTR MVTR::parse(const QJsonObject& o)
{
    MVTR m;
    m.id = integer(o, "id");
    m.texttype = integer(o, "texttype");
    for (const TextField& t : ITEM_TEXTS)
        m.*t.field = ChecklistFields::text(o, t.key);
    // "text", "checklist_id" and "score" only when sent: the defaults say "none".
    if (o.contains(QLatin1String("text")))
        m.text = ChecklistFields::text(o, "text");
    integerIfSent(o, "checklist_id", m.checklistId);
    integerIfSent(o, "score", m.score);
    return m;
}

MVTR MVTR::parseDB(const QVariantMap& row)
{
    MVTR m;
    // An item row keeps its id under "mvtr_id", whereas a section row uses plain "id".
    m.id = column(row, "mvtr_id");
    m.texttype = column(row, "texttype");
    m.text = columnText(row, "text");
    for (const TextField& t : ITEM_TEXTS)
        m.*t.field = columnText(row, t.column);
    m.checklistId = column(row, "checklist_id");
    m.category = columnText(row, "category");
    m.score = column(row, "score");
    return m;
}

MVTR MVTR::parseData(const QVariantMap& row)
{
    MVTR m = parseDB(row);
    // An empty or unreadable column gives none, which keeps "no statistics stored" apart from
    // statistics whose counts are zero.
    m.statistics = MVTRStatistics::fromText(columnText(row, "statistics"));
    return m;
}

MVTRSection MVTRSection::parse(const QJsonObject& o)
{
    MVTRSection s;
    s.id = integer(o, "id");
    s.mode = integer(o, "mode");
    const QJsonArray items = o.value(QLatin1String("items")).toArray();
    // A missing key, a value that is no array and an empty array all arrive here as an empty array
    // and leave items as none.
    if (!items.isEmpty()) {
        s.items = QList<MVTR>();
        for (const QJsonValue& v : items)
            s.items->append(MVTR::parse(v.toObject()));
    }
    return s;
}

// Fills the section's own columns; items stays none until someone attaches the list.
MVTRSection MVTRSection::parseDB(const QVariantMap& row)
{
    MVTRSection s;
    s.id = column(row, "id");
    s.mode = column(row, "mode");
    return s;
}

QString MVTRSection::nameOf(int sectionId)
{
    return AppConfig::sections().text(QStringLiteral("section") + QString::number(sectionId));
}

// The first match wins, so a second item with the same id cannot be found this way.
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
    c.title = ChecklistFields::text(o, "title");
    const QJsonArray sections = o.value(QLatin1String("sections")).toArray();
    if (!sections.isEmpty()) {
        c.sections = QList<MVTRSection>();
        for (const QJsonValue& v : sections)
            c.sections->append(MVTRSection::parse(v.toObject()));
    }
    return c;
}

MVTRCheckList MVTRCheckList::parseDB(const QVariantMap& row) { return titledRow<MVTRCheckList>(row); }

// Counts places rather than distinct ids, over reading and writing sections alike. Sections of 10,
// 5 and 0 items give 15, and no sections give 0.
int MVTRCheckList::itemCount() const
{
    int n = 0;
    for (const MVTRSection& s : sectionList())
        n += int(s.itemList().size());
    return n;
}

// The pointer leads into this checklist's own list, so it is valid only while the checklist lives
// and its sections stay unchanged. Callers must also expect null for an unknown number.
const MVTRSection* MVTRCheckList::section(int sectionId) const
{
    if (sections)
        for (const MVTRSection& s : *sections)
            if (s.id == sectionId)
                return &s;
    return nullptr;
}

namespace {
// The score's numbers by reply key and cache column (the mode apart: it may be absent).
struct IntField {
    int MVTRScore::*field;
    const char* key;
    const char* column;
};
// Key and column agree except for the child, which a reply calls "childId" and the cache
// "child_id".
const IntField SCORE_INTS[] = {{&MVTRScore::id, "score_id", "score_id"},
                               {&MVTRScore::wordId, "word_id", "word_id"},
                               {&MVTRScore::phraseId, "phrase_id", "phrase_id"},
                               {&MVTRScore::rhymeId, "rhyme_id", "rhyme_id"},
                               {&MVTRScore::childId, "childId", "child_id"},
                               {&MVTRScore::checklistId, "checklist_id", "checklist_id"},
                               {&MVTRScore::score, "score", "score"}};
}  // namespace

MVTRScore MVTRScore::parseJSON(const QJsonObject& o)
{
    MVTRScore s;
    for (const IntField& f : SCORE_INTS)
        s.*f.field = integer(o, f.key);
    // A reply without a mode counts as a reading score. Left at 0, the record would colour no
    // word, rhyme or story and would not count in readingItemsScored.
    s.mode = o.contains(QLatin1String("mode")) ? integer(o, "mode") : 1;
    s.updatedDate = ChecklistFields::text(o, "updated_at");
    return s;
}

MVTRScore MVTRScore::parseDB(const QVariantMap& row)
{
    MVTRScore s;
    for (const IntField& f : SCORE_INTS)
        s.*f.field = column(row, f.column);
    s.mode = column(row, "mode");
    s.updatedDate = columnText(row, "updated_date");
    return s;
}

// Ids of 0 or less count as unset, and a word id is preferred to a phrase id, then a rhyme id. The
// kind is part of the key because ids of different kinds may coincide: word 12 gives {1, 12} and
// phrase 12 gives {2, 12}.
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

// Leaves out the checklist, the score and the date, so a newer score for the same item, child and
// mode is recognised as a replacement.
bool MVTRScore::sameSlot(const MVTRScore& o) const
{
    return wordId == o.wordId && phraseId == o.phraseId && rhymeId == o.rhymeId && childId == o.childId && mode == o.mode;
}

std::optional<MVTRScore> MVTRScore::forTap(const MVTR& item, bool review, const std::optional<MVTRSection>& section,
                                           int checklistId, int childId, int score, int tapMode)
{
    if (item.id <= 0 || childId <= 0)
        return std::nullopt;
    MVTRScore r;
    r.score = score;
    r.childId = childId;
    if (review) {
        // Review items are words and phrases, read aloud.
        if (!item.isWord() && !item.isPhrase())
            return std::nullopt;
        // Review items can come from different checklists, so the item's own is used and the
        // checklistId argument is ignored.
        r.checklistId = item.checklistId;
        r.mode = 1;
        (item.isWord() ? r.wordId : r.phraseId) = item.id;
    } else {
        r.checklistId = checklistId;
        if (item.isWord() || item.isPhrase()) {
            // The section supplies the mode of a word or phrase, so without it the score would
            // have no slot to go to.
            if (!section)
                return std::nullopt;
            r.mode = section->mode;
            (item.isWord() ? r.wordId : r.phraseId) = item.id;
        } else if (item.isRhyme()) {
            // The hearts send 2; the reading stars (and a rhyme opened from the statistics) 1.
            r.mode = tapMode == 2 ? 2 : 1;
            r.rhymeId = item.id;
        } else if (item.isStory()) {
            r.mode = 1;
            r.rhymeId = item.id;
        } else {
            return std::nullopt;
        }
    }
    // This also catches a review item whose checklist id was not sent and so is still 0.
    if (r.checklistId <= 0)
        return std::nullopt;
    return r;
}

// The reverse of slot(), apart from the class id, which a record does not hold. Kind 2 with item
// 12 sets phraseId to 12 and leaves the other two ids at 0; any kind but 1 and 2 goes to rhymeId.
// The server's id and the date stay at their defaults.
MVTRScore MVTRScore::ofSlot(const ScoreSlot& slot, int score)
{
    MVTRScore r;
    r.checklistId = slot.checklistId;
    r.childId = slot.childId;
    r.mode = slot.mode;
    r.score = score;
    (slot.itemKind == 1 ? r.wordId : slot.itemKind == 2 ? r.phraseId : r.rhymeId) = slot.itemId;
    return r;
}

ScoreSlot MVTRScore::slot(int classId) const
{
    const auto [kind, id] = itemKey();
    return ScoreSlot{classId, checklistId, childId, kind, id, mode};
}

// The tests for > 0 stop an unset id from matching an item whose id is still 0. A word must agree
// with the section's mode, so a reading score (1) on word 12 does not colour it in a writing
// section (2). A phrase matches in any mode, and a rhyme in either of its two.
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

// The child's id comes from the caller, as only the three lists are read from the data. A level
// that is absent or no array stays none.
MVTRChildStatistics MVTRChildStatistics::parse(const QJsonObject& data, int childId)
{
    MVTRChildStatistics s;
    s.childId = childId;
    for (int level = 0; level < 3; ++level) {
        const QJsonValue v = data.value(QLatin1String(RATE_KEYS[level]));
        if (v.isArray())
            s.rates[level] = v.toArray();
    }
    return s;
}

MVTRChildStatistics MVTRChildStatistics::parseDB(const QVariantMap& row)
{
    MVTRChildStatistics s;
    s.childId = column(row, "child_id");
    for (int level = 0; level < 3; ++level)
        s.rates[level] = rateFromText(columnText(row, RATE_COLUMNS[level]));
    return s;
}

QString MVTRChildStatistics::rateText(const std::optional<QJsonArray>& list) { return listText(list); }

std::optional<QJsonArray> MVTRChildStatistics::rateFromText(const QString& t) { return listFromText(t); }

// The set makes repeated records of one item count once: word 12 twice and phrase 12 once give 2.
// The score's value is not looked at, and records naming no item are left out.
int readingItemsScored(const QList<MVTRScore>& scores, int childId)
{
    QSet<QPair<int, int>> items;
    for (const MVTRScore& s : scores)
        if (s.childId == childId && s.mode == 1 && s.itemKey().first != 0)
            items.insert(s.itemKey());
    return int(items.size());
}
