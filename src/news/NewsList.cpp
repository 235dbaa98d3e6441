/*
 * Adapts the generic paged list to news: it supplies the row widgets, decides which items the
 * teacher may see, and turns taps and page requests into NewsEvents raised on the panel. It loads
 * nothing itself; the mediator listens to the panel and must set currentUserId and roleId before
 * rows are filled, as mayShow depends on both.
 */
#include "news/NewsList.h"

#include "classes/TeacherRole.h"
#include "core/config/AppConfig.h"
#include "news/NewsEvent.h"
#include "news/NewsItem.h"

NewsList::NewsList(ViewBase* view, QWidget* group, int state) : PagedListPanel<News>(view, group, state)
{
    setRows(
        [this]() -> QWidget* {
            auto* row = new NewsItem;
            row->onButton = [this](NewsItem* r, NewsItem::Button b) { onRowButton(r, int(b)); };
            return row;
        },
        [](QWidget* w, const QVariant& item, int index) {
            auto* row = static_cast<NewsItem*>(w);
            row->setNews(item.value<News>());
            // Even indexes (0, 2, 4) are dark. Both branches set a look, so a widget filled again
            // for another index does not keep its old shade.
            if (index % 2 == 0)
                row->setToDark();
            else
                row->setToNormal();
        });
}

void NewsList::createHeader()
{
    createListHeader([this] { raise(NewsEvent::CREATE_NEW, std::nullopt); });
}

NewsItem* NewsList::rowAt(int index) { return static_cast<NewsItem*>(rowList()->rowWidgetAt(index)); }

bool NewsList::mayShow(const News& news) const
{
    // Another teacher's draft fails all three tests and stays hidden, even from a role that
    // approves.
    return news.userId == currentUserId || news.approve == News::PUBLISHED ||
           (TeacherRole::approves(roleId) && news.approve == News::WAITING);
}

QString NewsList::emptyText() const { return AppConfig::sys(msgkey::sys::Text18); }

QString NewsList::noMatchText() const { return AppConfig::sys(msgkey::sys::Text10); }

void NewsList::onRowTapped(const News& news, int index)
{
    // Works on a copy marked as read, so the row loses its unread look at once and the OPEN event
    // carries the same state, without waiting for the details to load.
    News shown = news;
    if (shown.isNew) {
        shown.isNew = false;
        replaceRowAt(index, shown);
    }
    raise(NewsEvent::OPEN, shown);
}

void NewsList::onPageAsked(int offset, int limit)
{
    raise(NewsEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), offset}, {QStringLiteral("limit"), limit}});
}

void NewsList::onRowButton(NewsItem* row, int button)
{
    // Copied before the keyword is handled, so the event carries the tapped item whatever that
    // step does to the rows.
    const News news = row->news();
    keepOrForgetKeyword();
    switch (NewsItem::Button(button)) {
    case NewsItem::Button::Edit:
        raise(NewsEvent::EDIT_NEWS, news);
        break;
    case NewsItem::Button::Acknowledge:
        raise(NewsEvent::GET_ACKNOWLEDGEMENT, news);
        break;
    case NewsItem::Button::View:
        raise(NewsEvent::GET_VIEWED_NEWS, news);
        break;
    case NewsItem::Button::None:
        break;
    }
}

void NewsList::raise(const QString& type, const std::optional<News>& news, const QVariantMap& vars)
{
    // Dispatched on this panel, not on the bus; NewsListMediator decides what goes further.
    EventDispatcher::of(this)->dispatch(NewsEvent(type, news, vars));
}
