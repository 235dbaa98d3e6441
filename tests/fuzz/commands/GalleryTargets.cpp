// The gallery's reply handling: a page of the class's gallery and the items changed since a
// time, both for the shown month.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "gallery/GalleryLoads.h"

namespace CommandHarness {
namespace {
using E = GalleryEvent;

E asked(AppContext& context, const QString& type)
{
    signedIn(context);
    GalleryModel& model = context.injector().get<GalleryModel>();
    model.clean();
    model.selectedMonthYear = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    return E(type, std::nullopt,
             {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 30}, {QStringLiteral("classSelected"), 12},
              {QStringLiteral("selectedDate"), *model.selectedMonthYear},
              {QStringLiteral("lastUpdate"), QStringLiteral("2026-03-01 00:00:00")}});
}
}  // namespace

QString getGallery(const QByteArray& reply)
{
    return feed<E, GetGallery>({QStringLiteral("getGalleryList"), {E::GET_LIST_COMPLETE}, {E::GET_LIST_FAILED},
                                [](AppContext& context) { return asked(context, E::GET_LIST); }},
                               reply);
}

QString getGalleryUpdate(const QByteArray& reply)
{
    return feed<E, GetGalleryUpdate>({QStringLiteral("getGalleryListUpdate"), {E::GET_LIST_UPDATE_COMPLETE},
                                      {E::GET_LIST_UPDATE_FAILED},
                                      [](AppContext& context) { return asked(context, E::GET_LIST_UPDATE); }},
                                     reply);
}

}  // namespace CommandHarness
