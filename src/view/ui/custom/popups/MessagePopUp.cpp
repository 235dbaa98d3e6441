/*
 * Builds an information popup whose kind decides whether a close image stands beside the OK
 * button. Clicks go through answer() in the base class, which gives one answer and closes. Texts
 * may be set before or after opening; place() fits the popup to the message.
 */
#include "view/ui/custom/popups/MessagePopUp.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QVBoxLayout>

MessagePopUp::MessagePopUp(const QString& kind, QWidget* parent) : PopUpBase(parent), kind_(kind)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    titleBar_ = new PopUpTitleBar(this);
    column->addWidget(titleBar_);

    auto* body = new QVBoxLayout;
    const int m = Ui::px(20);
    body->setContentsMargins(m, m, m, m);
    body->setSpacing(m);
    message_ = new PopUpMessage(32, this);
    message_->setHeightBounds(Ui::px(150), Ui::px(400));
    body->addWidget(message_);
    ok_ = new ButtonIcon(Assets::button(QStringLiteral("OK"), ScreenManager::scale()), this);
    body->addWidget(ok_, 0, Qt::AlignHCenter);
    column->addLayout(body);

    if (ok_->icon())
        connect(ok_->icon(), &QAbstractButton::clicked, this, [this] {
            // The close image is looked up at the click, because it is added further down; for
            // kinds without one it is null, which answer() skips.
            answer(MessagePopUpEvent::OK, {ok_->icon(), titleBar_->closeImage()});
        });
    // A kind other than OK_CLOSE gets no close image and answers OK when closed without a click.
    if (kind_ == MessagePopUpType::OK_CLOSE) {
        SpriteButton* close = titleBar_->addCloseImage();
        connect(close, &QAbstractButton::clicked, this, [this] {
            answer(MessagePopUpEvent::CLOSE, {ok_->icon(), titleBar_->closeImage()});
        });
    }
    // Closed any other way, an information has been read, a question refused.
    setAnswerOnClose(kind_ == MessagePopUpType::OK_CLOSE ? MessagePopUpEvent::CLOSE : MessagePopUpEvent::OK);
    new PopUpBorder(this);
    // An empty title selects the default label, so the bar has a text even if the opener sets
    // none.
    setTitle({});
}

void MessagePopUp::setTitle(const QString& title)
{
    titleBar_->setTitle(title.isEmpty() ? AppConfig::ui(msgkey::ui::Label89) : title);
}

QString MessagePopUp::title() const { return titleBar_->title(); }

void MessagePopUp::setMessage(const QString& message)
{
    // A longer or shorter message changes the height, so an open popup is fitted again at once.
    message_->setText(message);
    if (isOpen())
        place();
}

QString MessagePopUp::message() const { return message_->text(); }

SpriteButton* MessagePopUp::closeImage() const { return titleBar_->closeImage(); }

void MessagePopUp::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    const int w = int(p->width() * 0.9);
    setFixedWidth(w);
    // The message is measured at the width left inside the body's margins, and must be fitted
    // before the popup takes its height from the layout.
    message_->fitTo(w - 2 * Ui::px(20));
    fitHeightToContent();
    centreInParent();
}
