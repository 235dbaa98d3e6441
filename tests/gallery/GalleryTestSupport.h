/*
 * Builds gallery items and page replies as JSON for the test server, and runs the list loads
 * against a started gallery module. A test calls start(), puts a reply on the server, runs
 * loadGallery() or loadChanges() and compares the event type it gets back. start() has to succeed
 * first, because it sets the month that both loads read through vars().
 */
#pragma once

// The wiring of the gallery tests: the module entered as the app enters it, a teacher, the
// selected class 12 and the shown month, and the server's gallery items.

#include "gallery/GalleryEvent.h"
#include "gallery/GalleryLoads.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryModule.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace gallerytest {

inline QString mediaUrl(int id) { return QStringLiteral("https://demo.lintra.test/gallery/p%1_gallery_1.jpg").arg(id); }

// An item with id 15 gets a url ending in p15_gallery_1.jpg and a thumbnail ending in
// thumb_p15_gallery_1.jpg. Its created and last updated times are equal unless extra says
// otherwise.
inline QJsonObject item(int id, const QString& created, int category = 0, const QJsonObject& extra = {})
{
    QJsonObject o{{"GalleryId", id},
                  {"teacherId", 501},
                  {"TeacherName", "Grace"},
                  {"Title", QStringLiteral("p%1.jpg").arg(id)},
                  {"FileType", "Picture"},
                  {"CreatedDate", created},
                  {"LastUpdated", created},
                  {"Description", "null"},
                  {"thumbnailUrl", mediaUrl(id).replace("/p", "/thumb_p")},
                  {"url", mediaUrl(id)},
                  {"rotation", 0},
                  {"approve", 1},
                  {"canRotate", 1},
                  {"categoryId", category}};
    // insert() replaces a key that is already there, so extra can override a default as well as
    // add a field.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Items 15 and 16 give "15,16"; an empty list gives an empty text.
inline QString idsOf(const QJsonArray& items)
{
    QStringList ids;
    for (const QJsonValue& v : items)
        ids << QString::number(v.toObject().value("GalleryId").toInt());
    return ids.join(',');
}

// A page reply: the items, the ids the class keeps (none given: the items'), the filtered ids.
inline TestResponse page(const QJsonArray& items, const QJsonValue& gallIds = QJsonValue::Undefined,
                         const QJsonObject& extra = {})
{
    // Undefined marks the argument as not given, so a test can still send a JSON null. The
    // filtered ids follow the items even when gallIds differs; only extra changes them.
    QJsonObject o{{"GalleryList", items},
                  {"gallIds", gallIds.isUndefined() ? QJsonValue(idsOf(items)) : gallIds},
                  {"filteredGallIds", idsOf(items)},
                  {"categoryLists", QJsonArray{QJsonObject{{"categoryId", 1}, {"categoryName", "Play"}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return TestResponse::ok(o);
}

struct GalleryWiring : moduletest::ModuleWiring<GalleryEvent, GalleryModel> {
    bool start(int classId = 12)
    {
        const bool ok = startModule(
            {QStringLiteral("GA"), QString(), {"media", "uploads", "upload_group"}},
            [this] {
                // The module is gone when this lambda returns, so the wiring must not keep a
                // reference to it.
                GalleryModule module;
                wireModule(module);
            },
            classId, 501, 1);
        if (ok)
            model().selectedMonthYear = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        return ok;
    }
    // Dereferences the selected month, so it must be set; without a selected class the id sent is
    // 0.
    QVariantMap vars(int offset = 0)
    {
        return {{"offset", offset},
                {"limit", 30},
                {"classSelected", classes().selectedClass ? classes().selectedClass->id : 0},
                {"selectedDate", *model().selectedMonthYear}};
    }
    QString loadGallery(int offset = 0, QString* message = nullptr)
    {
        return run(GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, vars(offset)), {GalleryEvent::GET_LIST_COMPLETE},
                   {GalleryEvent::GET_LIST_FAILED}, message);
    }
    QString loadChanges(QString* message = nullptr)
    {
        // The same variables as a first load, with the time since which changes are asked added.
        QVariantMap v = vars();
        v.insert("lastUpdate", "2026-03-01 00:00:00");
        return run(GalleryEvent(GalleryEvent::GET_LIST_UPDATE, std::nullopt, v), {GalleryEvent::GET_LIST_UPDATE_COMPLETE},
                   {GalleryEvent::GET_LIST_UPDATE_FAILED}, message);
    }
};

}  // namespace gallerytest
