/*
 * Builds a question with two buttons and turns a click on either into the popup's single answer
 * through answer() in the base class. Opening, a resize of the window and a new message while open
 * all lead to place(), which works out the size again from the current text.
 */
#include "view/ui/custom/popups/ConfirmationPopup.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ConfirmationPopup::ConfirmationPopup(bool alternativeLabels, QWidget* parent) : PopUpBase(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    titleBar_ = new PopUpTitleBar(this);
    titleBar_->setTitle(AppConfig::ui(msgkey::ui::Label89));
    column->addWidget(titleBar_);

    auto* body = new QVBoxLayout;
    const int m = Ui::px(20);
    body->setContentsMargins(m, m, m, m);
    body->setSpacing(m);
    message_ = new PopUpMessage(28, this);
    body->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Ui::px(10));
    buttons->setAlignment(Qt::AlignHCenter);
    const QString yesText =
        alternativeLabels ? AppConfig::ui(msgkey::ui::Label154) : AppConfig::text(msgkey::acknowledgement::Ack7);
    const QString noText =
        alternativeLabels ? AppConfig::ui(msgkey::ui::Label155) : AppConfig::text(msgkey::acknowledgement::Ack8);
    yes_ = new MyButton;
    no_ = new MyButton;
    for (auto [button, text] : {std::pair{yes_, yesText}, std::pair{no_, noText}}) {
        button->setLabel(text);
        button->setTextStyle(24, true);
        button->setFixedSize(Ui::px(150), Ui::px(70));
        buttons->addWidget(button);
    }
    body->addLayout(buttons);
    column->addLayout(body);

    // Both buttons are handed over whichever was clicked, so that answer() disconnects the two
    // together and no second click counts.
    connect(yes_, &MyButton::clicked, this, [this] { answer(MessagePopUpEvent::OK, {yes_, no_}); });
    connect(no_, &MyButton::clicked, this, [this] { answer(MessagePopUpEvent::CANCEL, {yes_, no_}); });
    // Closing without a click counts as a refusal.
    setAnswerOnClose(MessagePopUpEvent::CANCEL);
    new PopUpBorder(this);
}

void ConfirmationPopup::setMessage(const QString& message)
{
    // The text's height decides the popup's height, so an open popup is placed again; a closed one
    // is placed by open().
    message_->setText(message);
    if (isOpen())
        place();
}

QString ConfirmationPopup::message() const { return message_->text(); }

void ConfirmationPopup::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    // The order matters: the width fixes how the message wraps, the wrapped message fixes the
    // height, and centring needs both. A window 1000 px wide gives a popup of 900, and the message
    // gets that less the two side margins.
    const int w = int(stageSize().width() * 0.9);
    setFixedWidth(w);
    // A long question scrolls rather than pushing the buttons off the screen.
    message_->setHeightBounds(0, int(p->height() * 0.6));
    message_->fitTo(w - 2 * Ui::px(20));
    fitHeightToContent();
    centreInParent();
}
