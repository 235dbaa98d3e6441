#include "attendance_card/AttendanceParentView.h"

#include "attendance_card/AttendanceCardEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const QString DATE_PATTERN = QStringLiteral("DD-MMM-YY");

// "05-Mar-26" as shown: in Chinese 5日3月26年.
QString shownDate(const QString& dateText)
{
    if (AppConfig::selectedLanguage() != AppConfig::CHINESE_LANGUAGE)
        return dateText;
    const QStringList parts = dateText.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return dateText;
    return QString::number(parts[0].toInt()) + QStringLiteral("日") +
           QString::number(DateTimeManager::getMonthIndex(parts[1]) + 1) + QStringLiteral("月") + parts[2] + QStringLiteral("年");
}
}  // namespace

AttendanceParentView::AttendanceParentView(QWidget* parent) : ViewBase(parent)
{
    addMainMenuButton();
    auto* download = new ButtonIcon(Assets::button(QStringLiteral("Download"), ScreenManager::scale()));
    if (download->icon())
        connect(download->icon(), &QAbstractButton::clicked, this,
                [this] { EventDispatcher::of(this)->dispatch(AttendanceCardEvent(AttendanceCardEvent::GET_ATTENDANCE_CARD)); });
    setActionContent({download});

    auto* bar = new QWidget(mainContent());
    Ui::setBackground(bar, MyConstants::SUB_HEADER_COLOR());
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    previous_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_left"), ScreenManager::scale()), bar);
    next_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_right"), ScreenManager::scale()), bar);
    dateLabel_ = Ui::plainLabel({}, bar);
    dateLabel_->setFont(Ui::font(30));
    dateLabel_->setAlignment(Qt::AlignCenter);
    Ui::setTextColour(dateLabel_, 0xFFFFFF);
    barLayout->addWidget(previous_);
    barLayout->addWidget(dateLabel_, 1);
    barLayout->addWidget(next_);
    for (const auto& entry :
         {std::pair{previous_, AttendanceCardEvent::PREVIOUS_RECORD}, std::pair{next_, AttendanceCardEvent::NEXT_RECORD}}) {
        const auto type = entry.second;
        if (entry.first->icon())
            connect(entry.first->icon(), &QAbstractButton::clicked, this,
                    [this, type] { EventDispatcher::of(this)->dispatch(AttendanceCardEvent(type)); });
    }
    mainContentLayout()->addWidget(bar);

    photo_ = Ui::plainLabel({}, mainContent());
    photo_->setFixedSize(Ui::px(150), Ui::px(150));
    photo_->setAlignment(Qt::AlignCenter);
    photo_->installEventFilter(this);
    name_ = Ui::plainLabel({}, mainContent());
    name_->setFont(Ui::font(30, true));
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignCenter);
    // At most two lines of the name.
    name_->setMaximumHeight(QFontMetrics(name_->font()).lineSpacing() * 2);
    mainContentLayout()->addSpacing(Ui::px(20));
    mainContentLayout()->addWidget(photo_, 0, Qt::AlignHCenter);
    mainContentLayout()->addWidget(name_);

    codeArea_ = new QWidget(mainContent());
    auto* codeLayout = new QHBoxLayout(codeArea_);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    code_ = new QLabel(codeArea_);
    code_->setAlignment(Qt::AlignCenter);
    codeLayout->addWidget(code_);
    mainContentLayout()->addWidget(codeArea_);

    logs_ = new QWidget(mainContent());
    logLayout_ = new QVBoxLayout(logs_);
    logLayout_->setContentsMargins(0, 0, 0, 0);
    logLayout_->setSpacing(0);
    mainContentLayout()->addWidget(logs_);
    mainContentLayout()->addStretch(1);
    setQRCodeMode(false);
}

void AttendanceParentView::setCurrentSelectedDate(const QDate& date)
{
    date_ = date;
    dateText_ = DateTimeManager::formatDateToString(DATE_PATTERN, QDateTime(date, QTime(12, 0)));
    todayText_ = DateTimeManager::formatDateToString(DATE_PATTERN, Clock::now());
    next_->setEnabled(dateText_ != todayText_);
    const QString shown = shownDate(dateText_);
    dateLabel_->setText(isToday() ? AppConfig::ui(msgkey::ui::Label49) + QStringLiteral(" (") + shown + QLatin1Char(')') : shown);
}

void AttendanceParentView::setAttendance(qint64 recordChildId, const QList<QWidget*>& logRows)
{
    removeSpinner();
    recordChildId_ = recordChildId;
    drawCode();
    for (QWidget* row : this->logRows())
        delete row;
    for (QWidget* row : logRows) {
        row->setParent(logs_);
        logLayout_->addWidget(row);
    }
}

QList<QWidget*> AttendanceParentView::logRows() const { return logs_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

void AttendanceParentView::setSelectedChild(const QString& name, const QPixmap& photo, const CardCode::Child& child)
{
    child_ = child;
    childPhoto_ = photo;
    name_->setText(name);
    drawCode();
    photo_->setPixmap(photo.isNull() ? QPixmap() : photo.scaled(photo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AttendanceParentView::setQRCodeMode(bool qr)
{
    qrMode_ = qr;
    // The QR code is 200 design pixels square: its area grows to hold it whole.
    codeArea_->setFixedHeight(Ui::px(qr ? std::max(CODE_AREA_QR, QR_SIDE) : CODE_AREA_BARCODE));
    drawCode();
}

void AttendanceParentView::drawCode()
{
    codeImage_ = QImage();
    codeError_.clear();
    code_->clear();
    if (!isToday())
        return;
    const QString text = codeText();
    CardCode::Drawn drawn;
    if (qrMode_) {
        drawn = CardCode::qrCode(text, Ui::px(QR_SIDE));
    } else {
        const int maxWidth = int(ScreenManager::width() * 0.95);
        drawn = CardCode::code39(text, CardCode::code39ModuleWidth(text, std::max(1, Ui::px(3)), maxWidth),
                                 Ui::px(CODE_AREA_BARCODE));
    }
    if (!drawn.ok()) {
        codeError_ = drawn.error;
        return;
    }
    codeImage_ = drawn.image;
    code_->setPixmap(QPixmap::fromImage(codeImage_));
}

bool AttendanceParentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == photo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        photo_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        EventDispatcher::bubble(this, AttendanceCardEvent(AttendanceCardEvent::VIEW_FULL_PHOTO, childPhoto_));
        return true;
    }
    return ViewBase::eventFilter(watched, event);
}
