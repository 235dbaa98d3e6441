/*
 * Fills one list row from a News item and picks its single button from the item's state. setNews
 * stores the item, shows its texts and then the button; a tap comes back through buttonTapped and
 * leaves by the onButton callback.
 */
#include "news/NewsItem.h"

#include "core/util/DateTimeManager.h"
#include "inbox/InboxType.h"

namespace {
QString iconOf(NewsItem::Button b)
{
    switch (b) {
    case NewsItem::Button::Edit:
        return QStringLiteral("Edit_up");
    case NewsItem::Button::Acknowledge:
        return QStringLiteral("Good");
    case NewsItem::Button::View:
        return QStringLiteral("View_up");
    case NewsItem::Button::None:
        break;
    }
    return QString();
}
}  // namespace

NewsItem::NewsItem(QWidget* parent) : PostedItemRow(parent) {}

NewsItem::Button NewsItem::buttonFor(const News& news)
{
    // Only a published item has readers to look at; every other approve value leads to Edit.
    if (news.approve == News::PUBLISHED)
        return news.acknowledgementType.asksAcknowledgement() ? Button::Acknowledge : Button::View;
    return Button::Edit;
}

void NewsItem::buttonTapped(int kind)
{
    // kind is a Button value as an int, the form showButton takes; without a callback the tap is
    // ignored.
    if (onButton)
        onButton(this, Button(kind));
}

void NewsItem::setNews(const News& news)
{
    news_ = news;
    setIsNew(news.isNew);
    showTexts(news.title, DateTimeManager::formatInboxDate(InboxType::NEWS, news.newsDate, news.isDraft()));
    button_ = buttonFor(news);
    showButton(int(button_), iconOf(button_));
}

void NewsItem::setIsNew(bool isNew)
{
    news_.isNew = isNew;
    setRead(isNew);
}
