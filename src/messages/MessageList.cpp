/*
 * Shows the class's threads as a paged, searchable list and turns what the user does there into
 * communication events. The panel gives its base class one function that makes a row and one that
 * fills it, so a row widget can show different threads over time and must set everything again for
 * each. Taps, edits, new threads and page requests all leave through raise, which adds the class
 * and the user. Opening or editing a thread first clears its unread mark in the list's own record.
 */
#include "messages/MessageList.h"

#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/util/StringManager.h"
#include "messages/CommunicationEvent.h"
#include "messages/MessagePictures.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHBoxLayout>
#include <QPainter>

// ---- CommunicationItem

CommunicationItem::CommunicationItem(QWidget* parent) : InboxContentBase(false, parent)
{
    picture_ = new ChildPhoto(Ui::px(120));
    picture_->setFixedSize(Ui::px(120), Ui::px(120));
    // Index 0 puts the picture before whatever the base class has already laid out.
    hGroup->insertWidget(0, picture_);
}

// For child 5 named Ann who wrote last, in a thread that is not editable, this gives Label37, then
// ": Ann" and the date in brackets. A thread without a child ends the label with a bare colon, and
// an editable one has no date.
QString CommunicationItem::secondLine(const Communication& t)
{
    QString line = AppConfig::ui(t.lastSenderId == t.childId ? msgkey::ui::Label37 : msgkey::ui::Label38);
    line += t.childId > 0 ? QStringLiteral(": ") + t.childName : QStringLiteral(":");
    if (!t.editable())
        line += QStringLiteral(" (") + MessagePictures::shownDate(t.lastUpdated) + QLatin1Char(')');
    return line;
}

// thread_ is set first, because the picture callback below compares against it.
void CommunicationItem::setData(const Communication& thread, const TeacherClassPtr& cls)
{
    thread_ = thread;
    setIsNew(thread.isNew);
    titleLabel->setText(StringManager::removeMultipleSingleQoutes(thread.theme));
    dateLabel->setText(secondLine(thread));
    tinted_ = thread.lastSenderId != thread.childId;
    // The button is made the first time this row shows an editable thread, then kept and only
    // hidden or shown, so its click is connected once.
    if (thread.editable() && !edit_) {
        edit_ = new ImageButton(QStringLiteral("Edit"));
        connect(edit_, &QAbstractButton::clicked, this, [this] {
            if (onEdit)
                onEdit(this);
        });
        addButton(edit_);
    }
    if (edit_)
        edit_->setVisible(thread.editable());
    // Removes the previous thread's picture, which would otherwise stay until the new one arrives,
    // or for good if none does.
    picture_->setPhoto(QPixmap());
    // A picture can arrive after the row was given another thread; the id captured here then
    // differs from the row's and the picture is dropped.
    const auto show = [this, id = thread.id](const QPixmap& p) {
        if (thread_.id == id)
            picture_->setPhoto(p);
    };
    if (thread.childId > 0)
        MessagePictures::loadChild(thread, this, show);
    else
        MessagePictures::loadClass(cls, this, show);
    update();
}

void CommunicationItem::setIsNew(bool isNew)
{
    thread_.isNew = isNew;
    setRead(isNew);
}

void CommunicationItem::paintEvent(QPaintEvent* event)
{
    // The tint is painted before the base class paints, so it lies under whatever that draws.
    if (tinted_) {
        QPainter p(this);
        p.fillRect(rect(), Ui::colour(OWN_COLOUR));
    }
    InboxContentBase::paintEvent(event);
}

// ---- MessageListPanel

MessageListPanel::MessageListPanel(ViewBase* view, QWidget* group, int state) : PagedListPanel<Communication>(view, group, state)
{
    setRows(
        [this]() -> QWidget* {
            auto* row = new CommunicationItem;
            row->onEdit = [this](CommunicationItem* r) {
                // The row's position is looked up at the click, since a widget has no fixed index
                // in the list.
                for (int i = 0; i < rowCount(); ++i)
                    if (rowList()->rowWidgetAt(i) == r)
                        clearUnread(i);
                keepOrForgetKeyword();
                raise(CommunicationEvent::EDIT_CONVERSATION, r->communication());
            };
            return row;
        },
        [this](QWidget* w, const QVariant& item, int) {
            static_cast<CommunicationItem*>(w)->setData(item.value<Communication>(), currentClass);
        });
}

void MessageListPanel::createHeader()
{
    createListHeader([this] {
        keepOrForgetKeyword();
        raise(CommunicationEvent::NEW_CONVERSATION, std::nullopt);
    });
}

CommunicationItem* MessageListPanel::rowAt(int index) { return static_cast<CommunicationItem*>(rowList()->rowWidgetAt(index)); }

QString MessageListPanel::searchText(const Communication& c) const
{
    // The line breaks keep a keyword typed on one line from matching across the end of one field
    // and the start of the next.
    return c.childName + QLatin1Char('\n') + c.lastUpdated + QLatin1Char('\n') + c.theme;
}

QString MessageListPanel::emptyText() const
{
    // The empty text belongs to the list; another state shows none.
    return parentView()->selectedState() == stateIndex ? AppConfig::sys(msgkey::sys::Text17) : QString();
}

QString MessageListPanel::noMatchText() const { return AppConfig::sys(msgkey::sys::Text10); }

void MessageListPanel::clearUnread(int index)
{
    // Works on a copy and writes it back through replaceRowAt. A thread already read returns early
    // and its row is not replaced.
    Communication shown = recordAt(index);
    if (!shown.isNew)
        return;
    shown.isNew = false;
    replaceRowAt(index, shown);
}

void MessageListPanel::onRowTapped(const Communication& thread, int index)
{
    clearUnread(index);
    // clearUnread changes the list's record, not this argument, so the copy sent with the event
    // has its mark cleared separately.
    Communication shown = thread;
    shown.isNew = false;
    raise(CommunicationEvent::GET_CONVERSATION, shown);
}

void MessageListPanel::onPageAsked(int offset, int limit)
{
    raise(CommunicationEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), offset}, {QStringLiteral("limit"), limit}});
}

void MessageListPanel::raise(const QString& type, const std::optional<Communication>& thread, const QVariantMap& vars)
{
    CommunicationEvent e(type, thread, vars);
    // Without a class the event carries class id 0.
    e.classId = currentClass ? currentClass->id : 0;
    e.userId = currentUserId;
    EventDispatcher::of(this)->dispatch(e);
}
