// The MVTR replies the app reads and stores: the checklist tree, the class data of a
// checklist, the class and child statistics, the review lists and a score save.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "mvtr/MVTRCommands.h"
#include "mvtr/MVTRModel.h"

namespace CommandHarness {
namespace {
// Signed in with child 21 chosen; checklist 61 (a reading section 1 with word 611) the one
// worked on, its word the selected item.
MVTREvent mvtrOpen(AppContext& context, const QString& type)
{
    signedIn(context);
    Injector& in = context.injector();
    in.singleton<MVTRModel>();
    ClassModel& classes = in.get<ClassModel>();
    auto kid = std::make_shared<Child>();
    kid->id = 21;
    classes.selectedClass->children = ChildList{kid};
    classes.selectedClass->child = kid;
    MVTR word;
    word.id = 611;
    word.type = MVTRType::WORD;
    MVTRSection section{1, 1, QList<MVTR>{word}};
    MVTRModel& model = in.get<MVTRModel>();
    model.selectedCheckList = MVTRCheckList{61, QStringLiteral("Family"), QList<MVTRSection>{section}};
    model.selectedSection = section;
    model.selectedItem = word;
    auto tap = std::make_shared<MVTRScore>();
    tap->score = 2;
    return MVTREvent(type, {}, {}, {}, {}, tap);
}

template <class C>
QString mvtr(const QByteArray& reply, const QString& action, const QString& type)
{
    return feed<MVTREvent, C>({action, {type + QStringLiteral("Done")}, {type + QStringLiteral("Failed")},
                               [type](AppContext& c) { return mvtrOpen(c, type); }},
                              reply);
}
}  // namespace

QString getMvtrCheckLists(const QByteArray& reply)
{
    return mvtr<GetMVTRCheckLists>(reply, QStringLiteral("getmvtrchecklists"), MVTREvent::GET_CHECK_LISTS);
}

QString getMvtrClassData(const QByteArray& reply)
{
    return mvtr<GetMVTRClassCheckListsData>(reply, QStringLiteral("getmvtrclasschecklistsdata"), MVTREvent::GET_CLASS_CHECK_LIST_DATA);
}

QString saveMvtrScore(const QByteArray& reply)
{
    return mvtr<SaveMVTRScore>(reply, QStringLiteral("savemvtrscore"), MVTREvent::SAVE_SCORE);
}

QString getMvtrStatistics(const QByteArray& reply)
{
    return mvtr<GetMVTRChecklistsStatistics>(reply, QStringLiteral("getmvtrcheckliststatistics"),
                                             MVTREvent::GET_CHECK_LISTS_STATISTICS);
}

QString getMvtrChildStatistics(const QByteArray& reply)
{
    return mvtr<GetMVTRChildChecklistStatistics>(reply, QStringLiteral("getmvtrcheckliststatisticsbychild"),
                                                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS);
}

QString getMvtrReview(const QByteArray& reply)
{
    return mvtr<GetMVTRReviewList>(reply, QStringLiteral("getmvtrreviewlists"), MVTREvent::GET_REVIEW_LIST);
}

}  // namespace CommandHarness
