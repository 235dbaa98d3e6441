#include "news/NewsItem.h"

#include "core/util/DateTimeManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ImageButton.h"

NewsItem::NewsItem(QWidget* parent) : InboxContentBase(false, parent) {}

NewsItem::Button NewsItem::buttonFor(const News& news)
{
    if (news.approve == News::PUBLISHED)
        return news.acknowledgementType.asksAcknowledgement() ? Button::Acknowledge : Button::View;
    return Button::Edit;
}

ImageButton* NewsItem::make(const QString& icon, Button which)
{
    auto* b = new ImageButton(icon);
    connect(b, &QAbstractButton::clicked, this, [this, which] {
        if (onButton)
            onButton(this, which);
    });
    addButton(b);
    return b;
}

ImageButton* NewsItem::buttonWidget() const
{
    switch (button_) {
    case Button::Edit:
        return edit_;
    case Button::Acknowledge:
        return acknowledge_;
    case Button::View:
        return view_;
    case Button::None:
        break;
    }
    return nullptr;
}

void NewsItem::setNews(const News& news)
{
    news_ = news;
    setIsNew(news.isNew);
    titleLabel->setText(StringManager::removeMultipleSingleQoutes(news.title));
    dateLabel->setText(DateTimeManager::formatInboxDate(InboxType::NEWS, news.newsDate, news.isDraft()));
    button_ = buttonFor(news);
    if (button_ == Button::Edit && !edit_)
        edit_ = make(QStringLiteral("Edit_up"), Button::Edit);
    if (button_ == Button::Acknowledge && !acknowledge_)
        acknowledge_ = make(QStringLiteral("Good"), Button::Acknowledge);
    if (button_ == Button::View && !view_)
        view_ = make(QStringLiteral("View_up"), Button::View);
    for (ImageButton* b : {edit_, acknowledge_, view_})
        if (b)
            b->setVisible(b == buttonWidget());
}

void NewsItem::setIsNew(bool isNew)
{
    news_.isNew = isNew;
    setRead(isNew);
}
