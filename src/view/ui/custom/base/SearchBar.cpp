/*
 * Lays out a back button and a text field in one row, sized at the scale in force when it is
 * built. It reports by events alone and knows nothing of the list being filtered; ViewBase
 * listens, passes the keyword on and takes the bar down.
 */
#include "view/ui/custom/base/SearchBar.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHBoxLayout>
#include <QLineEdit>

SearchBar::SearchBar(QWidget* parent) : QWidget(parent)
{
    Ui::setBackground(this, 0xE9E9E9);
    auto* row = new QHBoxLayout(this);
    const int m = Ui::px(10);
    row->setContentsMargins(m, m, m, m);
    row->setSpacing(m);
    row->setAlignment(Qt::AlignVCenter);

    back_ = new ButtonIcon(Assets::button(QStringLiteral("Back"), ScreenManager::scale()), this);
    // Without an icon there is nothing to click, and back() can then only be called directly.
    if (back_->icon())
        connect(back_->icon(), &QAbstractButton::clicked, this, &SearchBar::back);
    row->addWidget(back_, 0, Qt::AlignVCenter);

    txtKeyword = new QLineEdit(this);
    txtKeyword->setFont(Ui::font(32));
    txtKeyword->setMinimumHeight(Ui::px(70));
    txtKeyword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(txtKeyword, 1, Qt::AlignVCenter);

    connect(txtKeyword, &QLineEdit::textChanged, this,
            [this](const QString& text) { EventDispatcher::of(this)->dispatch(SearchEvent(SearchEvent::SEARCH, text)); });
}

void SearchBar::back()
{
    // The empty search has to go first: ViewBase drops its listeners on HIDE_UI and would miss it
    // afterwards.
    EventDispatcher::of(this)->dispatch(SearchEvent(SearchEvent::SEARCH));
    EventDispatcher::of(this)->dispatch(SearchEvent(SearchEvent::HIDE_UI));
}
