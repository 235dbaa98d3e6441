/*
 * Builds the panels of the class-news composer: the writing form with its title bar, the class
 * picker, the template picker and the acknowledgement option picker. The form keeps the item being
 * written beside the live fields, and its checks compare the two through NewsComposerRules to
 * decide which action buttons show and which are enabled. The fields go into the item only when a
 * save or a Back with changes needs them; the item then travels inside an event, and the panels
 * leave saving and deleting to whoever listens. The pickers work on lists or choices of their own
 * and report a confirmed result by event as well. A panel shares the screen's back button and
 * action bar with the others, so its createHeader has to run when it is shown.
 */
#include "news/NewsComposer.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/ClassEvent.h"
#include "classview/ClassItem.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Manager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "modules/ModuleScreen.h"
#include "news/NewsEvent.h"
#include "news/NewsStates.h"
#include "templates/TemplateSelection.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The layout is installed on w by its constructor, so w must not have a layout yet: Qt refuses a
// second one.
QVBoxLayout* column(QWidget* w)
{
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}
// Plain text keeps Qt from reading markup into a configured label.
QLabel* boldLabel(const QString& text, double size)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Ui::font(size, true));
    return l;
}
}  // namespace

// ---- NewsHeader

NewsHeader::NewsHeader(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    field_ = new QLineEdit;
    field_->setFrame(false);
    field_->installEventFilter(this);
    row->addWidget(field_, 1);
    share_ = new ImageButton(QStringLiteral("ShareWithParent"));
    attach_ = new ImageButton(QStringLiteral("Attach_up"));
    row->addWidget(share_);
    row->addWidget(attach_);
    // textEdited fires for the user's typing only, not for setText, so filling the field or
    // swapping the placeholder in and out does not raise edited.
    connect(field_, &QLineEdit::textEdited, this, [this] {
        setGrey(false);
        emit edited();
    });
    connect(share_, &QAbstractButton::clicked, this, [this] { emit shareClicked(); });
    connect(attach_, &QAbstractButton::clicked, this, [this] {
        // Dropping the focus first lets eventFilter put the placeholder back into a blank field
        // before the attach handling starts.
        field_->clearFocus();
        emit attachClicked();
    });
    showPlaceholder();
    rescale();
}

void NewsHeader::rescale()
{
    setFixedHeight(ScreenManager::px(90));
    layout()->setContentsMargins(ScreenManager::px(10), 0, ScreenManager::px(10), 0);
    field_->setFont(Ui::font(24));
}

QString NewsHeader::defaultTitleText() { return AppConfig::ui(msgkey::ui::Label55); }

QString NewsHeader::text() const { return field_->text(); }

// An empty text leaves the field empty; it does not bring the placeholder back. Callers that want
// it for a blank title call showPlaceholder themselves.
void NewsHeader::setText(const QString& text)
{
    field_->setText(text);
    setGrey(text == defaultTitleText());
}

void NewsHeader::showPlaceholder()
{
    field_->setText(defaultTitleText());
    setGrey(true);
}

void NewsHeader::setGrey(bool grey)
{
    field_->setStyleSheet(grey ? QStringLiteral("color:#999999;") : QStringLiteral("color:#000000;"));
}

void NewsHeader::setEnableControls(bool on)
{
    field_->setEnabled(on);
    share_->setEnabled(on);
    attach_->setEnabled(on);
}

// The placeholder is real text in the field, so it has to be removed when typing starts and
// restored when a blank field is left. It is recognised by comparing with the label, so a title
// typed exactly like the label counts as no title. The event still goes on to the field, which
// needs it for its own focus handling.
bool NewsHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        if (event->type() == QEvent::FocusIn && field_->text() == defaultTitleText()) {
            field_->clear();
            setGrey(false);
        } else if (event->type() == QEvent::FocusOut && Manager::isTextEmpty(field_->text())) {
            showPlaceholder();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- NewsMessage

NewsMessage::NewsMessage(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    // Title bar and banner sit outside the scroll area and stay in place while the text and the
    // attachment rows scroll together.
    auto* box = column(this);
    header_ = new NewsHeader;
    box->addWidget(header_);
    banner_ = new VettingBannerSlot;
    box->addWidget(banner_);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyBox = column(body);
    content_ = new ContentInput;
    content_->setMinimumHeight(ScreenManager::px(300));
    bodyBox->addWidget(content_);
    container_ = new AttachmentContainer;
    bodyBox->addWidget(container_);
    bodyBox->addStretch(1);
    scroller->setWidget(body);
    box->addWidget(scroller, 1);

    connect(header_, &NewsHeader::edited, this, &NewsMessage::checkContent);
    connect(content_, &ContentInput::changed, this, &NewsMessage::checkContent);
    connect(header_, &NewsHeader::shareClicked, this, [this] { raise(NewsEvent::SHOW_SELECT_CLASS); });
    connect(header_, &NewsHeader::attachClicked, this,
            [this] { EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT)); });
    // These events are listened for on the container's own dispatcher. A file's progress alone can
    // change which buttons are allowed, without any edit to the fields.
    EventDispatcher* rows = EventDispatcher::of(container_);
    for (const QString& type : {AttachmentEvent::ATTACHMENT_ITEM_ADDED, AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS})
        rows->listen<AttachmentEvent>(type, this, [this](const AttachmentEvent&) { checkContent(); });
}

// Sends item_ as it stands. A caller whose listeners need the typed text must store writtenItem in
// item_ first, as Send, Save and Back do.
void NewsMessage::raise(const QString& type, const QVariantMap& vars)
{
    EventDispatcher::of(this)->dispatch(NewsEvent(type, item_, vars));
}

void NewsMessage::rescale()
{
    header_->rescale();
    content_->setMinimumHeight(ScreenManager::px(300));
}

void NewsMessage::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { back(); });
    // The signals are connected only when make returns true, so a later showing that reuses the
    // buttons does not connect them again and raise each event twice.
    if (actions_.make(this)) {
        connect(actions_.send, &QAbstractButton::clicked, this, [this] {
            controlClicked = QStringLiteral("Send");
            item_ = writtenItem(true);
            raise(NewsEvent::SAVE_NEWS, {{QStringLiteral("mode"), controlClicked}});
        });
        connect(actions_.save, &QAbstractButton::clicked, this, [this] {
            controlClicked = QStringLiteral("Draft");
            item_ = writtenItem(true);
            raise(NewsEvent::SAVE_NEWS, {{QStringLiteral("mode"), controlClicked}});
        });
        // Delete sends the item without writing the fields into it: unsaved typing plays no part
        // in a deletion.
        connect(actions_.remove, &QAbstractButton::clicked, this, [this] {
            controlClicked = QStringLiteral("Delete");
            raise(NewsEvent::DELETE_CLASS_NEWS);
        });
    }
    actions_.send->setEnabled(false);
    actions_.save->setEnabled(false);
    // evaluate also receives the previous buttons, so the state of an earlier showing has to be
    // dropped before the check that ends this method. The rotation and removal flags are cleared
    // for the same reason.
    buttons_ = {};
    rotated_ = false;
    container_->setIsDirty(false);
    screen->removeResultLabel();
    EventDispatcher::of(this)->dispatch(NewsEvent(NewsEvent::INITIALIZE_VIEW));
    checkContent();
}

// Both Save and Send being enabled is the sign of unsaved changes. The panel then stays where it
// is and leaves the next step to the listener of SAVE_CHANGES; otherwise it goes straight back.
// The test reads buttons_ and not the widgets, so it also holds for a role that is never shown the
// Save button.
void NewsMessage::back()
{
    if (buttons_.save && buttons_.send) {
        item_ = writtenItem(false);
        raise(NewsEvent::SAVE_CHANGES);
        return;
    }
    parentView()->onPreviousState();
}

// Works on a copy, so calling it changes nothing in the composer. The id, classes, acknowledgement
// and composition number come from item_; only content, title and attachments are taken from the
// fields.
News NewsMessage::writtenItem(bool forSave) const
{
    News n = item_;
    n.content = content_->text();
    n.title = NewsComposerRules::title(header_->text(), NewsHeader::defaultTitleText(), n.content, forSave);
    n.attachments = container_->attachments();
    return n;
}

// Unlike writtenItem, it applies no title rule, so an untitled writing stays untitled, and it
// takes the container's current files instead of attachments().
News NewsMessage::shownItem() const
{
    News n = item_;
    n.content = content_->text();
    n.title = header_->text() == NewsHeader::defaultTitleText() ? QString() : header_->text();
    n.attachments = container_->currentAttachments();
    return n;
}

bool NewsMessage::preparing() const { return container_->checkProcessingAndErrorAttachments(); }

// The counter is raised before it is returned: the first number is 1, and 0 stays free to mean
// none.
quint64 NewsMessage::newComposition()
{
    static quint64 lastComposition = 0;
    return ++lastComposition;
}

// Starts the form over for an item. A stored item (id not 0), or any item with givenContent, is
// shown from its own title with givenContent taking precedence over its content; a new item
// without it goes to loadNewNewsContents. For example, id 0 without givenContent but with a picked
// template opens with the template's texts. item_, template_ and teacherName_ are set before the
// fields because the filling and the checks read them.
void NewsMessage::init(const News& item, const std::optional<Template>& picked, const std::optional<QString>& givenContent,
                       const QString& teacherName, int roleId)
{
    item_ = item;
    if (item_.composition == 0)
        item_.composition = newComposition();
    template_ = picked;
    teacherName_ = teacherName;
    roleId_ = roleId;
    header_->setText(QString());
    content_->clear();
    banner_->clear();
    container_->reset();
    buttons_ = {};
    // A content that is the literal word "null" counts as missing: neither that text nor the
    // item's attachments are shown. With givenContent the test is off and the attachments are
    // loaded.
    const bool nullContent = item.content == QLatin1String("null") && !givenContent;
    if (item.id != 0 || givenContent) {
        if (item.approve == News::WAITING)
            banner_->showBanner(AppConfig::ui(msgkey::ui::Label102));
        header_->setText(item.title);
        if (Manager::isTextEmpty(item.title))
            header_->showPlaceholder();
        if (givenContent)
            content_->setText(*givenContent);
        else if (!item.content.isEmpty() && !nullContent)
            content_->setText(item.content);
    } else {
        loadNewNewsContents();
    }
    container_->reset();
    if (!nullContent)
        container_->addExistingAttachments(item.attachments, true);
    // Cleared after the rows are filled, since checkContent reads this flag as an attachment
    // removed by the user.
    container_->setIsDirty(false);
    header_->setEnableControls(true);
    content_->setEnabled(true);
    checkContent();
}

// Shows a title alone with the header controls locked. item_ is not touched, so the fields do not
// belong to it until init fills them again and unlocks the controls.
void NewsMessage::initDisplay(const QString& title)
{
    content_->clear();
    container_->reset();
    banner_->clear();
    header_->setText(title);
    header_->setEnableControls(false);
}

// A title and content given together win over the template, and the template wins over a blank
// form. One of the two given alone is ignored: a title without content still ends in the template
// or the blank form.
void NewsMessage::loadNewNewsContents(const std::optional<QString>& title, const std::optional<QString>& content)
{
    if (title && content) {
        header_->setText(*title);
        if (Manager::isTextEmpty(*title))
            header_->showPlaceholder();
        content_->setText(*content);
    } else if (template_) {
        header_->setText(template_->title);
        content_->setText(TemplateFill::news(template_->content, teacherName_));
    } else {
        header_->showPlaceholder();
        content_->clear();
    }
    checkContent();
}

// Compares by class id, whatever the order. With reference ids 4 and 7, a list of 7 and 4 gives
// two pairs for size 2, so nothing changed; a list of 4 and 9 gives one pair, so it did. The count
// relies on no id occurring twice in a list. Null entries never pair. Without a reference there is
// nothing to compare with, and the answer is no change.
bool NewsMessage::classesChanged() const
{
    if (!reference_)
        return false;
    if (reference_->size() != item_.classList.size())
        return true;
    int pairs = 0;
    for (const TeacherClassPtr& a : item_.classList)
        for (const TeacherClassPtr& b : *reference_)
            if (a && b && a->id == b->id)
                ++pairs;
    return pairs != reference_->size();
}

// Judged by the item's stored state and posting date, not by the fields, so typing never locks or
// unlocks Delete. The answer can change as time passes, and checkContent asks again on each run.
bool NewsMessage::deleteLocked() const
{
    return NewsComposerRules::deleteLocked(roleId_, item_.approve, item_.newsDate, QDateTime::currentDateTime());
}

// The one place that turns the writing into button states; whatever alters the fields, classes or
// attachments ends here. It gathers the shown values beside the item's and the template's, lets
// the rules judge them, then updates the action bar.
void NewsMessage::checkContent()
{
    NewsComposerRules::State s;
    s.itemId = item_.id;
    // The placeholder is turned into an empty title, or the rules would take the label for typed
    // text.
    const QString typed = header_->text() == NewsHeader::defaultTitleText() ? QString() : header_->text();
    s.title = typed;
    s.content = content_->text();
    s.itemTitle = item_.title;
    s.itemContent = item_.content;
    if (template_) {
        s.templateTitle = template_->title;
        // Filled through the same call as loadNewNewsContents, so the rules get the text that was
        // put into the field and not the raw template with its gaps.
        s.templateContent = TemplateFill::news(template_->content, teacherName_);
    }
    s.attachmentsAdded = container_->hasAttachmentChanges();
    s.classesChanged = classesChanged();
    s.attachmentRemoved = container_->isDirty();
    s.rotated = rotated_;
    s.preparing = container_->checkProcessingAndErrorAttachments();
    // The previous result goes in with the new state, so the outcome can depend on earlier checks.
    // Code that puts another item in the form therefore resets buttons_ first.
    buttons_ = NewsComposerRules::evaluate(s, buttons_);
    emit writingChecked();
    // The fields can be filled before createHeader has made the action buttons. The result in
    // buttons_ and the signal are complete by then; only the widgets are left out.
    if (!actions_.send)
        return;
    actions_.save->setEnabled(buttons_.save);
    actions_.send->setEnabled(buttons_.send);
    actions_.remove->setEnabled(!deleteLocked());
    const bool saveShown = buttons_.layout == NewsComposerRules::Layout::Changes && NewsComposerRules::keepsDrafts(roleId_);
    // The action bar belongs to the screen and is shared by its panels. A check that runs while
    // another panel is showing, for instance from a file's progress, must not replace that panel's
    // buttons.
    if (isVisible() || parentView()->selectedState() == stateIndex)
        parentView()->setActionContent(saveShown ? QList<QWidget*>{actions_.save, actions_.send}
                                                 : QList<QWidget*>{actions_.remove, actions_.send});
}

// Changes the item's list only. The reference from setOriginalClassLists stays, which is what lets
// classesChanged see the difference.
void NewsMessage::setClassList(const QList<TeacherClassPtr>& classes)
{
    item_.classList = classes;
    checkContent();
}

void NewsMessage::setEditedNews(const News& saved, const QStringList& registeredFiles)
{
    // The number is read before item_ is overwritten and put back afterwards. It exists on the
    // device only, so a saved item need not carry it, and without it later endings of this
    // writing's jobs would no longer match.
    const quint64 writing = item_.composition;
    item_ = saved;
    item_.composition = writing;
    // The saved item is now what the fields are compared with, so the template and the earlier
    // class list must no longer count.
    template_.reset();
    reference_.reset();
    container_->takeSaved(saved.attachments, registeredFiles);
    container_->setIsDirty(false);
    buttons_ = {};
    checkContent();
}

// No check is run here: the constructor's listener does that when the container raises
// ATTACHMENT_ITEM_ADDED.
bool NewsMessage::addAttachmentToList(const QString& deviceFile)
{
    return container_->addAttachmentToList(deviceFile, MyConstants::MOD_CLASSNEWS, dcodeId_);
}

void NewsMessage::reloadAttachmentLists(const std::optional<Attachment>& rotated, const QString& previousUrl)
{
    // Turning a file neither adds nor removes a row, so this flag is what carries the change to
    // the rules. It stays set until the next createHeader.
    rotated_ = true;
    container_->updateDisplayAttachments(rotated, previousUrl);
    checkContent();
}

void NewsMessage::removeAttachment(int attachmentId)
{
    for (qsizetype i = 0; i < item_.attachments.size(); ++i)
        if (item_.attachments[i].id == attachmentId) {
            // The loop ends right after the removal, so the shifted indexes are not used again.
            // Only the item's list is changed here, not the container's rows.
            item_.attachments.removeAt(i);
            break;
        }
    checkContent();
}

// ---- NewsClassSelection

NewsClassSelection::NewsClassSelection(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    auto* box = column(this);
    auto* title = boldLabel(AppConfig::ui(msgkey::ui::Label79), 24);
    title->setContentsMargins(ScreenManager::px(20), ScreenManager::px(15), 0, ScreenManager::px(15));
    box->addWidget(title);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setStyleSheet(QStringLiteral("QScrollArea{border:2px solid black;}"));
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget;
    // The grid is installed on grid_ by this constructor. setClasses casts the layout back to
    // QGridLayout without a check, so its type must stay the same.
    new QGridLayout(grid_);
    scroller->setWidget(grid_);
    box->addWidget(scroller, 1);
}

void NewsClassSelection::createHeader()
{
    ViewBase* screen = parentView();
    // Back goes to the composer without raising an event, so the changed working list is not
    // confirmed; the next setClasses replaces it.
    screen->addBackButton([screen] { screen->setSelectedState(NewsStates::MESSAGE); });
    auto* save = new SaveButton;
    // The event is raised without the selection; the working list stays readable through
    // working().
    connect(save, &QAbstractButton::clicked, this,
            [this] { EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::CONFIRM_CLASS_SELECTION)); });
    screen->setActionContent({save});
    screen->removeResultLabel();
}

void NewsClassSelection::setClasses(const QList<TeacherClassPtr>& classes, const QList<TeacherClassPtr>& selected,
                                    const TeacherClassPtr& defaultClass)
{
    working_ = selected;
    default_ = defaultClass;
    for (QWidget* t : tiles_) {
        t->hide();  // off the screen at once
        // Deletion waits for the event loop, so a tile whose own signal led to this call outlives
        // its handler.
        t->deleteLater();
    }
    tiles_.clear();
    auto* grid = static_cast<QGridLayout*>(grid_->layout());
    // Three square tiles share the width at the time of this call: 730 wide with a 10 pixel
    // allowance gives a side of 240. The lower limit of 1 keeps the size positive while the screen
    // has no width yet.
    const int side = std::max(1, (parentView()->width() - ScreenManager::px(10)) / 3);
    for (int i = 0; i < classes.size(); ++i) {
        auto* tile = new ClassItem;
        tile->setFixedSize(side, side);
        tile->setTeacherClass(classes[i]);
        tile->setDefaultClass(defaultClass);
        tile->setSelectedClassList(working_);
        // Index 4, the fifth class, lands in row 1, column 1.
        grid->addWidget(tile, i / 3, i % 3);
        tiles_ << tile;
    }
}

// Matches by id, so another object for the same class still finds its entry. With 4 and 7 in the
// list, a tap on 7 leaves 4 and the next tap appends 7 again. Null and the default class are
// ignored, so the default is neither removed nor added here. Only the list changes; no tile is
// redrawn.
void NewsClassSelection::toggle(const TeacherClassPtr& c)
{
    if (!c || (default_ && c->id == default_->id))
        return;
    for (qsizetype i = 0; i < working_.size(); ++i)
        if (working_[i] && working_[i]->id == c->id) {
            working_.removeAt(i);
            return;
        }
    working_.append(c);
}

// ---- NewsTemplateSelection

NewsTemplateSelection::NewsTemplateSelection(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    auto* box = column(this);
    selection_ = new TemplateSelection;
    box->addWidget(selection_);
}

void NewsTemplateSelection::createHeader()
{
    parentView()->addBackButton([screen = parentView()] {
        // The spinner belongs to the screen, not to this panel, so it is taken down before leaving
        // or it could go on over the previous state.
        screen->removeSpinner();
        screen->onPreviousState();
    });
    parentView()->setActionContent({});
    parentView()->removeResultLabel();
}

// ---- AcknowledgementOptionsView

namespace {
// The cut-off day field. Its own range stays open: a range refuses every keystroke that passes
// through a day outside it (typing 15 over 30 December reads 15 December first), so no typed
// day was taken. The bounds apply to the arrows and once the typing ends.
class CutOffDayField : public QDateEdit {
public:
    CutOffDayField()
    {
        // editingFinished comes with Enter or the loss of focus, so a day outside the bounds may
        // stand in the field while it is being typed.
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] { setDate(bounded(date())); });
        lineEdit()->installEventFilter(this);
    }
    // Has to be called before the field is used: until then both bounds are null dates and bounded
    // has no real range to work with.
    void setBounds(const QDate& first, const QDate& last)
    {
        first_ = first;
        last_ = last;
    }
    QDate bounded(const QDate& day) const { return day < first_ ? first_ : day > last_ ? last_ : day; }
    // The day the text typed so far names, within the bounds.
    QDate taken()
    {
        // Reads the text into the date first, since OK can be pressed before editingFinished has
        // come.
        interpretText();
        setDate(bounded(date()));
        return date();
    }
    // The open range lets the base class step past an end, so the result is pulled back
    // afterwards. With 10 March as the last day, a month up from 20 February gives 20 March and
    // ends on 10 March.
    void stepBy(int steps) override
    {
        QDateEdit::stepBy(steps);
        setDate(bounded(date()));
    }

protected:
    // A tap leaves the cursor inside a section, where typed digits make no day and are refused:
    // the tapped section is selected instead, so typing replaces it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the release before the line edit does. The selection is queued so that
        // it runs after the line edit has handled the tap, which could otherwise undo it.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(
                this, [this] { setSelectedSection(currentSection()); }, Qt::QueuedConnection);
        return QDateEdit::eventFilter(watched, event);
    }
    // The base class would judge by the open range and leave both arrows on at the ends. On the
    // last day only down remains, on the first day only up.
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (date() < last_)
            enabled |= StepUpEnabled;
        if (date() > first_)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    QDate first_;
    QDate last_;
};
}  // namespace

QDate AcknowledgementOptionsView::oneYearAfter(const QDate& day)
{
    const QDate same(day.year() + 1, day.month(), day.day());
    if (same.isValid())
        return same;
    // The first of a month always exists, so the sum starts there: 1 February plus one month is 1
    // March.
    return QDate(day.year() + 1, day.month(), 1).addMonths(1);  // 29 February: 1 March
}

AcknowledgementOptionsView::AcknowledgementOptionsView(ModuleScreen* screen, QWidget* group, int state)
    : ViewPanel(screen, group, state)
{
    auto* box = column(this);
    auto* title = boldLabel(AppConfig::ui(msgkey::ui::Label77), 24);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(ScreenManager::px(80));
    box->addWidget(title);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* bodyBox = column(body);
    auto* rows = new QWidget;
    rowBox_ = column(rows);
    bodyBox->addWidget(rows);
    auto* dateBox = new QWidget;
    auto* dateRow = new QHBoxLayout(dateBox);
    dateRow->setContentsMargins(ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20));
    dateRow->addWidget(boldLabel(AppConfig::ui(msgkey::ui::Label78), 22));
    // date_ is declared as a plain QDateEdit, but the casts elsewhere in this class rely on it
    // being this field, so no other kind of editor may be put there.
    auto* field = new CutOffDayField;
    date_ = field;
    date_->setFont(Ui::font(22));
    date_->setLocale(DateTimeManager::englishLocale());
    date_->setDisplayFormat(DateTimeManager::dayFieldFormat());
    const QDate today = Clock::now().date();
    field->setBounds(today, oneYearAfter(today));
    date_->setDate(today);
    dateRow->addWidget(date_, 1);
    bodyBox->addWidget(dateBox);
    bodyBox->addStretch(1);
    scroller->setWidget(body);
    box->addWidget(scroller, 1);
}

// Sets the day back to today and turns OK off, so it has to run before setNews and
// setAcknowledgementOptions; run after them, it would discard the stored day and leave a
// preselected row with OK disabled.
void AcknowledgementOptionsView::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton();
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        connect(ok_, &QAbstractButton::clicked, this, [this] { confirm(); });
    }
    ok_->setEnabled(false);
    screen->setActionContent({ok_});
    screen->removeResultLabel();
    date_->setDisplayFormat(DateTimeManager::dayFieldFormat());  // the language may have changed
    date_->setDate(static_cast<CutOffDayField*>(date_)->bounded(Clock::now().date()));
}

// Must come before setAcknowledgementOptions, which reads preselect_ while making the rows. The
// option's own cut-off date takes precedence over the item's, and today is used when neither can
// be read as a day.
void AcknowledgementOptionsView::setNews(const std::optional<News>& news)
{
    preselect_ = news ? news->acknowledgementType.id : AcknowledgementOption::NONE;
    QDate start = Clock::now().date();
    if (news) {
        const QString stored =
            !news->acknowledgementType.cutOffDate.isEmpty() ? news->acknowledgementType.cutOffDate : news->cutOffDate;
        if (const auto day = DateTimeManager::readDate(stored))
            start = *day;
    }
    date_->setDate(static_cast<CutOffDayField*>(date_)->bounded(start));  // outside the bounds: the nearer one
}

void AcknowledgementOptionsView::setAcknowledgementOptions(const QList<AcknowledgementOption>& options)
{
    options_ = options;
    chosen_.reset();
    for (QPushButton* r : rows_) {
        r->hide();  // off the screen at once
        r->deleteLater();
    }
    rows_.clear();
    for (int i = 0; i < options.size(); ++i) {
        auto* row = new QPushButton(AcknowledgementOption::optionText(options[i].id, AppConfig::ui(msgkey::ui::Label20)));
        row->setCheckable(true);
        row->setFont(Ui::font(22));
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-bottom:1px solid #CCCCCC;padding:%1px;}"
                                          "QPushButton:checked{background:#FFE0CC;color:#FF6600;}")
                               .arg(ScreenManager::px(20)));
        // The row keeps its index, which is valid because rows and options are always rebuilt
        // together and in the same order.
        connect(row, &QPushButton::clicked, this, [this, i] { choose(i); });
        rowBox_->addWidget(row);
        rows_ << row;
    }
    // Only the first option with the preselected id is chosen. When none matches, nothing is
    // chosen and OK stays off until a tap.
    for (int i = 0; i < options.size(); ++i)
        if (options[i].id == preselect_) {
            choose(i);
            break;
        }
    if (!chosen_ && ok_)
        ok_->setEnabled(false);
}

void AcknowledgementOptionsView::choose(int row)
{
    if (row < 0 || row >= options_.size())
        return;
    // Every row is set, including the tapped one: a tap on the chosen row has just unchecked it,
    // and this checks it again. setChecked does not emit clicked, so choose is not entered a
    // second time.
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i]->setChecked(i == row);
    chosen_ = options_[row];
    if (ok_)
        ok_->setEnabled(true);
}

// Raises nothing and returns false while no option is chosen. The date goes into a copy, so
// chosen_ and the options keep their own values and a second confirm reads the field afresh.
bool AcknowledgementOptionsView::confirm()
{
    if (!chosen_)
        return false;
    AcknowledgementOption picked = *chosen_;
    picked.cutOffDate = static_cast<CutOffDayField*>(date_)->taken().toString(QStringLiteral("yyyy-MM-dd"));
    EventDispatcher::of(this)->dispatch(
        AcknowledgementOptionEvent(AcknowledgementOptionEvent::ACKNOWLEDGEMENT_OPTION_SET, picked));
    return true;
}
