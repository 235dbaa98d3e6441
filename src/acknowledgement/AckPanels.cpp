/*
 * Builds the three panels and their rows: the acknowledgement status with its two tabs, the check
 * list that sends reminders, and the list of who viewed an item. The panels send nothing to the
 * server themselves; they raise events on their own dispatcher, and replies come back through
 * setters such as setAcknowledgements() and setRemindedList(). In the status panel
 * reminder_.acknowledgementStatus is the selected tab, and both requests and replies are read by
 * it. In the reminder panel createHeader() must run before the panel is filled, as it makes OK and
 * clears the rows and the waiting state.
 */
#include "acknowledgement/AckPanels.h"

#include "acknowledgement/AckEvents.h"
#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/StringManager.h"
#include "framework/EventDispatcher.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Colour of the selected tab's text; the other tab is black.
constexpr unsigned HIGHLIGHT = 0xFF6600;

// Plain text, because a QLabel otherwise guesses the format: a title or answer such as <b>x</b>
// would be drawn as markup and not as typed.
QLabel* plainLabel(const QString& text, double size, bool bold = false)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Ui::font(size, bold));
    return l;
}

QLabel* imageLabel(const QString& name)
{
    auto* l = new QLabel;
    l->setPixmap(Assets::bitmap(name));
    // The object name repeats the bitmap's name, so a mark can be found in its row by name.
    l->setObjectName(name);
    return l;
}

// The rows lie on white, as in the other lists: on the app's colour behind the list the
// parent app's phone icon, drawn in that colour, would not show.
ChildRowList* rowList()
{
    auto* list = new ChildRowList;
    Ui::setBackground(list->viewport(), 0xFFFFFF);
    return list;
}

// A finger's size, as the visual check's boxes.
constexpr double CHECK_BOX = 40;

QVBoxLayout* column(QWidget* w)
{
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

// For the panels with no action button: sets the way back, empties the action area and removes the
// result label.
void backOnly(ViewBase* screen)
{
    screen->addBackButton([screen] {
        screen->removeSpinner();  // a wait the teacher leaves ends here
        screen->onPreviousState();
    });
    screen->setActionContent({});
    screen->removeResultLabel();
}
}  // namespace

// An empty key means that the host has no such word, and nothing is looked up.
QString AckHost::kindWord() const { return kindWordKey.isEmpty() ? QString() : AppConfig::ui(kindWordKey); }

// ---- AcknowledgeItem

AcknowledgeItem::AcknowledgeItem(const Acknowledge& record, bool acknowledgedTab, const AcknowledgementOption& option,
                                 const QString& kindWord, QWidget* parent)
    : ChildItemBase(parent), record_(record), acknowledgedTab_(acknowledgedTab), option_(option), kindWord_(kindWord)
{
    setChild(record.child);
}

// With a label L and an answer A the line reads "L [A]". Empty on the other tab, which makes
// initUI() leave the line out.
QString AcknowledgeItem::answerLine() const
{
    if (!acknowledgedTab_)
        return {};
    return AppConfig::ui(msgkey::ui::Label92) + QStringLiteral(" [") +
           AcknowledgementOption::answerText(option_.id, record_.consent, kindWord_) + QLatin1Char(']');
}

// Both tabs show the viewed date and differ in the label before it. Without a day the label is
// dropped as well, so no label stands alone.
QString AcknowledgeItem::dateLine() const
{
    const QString day = AckDates::shownViewed(record_.viewedDate);
    if (day.isEmpty())
        return {};
    return AppConfig::ui(acknowledgedTab_ ? msgkey::ui::Label82 : msgkey::ui::Label58) + QLatin1Char(' ') + day;
}

QString AcknowledgeItem::consentImage() const
{
    if (!acknowledgedTab_)
        return {};
    return record_.consent ? QStringLiteral("Consent") : QStringLiteral("NoConsent");
}

void AcknowledgeItem::initUI()
{
    // The lines go under the name, in the name's column.
    contentHGroup->removeWidget(nameLabel_);
    // removeWidget() only takes the name label out of the layout and does not delete it; adding it
    // to the new column gives it the new parent.
    auto* lines = new QWidget;
    auto* box = column(lines);
    box->addWidget(nameLabel_);
    if (const QString a = answerLine(); !a.isEmpty()) {
        auto* answer = plainLabel(a, 18);
        // Caps the answer at 55 % of the row: a width of 400 gives 220. A row not yet laid out may
        // have width 0, and a maximum of 0 would hide the text, so then there is no cap.
        answer->setMaximumWidth(int(width() * 0.55) > 0 ? int(width() * 0.55) : QWIDGETSIZE_MAX);
        box->addWidget(answer);
    }
    if (const QString d = dateLine(); !d.isEmpty())
        box->addWidget(plainLabel(d, 18));
    // The stretch gives the text column the spare width and pushes the consent mark to the right
    // end.
    contentHGroup->addWidget(lines, 1);
    if (const QString image = consentImage(); !image.isEmpty())
        contentHGroup->addWidget(imageLabel(image));
}

// ---- AcknowledgementView

AcknowledgementView::AcknowledgementView(ModuleScreen* host, QWidget* group, int state, AckHost info)
    : ViewPanel(host, group, state), info_(std::move(info))
{
    auto* box = column(this);
    subHeader_ = new SubHeaderBar(info_.inboxType);
    box->addWidget(subHeader_);
    auto* bar = new QWidget;
    bar->setFixedHeight(ScreenManager::px(80));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(10), 0);
    ackTab_ = new QPushButton;
    notAckTab_ = new QPushButton;
    for (QPushButton* t : {ackTab_, notAckTab_}) {
        t->setFlat(true);
        t->setFont(Ui::font(22, true));
        t->setCursor(Qt::PointingHandCursor);
    }
    row->addWidget(ackTab_);
    row->addWidget(plainLabel(QStringLiteral("|"), 22));
    row->addWidget(notAckTab_);
    row->addStretch(1);
    reminderButton_ = new ImageButton(QStringLiteral("Reminder_up"));
    reminderButton_->hide();
    reminderButton_->setEnabled(false);
    row->addWidget(reminderButton_);
    box->addWidget(bar);
    list_ = rowList();
    box->addWidget(list_, 1);

    connect(ackTab_, &QPushButton::clicked, this, [this] { selectTab(true); });
    connect(notAckTab_, &QPushButton::clicked, this, [this] { selectTab(false); });
    connect(reminderButton_, &QAbstractButton::clicked, this, [this] {
        // Reminders are for the second tab only, and only once its rows are in;
        // setAcknowledgements() enables the button then.
        if (!reminderButton_->isEnabled() || reminder_.acknowledgementStatus)
            return;
        Reminder r = reminder_;
        // The children are rebuilt from the rows of the last reply, so none from an earlier
        // reminder are carried along.
        r.children.clear();
        for (const Acknowledge& a : acknowledgements_)
            r.children << a.child;
        EventDispatcher::of(this)->dispatch(AcknowledgementEvent(AcknowledgementEvent::SEND_ACKNOWLEDGEMENT_REMINDER, r));
    });
    reminder_.acknowledgementStatus = true;
    showTab(true);
    // showTab() has just made the button visible, as cutOffPassed_ starts false. It stays hidden
    // until a reminder, a cut-off or a tab is set.
    reminderButton_->hide();
}

// The cast is unchecked; it holds because the constructor takes a ModuleScreen and passes it to
// ViewPanel as the host.
ModuleScreen* AcknowledgementView::hostScreen() const { return static_cast<ModuleScreen*>(parentView()); }

void AcknowledgementView::createHeader() { backOnly(parentView()); }

// For a change of item: both counts go back to -1. selectTab() empties the rows too but keeps the
// counts, so the other tab still shows its number.
void AcknowledgementView::clearList()
{
    list_->clear();
    acknowledgements_.clear();
    counts_[0] = counts_[1] = -1;
    updateTabTexts();
}

void AcknowledgementView::setTitle(const QString& title)
{
    title_ = title;
    subHeader_->setTitle(title);
}

void AcknowledgementView::setDate(const QString& date)
{
    date_ = date;
    subHeader_->setDate(date);
}

void AcknowledgementView::setIsEditable(bool editable) { subHeader_->setIsEditable(editable); }

void AcknowledgementView::setIsCutOffDate(bool passed)
{
    // Remembered and not just applied, because showTab() sets the button's visibility anew on each
    // tab change.
    cutOffPassed_ = passed;
    reminderButton_->setVisible(!passed);
}

void AcknowledgementView::updateTabTexts()
{
    const auto label = [this](bool ack) {
        const int n = counts_[ack ? 1 : 0];
        QString t = AppConfig::ui(ack ? msgkey::ui::Label72 : msgkey::ui::Label73);
        // Both -1 (no reply yet) and 0 show the bare label; 3 shows the label followed by " (3)".
        if (n > 0)
            t += QStringLiteral(" (%1)").arg(n);
        return t;
    };
    ackTab_->setText(label(true));
    notAckTab_->setText(label(false));
}

void AcknowledgementView::showTab(bool acknowledged)
{
    reminder_.acknowledgementStatus = acknowledged;
    const auto style = [](bool on) {
        // Six hex digits padded with zeros: 0xFF6600 becomes ff6600 and 0 becomes 000000. Without
        // the padding black would come out as a single 0, which is no valid colour.
        return QStringLiteral("QPushButton{border:none;color:#%1;}").arg(on ? HIGHLIGHT : 0x000000, 6, 16, QLatin1Char('0'));
    };
    ackTab_->setStyleSheet(style(acknowledged));
    notAckTab_->setStyleSheet(style(!acknowledged));
    // Off until rows for this tab arrive, so a tap cannot hand over an empty list or the children
    // of the former tab.
    reminderButton_->setEnabled(false);
    reminderButton_->setVisible(!cutOffPassed_);
    updateTabTexts();
}

// Selects the tab the reminder names but asks for nothing; the caller starts the request.
void AcknowledgementView::setReminder(const Reminder& reminder)
{
    reminder_ = reminder;
    showTab(reminder.acknowledgementStatus);
}

void AcknowledgementView::selectTab(bool acknowledged)
{
    list_->clear();
    acknowledgements_.clear();
    // Must come before the dispatch: it writes the new tab into reminder_, which the event carries
    // and the mediator reads.
    showTab(acknowledged);
    EventDispatcher::of(this)->dispatch(AcknowledgementEvent(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS, reminder_));
}

// Takes the reply for the selected tab. Three rows on the second tab set counts_[0] to 3, add "
// (3)" to its text and enable the reminder button; an empty list shows the tab's own message and
// leaves the button disabled.
void AcknowledgementView::setAcknowledgements(const QList<Acknowledge>& list)
{
    acknowledgements_ = list;
    const bool ack = reminder_.acknowledgementStatus;
    counts_[ack ? 1 : 0] = int(list.size());
    updateTabTexts();
    list_->clear();
    if (list.isEmpty()) {
        list_->setEmptyMessage(AppConfig::sys(ack ? msgkey::sys::Text46 : msgkey::sys::Text45));
        return;
    }
    for (const Acknowledge& a : list)
        list_->addItem(new AcknowledgeItem(a, ack, reminder_.acknowledgementOption, info_.kindWord()));
    if (!ack)
        reminderButton_->setEnabled(true);
}

void AcknowledgementView::showProblem(const QString& text)
{
    // The rows are forgotten with the list, so that no reminder can be built from children no
    // longer shown.
    acknowledgements_.clear();
    reminderButton_->setEnabled(false);
    list_->setEmptyMessage(text);
}

// ---- ChildCheckItem

ChildCheckItem::ChildCheckItem(const ChildPtr& child, QWidget* parent) : ChildItemBase(parent)
{
    setChild(child);
    box_ = new QCheckBox;
    Ui::sizeCheckBox(box_, ScreenManager::px(CHECK_BOX));
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the row takes the tap
    box_->setChecked(true);
    contentHGroup->insertWidget(0, box_);
    setCursor(Qt::PointingHandCursor);
}

bool ChildCheckItem::ticked() const { return box_->isChecked(); }

// Does not emit flipped(), so ReminderView can set many rows in a loop and work out its controls
// once afterwards.
void ChildCheckItem::setTicked(bool on) { box_->setChecked(on); }

void ChildCheckItem::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it. A
    // finger dragged off the row therefore changes nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Flips before the signal, since refreshControls() reads the ticks when it arrives.
    box_->setChecked(!box_->isChecked());
    emit flipped();
}

// ---- ReminderResultItem

ReminderResultItem::ReminderResultItem(const ReminderResult& result, QWidget* parent) : ChildItemBase(parent), result_(result)
{
    setChild(result.child);
}

// The parent app's mark is on each result row; the e-mail mark comes before it when the reminder
// went out as EMAIL_PUSH.
QStringList ReminderResultItem::images() const
{
    QStringList names;
    if (result_.sentVia == ReminderResult::EMAIL_PUSH)
        names << QStringLiteral("EmailSent");
    names << QStringLiteral("LintraParentIcon");
    return names;
}

void ReminderResultItem::initUI()
{
    contentHGroup->addWidget(plainLabel(AppConfig::sys(msgkey::sys::Text35), 18));
    for (const QString& name : images())
        contentHGroup->addWidget(imageLabel(name));
}

// ---- ReminderView

ReminderView::ReminderView(ModuleScreen* host, QWidget* group, int state, AckHost info)
    : ViewPanel(host, group, state), info_(std::move(info))
{
    auto* box = column(this);
    subHeader_ = new SubHeaderBar(info_.inboxType);
    box->addWidget(subHeader_);
    checkBar_ = new QWidget;
    checkBar_->setFixedHeight(ScreenManager::px(80));
    checkBar_->setCursor(Qt::PointingHandCursor);
    // The bar is a plain QWidget, so its taps are caught in eventFilter().
    checkBar_->installEventFilter(this);
    auto* row = new QHBoxLayout(checkBar_);
    row->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(10), 0);
    checkAll_ = new QCheckBox(AppConfig::ui(msgkey::ui::newsCheckAll));
    checkAll_->setFont(Ui::font(20));
    Ui::sizeCheckBox(checkAll_, ScreenManager::px(CHECK_BOX));
    checkAll_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the bar takes the tap
    row->addWidget(checkAll_);
    instruction_ = plainLabel(QString(), 20);
    instruction_->setWordWrap(true);
    row->addWidget(instruction_, 1);
    box->addWidget(checkBar_);
    list_ = rowList();
    box->addWidget(list_, 1);
}

ModuleScreen* ReminderView::hostScreen() const { return static_cast<ModuleScreen*>(parentView()); }

void ReminderView::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([screen] {
        screen->removeSpinner();
        screen->onPreviousState();
    });
    // Made on the first entry and used again later. Connecting on each entry would send once per
    // connection at a single tap. Until then ok_ is null, hence the checks elsewhere.
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        connect(ok_, &QAbstractButton::clicked, this, [this] { send(); });
    }
    ok_->setEnabled(false);
    ok_->show();
    screen->setActionContent({ok_});
    screen->removeResultLabel();
    list_->clear();
    rows_.clear();
    showingResults_ = false;
    // Endings of a reminder sent on an earlier visit no longer match. AckOpen::reminder() sets the
    // roster flag only after selecting the state, so this reset does not undo it.
    pendingRequest = 0;
    waitingForRoster = false;
    checkAll_->show();
    checkAll_->setChecked(false);
}

void ReminderView::setTitle(const QString& title) { subHeader_->setTitle(StringManager::removeMultipleSingleQoutes(title)); }

void ReminderView::setDate(const QString& date) { subHeader_->setDate(date); }

void ReminderView::setIsEditable(bool editable) { subHeader_->setIsEditable(editable); }

void ReminderView::setReminder(const Reminder& reminder)
{
    reminder_ = reminder;
    // setRemindedList() makes the same choice by isAcknowledge for the text above the results.
    instruction_->setText(AppConfig::sys(reminder.isAcknowledge ? msgkey::sys::Text34 : msgkey::sys::Text52));
}

void ReminderView::setChildren(const ChildList& children)
{
    // rows_ points at widgets held by the list, so the two are emptied together; a pointer left
    // over would be used by the next refresh.
    list_->clear();
    rows_.clear();
    showingResults_ = false;
    checkAll_->show();
    if (ok_)
        ok_->show();
    for (const ChildPtr& c : children) {
        if (!c || c->id <= 0)
            continue;  // a status row without a roster child has no id to send
        auto* row = new ChildCheckItem(c);
        connect(row, &ChildCheckItem::flipped, this, &ReminderView::refreshControls);
        rows_ << row;
        list_->addItem(row);
    }
    // New rows start ticked, so this ticks the bar's box and enables OK; with no row left after
    // the filter OK stays disabled.
    refreshControls();
}

// Derives the bar and OK from the rows. With ticks on, on, off, all is false and any is true: the
// bar's box is unticked, yet OK can send the two.
void ReminderView::refreshControls()
{
    bool all = true, any = false;
    for (ChildCheckItem* r : rows_) {
        all = all && r->ticked();
        any = any || r->ticked();
    }
    checkAll_->setChecked(all);
    if (ok_)
        ok_->setEnabled(any && !showingResults_);
}

void ReminderView::tapCheckAll()
{
    if (showingResults_)
        return;
    // The bar's own box decides: after a partly ticked list it is unticked, so the first tap ticks
    // every row and the second unticks them.
    const bool on = !checkAll_->isChecked();
    checkAll_->setChecked(on);
    for (ChildCheckItem* r : rows_)
        r->setTicked(on);
    // setTicked() raises no signal, so OK is worked out here. With no rows it stays disabled even
    // when the box is ticked.
    if (ok_) {
        bool any = false;
        for (ChildCheckItem* r : rows_)
            any = any || r->ticked();
        ok_->setEnabled(any);
    }
}

bool ReminderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == checkBar_ && event->type() == QEvent::MouseButtonRelease) {
        tapCheckAll();
        // The tap is used up here; other events, and those of other objects, go to the base class.
        return true;
    }
    return ViewPanel::eventFilter(watched, event);
}

// Returns true once the event is raised, which does not mean that the reminder went out; that
// comes later through setRemindedList() or a failure.
bool ReminderView::send()
{
    if (showingResults_ || !ok_ || !ok_->isEnabled())
        return false;
    QList<int> ids;
    for (ChildCheckItem* r : rows_)
        if (r->ticked() && r->child())
            ids << r->child()->id;
    if (ids.isEmpty())
        return false;
    reminder_.childIds = Reminder::childIdsText(ids);
    // Disabled before the dispatch, so a second tap right after the first is turned away by the
    // check at the top.
    ok_->setEnabled(false);
    EventDispatcher::of(this)->dispatch(ReminderEvent(ReminderEvent::SEND_REMINDER, reminder_));
    return true;
}

void ReminderView::setRemindedList(const QList<ReminderResult>& results)
{
    // Switches the panel from check list to results: send() and tapCheckAll() return at once while
    // this is set. setChildren() or a new entry switches it back.
    showingResults_ = true;
    if (ok_)
        ok_->hide();
    checkAll_->hide();
    list_->clear();
    rows_.clear();
    instruction_->setText(AppConfig::sys(reminder_.isAcknowledge ? msgkey::sys::Text51 : msgkey::sys::Text53));
    for (const ReminderResult& r : results)
        list_->addItem(new ReminderResultItem(r));
}

void ReminderView::showProblem(const QString& text)
{
    list_->setEmptyMessage(text);
    // With no rows send() finds no ids, and OK is disabled as well.
    rows_.clear();
    if (ok_)
        ok_->setEnabled(false);
}

// ---- ViewedDateView

ViewedDateView::ViewedDateView(ModuleScreen* host, QWidget* group, int state, AckHost info)
    : ViewPanel(host, group, state), info_(std::move(info))
{
    auto* box = column(this);
    subHeader_ = new SubHeaderBar(info_.inboxType);
    box->addWidget(subHeader_);
    list_ = rowList();
    box->addWidget(list_, 1);
}

ModuleScreen* ViewedDateView::hostScreen() const { return static_cast<ModuleScreen*>(parentView()); }

void ViewedDateView::createHeader()
{
    backOnly(parentView());
    // Rows of the item opened before would otherwise stay in view until the new reply.
    list_->clear();
}

void ViewedDateView::setTitle(const QString& title) { subHeader_->setTitle(StringManager::removeMultipleSingleQoutes(title)); }

void ViewedDateView::setDate(const QString& date) { subHeader_->setDate(date); }

void ViewedDateView::setIsEditable(bool editable) { subHeader_->setIsEditable(editable); }

void ViewedDateView::setViewedList(const QList<Acknowledge>& list)
{
    list_->clear();
    if (list.isEmpty()) {
        list_->setEmptyMessage(AppConfig::sys(msgkey::sys::Text46));
        return;
    }
    // Uses the row in its second-tab form, which shows the viewed day and neither answer nor
    // consent mark; the default option is therefore never read. A child without a viewed day has
    // just the name.
    for (const Acknowledge& a : list)
        list_->addItem(new AcknowledgeItem(a, false, {}, info_.kindWord()));
}

void ViewedDateView::showProblem(const QString& text) { list_->setEmptyMessage(text); }
