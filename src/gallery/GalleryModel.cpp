/*
 * Turns gallery replies in JSON into Media and Category records, hands the media to
 * GalleryDBManager and holds the state the gallery screens share. saveList writes a reply's rows
 * to the table, while getList reads rows back by the reply's ids and merges them into the shown
 * list, so what getList adds comes from the table and not straight from the reply. The categories
 * are held in memory and replaced by each saveList.
 */
#include "gallery/GalleryModel.h"

#include "core/net/ReplyFields.h"

GalleryModel::GalleryModel(Injector&) : ModuleModel<Media>(moduleTraits(), GalleryDBManager::table()) {}

// Static because the constructor passes it to the base class before the model itself exists; built
// once, on the first call.
const ModuleTraits<Media>& GalleryModel::moduleTraits()
{
    static const ModuleTraits<Media> t = [] {
        auto d = ModuleTraits<Media>::make(
            QString(), QStringLiteral("GalleryModel"),
            {QStringLiteral("getGalleryList"), QStringLiteral("getGalleryListUpdate"), QString()},
            {QStringLiteral("GalleryList"), QStringLiteral("gallIds"), QStringLiteral("GalleryId"), QString()});
        d.pageSize = 30;
        d.retryList = true;
        d.retryUpdate = true;
        d.prune = PrunePolicy::ClassScoped;
        d.emptyListPrunes = true;
        d.updateNamesIds = false;
        d.merge = MergePolicy::ByIdThenSorted;
        d.sortBefore = &Media::newerFirst;
        d.countsUnread = false;
        return d;
    }();
    return t;
}

QList<Media> GalleryModel::parseList(const QJsonArray& items, bool inbox)
{
    QList<Media> out;
    out.reserve(items.size());
    for (const QJsonValue& v : items) {
        Media m;
        if (inbox)
            m.parseInboxJSON(v.toObject());
        else
            m.parseJSON(v.toObject());
        // An entry without a positive id is dropped, so it reaches neither the table nor the ids
        // that getList asks for.
        if (m.id > 0)
            out << m;
    }
    return out;
}

QList<Category> GalleryModel::parseCategoryList(const QJsonArray& items)
{
    QList<Category> out;
    for (const QJsonValue& v : items) {
        Category c;
        c.parseJSON(v.toObject());
        out << c;
    }
    return out;
}

QString GalleryModel::monthText() const
{
    return selectedMonthYear ? selectedMonthYear->toString(QStringLiteral("yyyy MM")) : QString();
}

void GalleryModel::saveList(const QJsonArray& items, const QJsonArray& categoryItems, int classId, const QString& month,
                            const std::optional<QList<qint64>>& keep, QObject* context, GalleryDBManager::Later later)
{
    categories = parseCategoryList(categoryItems);
    // A missing keep skips the purge, whereas an empty one still runs it, with no id to spare.
    if (keep)
        GalleryDBManager::purgeClass(classId, *keep);
    GalleryDBManager::saveList(parseList(items), classId, month, context, std::move(later));
}

void GalleryModel::getList(const QJsonArray& items, int categoryId, QObject* context, std::function<void(bool)> done)
{
    QList<qint64> ids;
    for (const Media& m : parseList(items))
        ids << m.id;
    GalleryDBManager::getList(categoryId, ids, context, [this, done](std::optional<QList<Media>> rows) {
        if (!rows) {
            done(false);
            return;
        }
        // Finding no rows is not a failure: the list stays as it was and the caller still gets
        // true.
        if (!rows->isEmpty())
            list.take(*rows, traits());
        done(true);
    });
}

void GalleryModel::saveMediaDetail(const QJsonObject& galleryInfo, const QString& month, int classId, QObject* context)
{
    Media m;
    m.parseGalleryInfo(galleryInfo);
    openAs(m);
    GalleryDBManager::saveMedia(m, classId, month, context);
}

void GalleryModel::deleteMedia(int itemId) { GalleryDBManager::deleteMedia(itemId); }

void GalleryModel::addToDeleteList(const Media& item)
{
    if (!toDeleteList.contains(item.id))
        toDeleteList.append(item.id);
}

void GalleryModel::removeFromDeleteList(const Media& item) { toDeleteList.removeOne(item.id); }

void GalleryModel::clean()
{
    ModuleModel<Media>::clean();
    selectedMediaSequence = 0;
    selectedMonthYear.reset();
    toDeleteList.clear();
    galleryClassId = 0;
    isReturnAll = true;
    categories.clear();
    selectedCategoryId = 0;
}

std::function<void()> GalleryModel::snapshot()
{
    // The copies are taken now and written back when the returned function runs. Assigning to list
    // in place keeps the references galleryList and totalList valid. The open item, the month, the
    // chosen category and the ticked ids are not restored. The function holds this, so it must not
    // outlive the model.
    return [this, held = list, cats = categories, cls = galleryClassId] {
        list = held;
        categories = cats;
        galleryClassId = cls;
    };
}
