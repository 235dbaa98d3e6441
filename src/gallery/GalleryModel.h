#pragma once

#include "gallery/GalleryDBManager.h"
#include "gallery/Media.h"
#include "modules/ModuleModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QObject>

#include <optional>

class Injector;

// The gallery's state, shared by its screens and commands: the shown items (newest first,
// the undated ones uploaded here in front), the item open, the items chosen for deletion,
// the categories and the chosen one, the shown month and the list's total. The only way to
// the table media.
class GalleryModel : public QObject, public ModuleModel<Media> {
    Q_OBJECT
public:
    explicit GalleryModel(Injector& injector);

    static const ModuleTraits<Media>& moduleTraits();

    QList<Media>& galleryList = list.items;
    const std::optional<Media>& selectedMedia = selected_;
    int selectedMediaSequence = 0;
    std::optional<QDateTime> selectedMonthYear;
    QList<int> toDeleteList;  // ids, each at most once, in the order chosen
    int galleryClassId = 0;
    bool isReturnAll = true;
    QList<Category> categories;
    int selectedCategoryId = 0;
    int& totalList = list.total;

    static QList<Media> parseList(const QJsonArray& items, bool inbox = false);
    static QList<Category> parseCategoryList(const QJsonArray& items);
    // "YYYY MM" of the shown month; empty without one.
    QString monthText() const;

    // Inside a list load's transaction: the categories taken, the class's rows that `keep`
    // does not name purged (no list: none), the rotations checked and the rows written.
    void saveList(const QJsonArray& items, const QJsonArray& categoryItems, int classId, const QString& monthText,
                  const std::optional<QList<qint64>>& keep, QObject* context, GalleryDBManager::Later later = {});
    // The rows of the page's ids in the category, merged into galleryList by id and sorted
    // newest first; `done(false)` when the read failed (the list unchanged). Each read answers
    // its own caller.
    void getList(const QJsonArray& items, int categoryId, QObject* context, std::function<void(bool ok)> done);
    // The single-item reply becomes the open item and its row.
    void saveMediaDetail(const QJsonObject& galleryInfo, const QString& monthText, int classId, QObject* context);
    void deleteMedia(int itemId);

    // Chosen for deletion once, however often it is ticked.
    void addToDeleteList(const Media& item);
    void removeFromDeleteList(const Media& item);

    void clean() override;

    std::function<void()> snapshot() override;

protected:
    void writeRecords(const QJsonArray&, int) override {}
};
