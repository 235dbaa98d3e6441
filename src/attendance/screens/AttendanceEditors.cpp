#include "attendance/screens/AttendanceEditors.h"

#include "attendance/screens/AttendanceParts.h"
#include "attendance/screens/AttendanceRules.h"
#include "classes/ProfileEvent.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "view/ui/attendance/AttendanceStatusItem.h"
#include "view/ui/attendance/BorderedLinkButtonSkin.h"
#include "view/ui/attendance/MultiLineLabel.h"
#include "view/ui/attendance/VisualCheckItem.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using E = AttendanceEvent;
namespace M = AttendanceModeType;

// ---- AttendanceEditorPanel

AttendanceEditorPanel::AttendanceEditorPanel(ViewBase* view, QWidget* group, int state) : AttendanceEditor(view, group, state)
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    header_ = new ChildInfoSubHeader(MyConstants::SUB_HEADER_COLOR(), 0xFFFFFF, 80, 70, 21, this);
    header_->setEnableImageClick(true);
    header_->childNameLabel->installEventFilter(this);
    header_->childImage->installEventFilter(this);
    connect(header_, &ChildInfoSubHeader::viewFullPhoto, this, [this](const QPixmap& photo, int rotation, bool editable) {
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(photo, editable, rotation));
    });
    box->addWidget(header_);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(Ui::px(20), Ui::px(20), Ui::px(20), Ui::px(10));
    content_->setSpacing(Ui::px(15));
    box->addLayout(content_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(Ui::px(20), Ui::px(10), Ui::px(20), Ui::px(20));
    buttons->setSpacing(Ui::px(20));
    cancel_ = new MyButton(0xCCCCCC, QStringLiteral("center"), this);
    cancel_->setLabel(AppConfig::ui(msgkey::ui::Label123));
    cancel_->setIcon(Assets::bitmap(QStringLiteral("Close_up")));
    cancel_->setTextStyle(26, true);
    cancel_->setMinimumHeight(Ui::px(80));
    ok_ = new MyButton(0x33CCCC, QStringLiteral("center"), this);
    ok_->setLabel(AppConfig::ui(msgkey::ui::Label162));
    ok_->setIcon(Assets::bitmap(QStringLiteral("Tick2")));
    ok_->setTextStyle(26, true, 0xFFFFFF);
    ok_->setMinimumHeight(Ui::px(80));
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(ok_, 1);
    box->addLayout(buttons);
    connect(cancel_, &MyButton::clicked, this, [this] { AttendanceParts::raise(this, E(E::REDIRECT_TO_PAGE)); });
    connect(ok_, &MyButton::clicked, this, [this] {
        if (okEnabled() && record_)
            onOk();
    });
}

void AttendanceEditorPanel::createHeader()
{
    parentView()->addBackButton([this] { goBack(); });
}

void AttendanceEditorPanel::goBack()
{
    onUpdateDataOnLeave();
    AttendanceParts::raise(this, E(E::REDIRECT_TO_PAGE));
}

void AttendanceEditorPanel::toggleAttendanceMode(const QString& mode)
{
    modeButton_ = AttendanceParts::modeButton(mode, this);
    parentView()->setActionContent({modeButton_});
}

void AttendanceEditorPanel::setAttendance(const AttendancePtr& record)
{
    record_ = record;
    openedAs_ = record ? std::optional<Attendance>(*record) : std::nullopt;
    if (record)
        AttendanceParts::showChild(header_, *record);
}

QLabel* AttendanceEditorPanel::addCaption(const QString& text)
{
    // The label wraps only in a plain column: a centring row would give it one line's height.
    auto* box = new QWidget(this);
    Ui::setBackground(box, 0xE9E9E9);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    auto* label = new MultiLineLabel(text, box);
    label->setFontSize(22);
    boxColumn->addWidget(label);
    content_->addWidget(box);
    return label;
}

bool AttendanceEditorPanel::okEnabled() const { return ok_->isEnabled(); }

void AttendanceEditorPanel::setOkEnabled(bool on) { ok_->setEnabled(on); }

bool AttendanceEditorPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == header_->childNameLabel || watched == header_->childImage) && event->type() == QEvent::MouseButtonRelease &&
        record_) {
        onUpdateDataOnLeave();
        AttendanceParts::raise(this, E(E::VIEW_SUB_HEADER));
    }
    return AttendanceEditor::eventFilter(watched, event);
}

// ---- AttendanceChangeStatusView

namespace {
int slotOf(int mode)
{
    switch (mode) {
    case M::PRESENT:
        return 1;
    case M::ABSENT:
        return 2;
    case M::GONE_HOME:
        return 3;
    default:
        return 0;
    }
}
constexpr std::array<int, 4> TILE_MODES{M::NOT_MARK, M::PRESENT, M::ABSENT, M::GONE_HOME};
}  // namespace

AttendanceChangeStatusView::AttendanceChangeStatusView(ViewBase* view, QWidget* group, int state)
    : AttendanceEditorPanel(view, group, state)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(Ui::px(10));
    const std::array<const char*, 4> icons{"Smiley_NotDone_up", "Smiley_Present_up", "Smiley_Absent_up", "Smiley_Home_up"};
    const std::array<UiKey, 4> labels{msgkey::ui::Label84, msgkey::ui::Label85, msgkey::ui::Label86, msgkey::ui::Label87};
    for (int i = 0; i < 4; ++i) {
        auto* t = new AttendanceStatusItem(this);
        t->setIcon(QLatin1String(icons[size_t(i)]));
        t->setText(AppConfig::ui(labels[size_t(i)]));
        const int mode = TILE_MODES[size_t(i)];
        connect(t, &AttendanceStatusItem::tapped, this, [this, mode] { tap(mode); });
        grid->addWidget(t, i / 2, i % 2);
        tiles_[size_t(i)] = t;
    }
    content()->addLayout(grid);
    content()->addStretch(1);
}

AttendanceStatusItem* AttendanceChangeStatusView::tile(int mode) const { return tiles_[size_t(slotOf(mode))]; }

bool AttendanceChangeStatusView::tileEnabled(int mode) const { return tile(mode)->isEnabled(); }

void AttendanceChangeStatusView::setAttendance(const AttendancePtr& record)
{
    AttendanceEditorPanel::setAttendance(record);
    if (!record)
        return;
    const AttendanceRules::TileSetup setup = AttendanceRules::tilesFor(record->mode);
    for (int mode : TILE_MODES) {
        tile(mode)->setEnabled(setup.enabled.contains(mode));
        tile(mode)->setCurrent(false);
    }
    tile(M::isKnown(record->mode) ? record->mode : M::NOT_MARK)->setCurrent(true);
    selectedMode_ = setup.preselected;
    updateHighLight();
    setOkEnabled(setup.okEnabled);
}

void AttendanceChangeStatusView::updateHighLight()
{
    for (int mode : TILE_MODES)
        tile(mode)->setSelected(mode == selectedMode_);
}

void AttendanceChangeStatusView::tap(int mode)
{
    if (!record_ || !tileEnabled(mode))
        return;
    selectedMode_ = mode;
    updateHighLight();
    setOkEnabled(selectedMode_ != record_->mode);
}

void AttendanceChangeStatusView::onOk() { AttendanceParts::raise(this, E(E::UPDATE_ATTENDANCE_MODE, record_)); }

void AttendanceChangeStatusView::onUpdateDataOnLeave()
{
    if (record_)
        AttendanceParts::raise(this, E(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, record_));
}

// ---- AttendanceTempCheckView

namespace {
SkinnedButton* digitButton(const QString& label, QWidget* parent)
{
    auto* b = new SkinnedButton(std::make_unique<BorderedLinkButtonSkin>(), parent);
    b->setText(label);
    b->setFont(Ui::font(44));
    // Eight rows of whole degrees fit between the value and the buttons on the smallest screen.
    b->setMinimumSize(Ui::px(100), Ui::px(56));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
void mark(SkinnedButton* b, bool chosen)
{
    b->setChromeColour(chosen ? AttendanceTempCheckView::CHOSEN : 0xFFFFFF);
    QFont f = b->font();
    f.setBold(chosen);
    b->setFont(f);
    b->setProperty("chosen", chosen);
}
}  // namespace

AttendanceTempCheckView::AttendanceTempCheckView(ViewBase* view, QWidget* group, int state)
    : AttendanceEditorPanel(view, group, state)
{
    value_ = Ui::plainLabel({}, this);
    value_->setAlignment(Qt::AlignCenter);
    value_->setFont(Ui::font(50, true));
    content()->addWidget(value_);
    auto* caption = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label67), this);
    caption->setAlignment(Qt::AlignRight);
    caption->setFont(Ui::font(22));
    content()->addWidget(caption);
    auto* grid = new QGridLayout;
    grid->setSpacing(Ui::px(8));
    for (int d = 35; d <= 42; ++d) {
        SkinnedButton* b = digitButton(QString::number(d), this);
        connect(b, &QAbstractButton::clicked, this, [this, d] {
            whole_ = QString::number(d);
            touched_ = true;
            redraw();
        });
        grid->addWidget(b, d - 35, 0);
        wholes_.append(b);
    }
    for (int t = 0; t <= 9; ++t) {
        SkinnedButton* b = digitButton(QString::number(t), this);
        connect(b, &QAbstractButton::clicked, this, [this, t] {
            tenth_ = QString::number(t);
            touched_ = true;
            redraw();
        });
        grid->addWidget(b, t % 5, 1 + t / 5);
        tenths_.append(b);
    }
    content()->addLayout(grid);
    content()->addStretch(1);
}

SkinnedButton* AttendanceTempCheckView::wholeButton(int degrees) const { return wholes_.value(degrees - 35); }
SkinnedButton* AttendanceTempCheckView::tenthButton(int tenth) const { return tenths_.value(tenth); }
bool AttendanceTempCheckView::isChosen(const SkinnedButton* button) { return button && button->property("chosen").toBool(); }

void AttendanceTempCheckView::setAttendance(const AttendancePtr& record)
{
    AttendanceEditorPanel::setAttendance(record);
    whole_ = tenth_ = QStringLiteral("0");
    touched_ = false;
    redraw();
}

void AttendanceTempCheckView::redraw()
{
    for (SkinnedButton* b : wholes_)
        mark(b, b->text() == whole_);
    // The tenth shows as chosen once any digit was tapped.
    for (SkinnedButton* b : tenths_)
        mark(b, touched_ && b->text() == tenth_);
    value_->setText(touched_ ? tempCheck() + QLatin1Char(' ') + MyConstants::TEMP_DEGREE
                             : QStringLiteral(" ") + MyConstants::TEMP_DEGREE);
    setOkEnabled(tempCheck().toDouble() >= 35.0);
}

void AttendanceTempCheckView::onOk()
{
    record_->tempCheck = tempCheck();
    AttendanceParts::raise(this, E(E::SAVE_TEMP_CHECK, record_));
}

void AttendanceTempCheckView::onUpdateDataOnLeave()
{
    if (!record_ || !hasWhole())
        return;
    record_->tempCheck = tempCheck();
    AttendanceParts::raise(this, E(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, record_));
}

// ---- AttendanceVisualCheckView

AttendanceVisualCheckView::AttendanceVisualCheckView(ViewBase* view, QWidget* group, int state)
    : AttendanceEditorPanel(view, group, state)
{
    addCaption(AppConfig::ui(msgkey::ui::Label70));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    rowLayout_ = new QVBoxLayout(list);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    rowLayout_->addStretch(1);
    scroll->setWidget(list);
    Ui::enableKineticScrolling(scroll);
    content()->addWidget(scroll, 1);
    setOkEnabled(true);
}

void AttendanceVisualCheckView::setVisualCheckLists(const QList<VisualCheck>& items)
{
    qDeleteAll(rows_);
    rows_.clear();
    items_ = items;
    int at = 0;
    for (const VisualCheck& item : items) {
        auto* row = new VisualCheckItem;
        row->setAdjust(true);
        row->setTitle(item.title);
        row->setSelected(item.checked == QLatin1String("1") || item.checked == QLatin1String("true"));
        rowLayout_->insertWidget(at++, row);
        rows_.append(row);
    }
    setOkEnabled(true);
}

void AttendanceVisualCheckView::collect()
{
    QJsonArray selected;
    QList<VisualCheck> found;
    for (int i = 0; i < rows_.size(); ++i) {
        if (!rows_.at(i)->selected())
            continue;
        VisualCheck item = items_.at(i);
        item.checked = QStringLiteral("1");
        selected.append(QJsonObject{{item.value, item.title}});
        found.append(item);
    }
    record_->visualCheck = true;
    record_->visualCheckListsSelected = selected;
    record_->visualCheckLists = found;
    record_->visualCheckListsString = Attendance::recordFormOf(found);
}

void AttendanceVisualCheckView::onOk()
{
    collect();
    AttendanceParts::raise(this, E(E::SAVE_SELECTED_VISUAL_CHECK_ITEM, record_));
}

void AttendanceVisualCheckView::onUpdateDataOnLeave()
{
    if (!record_)
        return;
    // Only a check that found something is kept on leaving; the record is not touched otherwise.
    const bool any = std::any_of(rows_.cbegin(), rows_.cend(), [](const VisualCheckItem* r) { return r->selected(); });
    if (!any)
        return;
    collect();
    AttendanceParts::raise(this, E(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, record_));
}

// ---- AttendanceRemarksView

AttendanceRemarksView::AttendanceRemarksView(ViewBase* view, QWidget* group, int state)
    : AttendanceEditorPanel(view, group, state)
{
    // Titled as the list's remark column, so that the box is not a bare one.
    caption_ = addCaption(AppConfig::ui(msgkey::ui::Label71));
    text_ = new QPlainTextEdit(this);
    text_->setFont(Ui::font(26));
    content()->addWidget(text_, 1);
    setOkEnabled(false);
    connect(text_, &QPlainTextEdit::textChanged, this,
            [this] { setOkEnabled(record_ && !AttendanceRules::isTextEmpty(text_->toPlainText(), record_->remarks)); });
}

void AttendanceRemarksView::createHeader()
{
    // Back behaves as Cancel: a remark is saved on OK only.
    parentView()->addBackButton([this] { AttendanceParts::raise(this, E(E::REDIRECT_TO_PAGE)); });
    text_->clear();
    setOkEnabled(false);
}

void AttendanceRemarksView::onOk()
{
    record_->remarks = text_->toPlainText();
    AttendanceParts::raise(this, E(E::SAVE_ATTENDANCE_REMARKS, record_));
}
