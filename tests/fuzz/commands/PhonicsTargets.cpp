// The phonics replies the app reads and stores: the month tree, the class data of a
// checklist, the class and child statistics and the review lists; and the answers to what the
// teacher saves and sends: a score, a comment saved or deleted, the child's report.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "phonics/PhonicsCommands.h"
#include "phonics/PhonicsModel.h"

namespace CommandHarness {
namespace {
// Signed in, the first class's roster loaded and its first child chosen, checklist 40 (with
// items 401 and 402) the one worked on.
PhonicsEvent phonicsOpen(AppContext& context, const QString& type, std::shared_ptr<PhonicCheckListComment> comment = {},
                         std::shared_ptr<PhonicScore> score = {})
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
    return PhonicsEvent(type, {}, std::move(comment), std::move(score));
}

std::shared_ptr<PhonicCheckListComment> commentOf(int id)
{
    auto c = std::make_shared<PhonicCheckListComment>();
    c->id = id;
    c->comment = QStringLiteral("Reads \"sh\" well; café words next");
    return c;
}

template <class C>
QString phonics(const QByteArray& reply, const QString& action, const QString& type, const QString& done, const QString& failed)
{
    return feed<PhonicsEvent, C>({action, {done}, {failed}, [type](AppContext& c) { return phonicsOpen(c, type); }}, reply);
}
// The save and send answers: the done and failed types are the request's own with "Done" and
// "Failed".
template <class C>
QString phonicsSave(const QByteArray& reply, const QString& action, const QString& type,
                    std::function<PhonicsEvent(AppContext&)> event)
{
    return feed<PhonicsEvent, C>({action, {type + QStringLiteral("Done")}, {type + QStringLiteral("Failed")}, std::move(event)},
                                 reply);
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

// On the item, or (odd length) in review mode on a review item of another checklist.
QString savePhonicsScore(const QByteArray& reply)
{
    const bool review = reply.size() % 2;
    return phonicsSave<SaveScore>(reply, QStringLiteral("savescore"), PhonicsEvent::SAVE_SCORE, [review](AppContext& c) {
        auto score = std::make_shared<PhonicScore>();
        score->score = 2;
        PhonicsEvent e = phonicsOpen(c, PhonicsEvent::SAVE_SCORE, {}, score);
        if (review) {
            PhonicsModel& model = c.injector().get<PhonicsModel>();
            Phonics item;
            item.id = 511;
            item.checklistId = 51;
            item.type = QStringLiteral("word");
            model.isReview = true;
            model.selectedReviewPhonic = item;
            model.reviewWords = QList<Phonics>{item};
        }
        return e;
    });
}

// A new comment, or (odd length) an edit of comment 5.
QString savePhonicsComment(const QByteArray& reply)
{
    const int id = reply.size() % 2 ? 5 : 0;
    return phonicsSave<SaveCheckListComment>(
        reply, QStringLiteral("savechecklistcomment"), PhonicsEvent::SAVE_COMMENT,
        [id](AppContext& c) { return phonicsOpen(c, PhonicsEvent::SAVE_COMMENT, commentOf(id)); });
}

QString deletePhonicsComment(const QByteArray& reply)
{
    return phonicsSave<DeleteCheckListComment>(
        reply, QStringLiteral("deletechecklistcomment"), PhonicsEvent::DELETE_COMMENT,
        [](AppContext& c) { return phonicsOpen(c, PhonicsEvent::DELETE_COMMENT, commentOf(5)); });
}

QString sendPhonicsPdf(const QByteArray& reply)
{
    return phonicsSave<SendPhonicsPDF>(reply, QStringLiteral("sendphonicspdf"), PhonicsEvent::SEND_CHECKLIST,
                                       [](AppContext& c) { return phonicsOpen(c, PhonicsEvent::SEND_CHECKLIST); });
}

}  // namespace CommandHarness
