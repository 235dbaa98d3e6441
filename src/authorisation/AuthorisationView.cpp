/*
 * Builds the module's screen and its three panels: the child tiles, the list of persons and one
 * person's details. The screen creates a panel when its state is first entered and keeps it, so
 * panels are refilled, not rebuilt, on later visits. Data comes in through setters called from
 * outside, and row and photo taps leave as bubbling events. Texting and calling are the exception:
 * a row hands them straight to the phone service. Photos may arrive after their box is gone, which
 * the picture helper allows for.
 */
#include "authorisation/AuthorisationView.h"

#include "authorisation/AuthorisationEvent.h"
#include "classes/PhotoWait.h"
#include "classes/ProfileEvent.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/util/StringManager.h"
#include "framework/EventDispatcher.h"
#include "platform/DeviceServices.h"
#include "platform/PhoneService.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "view/ui/custom/bars/ModuleHeader.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr quint32 kGround = 0xF2F2F2;

// The picture of a person or child in a square box: at once when held, else loaded once.
void showPicture(QLabel* box, const ProfilePtr& who, QObject* context)
{
    // The whole picture stays visible: 600 by 300 in a box of 120 by 120 becomes 120 by 60. A null
    // picture empties the box.
    auto fit = [box](const QPixmap& p) {
        box->setPixmap(p.isNull() ? QPixmap() : p.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (!who)
        return;
    if (!who->photo.isNull()) {
        fit(who->photo);
        return;
    }
    if (who->img.isEmpty())
        return;
    // A row or details box can be deleted while its photo loads; the guard then turns null and the
    // late picture is dropped.
    QPointer<QLabel> guard(box);
    // The wait is set up before the load starts, so a load that finishes at once is not missed.
    PhotoWait::whenLoaded(who, context, [guard, fit](const Profile& p) {
        if (guard)
            fit(p.photo);
    });
    who->loadPhoto();  // a failed load leaves the box empty
}

// A white row laid out left to right with the module's margins and gaps.
QHBoxLayout* whiteRow(QWidget* w)
{
    w->setAutoFillBackground(true);
    Ui::setBackground(w, 0xFFFFFF);
    // Installs itself as the widget's layout, so the widget must not have one yet.
    auto* row = new QHBoxLayout(w);
    const int m = Ui::px(15);
    row->setContentsMargins(m, m, m, m);
    row->setSpacing(m);
    return row;
}

// The child sub-header of a state; a tap on its photo asks for it in full, bubbling.
ChildInfoSubHeader* childSubHeader(QWidget* panel)
{
    auto* header = new ChildInfoSubHeader(0x000000, 0xFFFFFF, 80, 70, 21, panel);
    QObject::connect(header, &ChildInfoSubHeader::viewFullPhoto, panel,
                     [panel](const QPixmap& photo, int rotation, bool editable) {
                         // The signal gives rotation before editable, the factory takes editable
                         // before rotation. Swapped, the two would still compile, as bool and int
                         // convert silently.
                         EventDispatcher::bubble(panel, ProfileEvent::viewFullPhoto(photo, editable, rotation));
                     });
    return header;
}

QScrollArea* scroller(QWidget* parent, QWidget* content)
{
    auto* area = new QScrollArea(parent);
    // The content follows the viewport's width, so long texts wrap instead of needing the sideways
    // scrolling that is switched off below. The area takes ownership of the content, which is why
    // callers create it without a parent.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    Ui::enableKineticScrolling(area);
    return area;
}
}  // namespace

// ---- AuthorisationView

AuthorisationView::AuthorisationView(QWidget* parent) : ViewBase(parent)
{
    setObjectName(QStringLiteral("AuthorisationView"));
    headerBar_ = addModuleHeader(this, QStringLiteral("authorisationList"));
    // Must exist before the first state is selected, since each panel is built with it.
    mainGroup_ = new QWidget;
    mainContentLayout()->addWidget(mainGroup_, 1);
}

void AuthorisationView::setSelectedState(int state)
{
    // The panel of the new state has to exist before updateStates runs, so it is created in
    // between. Until a state is first entered, its getter returns null.
    ViewBase::setSelectedState(state);
    if (state == CHILD_SELECTION_STATE && !childSelection_)
        childSelection_ = new AuthorisationChildSelection(this);
    if (state == LIST_STATE && !list_)
        list_ = new AuthorisationList(this);
    if (state == DETAILS_STATE && !details_)
        details_ = new AuthorisationDetails(this);
    // Clears a spinner left by the previous state before the new panel is brought up; the new
    // state puts up its own if it has to load.
    removeSpinner();
    // The list is entered without resetting the history: back from it leads to the children.
    updateStates(mainGroup_, state != LIST_STATE);
}

// ---- AuthorisationChildSelection

AuthorisationChildSelection::AuthorisationChildSelection(AuthorisationView* parent)
    : ViewPanel(parent, parent->mainGroup(), AuthorisationView::CHILD_SELECTION_STATE)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* heading = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label95), this);
    heading->setFont(Ui::font(28, true));
    heading->setMargin(Ui::px(20));
    outer->addWidget(heading);
    grid_ = new ChildSelection(this);
    outer->addWidget(grid_, 1);
}

void AuthorisationChildSelection::createHeader() { parentView()->addMainMenuButton(); }

void AuthorisationChildSelection::clear() { grid_->setChildren(std::nullopt); }

void AuthorisationChildSelection::setChildren(const ChildList& children) { grid_->setChildren(children); }

QList<ChildItem*> AuthorisationChildSelection::tiles() const { return grid_->items(); }

// ---- AuthorisationItem

AuthorisationItem::AuthorisationItem(AuthorisationPtr contact, QWidget* parent) : QWidget(parent), contact_(std::move(contact))
{
    setObjectName(QStringLiteral("AuthorisationItem"));
    setFixedHeight(Ui::px(150));
    QHBoxLayout* row = whiteRow(this);
    // Read through the member: the constructor's parameter has already been moved from and must
    // not be used in this body.
    if (contact_->img.isEmpty()) {
        photo_ = Ui::noPhotoBox(120, 18, this);
    } else {
        // The same grey square as without a photo, bare until the picture is there; a load
        // that fails leaves it bare.
        photo_ = Ui::noPhotoBox(120, 18, this, false);
        showPicture(photo_, contact_, this);
    }
    row->addWidget(photo_);
    auto* texts = new QVBoxLayout;
    // Server text, shown as plain text; runs of apostrophes read as one.
    const QString relation = StringManager::removeMultipleSingleQoutes(contact_->relation);
    const QString name = StringManager::removeMultipleSingleQoutes(contact_->name);
    // Relation "Aunt" and name "O''Neil" read as "Aunt: O'Neil".
    first_ = Ui::plainLabel(relation + QStringLiteral(": ") + name, this);
    first_->setFont(Ui::font(24));
    // The number has two forms: this one is for reading, while the buttons use dialNumber().
    second_ = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label160) + QStringLiteral(": ") + contact_->displayNumber(), this);
    second_->setFont(Ui::font(24));
    texts->addStretch(1);
    texts->addWidget(first_);
    texts->addWidget(second_);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    sms_ = new ImageButton(QStringLiteral("SMS"), this);
    sms_->setObjectName(QStringLiteral("smsButton"));
    call_ = new ImageButton(QStringLiteral("CallButton"), this);
    call_->setObjectName(QStringLiteral("callButton"));
    row->addWidget(sms_);
    row->addWidget(call_);
    connect(sms_, &QAbstractButton::clicked, this, [this] {
        // Without a phone service on the device the tap does nothing. The message text is left
        // empty.
        if (PhoneService* phone = DeviceServices::get<PhoneService>())
            phone->sendTextMessage(contact_->dialNumber(), QString());
    });
    connect(call_, &QAbstractButton::clicked, this, [this] {
        if (PhoneService* phone = DeviceServices::get<PhoneService>())
            phone->call(contact_->dialNumber());
    });
}

void AuthorisationItem::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // A press that is dragged off the row and released outside opens nothing. The event goes out
    // last, as its handler changes the screen's state.
    if (rect().contains(e->position().toPoint()))
        EventDispatcher::bubble(this, AuthorisationEvent(AuthorisationEvent::VIEW_CONTACT, contact_));
}

// ---- AuthorisationList

AuthorisationList::AuthorisationList(AuthorisationView* parent)
    : ViewPanel(parent, parent->mainGroup(), AuthorisationView::LIST_STATE)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    header_ = childSubHeader(this);
    outer->addWidget(header_);
    note_ = new QWidget(this);
    note_->setFixedHeight(Ui::px(100));
    note_->setAutoFillBackground(true);
    Ui::setBackground(note_, 0xFFF3CD);
    auto* noteLines = new QVBoxLayout(note_);
    noteLines->setContentsMargins(Ui::px(20), Ui::px(10), Ui::px(20), Ui::px(10));
    for (const UiKey key : {msgkey::ui::Label97, msgkey::ui::Label107}) {
        QLabel* line = Ui::plainLabel(AppConfig::ui(key), note_);
        line->setFont(Ui::font(20));
        line->setWordWrap(true);
        noteLines->addWidget(line);
    }
    // Hidden until there are persons to show; setContacts brings it up together with the rows.
    note_->hide();
    outer->addWidget(note_);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    Ui::setBackground(content, kGround);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Ui::px(2));
    // The stretch stays the last item and pushes the rows to the top; rows are inserted in front
    // of it.
    column_->addStretch(1);
    outer->addWidget(scroller(this, content), 1);
}

void AuthorisationList::createHeader() { parentView()->addBackButton(); }

void AuthorisationList::setChild(const ChildPtr& child) { header_->setChild(child); }

void AuthorisationList::clearRows()
{
    // Deleting a row also takes it out of the column, so only the stretch remains. The rows go at
    // once, not deferred, so this must not be called from a row's own event handler.
    for (AuthorisationItem* r : rows_)
        delete r;
    rows_.clear();
    note_->hide();
}

void AuthorisationList::setContacts(const std::optional<AuthorisationContacts>& contacts)
{
    clearRows();
    // The empty text belongs to the screen, not to this panel, and would otherwise stay from an
    // earlier child without persons.
    parentView()->removeResultLabel();
    if (!contacts || contacts->isEmpty()) {
        parentView()->showResultLabel(AppConfig::sys(msgkey::sys::Text57));
        return;
    }
    note_->show();
    for (const AuthorisationPtr& a : *contacts) {
        auto* item = new AuthorisationItem(a);
        // With two rows and the stretch the count is 3, so the third row goes in at index 2,
        // keeping the given order. The insertion also gives the row its parent.
        column_->insertWidget(column_->count() - 1, item);
        rows_.append(item);
    }
}

// ---- AuthorisationDetails

AuthorisationDetails::AuthorisationDetails(AuthorisationView* parent)
    : ViewPanel(parent, parent->mainGroup(), AuthorisationView::DETAILS_STATE)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    header_ = childSubHeader(this);
    outer->addWidget(header_);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    Ui::setBackground(content, kGround);
    values_ = new QVBoxLayout(content);
    values_->setContentsMargins(0, 0, 0, 0);
    values_->setSpacing(0);
    // An empty box to start with, so that show() finds a photo to replace on its first call too.
    photo_ = new QLabel(content);
    values_->addWidget(photo_, 0, Qt::AlignHCenter);
    values_->addStretch(1);
    outer->addWidget(scroller(this, content), 1);
}

void AuthorisationDetails::createHeader() { parentView()->addBackButton(); }

void AuthorisationDetails::show(const ChildPtr& child, const AuthorisationPtr& contact)
{
    contact_ = contact;
    header_->setChild(child);
    // Everything below the photo is made again for this person.
    while (values_->count() > 0) {
        // takeAt hands over the layout item but not its widget, so both are deleted here; spacings
        // and stretches have no widget.
        QLayoutItem* item = values_->takeAt(0);
        // The photo box is spared because it is deleted once after the loop; deleting it here as
        // well would free it twice.
        if (QWidget* w = item->widget(); w && w != photo_)
            delete w;
        delete item;
    }
    delete photo_;
    QWidget* content = values_->parentWidget();
    if (contact->img.isEmpty()) {
        photo_ = Ui::noPhotoBox(150, 24, content);
    } else {
        photo_ = Ui::noPhotoBox(150, 24, content, false);
        photo_->setCursor(Qt::PointingHandCursor);
        // A label has no click signal, so its mouse release is caught in eventFilter. The box for
        // a person without a photo gets no filter and does not react.
        photo_->installEventFilter(this);
        showPicture(photo_, contact, photo_);  // the wait ends with this person's box
    }
    values_->addSpacing(Ui::px(20));
    values_->addWidget(photo_, 0, Qt::AlignHCenter);
    values_->addSpacing(Ui::px(20));
    // Adds a caption bar and, below it, the value. Only a null value leaves the value out; an
    // empty but non-null one still gets its label.
    auto pair = [this, content](const QString& caption, const QString& value) {
        values_->addWidget(new LabelBar(caption, QStringLiteral("left"), true, 24, content));
        if (value.isNull())
            return;
        QLabel* v = Ui::plainLabel(value, content);
        v->setFont(Ui::font(26));
        v->setWordWrap(true);
        v->setMargin(Ui::px(20));
        values_->addWidget(v);
    };
    // As in the row: a run of apostrophes reads as one.
    pair(AppConfig::ui(msgkey::ui::Label61), StringManager::removeMultipleSingleQoutes(contact->name));
    pair(AppConfig::ui(msgkey::ui::Label99), StringManager::removeMultipleSingleQoutes(contact->relation));
    pair(AppConfig::ui(msgkey::ui::Label96), contact->displayNumber());
    // The priority stands in the caption itself: priority 2 ends it with "[ 2 ]", and the null
    // value adds no line below.
    pair(AppConfig::ui(msgkey::ui::Label100) + QStringLiteral("  [ ") + QString::number(contact->priority) + QStringLiteral(" ]"),
         QString());
    values_->addStretch(1);
    // Widgets created under a parent that is already visible start hidden. Direct children are
    // enough, as showing them brings their own contents along.
    for (QWidget* w : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
}

QStringList AuthorisationDetails::shownTexts() const
{
    // Grouped by kind, not in screen order: first the non-empty labels of the whole panel, the
    // header's included, then the caption bars.
    QStringList out;
    for (QLabel* l : findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out << l->text();
    for (LabelBar* b : findChildren<LabelBar*>())
        out << b->text();
    return out;
}

bool AuthorisationDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == photo_ && event->type() == QEvent::MouseButtonRelease) {
        // Sends the photo held by the person, not the scaled copy in the box, as not editable and
        // unrotated. Returning true ends the release here; everything else goes to the base class.
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(contact_ ? contact_->photo : QPixmap(), false, 0));
        return true;
    }
    return ViewPanel::eventFilter(watched, event);
}
