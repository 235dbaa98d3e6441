/*
 * Answers the nine checklist actions of the demo centre from data held in memory. The first such
 * request builds the checklists and their items; after that only scores and notes change. A saved
 * score is appended to the list of its class and checklist, and latest() reduces that list to one
 * score per child and item whenever statistics or a review list are asked for. Comments and report
 * sends are handed to notes_. answer() is the one way in, and it relies on build() having run
 * before it looks up an item.
 */
#include "DemoMvtr.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {
// The default argument lets a reply start out empty, as the review lists do, and take its keys
// afterwards.
QJsonObject success(QJsonObject o = {})
{
    o.insert(QStringLiteral("result"), 1);
    return o;
}
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

struct Theme {
    const char* title;
    QStringList words, phrases, highWords, highPhrases;
    const char* rhymeTitle;
    const char* rhyme;
    const char* storyTitle;
    const char* story;
};

// build() numbers the items by their position here, so adding, removing or moving an entry shifts
// the ids of all items after it. Each theme has 28 items: 8 words, 5 phrases, 5 writing words, 5
// and 3 high-frequency ones, a rhyme and a story. The first theme therefore gets ids 301 to 328
// and the second starts at 329.
QList<Theme> themes()
{
    return {
        {"我的家 My family",
         {"爸", "妈", "哥", "姐", "弟", "妹", "家", "爱"},
         {"爸爸", "妈妈", "哥哥", "姐姐", "我爱我家"},
         {"我", "你", "他", "是", "的"},
         {"我们", "你们", "他们"},
         "小手拍拍",
         "小手拍拍，\n小手拍拍，\n手指伸出来。\n眼睛在哪里？\n眼睛在这里。",
         "小兔子乖乖",
         "小兔子乖乖，把门儿开开。快点儿开开，我要进来。不开不开我不开，妈妈没回来，谁来也不开。"},
        {"动物 Animals",
         {"猫", "狗", "鸟", "鱼", "马", "牛", "羊", "虫"},
         {"小猫", "小狗", "小鸟", "大象", "熊猫"},
         {"大", "小", "多", "少", "有"},
         {"很多", "一只", "好朋友"},
         "两只老虎",
         "两只老虎，两只老虎，\n跑得快，跑得快。\n一只没有耳朵，\n一只没有尾巴，\n真奇怪，真奇怪。",
         "龟兔赛跑",
         "兔子和乌龟比赛跑步。兔子跑得很快，就在树下睡觉了。乌龟一步一步地爬，最后乌龟赢了。"},
        {"天气 Weather",
         {"天", "雨", "风", "云", "日", "月", "星", "雪"},
         {"下雨", "刮风", "太阳", "月亮", "星星"},
         {"上", "下", "来", "去", "在"},
         {"天上", "下来", "出去"},
         "小星星",
         "一闪一闪亮晶晶，\n满天都是小星星。\n挂在天上放光明，\n好像许多小眼睛。",
         "小雨点",
         "小雨点从天上落下来，落在花上，花儿笑了；落在草上，草儿绿了；落在河里，鱼儿跳了。"},
    };
}
}  // namespace

// Fills checklists_ and items_ once. A second run would append every checklist again under the
// same ids, which built_ prevents.
void DemoMvtr::build()
{
    if (built_)
        return;
    built_ = true;
    int id = 300;
    int checklist = 60;
    for (const Theme& t : themes()) {
        ++checklist;
        checklists_.append({checklist, QString::fromUtf8(t.title)});
        // The braces are evaluated from left to right, so ++id has taken effect by the time the
        // pinyin label reads id: the first item is 301 with "pinyin 301". checklist is captured by
        // reference and is the current theme's number, 61 for the first.
        const auto add = [&](int section, const QString& title, const QString& type, const QString& text = {}, int texttype = 1) {
            items_.append({++id, checklist, section, title, text, type, texttype, QStringLiteral("pinyin %1").arg(id)});
        };
        for (const QString& w : t.words)
            add(1, w, QStringLiteral("word"));
        for (const QString& p : t.phrases)
            add(2, p, QStringLiteral("phrase"));
        // The writing section repeats the first five words as items of their own, with new ids.
        // The same word can so have a reading score under one id and a writing score under
        // another. mid() gives fewer when a theme has fewer than five words.
        for (const QString& w : t.words.mid(0, 5))
            add(3, w, QStringLiteral("word"));
        for (const QString& w : t.highWords)
            add(4, w, QStringLiteral("word"));
        for (const QString& p : t.highPhrases)
            add(5, p, QStringLiteral("phrase"));
        // Rhyme and story share section 6 and are told apart by their type. They are the only
        // items given a text.
        add(6, QString::fromUtf8(t.rhymeTitle), QStringLiteral("rhyme"), QString::fromUtf8(t.rhyme), 5);
        add(6, QString::fromUtf8(t.storyTitle), QStringLiteral("story"), QString::fromUtf8(t.story), 2);
    }
}

// Gives null for an unknown id. The pointer goes into items_, and stays valid because the list no
// longer changes once build() has run.
const DemoMvtr::Item* DemoMvtr::item(int itemId) const
{
    for (const Item& i : items_)
        if (i.id == itemId)
            return &i;
    return nullptr;
}

QJsonObject DemoMvtr::itemJson(const Item& i, const MediaUrl& mediaUrl) const
{
    QJsonObject o{{"id", i.id},
                  {"title", i.title},
                  {"type", i.type},
                  {"texttype", i.texttype},
                  {"videoExample", ""},
                  {"pinyinActual", i.pinyin},
                  {"audioExample", ""},
                  {"pinyin", i.pinyin},
                  {"pinyinAudio", mediaUrl(SOUND_FILE)}};
    // The key is left out for words and phrases, rather than sent empty.
    if (!i.text.isEmpty())
        o.insert(QStringLiteral("text"), i.text);
    return o;
}

// Exactly one of the three id keys holds the item and the other two are 0. Anything that is
// neither word nor phrase, so both rhymes and stories, goes under rhyme_id. The mode is sent as
// text, while the score stays a number.
QJsonObject DemoMvtr::scoreJson(const Score& s, int checklistId) const
{
    const bool word = s.type == QLatin1String("word"), phrase = s.type == QLatin1String("phrase");
    return {{"score_id", s.id},
            {"word_id", word ? s.item : 0},
            {"phrase_id", phrase ? s.item : 0},
            {"rhyme_id", word || phrase ? 0 : s.item},
            {"childId", s.child},
            {"checklist_id", checklistId},
            {"score", s.score},
            {"mode", QString::number(s.mode)},
            {"updated_at", s.at}};
}

// Walks the scores of one class and checklist and keeps, for each child and item, the one with the
// highest id. If a child got 1 and later 3 for item 301, the result is 3. A pair without a score
// is absent, so callers reading it with value() get 0, which is below the lowest real score of 1.
QHash<QPair<int, int>, int> DemoMvtr::latest(int classId, int checklistId, int mode) const
{
    QHash<QPair<int, int>, int> best, bestId;  // (child, item) -> score
    for (const Score& s : scores_.value({classId, checklistId}))
        if (s.mode == mode && s.id > bestId.value({s.child, s.item}, 0)) {
            bestId.insert({s.child, s.item}, s.id);
            best.insert({s.child, s.item}, s.score);
        }
    return best;
}

std::optional<QJsonObject> DemoMvtr::answer(const HttpRequest& r, const Roster& roster, const MediaUrl& mediaUrl)
{
    // An action listed here without a branch of its own below would fall through to the review
    // lists at the end, so a new name needs both. The check comes before build(), so requests for
    // other actions do not build anything.
    static const QSet<QString> actions{"getmvtrchecklists",          "getmvtrclasschecklistsdata",        "savemvtrscore",
                                       "savemvtrchecklistcomment",   "deletemvtrchecklistcomment",        "sendmvtrpdf",
                                       "getmvtrcheckliststatistics", "getmvtrcheckliststatisticsbychild", "getmvtrreviewlists"};
    const QString action = r.action();
    if (!actions.contains(action))
        return std::nullopt;
    build();
    const int classId = r.field(QStringLiteral("classId")).toInt();
    const int child = r.field(QStringLiteral("childId")).toInt();
    // Finds a child's class by searching the rosters of classes 12 and 7 in that order; a child in
    // both counts as one of class 12, and one in neither gives 0. Saving and the per-child answers
    // use this class, not the request's classId, so both sides must keep using the same lookup to
    // meet on the same key of scores_.
    const auto classOf = [&roster](int childId) {
        for (const int c : {12, 7})
            for (const auto& [id, name] : roster(c))
                if (id == childId)
                    return c;
        return 0;
    };

    if (action == QLatin1String("getmvtrchecklists")) {
        QJsonArray lists;
        for (const auto& [id, title] : checklists_) {
            QJsonArray sections;
            for (int section = 1; section <= 6; ++section) {
                QJsonArray items;
                for (const Item& i : items_)
                    if (i.checklistId == id && i.section == section)
                        items.append(itemJson(i, mediaUrl));
                sections.append(QJsonObject{{"id", section}, {"mode", sectionMode(section)}, {"items", items}});
            }
            lists.append(QJsonObject{{"id", id}, {"title", title}, {"sections", sections}});
        }
        return success({{"lists", lists}});
    }

    if (action == QLatin1String("getmvtrclasschecklistsdata")) {
        const int checklist = r.field(QStringLiteral("checkListId")).toInt();
        QJsonArray words, phrases, rhymes;
        // The nested choice picks which of the three arrays receives the score. Every score kept
        // is sent, earlier ones for the same item included, not just the latest.
        for (const Score& s : scores_.value({classId, checklist}))
            (s.type == QLatin1String("word")     ? words
             : s.type == QLatin1String("phrase") ? phrases
                                                 : rhymes)
                .append(scoreJson(s, checklist));
        return success({{"scoresWords", words},
                        {"scoresPhrases", phrases},
                        {"scoresRhymeStory", rhymes},
                        {"comments", notes_.comments(classId, checklist)},
                        {"sendPDFLists", notes_.sent(classId, checklist, "mvtr")}});
    }

    if (action == QLatin1String("savemvtrscore")) {
        const int checklist = r.field(QStringLiteral("checkListId")).toInt();
        const int score = r.field(QStringLiteral("score")).toInt();
        const int mode = r.field(QStringLiteral("mode")).toInt();
        // The item may come under any of three keys. Text that is no number counts as 0, so the
        // largest value is the one that was filled in: 301, 0 and 0 give 301. With none filled in
        // the id is 0, which no item has, and the request is refused below.
        int itemId = 0;
        for (const char* key : {"wordId", "phraseId", "rhymeStoryId"})
            itemId = qMax(itemId, r.field(QLatin1String(key)).toInt());
        const Item* i = item(itemId);
        if (score < 1 || score > 3 || (mode != 1 && mode != 2) || !i)
            return QJsonObject{{"result", -1}, {"reason", "A score is 1, 2 or 3 for an item of the checklist."}};
        // A repeated score is added beside the earlier one, never in its place. The rising id is
        // what lets latest() tell which came last, so it must not be reused or reset while scores
        // are kept.
        const Score s{++nextId_, itemId, i->type, child, score, mode, stamp()};
        scores_[{classOf(child), checklist}].append(s);
        return success({{"scoreId", s.id}, {"updated_at", s.at}});
    }

    if (action == QLatin1String("savemvtrchecklistcomment"))
        return notes_.saveComment(r, classOf(child));
    if (action == QLatin1String("deletemvtrchecklistcomment"))
        return notes_.deleteComment(r);
    if (action == QLatin1String("sendmvtrpdf"))
        return notes_.send(r, QStringLiteral("mvtr"));

    // This field is spelled checklistId, whereas the score actions above read checkListId.
    const int checklist = r.field(QStringLiteral("checklistId")).toInt();
    const char* levels[] = {"scoreOne", "scoreTwo", "scoreThree"};
    const char* rates[] = {"rateOne", "rateTwo", "rateThree"};

    if (action == QLatin1String("getmvtrcheckliststatistics")) {
        const auto kids = roster(classId);
        QJsonArray data;
        for (int section = 1; section <= 6; ++section) {
            // Only scores in the section's own mode count: mode 2 for the writing section 3, mode
            // 1 for the others.
            const auto best = latest(classId, checklist, sectionMode(section));
            QJsonArray items;
            for (const Item& i : items_) {
                if (i.checklistId != checklist || i.section != section)
                    continue;
                QJsonObject byScore;
                for (int score = 1; score <= 3; ++score) {
                    QJsonArray names;
                    // A child without a score reads as 0 and lands in none of the three lists, but
                    // still counts in the divisor. The percentage is a share from 0 to 1: 2 names
                    // among 8 children give 0.25. An empty class gives 0.0 instead of a division
                    // by zero.
                    for (const auto& [id, name] : kids)
                        if (best.value({id, i.id}) == score)
                            names.append(QJsonObject{{"id", id}, {"name", name}});
                    byScore.insert(QLatin1String(levels[score - 1]),
                                   QJsonObject{{"childList", names},
                                               {"percentage", kids.isEmpty() ? 0.0 : double(names.size()) / kids.size()}});
                }
                items.append(QJsonObject{{"id", i.id}, {"data", byScore}});
            }
            data.append(QJsonObject{{"id", section}, {"items", items}});
        }
        return success({{"data", data}});
    }

    if (action == QLatin1String("getmvtrcheckliststatisticsbychild")) {
        QJsonArray byScore[3];
        // Takes reading scores only. The order of the items within a rate follows the hash and is
        // not fixed.
        const auto best = latest(classOf(child), checklist, 1);
        // The hash holds the whole class, so the other children are passed over here. The range
        // check also protects the index into byScore.
        for (auto it = best.cbegin(); it != best.cend(); ++it)
            if (it.key().first == child && it.value() >= 1 && it.value() <= 3)
                if (const Item* i = item(it.key().second))
                    byScore[it.value() - 1].append(QJsonObject{{"id", i->id}, {"type", i->type}, {"mode", 1}});
        QJsonObject data;
        // A rate without items is sent as null, not as an empty array.
        for (int score = 0; score < 3; ++score)
            data.insert(QLatin1String(rates[score]),
                        byScore[score].isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(byScore[score]));
        return success({{"data", data}});
    }

    // getmvtrreviewlists: the child's weakest reading items of the four sections, unscored first.
    const QString type = r.field(QStringLiteral("type"));
    // Sections 3 and 6, writing and rhymes, are left out, which is why mode 1 can be fixed in the
    // lookup below.
    const struct {
        int section;
        const char* key;
        const char* count;
    } parts[] = {{1, "keywordRead", "numKeywordRead"},
                 {2, "keyPhraseRead", "numKeyPhraseRead"},
                 {4, "freqWordRead", "numFreqWordRead"},
                 {5, "freqPhraseRead", "numFreqPhraseRead"}};
    QJsonObject reply = success();
    for (const auto& part : parts) {
        // A count that is missing or not a number becomes 0 and gives an empty list; 40 is cut to
        // 25.
        const int limit = qBound(0, r.field(QLatin1String(part.count)).toInt(), 25);
        QList<QPair<int, Item>> scored;
        for (const Item& i : items_) {
            // The type is either "all" or the id of one checklist as text, such as "62".
            if (i.section != part.section || (type != QLatin1String("all") && QString::number(i.checklistId) != type))
                continue;
            scored.append({latest(classOf(child), i.checklistId, 1).value({child, i.id}), i});
        }
        // Lowest score first, with the sort being stable so that equal scores keep the order of
        // the checklists: scores 2, 0, 1, 0 become 0, 0, 1, 2 with the two unscored items in their
        // built order.
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QJsonArray list;
        for (const auto& [score, i] : scored) {
            if (list.size() >= limit)
                break;
            QJsonObject o = itemJson(i, mediaUrl);
            o.insert(QStringLiteral("checklist_id"), i.checklistId);
            o.insert(QStringLiteral("score"), score);
            list.append(o);
        }
        reply.insert(QLatin1String(part.key), list);
    }
    return reply;
}
