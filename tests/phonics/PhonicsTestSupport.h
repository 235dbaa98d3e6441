/*
 * Builds JSON in the shape of the server's replies and drives the phonics module by events. A test
 * calls start() first and gives the test server its replies before it asks for anything.
 * loadTree() then fills the model's month list, pick() selects a checklist and item from it, and
 * loadClassData() and saveScore() work on that selection, as they take no ids themselves. Each of
 * these three returns the type of the event that ended the request, done or failed.
 */
#pragma once

// The wiring of the phonics tests: the class tests' wiring with the phonics module entered as
// the app enters it, a teacher, a selected class with a roster, empty phonics tables, and
// the server's replies.

#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "framework/CommandMap.h"
#include "inbox/InboxType.h"
#include "phonics/PhonicsEvent.h"
#include "phonics/PhonicsModel.h"
#include "phonics/PhonicsModule.h"
#include "checklists/ChecklistTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace phonicstest {

// Only a null title is replaced: item(401, "sound") is titled "s401" and item(403, "word")
// "word403", while an empty but non-null title is kept.
inline QJsonObject item(int id, const QString& type, const QString& title = {})
{
    return {{"id", id},
            {"title", title.isNull() ? QStringLiteral("%1%2").arg(type == "word" ? "word" : "s").arg(id) : title},
            {"type", type},
            {"soundUrl", QStringLiteral("https://sounds.lintra.test/%1.mp3").arg(id)}};
}
inline QJsonObject checklist(int id, const QString& title, const QJsonArray& items)
{
    return {{"id", id}, {"title", title}, {"phonicsLists", items}};
}
// The number goes out as given, so a test can send it as a number or as text; 5 and "5" both give
// the title "Month 5".
inline QJsonObject month(const QJsonValue& number, const QJsonArray& checklists)
{
    return {
        {"month", number}, {"title", QStringLiteral("Month %1").arg(number.toVariant().toString())}, {"checkLists", checklists}};
}
// A tree: month 4 with checklist 40 (sounds 401, 402, word 403) and month 5 with checklist 50
// (word 501).
inline QJsonArray tree()
{
    return {month(4, {checklist(40, "Letters A", {item(401, "sound"), item(402, "sound"), item(403, "word")})}),
            month("5", {checklist(50, "Letters B", {item(501, "word")})})};
}
inline QJsonObject score(int id, int item, int child, int value, const QString& at = "2024-05-01 10:00:00")
{
    return {{"phonics_score_id", id}, {"read_id", item}, {"childId", child}, {"score", value}, {"updated_at", at}};
}
inline QJsonObject comment(int id, int child, const QString& text, const QString& owner = "Ms Tan")
{
    return {{"commentId", id},
            {"childId", child},
            {"commenterDisplayName", owner},
            {"comment", text},
            {"commentDate", "01-May-24 10:00"}};
}
inline QJsonObject sent(int id, int child, int checklistId, const QString& date = "2019-03-07 09:30:00",
                        const QString& file = "report-1.pdf", const QString& type = "phonics")
{
    return {{"id", id},        {"type", type}, {"childId", child}, {"checklist_id", checklistId}, {"date_published", date},
            {"filename", file}};
}

// sent_pdf and checklist_score_job mark their rows with a type or module, so counts there need
// that column once another module's rows are present.
inline const QStringList TABLES{
    "phonic_month",       "phonic_checklist",         "phonics",        "phonic_score", "phonic_comment",
    "phonics_statistics", "phonics_child_statistics", "phonics_review", "sent_pdf",     "checklist_score_job"};

struct PhonicsWiring : checklisttest::ChecklistWiring<moduletest::ModuleWiring<PhonicsEvent, PhonicsModel>> {
    bool start(int classId = 12, bool roster = true)
    {
        return startChecklistModule(
            {QStringLiteral("PH"), InboxType::PHONICS, TABLES},
            [this] {
                // The module object is gone when this lambda returns; nothing wired here may keep
                // a reference to it.
                PhonicsModule module;
                wireModule(module);
            },
            classId, roster);
    }
    QString loadTree(QString* message = nullptr)
    {
        return ask(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS), PhonicsEvent::GET_CHECK_LISTS_DONE,
                   PhonicsEvent::GET_CHECK_LISTS_FAILED, message);
    }
    // Picks the checklist of the held tree as the month list does.
    bool pick(int checklistId, int itemId = 0)
    {
        if (!model().monthList)
            return false;
        // Each month is a copy, so the selection set on it leaves the held tree unchanged.
        for (PhonicsMonth m : *model().monthList)
            for (const PhonicCheckList& c : m.checkLists)
                if (c.id == checklistId) {
                    m.selectedCheckList = c;
                    // Item 0 asks for none. An id the checklist lacks, as in pick(40, 501),
                    // selects no item either, yet pick() still returns true.
                    if (itemId)
                        if (const Phonics* p = c.item(itemId))
                            m.selectedCheckList->selectedPhonics = *p;
                    // Copied into the model last, once the checklist and item are set on it.
                    model().selectedMonth = m;
                    model().selectedCheckListId = checklistId;
                    return true;
                }
        // An unknown checklist leaves the earlier selection in place.
        return false;
    }
    QString loadClassData(QString* message = nullptr)
    {
        return ask(PhonicsEvent(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA), PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE,
                   PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED, message);
    }
    QString saveScore(int value, QString* message = nullptr)
    {
        // Carries the value alone; child, checklist and item come from what is selected at
        // dispatch, or from the selected review item in review mode.
        auto s = std::make_shared<PhonicScore>();
        s->score = value;
        return ask(PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s), PhonicsEvent::SAVE_SCORE_DONE,
                   PhonicsEvent::SAVE_SCORE_FAILED, message);
    }
};

}  // namespace phonicstest
