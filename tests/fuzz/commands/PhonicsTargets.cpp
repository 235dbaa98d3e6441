// The phonics replies the app reads and stores: the month tree, the class data of a
// checklist, the class and child statistics and the review lists.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "phonics/PhonicsCommands.h"
#include "phonics/PhonicsModel.h"

namespace CommandHarness {
namespace {
// Signed in, the first class's roster loaded and its first child chosen, checklist 40 (with
// items 401 and 402) the one worked on.
PhonicsEvent phonicsOpen(AppContext& context, const QString& type)
{
    signedIn(context);
    Injector& in = context.injector();
    in.singleton<PhonicsModel>();
    auto child = std::make_shared<Child>();
    child->id = 21;
    child->name = QStringLiteral("Ann");
    ClassModel& classes = in.get<ClassModel>();
    classes.selectedClass->children = ChildList{child};
    classes.selectedClass->child = child;
    PhonicsMonth month;
    month.id = 4;
    PhonicCheckList list;
    list.id = 40;
    for (int id : {401, 402}) {
        Phonics p;
        p.id = id;
        p.type = QStringLiteral("sound");
        list.phonicsList << p;
    }
    list.selectedPhonics = list.phonicsList.first();
    month.checkLists << list;
    month.selectedCheckList = list;
    PhonicsModel& model = in.get<PhonicsModel>();
    model.selectedMonth = month;
    model.selectedCheckListId = 40;
    model.reviewType = QStringLiteral("all");
    return PhonicsEvent(type);
}

template <class C>
QString phonics(const QByteArray& reply, const QString& action, const QString& type, const QString& done, const QString& failed)
{
    return feed<PhonicsEvent, C>({action, {done}, {failed}, [type](AppContext& c) { return phonicsOpen(c, type); }}, reply);
}
}  // namespace

QString getPhonicsCheckLists(const QByteArray& reply)
{
    using E = PhonicsEvent;
    return phonics<GetCheckLists>(reply, QStringLiteral("getchecklists"), E::GET_CHECK_LISTS, E::GET_CHECK_LISTS_DONE,
                                  E::GET_CHECK_LISTS_FAILED);
}

QString getPhonicsClassData(const QByteArray& reply)
{
    using E = PhonicsEvent;
    return phonics<GetClassCheckListsData>(reply, QStringLiteral("getclasschecklistsdata"), E::GET_CLASS_CHECK_LIST_DATA,
                                           E::GET_CLASS_CHECK_LIST_DATA_DONE, E::GET_CLASS_CHECK_LIST_DATA_FAILED);
}

QString getPhonicsStatistics(const QByteArray& reply)
{
    using E = PhonicsEvent;
    return phonics<GetChecklistStatistics>(reply, QStringLiteral("getcheckliststatistics"), E::GET_CHECKLIST_STATISTICS,
                                           E::GET_CHECKLIST_STATISTICS_DONE, E::GET_CHECKLIST_STATISTICS_FAILED);
}

QString getPhonicsChildStatistics(const QByteArray& reply)
{
    using E = PhonicsEvent;
    return phonics<GetChecklistStatisticsByChild>(reply, QStringLiteral("getcheckliststatisticsbychild"),
                                                  E::GET_CHILD_CHECKLIST_STATISTICS, E::GET_CHILD_CHECKLIST_STATISTICS_DONE,
                                                  E::GET_CHILD_CHECKLIST_STATISTICS_FAILED);
}

QString getPhonicsReview(const QByteArray& reply)
{
    using E = PhonicsEvent;
    return phonics<GetPhonicsReviewList>(reply, QStringLiteral("getreviewlists"), E::GET_REVIEW_LIST, E::GET_REVIEW_LIST_DONE,
                                         E::GET_REVIEW_LIST_FAILED);
}

}  // namespace CommandHarness
