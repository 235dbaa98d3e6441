#include "shell/push/NewMessagePopUp.h"

#include "core/config/AppConfig.h"
#include "core/database/PushNotification.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
struct SourceLook {
    QString source;
    UiKey title;
    const char* icon;
};
const QList<SourceLook>& looks()
{
    static const QList<SourceLook> list{
        {PushNotification::MESSAGE, msgkey::ui::Label17, "Communication_logo"},
        {PushNotification::NEWS, msgkey::ui::Label20, "ClassNews_logo"},
        {PushNotification::ANNOUNCEMENT, msgkey::ui::Label15, "Announcement_logo"},
        {PushNotification::EVENT, msgkey::ui::Label16, "Events_logo"},
        {PushNotification::GALLERY, msgkey::ui::Label22, "Gallery_logo"},
        {PushNotification::EPROJECT, msgkey::ui::Label127, "eProjects_logo"},
        {PushNotification::EPORTFOLIO, msgkey::ui::Label128, "ePortfolio_logo"},
        {PushNotification::ATTENDANCE, msgkey::ui::Label18, "Attendance_logo"},
    };
    return list;
}
const SourceLook* lookOf(const QString& source)
{
    for (const SourceLook& l : looks())
        if (l.source == source)
            return &l;
    return nullptr;
}
}  // namespace

QString NewMessagePopUp::iconOf(const QString& source)
{
    const SourceLook* l = lookOf(source);
    return l ? QString::fromLatin1(l->icon) : QString();
}

QString NewMessagePopUp::titleOf(const QString& source)
{
    const SourceLook* l = lookOf(source);
    return l ? AppConfig::ui(l->title) : QString();
}

NewMessagePopUp::NewMessagePopUp(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("newMessagePopUp"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setFixedHeight(ScreenManager::px(HEADER_HEIGHT));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(ScreenManager::px(10), 0, ScreenManager::px(10), 0);
    icon_ = new QLabel(header);
    row->addWidget(icon_);
    title_ = new QLabel(header);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Ui::font(32));
    row->addWidget(title_, 1);
    close_ = Assets::button(QStringLiteral("Close"), 1.0, header);
    if (close_) {
        row->addWidget(close_);
        connect(close_, &QAbstractButton::clicked, this, &QWidget::close);
    }
    column->addWidget(header);
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::RichText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(Ui::font(32));
    message_->setContentsMargins(ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20));
    message_->setFixedHeight(ScreenManager::px(MESSAGE_HEIGHT));
    message_->setOpenExternalLinks(false);
    message_->setTextInteractionFlags(Qt::NoTextInteraction);
    message_->setCursor(Qt::PointingHandCursor);
    message_->installEventFilter(this);
    column->addWidget(message_);
}

void NewMessagePopUp::setTitle(const QString& title) { title_->setText(title); }

void NewMessagePopUp::setMessage(const QString& message)
{
    static const QRegularExpression tag(QStringLiteral("<[^<]+?>"));
    QString text = TextManager::withoutBidiControls(message);
    text.remove(tag);
    // What is left has no "<": it shows as text, character references as their characters.
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    message_->setText(text);
}

void NewMessagePopUp::setModuleType(const QString& source)
{
    const QString icon = iconOf(source);
    const QPixmap picture = icon.isEmpty() ? QPixmap() : Assets::bitmap(icon, 0.6 * ScreenManager::scale());
    icon_->setPixmap(picture);
    icon_->setVisible(!picture.isNull());
}

void NewMessagePopUp::place()
{
    // 90 % of the parent's width, centred both ways.
    const QSize stage = parentWidget() ? parentWidget()->size() : stageSize();
    const int w = int(stage.width() * 0.9);
    resize(w, sizeHint().height());
    adjustSize();
    resize(w, height());
    centreInParent();
    setFocus(Qt::PopupFocusReason);
}

bool NewMessagePopUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == message_ && event->type() == QEvent::MouseButtonRelease) {
        message_->removeEventFilter(this);
        answer(MessagePopUpEvent::OK, {});
        return true;
    }
    return PopUpBase::eventFilter(watched, event);
}

void NewMessagePopUp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
