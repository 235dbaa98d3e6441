#pragma once

#include "modules/PagedListPanel.h"
#include "news/News.h"

class NewsItem;

// The list panel of the news screen (state 0): the class's items newest first, twenty a page.
// A teacher sees her own items whatever their state, the published items of others and, as
// centre administrator (role 3), the items waiting for vetting. Raises NewsEvent on itself:
// GET_LIST (offset, limit) at the end of the list, CREATE_NEW, OPEN with a tapped row's item,
// EDIT_NEWS, GET_ACKNOWLEDGEMENT and GET_VIEWED_NEWS with a row button's item.
class NewsList : public PagedListPanel<News> {
    Q_OBJECT
public:
    NewsList(ViewBase* view, QWidget* group, int state);

    int currentUserId = 0;
    int roleId = 0;

    void createHeader() override;

    // The row widget of a row on screen, else null.
    NewsItem* rowAt(int index);

protected:
    bool mayShow(const News& news) const override;
    QString searchText(const News& news) const override { return news.title; }
    QString emptyText() const override;
    QString noMatchText() const override;
    void onRowTapped(const News& news, int index) override;
    void onPageAsked(int offset, int limit) override;

private:
    void onRowButton(NewsItem* row, int button);
    void raise(const QString& type, const std::optional<News>& news, const QVariantMap& vars = {});
};
