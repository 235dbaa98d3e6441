#pragma once

#include "modules/DraftCache.h"
#include "modules/HeldList.h"
#include "news/NewsDBManager.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class Injector;

// The class-news state of the selected class: the held list with its total, the item that is
// open, the unread count and the screen's first state. The only way to the news cache. Emptied
// by clean(), a step of the class switch and the logout (ModelCleaners).
class NewsModel : public QObject {
    Q_OBJECT
public:
    explicit NewsModel(Injector& injector);

    HeldList<News> list;
    std::optional<News> selectedNews;
    // Whether the item on show (or being opened) is this one.
    bool isOpen(int newsId) const { return selectedNews && selectedNews->id == newsId; }
    int inboxUnread = 0;
    int initialViewState = 0;  // the screen's state when it opens: 0 list, 1 details

    // The composer's unsent edits, one per item id (0 the new item).
    DraftCache<News> cacheLists;
    // The options of the picker, in the order it shows them; none until loaded for the class.
    std::optional<QList<AcknowledgementOption>> acknowledgementOptions;
    // The id each new item's first save brought, by the writing it came from
    // (News::composition): a later save of that writing, waiting or parked meanwhile, updates
    // that item instead of making a second one. Survives clean(): a job finishes in the class
    // it was made for.
    QHash<quint64, int> savedCompositions;

    // The reply's options in the picker's order: the last one moved to the second place.
    static QList<AcknowledgementOption> parseAcknowledgementOptionList(const QJsonArray& options);

    // Inside a load's transaction: the page's rows, then their read-back merged into the
    // held list; `done(false)` when the read failed (the list is then unchanged).
    void saveSummary(const QJsonArray& page, int classId);
    void getSummaryByList(const QJsonArray& page, int classId, QObject* context, std::function<void(bool ok)> done);
    // The details of a reply: the open item, in place of its held copy, and its whole row.
    void saveDetails(const News& news, int classId);
    // Only the cache rows of an item for a class (a save finished for a class not shown).
    void storeDetails(const News& news, int classId);
    // The cached item as the open one (and in place of its held copy), without touching its
    // read state; `done` once read (false when nothing was found or the read failed).
    void getNewsUpdatedLocalInfo(int itemId, int classId, QObject* context, std::function<void(bool ok)> done);

    // The held item with this id becomes the open one and is read in memory; an id not held
    // changes nothing.
    void select(int itemId);
    void clean();

private:
    NewsDBManager db_;
};
