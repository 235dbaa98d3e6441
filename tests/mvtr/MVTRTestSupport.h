/*
 * Builds the JSON replies the test server gives and drives the MVTR commands through the wired
 * module. The builders nest: items go into sections, sections into checklists, checklists into the
 * tree, while score, comment and sent rows go into classData. A test calls start, then loadTree,
 * then pick, since pick searches the tree held in the model and the later loads and saves work on
 * that selection.
 */
#pragma once

// The wiring of the MVTR tests: the class tests' wiring with the MVTR module entered as the
// app enters it, a teacher, a selected class with a roster, empty MVTR tables, and the
// server's replies.

#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "framework/CommandMap.h"
#include "inbox/InboxType.h"
#include "mvtr/MVTREvent.h"
#include "mvtr/MVTRModel.h"
#include "mvtr/MVTRModule.h"
#include "checklists/ChecklistTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace mvtrtest {

inline QJsonObject item(int id, const QString& type, const QString& title = {}, int texttype = 1)
{
    // Only a null title gets the made-up one: item(611, "word") is titled 字611, while an empty
    // string passed as "" is not null and stays empty.
    QJsonObject o{{"id", id},
                  {"title", title.isNull() ? QStringLiteral("字%1").arg(id) : title},
                  {"type", type},
                  {"texttype", texttype},
                  {"videoExample", "v"},
                  {"pinyinActual", "pa"},
                  {"audioExample", "a"},
                  {"pinyin", "zi"},
                  {"pinyinAudio", QStringLiteral("https://sounds.lintra.test/%1.mp3").arg(id)}};
    if (type == "rhyme" || type == "story")
        o.insert("text", QStringLiteral("第一行\n第二行 %1").arg(id));
    return o;
}
inline QJsonObject section(int id, int mode, const QJsonArray& items) { return {{"id", id}, {"mode", mode}, {"items", items}}; }
inline QJsonObject checklist(int id, const QString& title, const QJsonArray& sections)
{
    return {{"id", id}, {"title", title}, {"sections", sections}};
}
// Checklist 61: section 1 (reading) words 611, 612; section 2 (reading) phrase 621; section 3
// (writing) word 611; section 6 rhyme 661 (texttype 5) and story 662. Checklist 62: section 1
// with word 631.
inline QJsonArray tree()
{
    // Word 611 stands in both section 1 and section 3, so one child can hold a reading and a
    // writing score for it. Tests also take lists by position, with tree()[1] as checklist 62.
    return {
        checklist(61, "我的家",
                  {section(1, 1, {item(611, "word"), item(612, "word")}), section(2, 1, {item(621, "phrase")}),
                   section(3, 2, {item(611, "word")}), section(6, 1, {item(661, "rhyme", "小手拍拍", 5), item(662, "story")})}),
        checklist(62, "动物", {section(1, 1, {item(631, "word")})})};
}
// A score of a kind: "word", "phrase" or "rhyme".
inline QJsonObject score(int id, const QString& kind, int itemId, int child, int value, const QJsonValue& mode = 1,
                         const QString& at = "2024-05-01 10:00:00")
{
    // Only the id field of the given kind is filled: kind "phrase" with item 621 gives phrase_id
    // 621 and 0 in the other two. The checklist is fixed at 61.
    QJsonObject o{{"score_id", id},
                  {"word_id", kind == "word" ? itemId : 0},
                  {"phrase_id", kind == "phrase" ? itemId : 0},
                  {"rhyme_id", kind == "rhyme" ? itemId : 0},
                  {"childId", child},
                  {"checklist_id", 61},
                  {"score", value},
                  {"updated_at", at}};
    // Passing QJsonValue::Undefined makes a row without the mode key; a null would still be
    // written as null.
    if (!mode.isUndefined())
        o.insert("mode", mode);
    return o;
}
inline QJsonObject comment(int id, int child, const QString& text, const QString& owner = "Ms Tan")
{
    return {{"commentId", id},
            {"childId", child},
            {"commenterDisplayName", owner},
            {"comment", text},
            {"commentDate", "01-May-24 10:00"}};
}
inline QJsonObject sent(int id, int child, int checklistId, const QString& date = "2019-03-07 10:15:00",
                        const QString& file = "report-1.pdf")
{
    // The checklist is a parameter here, unlike in score, so a test can place a report under 62
    // and check that it does not show for 61.
    return {{"id", id},        {"type", "mvtr"}, {"childId", child}, {"checklist_id", checklistId}, {"date_published", date},
            {"filename", file}};
}
inline QJsonObject classData(const QJsonArray& words, const QJsonArray& phrases = {}, const QJsonArray& rhymes = {},
                             const QJsonArray& comments = {}, const QJsonArray& sentList = {})
{
    // Each key is written even for an empty list, and a present but empty score list deletes the
    // scores of its kind. A reply that lacks the score lists has to be built by hand.
    return {{"scoresWords", words},
            {"scoresPhrases", phrases},
            {"scoresRhymeStory", rhymes},
            {"comments", comments},
            {"sendPDFLists", sentList}};
}

inline const QStringList TABLES{"mvtr_checklist",        "mvtr_section", "mvtr",     "mvtr_score",         "mvtr_comment",
                                "mvtr_child_statistics", "mvtr_review",  "sent_pdf", "checklist_score_job"};

struct MVTRWiring : checklisttest::ChecklistWiring<moduletest::ModuleWiring<MVTREvent, MVTRModel>> {
    bool start(int classId = 12, bool roster = true)
    {
        return startChecklistModule(
            {QStringLiteral("MV"), InboxType::MVTR, TABLES},
            [this] {
                // The module is gone when this lambda returns, so nothing wireModule registers may
                // keep a reference to it.
                MVTRModule module;
                wireModule(module);
            },
            classId, roster);
    }
    QString loadTree(QString* message = nullptr)
    {
        // The result is the type of the event that ended the load, for the test to compare with
        // the DONE or FAILED name.
        return ask(MVTREvent(MVTREvent::GET_CHECK_LISTS), MVTREvent::GET_CHECK_LISTS_DONE, MVTREvent::GET_CHECK_LISTS_FAILED,
                   message);
    }
    // Picks the checklist (and a section's item) of the held tree as the screens do.
    bool pick(int checklistId, int sectionId = 0, int itemId = 0)
    {
        if (!model().checkLists)
            return false;
        for (const MVTRCheckList& c : *model().checkLists)
            if (c.id == checklistId) {
                model().selectedCheckList = c;
                if (sectionId)
                    if (const MVTRSection* s = c.section(sectionId)) {
                        model().selectedSection = *s;
                        // An item the section does not hold gives a negative index: the section
                        // changes, but the item and index picked before stay.
                        const int at = s->indexOf(itemId);
                        if (at >= 0) {
                            model().selectedItem = s->itemList().at(at);
                            model().selectedMVTRIndex = at;
                        }
                    }
                // True means only that the checklist was found, even if the section or item was
                // not.
                return true;
            }
        return false;
    }
    QString loadClassData(QString* message = nullptr)
    {
        return ask(MVTREvent(MVTREvent::GET_CLASS_CHECK_LIST_DATA), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE,
                   MVTREvent::GET_CLASS_CHECK_LIST_DATA_FAILED, message);
    }
    QString saveScore(int value, int mode = 0, QString* message = nullptr)
    {
        auto s = std::make_shared<MVTRScore>();
        s->score = value;
        // With mode 0 the command settles the mode itself: word 611 picked in section 3 is sent
        // with mode 2, in section 1 with mode 1.
        s->mode = mode;
        // This waits for the ending, so a test that changes the selection while a save is in
        // flight dispatches the event itself.
        return ask(MVTREvent(MVTREvent::SAVE_SCORE, {}, {}, {}, {}, s), MVTREvent::SAVE_SCORE_DONE, MVTREvent::SAVE_SCORE_FAILED,
                   message);
    }
};

}  // namespace mvtrtest
