/*
 * Builds the confirmation popup from a coloured title bar with a close button, a message, an
 * instruction line and OK. The texts are filled in through setContent and setInfo, while place
 * sizes and centres the whole. Answering and closing are left to PopUpBase.
 */
#include "checklists/SendChecklistPopup.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SendChecklistPopup::SendChecklistPopup(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("sendChecklistPopup"));
    // A QWidget subclass paints a style sheet's background and border only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    // The selector keeps the border on the popup alone, as its child widgets would otherwise take
    // it too. It has to match the object name set above.
    setStyleSheet(QStringLiteral("#sendChecklistPopup { background: white; border: 2px solid black; }"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 12);
    auto* bar = new QWidget(this);
    bar->setStyleSheet(QStringLiteral("background: #33CCCC;"));
    auto* barRow = new QHBoxLayout(bar);
    auto* title = new QLabel(AppConfig::ui(msgkey::ui::Label207), bar);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    barRow->addWidget(title, 1);
    SpriteButton* closeSprite = Assets::button(QStringLiteral("Close"), 1.0, bar);
    // When there is no sprite, a plain button with a cross stands in. The cast gives both branches
    // a common type, so close_ is never null.
    close_ = closeSprite ? static_cast<QAbstractButton*>(closeSprite) : new QPushButton(QStringLiteral("\u2715"), bar);
    close_->setObjectName(QStringLiteral("closePopup"));
    barRow->addWidget(close_);
    box->addWidget(bar);
    content_ = new QLabel(this);
    // Markup is interpreted here, unlike in the other labels, so names must be escaped before they
    // reach setContent.
    content_->setTextFormat(Qt::RichText);
    content_->setWordWrap(true);
    content_->setAlignment(Qt::AlignCenter);
    content_->setTextInteractionFlags(Qt::NoTextInteraction);
    box->addWidget(content_);
    info_ = new QLabel(this);
    info_->setTextFormat(Qt::PlainText);
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignCenter);
    box->addWidget(info_);
    ok_ = new QPushButton(AppConfig::ui(msgkey::ui::Label162), this);
    box->addWidget(ok_, 0, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, [this] { answer(MessagePopUpEvent::OK, {ok_, close_}); });
    setAnswerOnClose(MessagePopUpEvent::CANCEL);
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
}

void SendChecklistPopup::setContent(const QString& html) { content_->setText(html); }
void SendChecklistPopup::setInfo(const QString& text) { info_->setText(text); }

void SendChecklistPopup::place()
{
    // The order matters: the wrapped labels' height depends on the width, and centring needs the
    // final size. A stage 1000 wide gives a popup of 900.
    setFixedWidth(int(stageSize().width() * 0.9));
    fitHeightToContent();
    centreInParent();
}
