#pragma once

#include "gallery/GalleryEvent.h"
#include "gallery/GalleryModel.h"
#include "modules/ModuleLoad.h"

#include <QVariantMap>

// The gallery's list requests on the module base. GetGallery (GalleryEvent::GET_LIST,
// "getGalleryList") loads one page of the selected class and category; GetGalleryUpdate
// (GET_LIST_UPDATE, "getGalleryListUpdate") the items changed since searchVars' lastUpdate.
// A reply is kept only while its class is still selected and its month still shown; one for
// another class or month is dropped: nothing is written and no event follows. A kept reply is
// written in one transaction (a page first purges the class's rows that gallIds does not
// name), its page read back in the chosen category and merged into the model's list, newest
// first; then the load ends once on the bus with GET_LIST(_UPDATE)_COMPLETE or
// GET_LIST(_UPDATE)_FAILED (searchVars, message). The page's read answers its own load. While
// the model's isReturnAll is set, a page also prunes the device's stale gallery copies (never
// a file a stored upload names), once committed.
template <bool Page>
class GetGalleryOf : public ModuleListLoad {
public:
    GetGalleryOf(const GalleryEvent& asked, Injector& injector);
    void execute() override;

    // Whether a reply asked with these searchVars is still wanted: its class selected now and
    // its month the shown one (a model without a shown month keeps nothing).
    static bool keeps(const QVariantMap& searchVars, int selectedClassId, const GalleryModel& model);

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId) override;
    void readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged) override;
    std::function<void()> snapshot() override { return model_.snapshot(); }
    void takeTotal(int) override {}
    void takePageSize(int size) override
    {
        if (Page)
            model_.takePageSize(size);
    }
    int classId() const override { return classId_; }
    void takeReply(const QJsonObject& reply) override;
    void onLoaded() override;
    void onLoadFailed(const QString& message) override;

private:
    GalleryModel& model_;
    const GalleryEvent asked_;
    const int classId_;
    QJsonObject reply_;
};

using GetGallery = GetGalleryOf<true>;
using GetGalleryUpdate = GetGalleryOf<false>;

extern template class GetGalleryOf<true>;
extern template class GetGalleryOf<false>;
