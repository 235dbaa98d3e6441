#pragma once

#include "classes/TeacherClass.h"
#include "messages/Communication.h"
#include "modules/PagedListPanel.h"
#include "view/ui/custom/rows/InboxContentBase.h"

#include <functional>

class ChildPhoto;
class ImageButton;

// A row of the thread list: the child's picture (the class's for a thread without a child),
// the subject, and "Label37" (the parent wrote last) or "Label38" with the child's name and,
// unless the thread is editable (then an Edit button), its date. A row whose last message is
// the teacher side's is tinted #FFF9D9. Bold while unread.
class CommunicationItem : public InboxContentBase {
    Q_OBJECT
public:
    static constexpr quint32 OWN_COLOUR = 0xFFF9D9;

    explicit CommunicationItem(QWidget* parent = nullptr);

    void setData(const Communication& thread, const TeacherClassPtr& cls);
    const Communication& communication() const { return thread_; }
    bool isNew() const { return thread_.isNew; }
    void setIsNew(bool isNew);
    ImageButton* editButton() const { return edit_; }
    ChildPhoto* picture() const { return picture_; }
    bool tinted() const { return tinted_; }
    // The second line as shown.
    static QString secondLine(const Communication& thread);

    std::function<void(CommunicationItem*)> onEdit;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Communication thread_;
    ChildPhoto* picture_;
    ImageButton* edit_ = nullptr;
    bool tinted_ = false;
};

// The thread list panel of the messages screen (state 0): the class's threads newest first,
// twenty a page, searched by child name, raw date text and subject, filtered by the class's
// chosen child. Raises CommunicationEvent on itself: GET_LIST (offset, limit) at the end of the
// list, NEW_CONVERSATION, GET_CONVERSATION with a tapped row's thread, EDIT_CONVERSATION with
// an Edit button's.
class MessageListPanel : public PagedListPanel<Communication> {
    Q_OBJECT
public:
    MessageListPanel(ViewBase* view, QWidget* group, int state);

    int currentUserId = 0;
    TeacherClassPtr currentClass;

    void createHeader() override;
    void clearCommunications() { clearRows(); }

    CommunicationItem* rowAt(int index);

protected:
    bool mayShow(const Communication&) const override { return true; }
    QString searchText(const Communication& c) const override;
    QString emptyText() const override;
    QString noMatchText() const override;
    void onRowTapped(const Communication& thread, int index) override;
    void onPageAsked(int offset, int limit) override;

private:
    void raise(const QString& type, const std::optional<Communication>& thread, const QVariantMap& vars = {});
    void clearUnread(int index);
};
