#include "account/ForgotPasswordView.h"

#include "account/LoginView.h"
#include "account/PasswordEvent.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr double kFieldWidth = 600;
}

ForgotPasswordView::ForgotPasswordView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ForgotPasswordView"));
    setFocusPolicy(Qt::ClickFocus);
    // It covers the login screen completely.
    setAutoFillBackground(true);
    Ui::setBackground(this, LoginView::BACKGROUND);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, Ui::px(110), 0, 0);
    column->setSpacing(0);

    auto* logo = new QLabel(this);
    logo->setPixmap(Assets::bitmap(AppConfig::isPellan() ? QStringLiteral("Pellan_Teacher_QV_Logo")
                                                         : QStringLiteral("Lintra_Teacher_QV_Logo")));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(30));

    auto* heading = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label48), this);
    heading->setFont(Ui::font(35));
    Ui::setTextColour(heading, 0x000000);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(40));

    email_ = new LoginField(AppConfig::ui(msgkey::ui::Label46), false, QString(), this);
    column->addWidget(email_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(16));

    message_ = LoginForm::messageLine(this);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(16));

    send_ = LoginForm::wideButton(AppConfig::ui(msgkey::ui::Label48), this);
    column->addWidget(send_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(24));

    back_ = LoginForm::link(AppConfig::ui(msgkey::ui::Label13), this);
    column->addWidget(back_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    graphic_ = LoginForm::bottomPicture(this);

    connect(email_, &QLineEdit::textEdited, this, &ForgotPasswordView::updateSendButton);
    connect(send_, &MyButton::clicked, this, &ForgotPasswordView::submit);
    connect(back_, &QAbstractButton::clicked, this,
            [this] { EventDispatcher::of(this)->dispatch(PasswordEvent(PasswordEvent::BACK_TO_LOGIN)); });
}

void ForgotPasswordView::setMessage(const QString& text) { message_->setText(text); }

QString ForgotPasswordView::message() const { return message_->text(); }

void ForgotPasswordView::updateSendButton()
{
    const QString text = email_->text();
    send_->setEnabled(!Manager::isTextEmpty(text) && Manager::isValidEmail(text));
}

void ForgotPasswordView::submit()
{
    if (!send_->isEnabled())
        return;
    // Sent exactly as typed: neither trimmed nor lower-cased. The last outcome stays shown.
    EventDispatcher::of(this)->dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD, email_->text()));
}

void ForgotPasswordView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    graphic_->move(0, height() - graphic_->height());
    graphic_->lower();
}

void ForgotPasswordView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        setFocus(Qt::OtherFocusReason);  // the field shows its placeholder at first
    }
}
