// The gallery's reply handling: a page of the class's gallery and the items changed since a
// time, both for the shown month; and the item commands' replies (an edit of one item, a
// deletion, an approval, a rotation).

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "gallery/GalleryCommands.h"
#include "gallery/GalleryLoads.h"

namespace CommandHarness {
namespace {
using E = GalleryEvent;

// The common start of the gallery runs: signed in, the model cleaned and March 2026 shown. Both
// loads use the returned event as it is; the item commands call this for the state alone.
E asked(AppContext& context, const QString& type)
{
    signedIn(context);
    GalleryModel& model = context.injector().get<GalleryModel>();
    // Comes before the month is set, so the cleaning cannot undo it, and it keeps an earlier
    // input's state out of this run.
    model.clean();
    model.selectedMonthYear = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    // One set of values serves both loads. selectedDate is read back from the model, so the event
    // and the shown month cannot differ, and lastUpdate is the first day of that same month.
    return E(type, std::nullopt,
             {{QStringLiteral("offset"), 0},
              {QStringLiteral("limit"), 30},
              {QStringLiteral("classSelected"), 12},
              {QStringLiteral("selectedDate"), *model.selectedMonthYear},
              {QStringLiteral("lastUpdate"), QStringLiteral("2026-03-01 00:00:00")}});
}
// The signed-in teacher's list of two items, the first open and chosen for deletion; the
// event carries the first, edited.
E item(AppContext& context, const QString& type)
{
    // Called for its effect on the context; the event it returns is dropped, and one that carries
    // an item is built at the end.
    asked(context, type);
    GalleryModel& model = context.injector().get<GalleryModel>();
    // The items differ only in id and address, p15.jpg and p16.jpg. Both belong to teacher 501.
    for (int id : {15, 16}) {
        Media m;
        m.id = id;
        m.teacherId = 501;
        m.description = QStringLiteral("held");
        m.url = QStringLiteral("https://demo.lintra.test/gallery/p%1.jpg").arg(id);
        model.galleryList.append(m);
    }
    // Has to follow the loop, since first() needs a filled list.
    model.openAs(model.galleryList.first());
    // Names item 15, the one that is open and that the event carries. Item 16 stays as a neighbour
    // that was not chosen.
    model.toDeleteList = {15};
    // A copy, so the list keeps the text "held" while the event brings "edited" and a rotation of
    // 90. That keeps the state before the command distinct from the values it was asked to apply.
    Media edited = model.galleryList.first();
    edited.description = QStringLiteral("edited");
    edited.rotation = 90;
    return E(type, edited);
}
}  // namespace

// The item commands share the setup in item, which prepares the list, the open item and the
// deletion choice for all of them. Here the edited description and rotation are what the event
// brings.
QString updateGallery(const QByteArray& reply)
{
    return feed<E, UpdateGallery>({QStringLiteral("updateGallery"),
                                   {E::EDIT_DONE},
                                   {E::EDIT_FAILED},
                                   [](AppContext& context) { return item(context, E::EDIT); }},
                                  reply);
}

// The event and toDeleteList both name item 15, so the two ways of saying what to delete agree.
QString deleteGallery(const QByteArray& reply)
{
    return feed<E, DeleteGallery>({QStringLiteral("deleteGallery"),
                                   {E::DELETE_DONE},
                                   {E::DELETE_FAILED},
                                   [](AppContext& context) { return item(context, E::DELETE); }},
                                  reply);
}

QString approveMedia(const QByteArray& reply)
{
    return feed<E, ApproveMedia>({QStringLiteral("approveMedia"),
                                  {E::APPROVE_MEDIA_SUCCESS},
                                  {E::APPROVE_MEDIA_FAILED},
                                  [](AppContext& context) { return item(context, E::APPROVE_MEDIA); }},
                                 reply);
}

// The turn asked for is the 90 that item puts on the edited copy; the list's own entry is not
// given that value.
QString updateRotation(const QByteArray& reply)
{
    return feed<E, UpdateRotation>({QStringLiteral("updateRotation"),
                                    {E::ROTATE_DONE},
                                    {E::ROTATE_FAILED},
                                    [](AppContext& context) { return item(context, E::ROTATE); }},
                                   reply);
}

QString getGallery(const QByteArray& reply)
{
    return feed<E, GetGallery>({QStringLiteral("getGalleryList"),
                                {E::GET_LIST_COMPLETE},
                                {E::GET_LIST_FAILED},
                                [](AppContext& context) { return asked(context, E::GET_LIST); }},
                               reply);
}

// Sends the same values as the page load, offset and limit included; the event type and the
// command tell the two apart.
QString getGalleryUpdate(const QByteArray& reply)
{
    return feed<E, GetGalleryUpdate>({QStringLiteral("getGalleryListUpdate"),
                                      {E::GET_LIST_UPDATE_COMPLETE},
                                      {E::GET_LIST_UPDATE_FAILED},
                                      [](AppContext& context) { return asked(context, E::GET_LIST_UPDATE); }},
                                     reply);
}

}  // namespace CommandHarness
