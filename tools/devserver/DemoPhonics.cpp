/*
 * Plays the server side of the phonics checklists from memory. The first phonics request builds a
 * fixed year of checklists and items; scores are then appended to a list per class and checklist,
 * while comments and report sends go to notes_. Statistics and review lists are not stored but
 * worked out on each request from the newest score of each child and item, which latest picks out.
 * The class and checklist pair is the key that ties saving and reading together, so both sides
 * have to arrive at the same class number.
 */
#include "DemoPhonics.h"

#include "DemoMedia.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {
// Takes the reply by value and adds the success mark, so a caller lists just its own fields.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("result"), 1);
    return o;
}
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
}  // namespace

void DemoPhonics::setFixtures(const QString& folder) { mediaFolder_ = DemoMedia::folderBeside(folder); }

void DemoPhonics::build()
{
    // Building twice would append every item a second time, with the same ids.
    if (built_)
        return;
    built_ = true;
    // A school year from January: two checklists a month, letters in order, then words.
    static const QStringList words{"cat", "sun", "map", "pig", "hen", "log", "bus", "fan", "jam", "kit", "net", "rug",
                                   "van", "web", "yak", "zip", "bed", "cup", "dog", "egg", "fox", "gum", "hat", "ink"};
    int item = 100;
    for (int month = 1; month <= 12; ++month)
        for (int part = 0; part < 2; ++part) {
            // The id holds both month and part: March gives 30 and 31, December 120 and 121. tree
            // works the ids out with the same formula, so the two have to change together.
            const int id = month * 10 + part;
            // Each list starts one letter after the one before: January has A and B, then B and C;
            // the second list of December has X and Y. The highest index is 24, so the remainder
            // does not come into play with twelve months.
            const QChar a = QChar('a' + ((month - 1) * 2 + part) % 26);
            const QChar b = QChar('a' + ((month - 1) * 2 + part + 1) % 26);
            titleOf_.insert(id, part == 0 ? QStringLiteral("Letters %1 and %2").arg(a.toUpper(), b.toUpper())
                                          : QStringLiteral("Words with %1").arg(a.toUpper()));
            monthOf_.insert(id, month);
            checklists_.append({month, titleOf_.value(id)});
            // Five sounds per list: for January's first list a, b, ab, sh and ch. With the four
            // words below that makes nine items, and item ids run on across lists: 101 to 109 for
            // the first, 110 to 118 for the second.
            for (const QString& s : {QString(a), QString(b), QString(a) + b, QStringLiteral("sh"), QStringLiteral("ch")})
                items_.append({++item, id, s, QStringLiteral("sound")});
            // The window of four words moves on by one per list and wraps at the end of the 24
            // words: January's first list has map, pig, hen and log, the next pig, hen, log and
            // bus. A word in two lists is two items with their own ids, so it is scored separately
            // in each.
            for (int w = 0; w < 4; ++w)
                items_.append({++item, id, words.at((month * 2 + part + w) % words.size()), QStringLiteral("word")});
        }
}

QJsonObject DemoPhonics::itemJson(const Item& i, const MediaUrl& mediaUrl) const
{
    return {{QStringLiteral("id"), i.id},
            {QStringLiteral("title"), i.title},
            {QStringLiteral("type"), i.type},
            {QStringLiteral("soundUrl"), mediaUrl(SOUND_FILE)}};
}

QJsonArray DemoPhonics::tree(const MediaUrl& mediaUrl) const
{
    QJsonArray months;
    for (int month = 1; month <= 12; ++month) {
        QJsonArray lists;
        for (int part = 0; part < 2; ++part) {
            const int id = month * 10 + part;
            QJsonArray items;
            for (const Item& i : items_)
                if (i.checklistId == id)
                    items.append(itemJson(i, mediaUrl));
            lists.append(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("title"), titleOf_.value(id)},
                                     {QStringLiteral("phonicsLists"), items}});
        }
        months.append(QJsonObject{{QStringLiteral("month"), QString::number(month)},
                                  {QStringLiteral("title"), QStringLiteral("Month %1").arg(month)},
                                  {QStringLiteral("checkLists"), lists}});
    }
    return months;
}

QHash<QPair<int, int>, int> DemoPhonics::latest(int classId, int checklistId) const
{
    QHash<QPair<int, int>, int> best;  // (child, item) -> score
    QHash<QPair<int, int>, int> bestId;
    // A new score is appended and the old one stays, so a child can have several for one item. Ids
    // come from a rising counter and the highest is the newest: after 9001 with score 1 and 9005
    // with score 3, the result is 3.
    for (const Score& s : scores_.value({classId, checklistId}))
        if (s.id > bestId.value({s.child, s.item}, 0)) {
            bestId.insert({s.child, s.item}, s.id);
            best.insert({s.child, s.item}, s.score);
        }
    return best;
}

std::optional<QJsonObject> DemoPhonics::answer(const HttpRequest& r, const Roster& roster, const MediaUrl& mediaUrl)
{
    static const QSet<QString> actions{"getchecklists",          "getclasschecklistsdata",        "savescore",
                                       "savechecklistcomment",   "deletechecklistcomment",        "sendphonicspdf",
                                       "getcheckliststatistics", "getcheckliststatisticsbychild", "getreviewlists"};
    const QString action = r.action();
    if (!actions.contains(action))
        return std::nullopt;
    // Built here and not at start, after the action is known to be a phonics one; every branch
    // below may rely on the items.
    build();
    const int classId = r.field(QStringLiteral("classId")).toInt();
    if (action == QLatin1String("getchecklists"))
        return ok({{QStringLiteral("lists"), tree(mediaUrl)}});

    if (action == QLatin1String("getclasschecklistsdata")) {
        const int checklist = r.field(QStringLiteral("checkListId")).toInt();
        QJsonArray scores;
        // Sends the whole history, earlier scores of the same child and item included, with the
        // ids that tell them apart.
        for (const Score& s : scores_.value({classId, checklist}))
            scores.append(QJsonObject{
                {"phonics_score_id", s.id}, {"read_id", s.item}, {"childId", s.child}, {"score", s.score}, {"updated_at", s.at}});
        return ok({{"scores", scores},
                   {"comments", notes_.comments(classId, checklist)},
                   {"sendPDFLists", notes_.sent(classId, checklist, "phonics")}});
    }

    if (action == QLatin1String("savescore")) {
        const int checklist = r.field(QStringLiteral("checkListId")).toInt();
        const int score = r.field(QStringLiteral("score")).toInt();
        if (score < 1 || score > 3)
            return QJsonObject{{"result", -1}, {"reason", "A score is 1, 2 or 3."}};
        // The score is kept under the class of the child; the form does not name it.
        int cls = 0;
        // Looks the child up in the rosters of classes 12 and 7. The loop does not stop at a
        // match, so a child in both is filed under 7, and one in neither under 0. The review list
        // and the child statistics look through the same two classes, so a further class has to be
        // added in all these places.
        for (const int c : {12, 7})
            for (const auto& [id, name] : roster(c))
                if (id == r.field(QStringLiteral("childId")).toInt())
                    cls = c;
        // The values follow the field order of Score: id, item, child, score, time. readId is the
        // id of the item scored.
        const Score s{++nextId_, r.field(QStringLiteral("readId")).toInt(), r.field(QStringLiteral("childId")).toInt(), score,
                      now()};
        scores_[{cls, checklist}].append(s);
        return ok({{"scoreId", s.id}, {"updated_at", s.at}});
    }

    if (action == QLatin1String("savechecklistcomment")) {
        // The comment is kept under the class of the child; the form does not name it.
        const int child = r.field(QStringLiteral("childId")).toInt();
        int cls = 0;
        for (const int c : {12, 7})
            for (const auto& [id, name] : roster(c))
                if (id == child)
                    cls = c;
        return notes_.saveComment(r, cls);
    }
    if (action == QLatin1String("deletechecklistcomment"))
        return notes_.deleteComment(r);
    if (action == QLatin1String("sendphonicspdf"))
        return notes_.send(r, QStringLiteral("phonics"));

    if (action == QLatin1String("getcheckliststatistics")) {
        // Both statistics requests spell this field checklistId, while the class data and
        // savescore read checkListId.
        const int checklist = r.field(QStringLiteral("checklistId")).toInt();
        const auto kids = roster(classId);
        const auto best = latest(classId, checklist);
        QJsonArray data;
        for (const Item& i : items_) {
            if (i.checklistId != checklist)
                continue;
            QJsonObject levels;
            const char* keys[] = {"scoreOne", "scoreTwo", "scoreThree"};
            for (int score = 1; score <= 3; ++score) {
                QJsonArray children;
                // A child without a score reads as 0 and lands in none of the three levels, so the
                // percentages can add up to less than 1. They are fractions: 3 children of 12 give
                // 0.25, and an empty class gives 0 without dividing.
                for (const auto& [id, name] : kids)
                    if (best.value({id, i.id}) == score)
                        children.append(QJsonObject{{"id", id}, {"name", name}});
                levels.insert(QLatin1String(keys[score - 1]),
                              QJsonObject{{"childList", children},
                                          {"percentage", kids.isEmpty() ? 0.0 : double(children.size()) / kids.size()}});
            }
            data.append(QJsonObject{{"id", i.id}, {"data", levels}});
        }
        return ok({{"data", data}});
    }

    if (action == QLatin1String("getcheckliststatisticsbychild")) {
        const int checklist = r.field(QStringLiteral("checklistId")).toInt();
        const int child = r.field(QStringLiteral("childId")).toInt();
        QJsonArray rates[3];
        // The answer is not tied to one class: the newest scores from both classes are gathered by
        // level, as item ids.
        for (const int cls : {12, 7}) {
            const auto best = latest(cls, checklist);
            for (auto it = best.cbegin(); it != best.cend(); ++it)
                if (it.key().first == child && it.value() >= 1 && it.value() <= 3)
                    rates[it.value() - 1].append(QJsonObject{{"id", it.key().second}});
        }
        // A level without items is sent as null, not as an empty array.
        const auto level = [](const QJsonArray& a) -> QJsonValue {
            return a.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(a);
        };
        return ok(
            {{"data", QJsonObject{{"rateOne", level(rates[0])}, {"rateTwo", level(rates[1])}, {"rateThree", level(rates[2])}}}});
    }

    // getreviewlists: the child's weakest items, unscored first.
    const int child = r.field(QStringLiteral("childId")).toInt();
    const QString type = r.field(QStringLiteral("type"));
    // A missing or unreadable number becomes 0 and yields no items of that kind; a request for 40
    // is cut to 25.
    const int numSound = qBound(0, r.field(QStringLiteral("numSound")).toInt(), 25);
    const int numWord = qBound(0, r.field(QStringLiteral("numWord")).toInt(), 25);
    QList<QPair<int, Item>> scored;
    for (const Item& i : items_) {
        // type is either the word all or one checklist id written as text, such as 31.
        if (type != QLatin1String("all") && QString::number(i.checklistId) != type)
            continue;
        int score = 0;
        // Takes the higher of the child's newest scores in the two classes; 0 means unscored,
        // which is what puts such items first after the sort.
        for (const int cls : {12, 7})
            score = qMax(score, latest(cls, i.checklistId).value({child, i.id}));
        scored.append({score, i});
    }
    // The sort has to be stable so that items with equal scores stay in the order of the school
    // year.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray sounds, wordList;
    for (const auto& [score, i] : scored) {
        QJsonObject o = itemJson(i, mediaUrl);
        o.insert(QStringLiteral("checklist_id"), i.checklistId);
        o.insert(QStringLiteral("score"), score);
        // Sounds and words fill up separately from the one sorted list, so each array holds its
        // own weakest items.
        if (i.type == QLatin1String("sound") && sounds.size() < numSound)
            sounds.append(o);
        else if (i.type == QLatin1String("word") && wordList.size() < numWord)
            wordList.append(o);
    }
    return ok({{"sound", sounds}, {"word", wordList}});
}

std::optional<QByteArray> DemoPhonics::file(const QString& name) const
{
    if (name != SOUND_FILE)
        return std::nullopt;
    // Every item shares this one recording. Without a built audio file a short text stands in, so
    // the request still gets bytes.
    return DemoMedia::built(mediaFolder_, QStringLiteral("Audio")).value_or(QByteArray("Demo sound\n"));
}
