// The MVTR replies the app reads and stores: the checklist tree, the class data of a
// checklist, the class and child statistics, the review lists, a score save, a comment saved
// or deleted and the child's report sent.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "mvtr/MVTRCommands.h"
#include "mvtr/MVTRModel.h"

namespace CommandHarness {
namespace {
// Signed in with child 21 chosen; checklist 61 (a reading section 1 with word 611) the one
// worked on, its word the selected item.
MVTREvent mvtrOpen(AppContext& context, const QString& type, std::shared_ptr<MVTRChecklistComment> comment = {})
{
    // Comes first because the lines below write through selectedClass without a null check, so a
    // class must be selected by then.
    signedIn(context);
    Injector& in = context.injector();
    // Registered before the first get, so that the model filled in below is the one later gets
    // from this injector return.
    in.singleton<MVTRModel>();
    ClassModel& classes = in.get<ClassModel>();
    auto kid = std::make_shared<Child>();
    kid->id = 21;
    // The roster and the chosen child share one object, so a change made through either shows in
    // both.
    classes.selectedClass->children = ChildList{kid};
    classes.selectedClass->child = kid;
    MVTR word;
    word.id = 611;
    word.type = MVTRType::WORD;
    // The section takes a copy of the word, and the model then takes copies of both. The word must
    // therefore be complete here: a later change to it would reach neither the checklist nor the
    // selected section.
    MVTRSection section{1, 1, QList<MVTR>{word}};
    MVTRModel& model = in.get<MVTRModel>();
    model.selectedCheckList = MVTRCheckList{61, QStringLiteral("Family"), QList<MVTRSection>{section}};
    model.selectedSection = section;
    model.selectedItem = word;
    // The score goes on every event whatever its type, while the comment stays null unless the
    // caller passes one.
    auto tap = std::make_shared<MVTRScore>();
    tap->score = 2;
    return MVTREvent(type, {}, {}, {}, std::move(comment), tap);
}

// Id 0 makes a comment not yet stored, any other id a stored one. The text holds double quotes,
// which need escaping wherever it is written into a quoted string.
std::shared_ptr<MVTRChecklistComment> commentOf(int id)
{
    auto c = std::make_shared<MVTRChecklistComment>();
    c->id = id;
    c->comment = QStringLiteral("Knows \"family\" by sight; rhymes next");
    return c;
}

// C appears in no parameter, so each caller has to name its command. The answer types are the
// request's type with a suffix, which works only while the event's constants keep to that pattern.
template <class C>
QString mvtr(const QByteArray& reply, const QString& action, const QString& type,
             std::shared_ptr<MVTRChecklistComment> comment = {})
{
    // The lambda holds copies of the type and the comment pointer, so it does not depend on the
    // caller's arguments. Each call of it passes on the same comment object.
    return feed<MVTREvent, C>({action,
                               {type + QStringLiteral("Done")},
                               {type + QStringLiteral("Failed")},
                               [type, comment](AppContext& c) { return mvtrOpen(c, type, comment); }},
                              reply);
}
}  // namespace

QString getMvtrCheckLists(const QByteArray& reply)
{
    return mvtr<GetMVTRCheckLists>(reply, QStringLiteral("getmvtrchecklists"), MVTREvent::GET_CHECK_LISTS);
}

// The event names no checklist; 61 is found only in the model, as the selected one.
QString getMvtrClassData(const QByteArray& reply)
{
    return mvtr<GetMVTRClassCheckListsData>(reply, QStringLiteral("getmvtrclasschecklistsdata"),
                                            MVTREvent::GET_CLASS_CHECK_LIST_DATA);
}

// The score of 2 comes from mvtrOpen, along with word 611 and child 21 that it belongs to.
QString saveMvtrScore(const QByteArray& reply)
{
    return mvtr<SaveMVTRScore>(reply, QStringLiteral("savemvtrscore"), MVTREvent::SAVE_SCORE);
}

QString getMvtrStatistics(const QByteArray& reply)
{
    return mvtr<GetMVTRChecklistsStatistics>(reply, QStringLiteral("getmvtrcheckliststatistics"),
                                             MVTREvent::GET_CHECK_LISTS_STATISTICS);
}

// Differs from the class statistics in its command, action and event type; the prepared state,
// child 21 included, is the same.
QString getMvtrChildStatistics(const QByteArray& reply)
{
    return mvtr<GetMVTRChildChecklistStatistics>(reply, QStringLiteral("getmvtrcheckliststatisticsbychild"),
                                                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS);
}

QString getMvtrReview(const QByteArray& reply)
{
    return mvtr<GetMVTRReviewList>(reply, QStringLiteral("getmvtrreviewlists"), MVTREvent::GET_REVIEW_LIST);
}

// A new comment, or (odd length) an edit of comment 5.
QString saveMvtrComment(const QByteArray& reply)
{
    // A 3-byte reply gives comment id 5, a 4-byte one id 0.
    return mvtr<SaveMVTRChecklistComment>(reply, QStringLiteral("savemvtrchecklistcomment"), MVTREvent::SAVE_COMMENT,
                                          commentOf(reply.size() % 2 ? 5 : 0));
}

// Uses the id that the odd-length save edits, so both work on a stored comment.
QString deleteMvtrComment(const QByteArray& reply)
{
    return mvtr<DeleteMVTRChecklistComment>(reply, QStringLiteral("deletemvtrchecklistcomment"), MVTREvent::DELETE_COMMENT,
                                            commentOf(5));
}

// No comment is passed, so the event carries a null one.
QString sendMvtrPdf(const QByteArray& reply)
{
    return mvtr<SendMVTRPDF>(reply, QStringLiteral("sendmvtrpdf"), MVTREvent::SEND_CHECKLIST);
}

}  // namespace CommandHarness
