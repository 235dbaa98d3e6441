/*
 * Builds the four panels in which a daily log, or one update of it, is given its type, written,
 * tagged and dated. The writing, tagging and date panels each hold their own copy of the log:
 * setDailyLog or fill puts it in, and a TAG or SAVE_LOG event carries the whole copy out through
 * the panel's dispatcher. The tagging panel raises its tag and class changes as events and gets
 * the changed log back through setDailyLog. In the writing and tagging panels createHeader may run
 * before or after the log is set, because their button rules return early until the buttons exist
 * and createHeader applies them again.
 */
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogDateSelection.h"
#include "dailylog/DailyLogHeader.h"
#include "dailylog/DailyLogTagSelection.h"
#include "dailylog/DailyLogTypeSelection.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/ClassEvent.h"
#include "classes/PhotoWait.h"
#include "classview/ChildItem.h"
#include "classview/ClassItem.h"
#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogItem.h"
#include "dailylog/DailyLogStates.h"
#include "inbox/InboxType.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/boxes/PictureTile.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/list/SquareTileGrid.h"
#include "view/ui/custom/text/OutsideText.h"
#include "view/ui/custom/pickers/Calendar.h"
#include "view/ui/custom/pickers/CalendarEvent.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString ui(UiKey key) { return AppConfig::ui(key); }
QVBoxLayout* column(QWidget* w)
{
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}
// Wraps body in a scroll area that scrolls vertically only. setWidget hands body to the area, so
// callers create it without a parent and never delete it. The resizable flag makes body follow the
// viewport's width, which the word-wrapped labels and the grids inside rely on.
QScrollArea* scroller(QWidget* body, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(body);
    Ui::enableKineticScrolling(s);
    return s;
}
// A date counts as not set when it is blank or the all-zero database value; the date panel then
// starts from the present time instead of parsing it.
bool isNone(const QString& datetime) { return datetime.trimmed().isEmpty() || datetime == QLatin1String("0000-00-00 00:00:00"); }
// A tile that reports taps (teacher, teachers and plain class tiles).
class Tile : public QLabel {
public:
    using QLabel::QLabel;
    // May stay empty, in which case the tile ignores taps.
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Sliding off the tile before letting go cancels the tap, since only a release inside its
        // bounds counts.
        if (onTap && rect().contains(e->position().toPoint()))
            onTap();
    }
};
}  // namespace

// ---- button rule

namespace DailyLogComposerRules {

// Decides which buttons the writing panel shows and enables, from the input alone, so the cases
// can be followed without any widget. The order of the cases matters: a log without an id is
// settled first, then one not being edited, and only an edited stored log reaches the comparisons
// with what was stored. Example: id 0, text "Nap", one person tagged and no attachment in process
// enables both save and send; the same input with processing set enables neither.
Buttons rule(const Input& in)
{
    const bool blank = Manager::isTextEmpty(in.text);
    // Outcome for writing that can be saved: save is on and send needs someone tagged, but both
    // stay off while processing is set, so a log cannot leave with an unfinished attachment.
    const auto a = [&in] { return in.processing ? Buttons{false, false, false} : Buttons{false, true, in.tagged}; };
    // Outcome for empty text: delete takes the place of save and nothing can be sent.
    const Buttons b{true, false, false};
    // Outcome for an unchanged stored log: there is nothing to save, so delete is offered, yet the
    // log can still be sent once someone is tagged.
    const Buttons c{true, false, in.tagged};
    if (in.logId <= 0)
        return blank ? b : a();
    // Outside edit mode delete is never offered; blank text or an unfinished attachment turns both
    // buttons off rather than swapping them.
    if (!in.isEdit) {
        const bool ok = !blank && !in.processing;
        return Buttons{false, ok, ok && in.tagged};
    }
    if (blank)
        return b;
    if (!Manager::isTextEmpty(in.stored, in.text))
        return a();
    if (in.holdsAttachments && in.newOrRemoved)
        return a();
    return c;
}

}  // namespace DailyLogComposerRules

// ---- header

DailyLogHeader::DailyLogHeader(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), title_(Ui::plainLabel({}, this)),
      tag_(new ImageButton(QStringLiteral("Tagging"), this)), attach_(new ImageButton(QStringLiteral("Attach_up"), this))
{
    setAutoFillBackground(true);
    Ui::setBackground(this, 0x545C69);
    setMinimumHeight(Ui::px(95));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(10), Ui::px(5), Ui::px(10), Ui::px(5));
    row->addWidget(icon_);
    Ui::setTextColour(title_, 0xFFFFFF);
    title_->setFont(Ui::font(28, true));
    row->addWidget(title_, 1);
    row->addWidget(tag_);
    row->addWidget(attach_);
    connect(tag_, &QAbstractButton::clicked, this, &DailyLogHeader::tagClicked);
    connect(attach_, &QAbstractButton::clicked, this, &DailyLogHeader::attachClicked);
}

void DailyLogHeader::setLogType(int type)
{
    icon_->setPixmap(Assets::bitmap(DailyLogLook::typeIcon(type))
                         .scaled(Ui::px(75), Ui::px(75), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    title_->setText(DailyLogLook::typeTitle(type));
}

// An ImageButton gets its picture name when it is built, so changing the mark means a new button
// in the old one's place in the row. Deleting the old button drops its connection too, which is
// why tagClicked is connected again; without that the button would go dead after the first call.
void DailyLogHeader::setHasTagged(bool tagged)
{
    auto* next = new ImageButton(tagged ? QStringLiteral("Tagged") : QStringLiteral("Tagging"), this);
    // The layout hands back the old button's item, which is ours to delete.
    delete static_cast<QHBoxLayout*>(layout())->replaceWidget(tag_, next);
    delete tag_;
    tag_ = next;
    connect(tag_, &QAbstractButton::clicked, this, &DailyLogHeader::tagClicked);
}

// ---- type list

DailyLogTypeSelection::DailyLogTypeSelection(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    auto* box = column(this);
    auto* body = new QWidget;
    list_ = column(body);
    list_->addStretch(1);
    box->addWidget(scroller(body, this));
}

// The action area and the result label belong to the parent screen, so this panel, which has no
// buttons of its own, empties them on entry.
void DailyLogTypeSelection::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(DailyLogStates::LIST); });
    parentView()->setActionContent({});
    parentView()->removeResultLabel();
}

// Replaces the whole list. The rows and types_ are renewed together because each row remembers
// only its index, which choose looks up in types_. An empty list leaves just the stretch.
void DailyLogTypeSelection::setLogTypes(const QList<DailyLogType>& types)
{
    qDeleteAll(rows_);
    rows_.clear();
    types_ = types;
    for (int i = 0; i < types.size(); ++i) {
        auto* row = new Tile;
        row->setAutoFillBackground(true);
        row->setStyleSheet(QStringLiteral("background:white;border:1px solid #CCCCCC;"));
        row->setFixedHeight(Ui::px(95));
        auto* line = new QHBoxLayout(row);
        auto* icon = new QLabel(row);
        icon->setFixedSize(Ui::px(65), Ui::px(65));
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(Assets::bitmap(DailyLogLook::typeIcon(types.at(i).id))
                            .scaled(Ui::px(60), Ui::px(60), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        line->addWidget(icon);
        auto* title = Ui::plainLabel(types.at(i).title, row);
        title->setFont(Ui::font(26, true));
        // A style sheet without a selector also applies to the child widgets, so the title would
        // otherwise draw the row's grey border around itself.
        title->setStyleSheet(QStringLiteral("border:none;"));
        line->addWidget(title, 1);
        row->onTap = [this, i] { choose(i); };
        // The number of rows so far is the position just before the trailing stretch: with two
        // rows present the third goes in at 2 and the stretch moves to 3, which keeps the rows at
        // the top.
        list_->insertWidget(int(rows_.size()), row);
        rows_.append(row);
    }
}

// An index outside types_ is ignored, so no event goes out without a type.
void DailyLogTypeSelection::choose(int index)
{
    if (index < 0 || index >= types_.size())
        return;
    DailyLogEvent e(DailyLogEvent::LOG_TYPE_SELECTED);
    e.logType = types_.at(index);
    EventDispatcher::of(this)->dispatch(e);
}

// ---- composer

DailyLogMessage::DailyLogMessage(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    // Builds the controls for both uses of the panel, a whole log and an update of one;
    // setDailyLog later shows one set and hides the other. The text and attachment signals all
    // lead to checkButtons, which does nothing until createHeader has made the buttons.
    auto* box = column(this);
    header_ = new DailyLogHeader(this);
    box->addWidget(header_);
    auto* body = new QWidget;
    auto* col = column(body);
    logPanel_ = new QWidget(body);
    logPanel_->setAutoFillBackground(true);
    Ui::setBackground(logPanel_, 0xFFF9D9);
    auto* logBox = new QVBoxLayout(logPanel_);
    logText_ = Ui::plainLabel({}, logPanel_);
    logText_->setWordWrap(true);
    logText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    logBox->addWidget(logText_);
    col->addWidget(logPanel_);
    updateCaption_ = Ui::plainLabel(ui(msgkey::ui::Label216), body);
    updateCaption_->setFont(Ui::font(24, true));
    col->addWidget(updateCaption_);
    updateText_ = new QPlainTextEdit(body);
    updateText_->setMinimumHeight(Ui::px(250));
    col->addWidget(updateText_);
    content_ = new ContentInput;
    content_->setParent(body);
    content_->setMinimumHeight(Ui::px(300));
    col->addWidget(content_);
    container_ = new AttachmentContainer(body);
    container_->setModule(InboxType::DAILY_LOG);
    col->addWidget(container_);
    col->addStretch(1);
    box->addWidget(scroller(body, this), 1);

    connect(content_, &ContentInput::changed, this, &DailyLogMessage::checkButtons);
    connect(updateText_, &QPlainTextEdit::textChanged, this, &DailyLogMessage::checkButtons);
    // What is typed and attached lives only in the widgets until now, so it is gathered into log_
    // first; otherwise the tagging panel would be handed the log without the latest text and
    // files.
    connect(header_, &DailyLogHeader::tagClicked, this, [this] {
        log_ = writtenLog();
        raise(DailyLogEvent::TAG, log_);
    });
    connect(header_, &DailyLogHeader::attachClicked, this, [this] {
        if (QWidget* f = focusWidget())
            f->clearFocus();
        EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
    });
    // The container reports attachments added and changes in their processing on its own
    // dispatcher. Both can alter the result of the button rule, for instance when the last file in
    // process finishes and save may come on.
    EventDispatcher* rows = EventDispatcher::of(container_);
    for (const QString& type : {AttachmentEvent::ATTACHMENT_ITEM_ADDED, AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS})
        rows->listen<AttachmentEvent>(type, this, [this](const AttachmentEvent&) { checkButtons(); });
}

void DailyLogMessage::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([screen] { screen->setSelectedState(DailyLogStates::LIST); });
    // The presses are connected only when make reports true, so that entering the panel again does
    // not connect them twice and raise two saves for one press.
    if (actions_.make(this)) {
        // writtenLog starts from a copy of log_, so publishOrDraft is set after it, on the log
        // that is sent: 0 for the save button, 1 for the send button.
        const auto press = [this](int publishOrDraft) {
            log_ = writtenLog();
            log_.publishOrDraft = publishOrDraft;
            raise(DailyLogEvent::SAVE_LOG, log_);
        };
        connect(actions_.save, &QAbstractButton::clicked, this, [press] { press(0); });
        connect(actions_.send, &QAbstractButton::clicked, this, [press] { press(1); });
        // Deleting carries no log in the event; DeleteDailyLog works from the model's selectedLog.
        connect(actions_.remove, &QAbstractButton::clicked, this, [this] { raise(DailyLogEvent::DELETE_LOG); });
    }
    // The dirty flag counts as an attachment change in checkButtons, so it has to be cleared
    // before the call below or an untouched log would look edited.
    container_->setIsDirty(false);
    checkButtons();
}

// True only when the index really points at an update, which is what lets the methods below use
// updates.at(updateIndex_) without checking. With two updates, index 1 passes and index 2 does
// not; the panel then treats the log as a whole log.
bool DailyLogMessage::isUpdate() const { return log_.isUpdate && updateIndex_ >= 0 && updateIndex_ < log_.updates.size(); }

// Loads a log into the widgets. updateIndex_ and isEdit_ are read here, not set, so they must
// already fit this log. log_ is assigned first because isUpdate and the checkButtons calls set off
// by text changes read it. Those calls may see half-filled widgets; the one at the end settles the
// buttons.
void DailyLogMessage::setDailyLog(const DailyLog& log)
{
    log_ = log;
    header_->setLogType(log.type);
    header_->setHasTagged(!log.tagged.isEmpty());
    const bool update = isUpdate();
    logPanel_->setVisible(update);
    updateCaption_->setVisible(update);
    updateText_->setVisible(update);
    content_->setVisible(!update);
    content_->clear();
    // The container is emptied before the stored attachments are added, so that files of the log
    // shown before do not end up in this one.
    container_->reset();
    container_->setIsDirty(false);
    if (update) {
        // For an update the log it belongs to is shown read-only above the input, its date on the
        // first line and its text below.
        OutsideText::wrap(logText_, log.datetime + QLatin1Char('\n') + log.content, OutsideText::OPENED_CHARS);
        const DailyLogUpdate& u = log.updates.at(updateIndex_);
        updateText_->setPlainText(u.content);
        if (!u.attachments.isEmpty())
            container_->addExistingAttachments(u.attachments, isEdit_);
    } else {
        updateText_->clear();
        if (!log.content.isEmpty())
            content_->setText(log.content);
        if (!log.attachments.isEmpty())
            container_->addExistingAttachments(log.attachments, isEdit_);
    }
    checkButtons();
}

// The text now in the visible input, as against storedText, which is the text held in log_; the
// button rule compares the two.
QString DailyLogMessage::text() const { return isUpdate() ? updateText_->toPlainText() : content_->text(); }

QString DailyLogMessage::storedText() const { return isUpdate() ? log_.updates.at(updateIndex_).content : log_.content; }

// Returns a copy of log_ with the present text and attachments put into the update or the log
// itself. log_ stays as it was, so callers that want to keep the result assign it back. The other
// fields, such as the tags and the date, come through unchanged.
DailyLog DailyLogMessage::writtenLog()
{
    DailyLog out = log_;
    const AttachmentList files = container_->attachments();
    if (isUpdate()) {
        out.updates[updateIndex_].content = updateText_->toPlainText();
        out.updates[updateIndex_].attachments = files;
    } else {
        out.content = content_->text();
        out.attachments = files;
    }
    return out;
}

bool DailyLogMessage::addAttachmentToList(const QString& deviceFile)
{
    return container_->addAttachmentToList(deviceFile, MyConstants::MOD_DAILYLOG, dcodeId_);
}

// Takes the attachment out of the held log only; the container's rows are not touched here. An id
// that is not found changes nothing.
void DailyLogMessage::removeAttachment(int attachmentId)
{
    AttachmentList& list = isUpdate() ? log_.updates[updateIndex_].attachments : log_.attachments;
    list.removeIf([attachmentId](const Attachment& a) { return a.id == attachmentId; });
}

// Collects the state of the widgets, asks the rule and applies the answer. It runs on each text
// change, so it must stay free of side effects on the log.
void DailyLogMessage::checkButtons()
{
    // The log may be set before createHeader has made the buttons; createHeader calls this method
    // itself, so nothing is lost by returning.
    if (!actions_.send)
        return;
    DailyLogComposerRules::Input in;
    in.logId = log_.id;
    in.isEdit = isEdit_;
    in.text = text();
    in.stored = storedText();
    in.holdsAttachments = container_->count() > 0;
    in.newOrRemoved = container_->hasAttachmentChanges() || container_->isDirty();
    in.processing = container_->checkProcessingAndErrorAttachments();
    in.tagged = !log_.tagged.isEmpty();
    const DailyLogComposerRules::Buttons b = DailyLogComposerRules::rule(in);
    // Delete and save share one place beside send and are never shown together.
    if (b.showsDelete)
        parentView()->setActionContent({actions_.remove, actions_.send});
    else
        parentView()->setActionContent({actions_.save, actions_.send});
    actions_.save->setEnabled(b.save);
    actions_.send->setEnabled(b.send);
    actions_.remove->setEnabled(true);
}

void DailyLogMessage::raise(const QString& type, const std::optional<DailyLog>& log)
{
    EventDispatcher::of(this)->dispatch(DailyLogEvent(type, log));
}

// ---- tag screen

namespace {
// The mark of a selected teachers or teacher tile.
const QColor TAG_MARK = Ui::colour(0xFFDF7D, 0.4);
}  // namespace

DailyLogTagSelection::DailyLogTagSelection(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    // The body's layout runs from top to bottom: heading, the grid with the Teachers and class
    // tiles, the teacher section that buildTeachers inserts after the grid, the children's
    // sections in their own layout, then a stretch that keeps all of it at the top.
    auto* outer = column(this);
    auto* body = new QWidget;
    // The tiles' marks are laid over white.
    body->setAutoFillBackground(true);
    QPalette ground = body->palette();
    ground.setColor(QPalette::Window, Qt::white);
    body->setPalette(ground);
    box_ = new QVBoxLayout(body);
    box_->setContentsMargins(Ui::px(20), Ui::px(40), Ui::px(20), Ui::px(20));
    box_->setSpacing(0);
    auto* heading = Ui::plainLabel(QStringLiteral("Please Select:"), body);
    heading->setFont(Ui::font(28, true));
    box_->addWidget(heading);
    grid_ = new SquareTileGrid(4, body);
    box_->addWidget(grid_);
    sectionsBox_ = new QVBoxLayout;
    sectionsBox_->setSpacing(0);
    box_->addLayout(sectionsBox_);
    box_->addStretch(1);
    outer->addWidget(scroller(body, this));
}

void DailyLogTagSelection::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([screen] { screen->setSelectedState(DailyLogStates::MESSAGE); });
    // The buttons are made once and reused on each entry, so their presses are connected only
    // once.
    if (!save_) {
        save_ = new ImageButton(QStringLiteral("Save_up"), this);
        send_ = new ImageButton(QStringLiteral("SendMessage"), this);
        save_->hide();
        send_->hide();
        // The taps in this panel raise events and do not edit log_, so what is saved here is the
        // log last given by fill or setDailyLog, with publishOrDraft set by the button.
        const auto press = [this](int publishOrDraft) {
            log_.publishOrDraft = publishOrDraft;
            DailyLogEvent e(DailyLogEvent::SAVE_LOG, log_);
            EventDispatcher::of(this)->dispatch(e);
        };
        connect(save_, &QAbstractButton::clicked, this, [press] { press(0); });
        connect(send_, &QAbstractButton::clicked, this, [press] { press(1); });
    }
    screen->setActionContent({save_, send_});
    send_->setEnabled(false);
    applyRule();
}

// Makes a teacher's tile and fills in the photo: at once when it is held, later when there is only
// an image to load, and not at all when there is neither. The teacher must not be null;
// buildTeachers skips null entries.
PictureTile* DailyLogTagSelection::teacherTile(const TeacherPtr& teacher)
{
    auto* t = new PictureTile(teacher->name, 22, 2);
    t->setSelectionColour(TAG_MARK);
    t->pictureLabel()->setObjectName(QStringLiteral("teacherPhoto"));
    t->nameLabel()->setObjectName(QStringLiteral("teacherName"));
    // The photo can arrive after the tile was deleted by a rebuild, so the callback holds a
    // guarded pointer that turns null with the tile.
    QPointer<PictureTile> shown(t);
    const auto put = [shown](const QPixmap& p) {
        if (shown && !p.isNull())
            shown->setPicture(p);
    };
    if (!teacher->photo.isNull()) {
        put(teacher->photo);
    } else if (!teacher->img.isEmpty()) {
        // The wait is registered before loading starts, so a photo that is ready immediately is
        // not missed. A failed load is only logged and the tile keeps the look it has.
        PhotoWait::whenLoaded(
            teacher, t, [put](const Teacher& r) { put(r.photo); },
            [](const QString& error) { LogManager::log(QStringLiteral("onTeacherPhotoError: ") + LogManager::shorten(error)); });
        teacher->loadPhoto();
    }
    return t;
}

// The maps hold plain pointers to tiles that live in the grid and the sections, so they are
// emptied together with them; a leftover entry would point at a deleted widget.
void DailyLogTagSelection::clearThumbnailLists()
{
    grid_->clear();
    delete teacherSection_;
    teacherSection_ = nullptr;
    qDeleteAll(sections_);
    sections_.clear();
    childTiles_.clear();
    teacherTiles_.clear();
    classTiles_.clear();
    teachersTile_ = nullptr;
}

// Rebuilds the panel for one log. The state is stored before any tile is made, because
// buildTeachers and showChildren read teachers_ and log_. Class tiles come before the last loop,
// which looks them up by id.
void DailyLogTagSelection::fill(const DailyLog& log, int updateIndex, const TeacherPtr& me, const TeacherClassPtr& current,
                                const QList<TeacherPtr>& teachers, const TeacherClassList& classes)
{
    clearThumbnailLists();
    updateIndex_ = updateIndex;
    log_ = log;
    hasLog_ = true;
    me_ = me;
    current_ = current;
    teachers_ = teachers;
    classes_ = classes;
    teachersTile_ = new PictureTile(QStringLiteral("Teachers"), 24, 1);
    teachersTile_->setObjectName(QStringLiteral("teachersTile"));
    teachersTile_->setSelectionColour(TAG_MARK);
    teachersTile_->setPicture(Assets::bitmap(QStringLiteral("Teachers")));
    teachersTile_->onTap = [this] { tapTeachers(); };
    grid_->addTile(teachersTile_);
    for (const TeacherClassPtr& c : classes) {
        if (!c)
            continue;
        auto* t = new ClassItem;
        t->setTeacherClass(c);
        t->setHighlightToYellow();
        t->setDefaultClass(current_);  // its tap changes nothing
        // The tile has already changed its own selection when this event arrives, so classTapped
        // is given the new state. The event is stopped here so that listeners further out do not
        // take it for an ordinary change of class.
        EventDispatcher::of(t)->listen<ClassEvent>(ClassEvent::CLASS_SELECTED, t, [this, t, id = c->id](const ClassEvent& e) {
            e.stopPropagation();
            classTapped(id, t->isSelected());
        });
        grid_->addTile(t);
        classTiles_.insert(c->id, t);
    }
    buildTeachers();
    for (const TeacherClassPtr& c : classes)
        if (c && log_.classes.contains(c->id)) {
            // Selecting the tile raises no ADD_CLASS, as the log already names this class. Its
            // children are shown at once if they are loaded; otherwise the list is requested and
            // the section waits for a later showChildren call.
            classTiles_.value(c->id)->setSelected(true);
            if (c->children)
                showChildren(c);
            else
                EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::GET_STUDENT_LIST, c));
        }
    applyRule();
}

// Builds the teacher section afresh with the marks taken from log_.tagged. Both fill and
// tapTeachers use it, so an existing section is deleted first; deleting a null one is harmless.
void DailyLogTagSelection::buildTeachers()
{
    delete teacherSection_;
    teacherSection_ = new QWidget(grid_->parentWidget());
    auto* col = new QVBoxLayout(teacherSection_);
    col->setContentsMargins(0, Ui::px(10), 0, 0);
    col->setSpacing(0);
    auto* heading = Ui::plainLabel(QStringLiteral("Teacher(s):"), teacherSection_);
    heading->setFont(Ui::font(28, true));
    col->addWidget(heading);
    auto* g = new SquareTileGrid(4, teacherSection_);
    teacherTiles_.clear();
    for (const TeacherPtr& t : teachers_) {
        if (!t)
            continue;
        PictureTile* w = teacherTile(t);
        w->onTap = [this, id = t->id] { tapTeacher(id); };
        w->setSelected(log_.tagged.contains(t->id));
        g->addTile(w);
        teacherTiles_.insert(t->id, w);
    }
    col->addWidget(g);
    // Inserting right after the grid keeps the teachers above the children's sections, also when
    // the section is built again later.
    box_->insertWidget(box_->indexOf(grid_) + 1, teacherSection_);
    // The Teachers tile is marked for as long as the section is shown; tapTeachers reads that mark
    // to know which way to switch.
    if (teachersTile_)
        teachersTile_->setSelected(true);
}

// Adds the section of one class. It does nothing while the children are not loaded, when the
// section is already there, or when the log no longer names the class. The last case covers a late
// list: if class 7 is switched off while its students are being fetched, the reply adds no section
// once the updated log has been set. Sections stand in the order they are added, not in that of
// the class tiles.
void DailyLogTagSelection::showChildren(const TeacherClassPtr& cls)
{
    if (!cls || !cls->children || sections_.contains(cls->id) || !log_.classes.contains(cls->id))
        return;
    auto* section = new QWidget(grid_->parentWidget());
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, Ui::px(10), 0, 0);
    col->setSpacing(0);
    auto* heading = Ui::plainLabel(cls->name, section);
    heading->setFont(Ui::font(28, true));
    Ui::setTextColour(heading, 0xF4BE64);
    col->addWidget(heading);
    auto* g = new SquareTileGrid(4, section);
    QHash<int, QWidget*> tiles;
    for (const ChildPtr& child : *cls->children) {
        if (!child)
            continue;
        auto* item = new ChildItem;
        item->isMultipleSelect = true;
        item->clearBG = true;
        item->setHighlightToYellow();
        item->setChild(child);
        // Teachers and children share the one tagged list, so both kinds of tile look up their
        // mark there by id.
        item->setSelected(log_.tagged.contains(child->id) ? 1 : 0);
        EventDispatcher::of(item)->listen<ClassEvent>(
            ClassEvent::CHILD_SELECTED, item, [this, item, id = child->id](const ClassEvent& e) {
                e.stopPropagation();
                raise(item->isSelected() ? DailyLogEvent::ADD_TAG : DailyLogEvent::REMOVE_TAG, id);
            });
        g->addTile(item);
        tiles.insert(child->id, item);
    }
    col->addWidget(g);
    sectionsBox_->addWidget(section);
    sections_.insert(cls->id, section);
    childTiles_.insert(cls->id, tiles);
}

// Takes over a changed log without rebuilding the tiles, so the sections and marks stay as the
// user left them and only the buttons are worked out again.
void DailyLogTagSelection::setDailyLog(const DailyLog& log)
{
    log_ = log;
    hasLog_ = true;
    applyRule();
}

// Save needs text, an attachment or a tag in the log or the chosen update; send needs a tag. A log
// with no text and no files but one teacher tagged can therefore be both saved and sent, while one
// with text and no tags can only be saved.
void DailyLogTagSelection::applyRule()
{
    if (!save_)
        return;
    // Until a log has been set there is nothing to save, and a press would send an empty one.
    if (!hasLog_) {
        save_->setEnabled(false);
        send_->setEnabled(false);
        return;
    }
    const bool tagged = !log_.tagged.isEmpty();
    bool save = false;
    if (log_.isUpdate) {
        if (updateIndex_ >= 0 && updateIndex_ < log_.updates.size()) {
            const DailyLogUpdate& u = log_.updates.at(updateIndex_);
            save = !Manager::isTextEmpty(u.content) || !u.attachments.isEmpty() || tagged;
        }
    } else {
        save = !Manager::isTextEmpty(log_.content) || !log_.attachments.isEmpty() || tagged;
    }
    save_->setEnabled(save);
    send_->setEnabled(tagged);
}

// Shows or hides the teacher section. Hiding also untags the teachers, except the writer. With
// writer 3, teachers 3, 5 and 8, and tags 3, 5 and 41, only 5 gets a REMOVE_TAG: 3 is the writer,
// 8 is not tagged and 41 is not in the teacher list.
void DailyLogTagSelection::tapTeachers()
{
    if (!teachersTile_)
        return;
    const bool on = !teachersTile_->isSelected();
    if (on) {
        buildTeachers();
        return;
    }
    // The loop runs over teachers_ and not over the tags, because a listener may answer each event
    // with setDailyLog, which replaces log_ while the loop is still running.
    for (const TeacherPtr& t : teachers_)
        if (t && (!me_ || t->id != me_->id) && log_.tagged.contains(t->id))
            raise(DailyLogEvent::REMOVE_TAG, t->id);
    delete teacherSection_;
    teacherSection_ = nullptr;
    teacherTiles_.clear();
    teachersTile_->setSelected(false);
}

void DailyLogTagSelection::tapTeacher(int id)
{
    PictureTile* t = teacherTiles_.value(id);
    if (!t)
        return;
    // No event is raised for the writer, so the tag stays in the log as well as on the tile.
    if (me_ && id == me_->id) {
        t->setSelected(true);  // the writer stays tagged
        return;
    }
    const bool on = !t->isSelected();
    t->setSelected(on);
    raise(on ? DailyLogEvent::ADD_TAG : DailyLogEvent::REMOVE_TAG, id);
}

// Does in code what a finger on a class tile does: it flips the selection itself and then takes
// the same path through classTapped. An unknown id is ignored.
void DailyLogTagSelection::tapClass(int id)
{
    ClassItem* t = classTiles_.value(id);
    if (!t)
        return;
    if (current_ && id == current_->id)
        return;  // the class the log is written in stays, as its tile's own tap leaves it
    t->setSelected(!t->isSelected());
    classTapped(id, t->isSelected());
}

// Acts on a class tile whose selection has already changed; on is the new state. The log's own
// class is set back to selected and raises nothing.
void DailyLogTagSelection::classTapped(int id, bool on)
{
    if (current_ && id == current_->id) {
        classTiles_.value(id)->setSelected(true);
        return;
    }
    if (on) {
        // The class is added to the log before its students are requested, since showChildren
        // refuses a class that log_ does not name yet.
        raise(DailyLogEvent::ADD_CLASS, id);
        for (const TeacherClassPtr& c : classes_)
            if (c && c->id == id)
                EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::GET_STUDENT_LIST, c));
        return;
    }
    raise(DailyLogEvent::REMOVE_CLASS, id);
    // The tiles leave the map before the events go out but live until their section is deleted at
    // the end, so their marks can still be read. Switching off class 7 with child 41 marked and 42
    // not raises REMOVE_CLASS for 7 and REMOVE_TAG for 41. If the section was never built, the map
    // is empty and the final delete gets a null pointer, which is harmless.
    const QHash<int, QWidget*> tiles = childTiles_.take(id);
    for (auto it = tiles.constBegin(); it != tiles.constEnd(); ++it)
        if (static_cast<ChildItem*>(it.value())->isSelected())
            raise(DailyLogEvent::REMOVE_TAG, it.key());
    delete sections_.take(id);
}

void DailyLogTagSelection::tapChild(int classId, int childId)
{
    // An unknown class or child gives a null pointer and the tap is dropped. The cast holds
    // because showChildren puts only ChildItem widgets into this map.
    if (auto* item = static_cast<ChildItem*>(childTiles_.value(classId).value(childId))) {
        item->setSelected(item->isSelected() ? 0 : 1);
        raise(item->isSelected() ? DailyLogEvent::ADD_TAG : DailyLogEvent::REMOVE_TAG, childId);
    }
}

// The id is that of a person for the tag events and of a class for the class events; type tells
// the listener which.
void DailyLogTagSelection::raise(const QString& type, int id)
{
    DailyLogEvent e(type);
    e.id = id;
    EventDispatcher::of(this)->dispatch(e);
}

// ---- date screen

DailyLogDateSelection::DailyLogDateSelection(ModuleScreen* screen, QWidget* group, int state) : ViewPanel(screen, group, state)
{
    // Lays out the fixed parts only. The calendar itself is missing until setDailyLog creates it,
    // as it needs the log's day, which is why the methods below check calendar_ for null.
    auto* box = column(this);
    header_ = new DailyLogHeader(this);
    box->addWidget(header_);
    // The date and time are written into log_ first, so that the log handed to the tagging panel
    // has what is picked now.
    connect(header_, &DailyLogHeader::tagClicked, this, [this] {
        writeDateTime();
        EventDispatcher::of(this)->dispatch(DailyLogEvent(DailyLogEvent::TAG, log_));
    });
    connect(header_, &DailyLogHeader::attachClicked, this, [this] {
        if (QWidget* f = focusWidget())
            f->clearFocus();
        EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
    });
    calendarBox_ = new QWidget(this);
    calendarBoxLayout_ = new QVBoxLayout(calendarBox_);
    calendarBoxLayout_->setContentsMargins(Ui::px(20), Ui::px(20), Ui::px(20), 0);
    calendarBoxLayout_->setSpacing(0);
    auto* bar = new QWidget(calendarBox_);
    bar->setAutoFillBackground(true);
    Ui::setBackground(bar, 0x199BCF);
    bar->setFixedHeight(Ui::px(75));
    auto* barRow = new QHBoxLayout(bar);
    backMonth_ = new ImageButton(QStringLiteral("Date_back_up"), bar);
    forwardMonth_ = new ImageButton(QStringLiteral("Date_forward_up"), bar);
    monthTitle_ = Ui::plainLabel({}, bar);
    monthTitle_->setAlignment(Qt::AlignCenter);
    monthTitle_->setFont(Ui::font(30));
    Ui::setTextColour(monthTitle_, 0xFFFFFF);
    barRow->addWidget(backMonth_);
    barRow->addWidget(monthTitle_, 1);
    barRow->addWidget(forwardMonth_);
    calendarBoxLayout_->addWidget(bar);
    connect(backMonth_, &QAbstractButton::clicked, this, [this] { stepMonth(false); });
    connect(forwardMonth_, &QAbstractButton::clicked, this, [this] { stepMonth(true); });
    box->addWidget(calendarBox_);

    auto* timeRow = new QHBoxLayout;
    timeRow->addStretch(25);
    auto* timeLabel = Ui::plainLabel(ui(msgkey::ui::Label114), this);
    timeLabel->setFont(Ui::font(25));
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeRow->addWidget(timeLabel, 35);
    time_ = new CustomTimePicker(this);
    timeRow->addWidget(time_, 40);
    box->addLayout(timeRow, 1);
    connect(time_, &CustomTimePicker::changed, this, [this] { writeDateTime(); });

    auto* notifyArea = new QWidget(this);
    notifyArea->setAutoFillBackground(true);
    Ui::setBackground(notifyArea, 0xCCCCCC);
    auto* notifyRow = new QHBoxLayout(notifyArea);
    notify_ = new QCheckBox(ui(msgkey::ui::Label224), notifyArea);
    notify_->setFont(Ui::font(24));
    Ui::sizeCheckBox(notify_, Ui::px(50));
    notifyRow->addWidget(notify_);
    box->addWidget(notifyArea);
    connect(notify_, &QCheckBox::toggled, this, [this](bool on) { log_.notifyPrincipal = on; });
}

void DailyLogDateSelection::createHeader()
{
    ViewBase* screen = parentView();
    // What was picked stays in the log (the mediator hands it back when the screen goes).
    screen->addBackButton([this, screen] {
        writeDateTime();
        screen->setSelectedState(DailyLogStates::MESSAGE);
    });
    auto* save = new ImageButton(QStringLiteral("Save_up"), this);
    auto* send = new ImageButton(QStringLiteral("SendMessage"), this);
    connect(save, &QAbstractButton::clicked, this, [this] { press(0); });
    connect(send, &QAbstractButton::clicked, this, [this] { press(1); });
    screen->setActionContent({save, send});
}

bool DailyLogDateSelection::isUpdate() const { return log_.isUpdate && updateIndex_ >= 0 && updateIndex_ < log_.updates.size(); }

// Loads the log and sets the calendar, time picker, month arrows and checkbox to match. The date
// comes from the update when one is chosen, otherwise from the log. A missing or unreadable date
// falls back to now, with the time picker called without values.
void DailyLogDateSelection::setDailyLog(const DailyLog& log, int updateIndex, const QDateTime& now)
{
    log_ = log;
    updateIndex_ = updateIndex;
    now_ = now;
    const bool update = isUpdate();
    const QString given = update ? log.updates.at(updateIndex).datetime : log.datetime;
    QDateTime day = now;
    bool lockDay = false;
    if (!isNone(given)) {
        // The entry holds the server's time; the calendar and the picker show the device's.
        const QDateTime read = DateTimeManager::setDate(given).toLocalTime();
        if (read.isValid()) {
            day = read;
            // The day is locked only for a whole log that already has a date; an update passes its
            // own flag to the calendar instead.
            lockDay = !update;
            time_->setCurrentData(read.time().toString(QStringLiteral("HH")), read.time().toString(QStringLiteral("mm")));
        } else {
            time_->setCurrentData();
        }
    } else {
        time_->setCurrentData();
    }
    // The calendar takes its day and locks when it is built, so each log gets a new one. The old
    // one is deleted first, which also removes it from the layout; on the first call the pointer
    // is null.
    delete calendar_;
    // Laid out or not yet, the panel is as wide as its screen.
    const int inner = std::max(Ui::px(280), std::max(width(), parentView()->width()) - Ui::px(40));
    const bool chinese = AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE;
    // The width is split into seven day columns. In unscaled units, a screen 740 wide loses 40 for
    // the side margins and leaves 700, so 100 for each column; a very narrow one is held at 280,
    // so 40 each.
    calendar_ = new Calendar(Ui::px(300), Ui::fontName(), chinese ? 24 : 30, inner / 7, day, day.date(), update, lockDay, now,
                             calendarBox_);
    calendarBoxLayout_->addWidget(calendar_, 0, Qt::AlignHCenter);
    EventDispatcher::of(calendar_)->listen<CalendarEvent>(CalendarEvent::SELECT_CALENDAR_DATE, this,
                                                          [this](const CalendarEvent&) { writeDateTime(); });
    monthTitle_->setText(calendar_->currentMonthYear());
    backMonth_->setEnabled(!update);
    updateForward();
    header_->setLogType(log.type);
    header_->setHasTagged(!log.tagged.isEmpty());
    // Setting the box in code would fire toggled and run the handler that writes log_. The signal
    // is held back until the method ends, and the value is copied into log_ explicitly below.
    const QSignalBlocker quiet(notify_);
    // A log of type 2 starts ticked whatever it holds; the user can still clear the box, but
    // setting the log again ticks it once more.
    notify_->setChecked(log.type == 2 || log.notifyPrincipal);
    log_.notifyPrincipal = notify_->isChecked();
}

// Stops the user from stepping past the present month, and from stepping at all for an update. The
// calendar counts months from 0 and QDate from 1, hence the subtraction: May is 4 in one and 5 in
// the other. The year must match as well, or May of an earlier year would block the arrow.
void DailyLogDateSelection::updateForward()
{
    const bool atNow =
        calendar_ && calendar_->currentMonth() == now_.date().month() - 1 && calendar_->currentYear() == now_.date().year();
    forwardMonth_->setEnabled(!atNow && !isUpdate());
}

// Moves the calendar one month and then refreshes the title and the forward arrow, both of which
// depend on the month now shown. There is no limit in here; the disabled arrows are what keeps the
// range.
void DailyLogDateSelection::stepMonth(bool forward)
{
    if (!calendar_)
        return;
    if (forward)
        calendar_->nextMonth();
    else
        calendar_->previousMonth();
    monthTitle_->setText(calendar_->currentMonthYear());
    updateForward();
}

// Joins the calendar's day with the picker's time. Without a valid day it uses the day given as
// now, and an unreadable time becomes midnight. The picker has no seconds, so a log stored at
// 14:30:45 comes out as 14:30:00 once it is written again.
QString DailyLogDateSelection::pickedDateTime() const
{
    const QDate day = calendar_ && calendar_->selectedDate().isValid() ? calendar_->selectedDate().date() : now_.date();
    const QTime time = QTime::fromString(time_->selectedHourAndMinutes(), QStringLiteral("HH:mm"));
    // Picked on the device's clock, kept and sent in the server's time.
    return DateTimeManager::serverDateTime(QDateTime(day, time.isValid() ? time : QTime(0, 0)));
}

// Puts the picked moment where setDailyLog read it from, the chosen update or the log itself, so
// dating an update leaves its log's date alone.
void DailyLogDateSelection::writeDateTime()
{
    if (isUpdate())
        log_.updates[updateIndex_].datetime = pickedDateTime();
    else
        log_.datetime = pickedDateTime();
}

// The event takes log_ as it stands, so the button's choice, the checkbox and the date all have to
// be in it before the dispatch.
void DailyLogDateSelection::press(int publishOrDraft)
{
    log_.publishOrDraft = publishOrDraft;
    log_.notifyPrincipal = notify_->isChecked();
    writeDateTime();
    EventDispatcher::of(this)->dispatch(DailyLogEvent(DailyLogEvent::SAVE_LOG, log_));
}
