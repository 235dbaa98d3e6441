#pragma once

#include "modules/ComposerSupport.h"
#include "modules/DraftCache.h"
#include "modules/HeldList.h"
#include "modules/ModuleModel.h"
#include "news/NewsDBManager.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class Injector;

// The class-news state of the selected class, on the module base: the held list with its
// total, the item that is open (selectedNews: the item read, or the writing the composer
// shows), the unread count and the screen's first state.
// The only way to the news cache. Emptied by clean(), a step of the class switch and the
// logout (ModelCleaners).
class NewsModel : public QObject, public ModuleModel<News> {
    Q_OBJECT
public:
    explicit NewsModel(Injector& injector);

    // What news declares of its list, loads and cache.
    static const ModuleTraits<News>& moduleTraits();

    // The open item, read only: it changes through the base's opening rules, the loads and
    // takeSaved.
    const std::optional<News>& selectedNews = selected_;

    // The composer's unsent edits, one per item id (0 the new item).
    DraftCache<News> cacheLists;
    ComposerSupport::KeptWhileSaving keptWhileSaving;  // which of them Back kept while a save ran
    // The options of the picker, in the order it shows them; none until loaded for the class.
    std::optional<QList<AcknowledgementOption>> acknowledgementOptions;
    // The id each new item's first save brought, by the writing it came from
    // (News::composition): a later save of that writing, waiting or parked meanwhile, updates
    // that item instead of making a second one. Survives clean(): a job finishes in the class
    // it was made for.
    QHash<quint64, int> savedCompositions;

    // The reply's options in the picker's order: the last one moved to the second place.
    static QList<AcknowledgementOption> parseAcknowledgementOptionList(const QJsonArray& options);

    // The details of a reply: its cache rows, the held copy and, while it is still open, the
    // open item.
    void saveDetails(const News& news, int classId) { applyDetails(news, classId); }
    // A save's item becomes the open one while the open item is the writing it was saved from
    // (the same composition) or the stored item it saved (`savedId`, 0 for a new item): the
    // teacher may have opened another item meanwhile. True when taken.
    bool takeSaved(const News& saved, int savedId);
    // Only the cache rows of an item for a class (a save finished for a class not shown).
    void storeDetails(const News& news, int classId);
    // The cached item as the open one (and in place of its held copy), without touching its
    // read state; `done` once read (false when nothing was found or the read failed).
    void getNewsUpdatedLocalInfo(int itemId, int classId, QObject* context, std::function<void(bool ok)> done)
    {
        readDetails(itemId, classId, context, std::move(done));
    }

    void clean() override;

protected:
    void writeRecords(const QJsonArray& page, int classId) override;
};
