/*
 * Supplies the announcement rows to the paged list and turns what happens on them into
 * announcement events. One function makes a row and wires its button, another fills it for an
 * index; taps on a row, taps on its button and requests for a further page all leave through
 * raise, which dispatches on the panel itself.
 */
#include "announcements/AnnouncementList.h"

#include "announcements/AnnouncementEvent.h"
#include "announcements/AnnouncementItem.h"
#include "core/config/AppConfig.h"

AnnouncementList::AnnouncementList(ViewBase* view, QWidget* group, int state) : PagedListPanel<Announcement>(view, group, state)
{
    setRows(
        [this]() -> QWidget* {
            auto* row = new AnnouncementItem;
            row->onButton = [this](AnnouncementItem* r, AnnouncementItem::Button b) {
                keepOrForgetKeyword();
                // The announcement is read from the row at the moment of the tap, so a row filled
                // again since it was made raises its present item.
                raise(b == AnnouncementItem::Button::Acknowledge ? AnnouncementEvent::GET_ACKNOWLEDGEMENT
                                                                 : AnnouncementEvent::GET_VIEWED_ANNOUNCEMENTS,
                      r->announcement());
            };
            return row;
        },
        [](QWidget* w, const QVariant& item, int index) {
            auto* row = static_cast<AnnouncementItem*>(w);
            row->setAnnouncement(item.value<Announcement>());
            // Both branches set a shade, so a row filled again at another index does not keep its
            // old one: index 0 is dark, 1 normal, 2 dark.
            if (index % 2 == 0)
                row->setToDark();
            else
                row->setToNormal();
        });
}

void AnnouncementList::createHeader() { createListHeader({}); }

AnnouncementItem* AnnouncementList::rowAt(int index) { return static_cast<AnnouncementItem*>(rowList()->rowWidgetAt(index)); }

QString AnnouncementList::emptyText() const { return AppConfig::sys(msgkey::sys::Text19); }

QString AnnouncementList::noMatchText() const { return AppConfig::sys(msgkey::sys::Text10); }

void AnnouncementList::onRowTapped(const Announcement& a, int index)
{
    // Works on a copy because the item is const. An unread row is replaced with the flag cleared
    // before OPEN goes out, and the event carries the same cleared copy; a row already read is
    // left untouched.
    Announcement shown = a;
    if (shown.isNew) {
        shown.isNew = false;
        replaceRowAt(index, shown);
    }
    raise(AnnouncementEvent::OPEN, shown);
}

void AnnouncementList::onPageAsked(int offset, int limit)
{
    raise(AnnouncementEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), offset}, {QStringLiteral("limit"), limit}});
}

void AnnouncementList::raise(const QString& type, const std::optional<Announcement>& a, const QVariantMap& vars)
{
    EventDispatcher::of(this)->dispatch(AnnouncementEvent(type, a, vars));
}
