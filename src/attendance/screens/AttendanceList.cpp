#include "attendance/screens/AttendanceList.h"

#include "attendance/AttendanceEvent.h"
#include "attendance/screens/AttendanceParts.h"
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Design widths of the columns, left to right: photo, name, status, temperature, visual
// check, remark (the rest).
constexpr double PHOTO_W = 100, NAME_W = 130, STATUS_W = 90, TEMP_W = 100, VISUAL_W = 90;
constexpr quint32 SHADE = 0xEEEEEE;

QPixmap dimmed(const QString& name)
{
    const QPixmap source = Assets::bitmap(name);
    if (source.isNull())
        return source;
    QPixmap out(source.size());
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.5);
    p.drawPixmap(0, 0, source);
    return out;
}

QWidget* cell(double designWidth, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedWidth(Ui::px(designWidth));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setAlignment(Qt::AlignCenter);
    return w;
}
}  // namespace

// ---- AttendanceItem

AttendanceItem::AttendanceItem(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Ui::px(ROW_HEIGHT));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    photo_ = Ui::plainLabel({}, this);
    photo_->setFixedSize(Ui::px(PHOTO_W), Ui::px(ROW_HEIGHT));
    photo_->setAlignment(Qt::AlignCenter);
    photo_->installEventFilter(this);
    name_ = Ui::plainLabel({}, this);
    name_->setFixedWidth(Ui::px(NAME_W));
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignCenter);
    name_->setFont(Ui::font(20));
    name_->installEventFilter(this);
    status_ = cell(STATUS_W, this);
    temp_ = cell(TEMP_W, this);
    visual_ = cell(VISUAL_W, this);
    remark_ = new QWidget(this);
    auto* rl = new QHBoxLayout(remark_);
    rl->setContentsMargins(Ui::px(5), 0, Ui::px(5), 0);
    rl->setAlignment(Qt::AlignCenter);
    for (QWidget* w : {static_cast<QWidget*>(photo_), static_cast<QWidget*>(name_), status_, temp_, visual_})
        row->addWidget(w);
    row->addWidget(remark_, 1);
}

void AttendanceItem::clearCell(QWidget* c)
{
    c->setProperty("picture", QString());
    while (QLayoutItem* item = c->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AttendanceItem::fillCell(QWidget* c, const QString& base, const QString& eventType)
{
    clearCell(c);
    if (editable_) {
        SpriteButton* button = Assets::button(base, 1.0, c);
        if (!button)
            return;
        c->setProperty("picture", base);
        connect(button, &QAbstractButton::clicked, this, [this, eventType] {
            if (onEvent && record_)
                onEvent(eventType, record_);
        });
        c->layout()->addWidget(button);
        return;
    }
    auto* still = new QLabel(c);
    still->setPixmap(dimmed(base + QStringLiteral("_down")));
    c->setProperty("picture", base + QStringLiteral("_down"));
    c->layout()->addWidget(still);
}

void AttendanceItem::fillText(QWidget* c, const QString& text, const std::optional<quint32>& colour, const QString& eventType)
{
    clearCell(c);
    QLabel* label = Ui::plainLabel(text, c);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Ui::font(18));
    Ui::setTextColour(label, colour.value_or(0x000000));
    label->setProperty("eventType", eventType);
    label->installEventFilter(this);
    // The whole height of the row: a wrapped text centred in its cell would keep one line's.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    c->layout()->addWidget(label);
    c->layout()->setAlignment(label, {});
}

void AttendanceItem::setAttendance(const AttendancePtr& record, bool editable, int index)
{
    record_ = record;
    editable_ = editable;
    shaded_ = index % 2 == 0;  // first, third, ... row
    update();
    if (!record)
        return;
    name_->setText(record->childName);
    AttendanceParts::showPhoto(AttendanceParts::childOf(*record), photo_, Ui::px(PHOTO_W - 10));
    using E = AttendanceEvent;
    fillCell(status_, AttendanceRules::statusIcon(record->mode), E::VIEW_UPDATE_ATTENDANCE_MODE_POPUP);
    const bool present = record->mode == AttendanceModeType::PRESENT;
    if (!present) {
        clearCell(temp_);
        clearCell(visual_);
    } else {
        if (AttendanceRules::hasTemperature(record->tempCheck))
            fillText(temp_, AttendanceRules::temperatureText(record->tempCheck),
                     AttendanceRules::temperatureColour(record->tempCheck), E::VIEW_TEMP_CHECK);
        else
            fillCell(temp_, QStringLiteral("Temp_Check"), E::VIEW_TEMP_CHECK);
        fillCell(visual_, AttendanceRules::visualCheckIcon(*record), E::VIEW_VISUAL_CHECK);
    }
    if (!record->remarks.isEmpty()) {
        // At most about two lines of the cell; the record screen shows it whole.
        const QFontMetrics fm(Ui::font(18));
        const int room = qMax(1, remark_->width() - Ui::px(10)) * 2 - fm.averageCharWidth() * 4;
        fillText(remark_, fm.elidedText(record->remarks, Qt::ElideRight, room), std::nullopt, E::VIEW_REMARKS);
    } else if (editable_)
        fillCell(remark_, QStringLiteral("Edit"), E::VIEW_REMARKS);
    else
        clearCell(remark_);
}

QString AttendanceItem::cellPicture(QWidget* c) const { return c->property("picture").toString(); }

void AttendanceItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Ui::colour(shaded_ ? SHADE : 0xFFFFFF));
}

bool AttendanceItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && record_ && onEvent) {
        if (watched == photo_ || watched == name_) {
            onEvent(AttendanceEvent::VIEW_RECORD, record_);
            return true;
        }
        const QString type = watched->property("eventType").toString();
        if (!type.isEmpty() && editable_) {
            onEvent(type, record_);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- AttendanceList

AttendanceList::AttendanceList(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* bar = new QWidget(this);
    Ui::setBackground(bar, 0x545C69);
    auto* barRow = new QHBoxLayout(bar);
    barRow_ = barRow;
    previous_ = new ButtonIcon(nullptr, bar);
    next_ = new ButtonIcon(nullptr, bar);
    refresh_ = new ButtonIcon(nullptr, bar);
    dateLabel_ = Ui::plainLabel({}, bar);
    dateLabel_->setAlignment(Qt::AlignCenter);
    Ui::setTextColour(dateLabel_, 0xFFFFFF);
    barRow->addWidget(previous_);
    barRow->addWidget(dateLabel_, 1);
    barRow->addWidget(next_);
    barGap_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    barRow->addSpacerItem(barGap_);
    barRow->addWidget(refresh_);
    box->addWidget(bar);

    columns_ = new QWidget(this);
    Ui::setBackground(columns_, 0xD9D9D9);
    auto* colRow = new QHBoxLayout(columns_);
    colRow->setSpacing(0);
    count_ = Ui::plainLabel({}, columns_);
    count_->setAlignment(Qt::AlignCenter);
    count_->setWordWrap(true);
    colRow->addWidget(count_);
    const std::array<UiKey, 5> keys{msgkey::ui::Label61, msgkey::ui::Label62, msgkey::ui::Label60, msgkey::ui::Label68,
                                    msgkey::ui::Label71};
    for (int i = 0; i < 5; ++i) {
        QLabel* t = Ui::plainLabel(AppConfig::ui(keys[i]), columns_);
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        t->setCursor(Qt::PointingHandCursor);
        t->installEventFilter(this);
        titles_[i] = t;
        colRow->addWidget(t, i == 4 ? 1 : 0);
    }
    box->addWidget(columns_);

    notice_ = Ui::plainLabel({}, this);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    Ui::setBackground(notice_, 0xFFF4CC);
    notice_->hide();
    box->addWidget(notice_);

    rows_ = new LazyLoadingList(this);
    Ui::setBackground(rows_->viewport(), 0xFFFFFF);
    box->addWidget(rows_, 1);
    message_ = Ui::plainLabel({}, rows_->viewport());
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->hide();

    rescale();
    parentView()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
}

void AttendanceList::rescale()
{
    // Every size of the scale in force; the rows are made again, the records kept.
    barRow_->setContentsMargins(Ui::px(10), Ui::px(5), Ui::px(10), Ui::px(5));
    barGap_->changeSize(Ui::px(20), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    barRow_->invalidate();
    dateLabel_->setFont(Ui::font(26, true));
    using E = AttendanceEvent;
    const auto step = [this](const QString& type) {
        parentView()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        AttendanceParts::raise(this, E(type, {}, {{QStringLiteral("selectedDate"), date_}}));
    };
    previous_->setIcon(Assets::button(QStringLiteral("Date_back")));
    next_->setIcon(Assets::button(QStringLiteral("Date_forward")));
    if (previous_->icon())
        connect(previous_->icon(), &QAbstractButton::clicked, this, [step] { step(E::PREVIOUS_LIST); });
    if (next_->icon())
        connect(next_->icon(), &QAbstractButton::clicked, this, [this, step] {
            if (next_->enabled())
                step(E::NEXT_LIST);
        });
    manageReloadButton(reloadAlert_);

    columns_->layout()->setContentsMargins(0, Ui::px(5), 0, Ui::px(5));
    count_->setFixedWidth(Ui::px(PHOTO_W));
    count_->setFont(Ui::font(19, true));
    // Off the window's edge: a count too wide for the column wraps under its word instead.
    count_->setContentsMargins(Ui::px(6), 0, Ui::px(6), 0);
    const std::array<double, 5> widths{NAME_W, STATUS_W, TEMP_W, VISUAL_W, 0};
    for (size_t i = 0; i < titles_.size(); ++i) {
        titles_[i]->setFont(Ui::font(i == 3 ? 19 : 21, true));
        if (widths[i] > 0)
            titles_[i]->setFixedWidth(Ui::px(widths[i]));
    }
    notice_->setFont(Ui::font(20));
    notice_->setContentsMargins(Ui::px(10), Ui::px(5), Ui::px(10), Ui::px(5));
    message_->setFont(Ui::font(24));

    rows_->setRowHeight(Ui::px(AttendanceItem::ROW_HEIGHT));
    rows_->setRowRenderer(
        [this]() -> QWidget* {
            auto* row = new AttendanceItem;
            row->onEvent = [this](const QString& type, const AttendancePtr& record) { raiseRow(type, record); };
            return row;
        },
        [this](QWidget* w, const QVariant& item, int index) {
            static_cast<AttendanceItem*>(w)->setAttendance(item.value<AttendancePtr>(), isToday(), index);
        });
    if (message_->isVisible())
        message_->setGeometry(rows_->viewport()->rect());
}

void AttendanceList::createHeader()
{
    parentView()->addMainMenuButton();
    toggleAttendanceMode(mode_);
}

void AttendanceList::toggleAttendanceMode(const QString& mode)
{
    mode_ = mode;
    modeButton_ = AttendanceParts::modeButton(mode, this);
    parentView()->setActionContent({modeButton_});
}

void AttendanceList::raiseRow(const QString& type, const AttendancePtr& record)
{
    AttendanceParts::raise(this, AttendanceEvent(type, record));
}

void AttendanceList::setCurrentSelectedDate(const QDate& date)
{
    date_ = date;
    const QDate today = Clock::now().date();
    dayText_ = AttendanceRules::listDayText(date);
    todayText_ = AttendanceRules::listDayText(today);
    next_->setEnabled(dayText_ != todayText_);
    dateLabel_->setText(
        AttendanceRules::listDateLabel(date, today, AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE));
}

void AttendanceList::manageReloadButton(bool alert)
{
    reloadAlert_ = alert;
    SpriteButton* button = Assets::button(alert ? QStringLiteral("Refresh_Alert") : QStringLiteral("Refresh"));
    if (!button)
        return;
    refresh_->setIcon(button);
    connect(button, &QAbstractButton::clicked, this,
            [this] { AttendanceParts::raise(this, AttendanceEvent(AttendanceEvent::PROCESS_PENDING_LOG_ITEMS_MANUALLY)); });
}

void AttendanceList::showNotice(const QString& text)
{
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void AttendanceList::resetRows()
{
    presentCount = 0;
    rows_->clear();
}

void AttendanceList::setAttendances(std::optional<QList<AttendancePtr>>* records)
{
    records_ = records;
    parentView()->removeSpinner();
    message_->hide();
    sortFlags_.fill(false);
    const bool any = records_ && *records_ && !(*records_)->isEmpty();
    presentCount = any ? AttendanceRules::presentCount(**records_) : 0;
    columns_->setVisible(true);
    if (!any) {
        rows_->clear();
        count_->setText(AppConfig::ui(msgkey::ui::Label64) + QStringLiteral(" 0/0"));
        for (QLabel* t : titles_)
            t->setVisible(false);
        message_->setText(AppConfig::sys(msgkey::sys::Text47));
        message_->setGeometry(rows_->viewport()->rect());
        message_->show();
        return;
    }
    for (QLabel* t : titles_)
        t->setVisible(true);
    count_->setText(AppConfig::ui(msgkey::ui::Label64) + QStringLiteral(" %1/%2").arg(presentCount).arg((*records_)->size()));
    rebuild();
}

void AttendanceList::rebuild()
{
    rows_->clear();
    if (!records_ || !*records_)
        return;
    const QList<AttendancePtr>& list = **records_;
    rows_->addItemsMade(int(list.size()), [list](int i) { return QVariant::fromValue(list.at(i)); });
}

void AttendanceList::sortBy(AttendanceRules::Column column)
{
    if (!records_ || !*records_ || (*records_)->isEmpty())
        return;
    bool& flag = sortFlags_[size_t(column)];
    flag = !flag;
    AttendanceRules::sort(**records_, column, flag);
    rebuild();
}

QWidget* AttendanceList::columnTitle(AttendanceRules::Column column) const { return titles_[size_t(column)]; }

void AttendanceList::scrollToTop() { rows_->verticalScrollBar()->setValue(0); }

int AttendanceList::rowCount() const { return rows_->count(); }

AttendancePtr AttendanceList::recordAt(int index) const { return rows_->getItemAt(index).value<AttendancePtr>(); }

AttendanceItem* AttendanceList::rowAt(int index)
{
    rows_->scrollToIndex(index);
    return qobject_cast<AttendanceItem*>(rows_->rowWidgetAt(index));
}

bool AttendanceList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 5; ++i)
            if (watched == titles_[size_t(i)]) {
                sortBy(AttendanceRules::Column(i));
                return true;
            }
    }
    return ViewPanel::eventFilter(watched, event);
}
