#pragma once

#include "announcements/Announcement.h"
#include "modules/PagedListPanel.h"

class AnnouncementItem;

// The list panel of the announcements screen (state 0): the class's announcements newest
// first, twenty a page, searched by title. Raises AnnouncementEvent on itself: GET_LIST
// (offset, limit) at the end of the list, OPEN with a tapped row's announcement,
// GET_ACKNOWLEDGEMENT and GET_VIEWED_ANNOUNCEMENTS with a row button's.
class AnnouncementList : public PagedListPanel<Announcement> {
    Q_OBJECT
public:
    AnnouncementList(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    AnnouncementItem* rowAt(int index);

protected:
    bool mayShow(const Announcement&) const override { return true; }
    QString searchText(const Announcement& a) const override { return a.title; }
    QString emptyText() const override;
    QString noMatchText() const override;
    void onRowTapped(const Announcement& a, int index) override;
    void onPageAsked(int offset, int limit) override;

private:
    void raise(const QString& type, const std::optional<Announcement>& a, const QVariantMap& vars = {});
};
