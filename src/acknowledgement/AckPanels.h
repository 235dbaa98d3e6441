#pragma once

#include "acknowledgement/AckRecords.h"
#include "core/config/MessageKeys.h"
#include "classview/ChildRows.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QPointer>

class ImageButton;
class ModuleScreen;
class QCheckBox;
class QLabel;
class QPushButton;
class SubHeaderBar;

// What a screen that hosts the status, reminder and viewed-by panels tells them: its inbox
// type, the module word the server takes, the key of the word that names its items (option 9
// answers) and its reminder state (-1 for none). The panels know their host by this alone.
struct AckHost {
    QString inboxType;
    QString modType;
    UiKey kindWordKey;
    int reminderState = -1;

    QString kindWord() const;
};

// One child's row: photo and name, then by the tab either the parent's answer with its day
// and the consent mark, or the day the item was viewed (nothing when it was not).
class AcknowledgeItem : public ChildItemBase {
    Q_OBJECT
public:
    AcknowledgeItem(const Acknowledge& record, bool acknowledgedTab, const AcknowledgementOption& option, const QString& kindWord,
                    QWidget* parent = nullptr);
    const Acknowledge& record() const { return record_; }
    QString answerLine() const;
    QString dateLine() const;
    QString consentImage() const;  // empty on the other tab

protected:
    void initUI() override;

private:
    Acknowledge record_;
    bool acknowledgedTab_;
    AcknowledgementOption option_;
    QString kindWord_;
};

// The acknowledgement status of one item (the host's status state): a tab for the children
// whose parents acknowledged and one for the others, each with its count once answered, and
// the reminder button that hands the listed children of the second tab to the reminder panel.
// Raises AcknowledgementEvent GET_ACKNOWLEDGE_STATUS (a tab tap) and
// SEND_ACKNOWLEDGEMENT_REMINDER on itself.
class AcknowledgementView : public ViewPanel {
    Q_OBJECT
public:
    AcknowledgementView(ModuleScreen* host, QWidget* group, int state, AckHost info);

    void createHeader() override;
    void clearList();
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    void setDate(const QString& date);
    const QString& date() const { return date_; }
    void setIsEditable(bool editable);
    void setIsCutOffDate(bool passed);
    void setReminder(const Reminder& reminder);
    const Reminder& reminder() const { return reminder_; }
    void setAcknowledgements(const QList<Acknowledge>& list);
    const QList<Acknowledge>& acknowledgements() const { return acknowledgements_; }
    // Selects a tab as a tap does: empties the list and asks for the tab's rows.
    void selectTab(bool acknowledged);
    // A failure or a roster that could not be read: the list shows the text.
    void showProblem(const QString& text);

    // The one request whose ending the panel takes; 0 while it waits for none.
    int pendingRequest = 0;
    // Waiting for the roster before the first request.
    bool waitingForRoster = false;

    const AckHost& host() const { return info_; }
    ModuleScreen* hostScreen() const;
    QPushButton* tab(bool acknowledged) const { return acknowledged ? ackTab_ : notAckTab_; }
    ImageButton* reminderButton() const { return reminderButton_; }
    ChildRowList* list() const { return list_; }
    SubHeaderBar* subHeader() const { return subHeader_; }

private:
    void showTab(bool acknowledged);
    void updateTabTexts();

    AckHost info_;
    SubHeaderBar* subHeader_;
    QPushButton* ackTab_;
    QPushButton* notAckTab_;
    ImageButton* reminderButton_;
    ChildRowList* list_;
    QString title_;
    QString date_;
    bool cutOffPassed_ = false;
    Reminder reminder_;
    QList<Acknowledge> acknowledgements_;
    int counts_[2] = {-1, -1};  // not acknowledged, acknowledged; -1 before a reply
};

// A check row of the reminder list: a tap anywhere flips its tick.
class ChildCheckItem : public ChildItemBase {
    Q_OBJECT
public:
    explicit ChildCheckItem(const ChildPtr& child, QWidget* parent = nullptr);
    QCheckBox* box() const { return box_; }
    bool ticked() const;
    void setTicked(bool on);

signals:
    void flipped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* box_;
};

// The reminder panel (the host's reminder state): the children to remind, all ticked at
// first, a bar that ticks or unticks them all, OK, and after the reply one row per child with
// how the reminder went out. Raises ReminderEvent SEND_REMINDER on itself with the ticked
// children's ids in childIds.
class ReminderView : public ViewPanel {
    Q_OBJECT
public:
    ReminderView(ModuleScreen* host, QWidget* group, int state, AckHost info);

    // Every entry starts empty with OK disabled: rows of an earlier item never send.
    void createHeader() override;
    void setTitle(const QString& title);
    void setDate(const QString& date);
    void setIsEditable(bool editable);
    void setReminder(const Reminder& reminder);
    const Reminder& reminder() const { return reminder_; }
    // The check list; children without a record (no roster match) are left out.
    void setChildren(const ChildList& children);
    void setRemindedList(const QList<ReminderResult>& results);
    void showProblem(const QString& text);
    // OK: the ticked children's ids go out; false when none is ticked.
    bool send();
    void tapCheckAll();

    int pendingRequest = 0;
    bool waitingForRoster = false;
    bool showingResults() const { return showingResults_; }

    const AckHost& host() const { return info_; }
    ModuleScreen* hostScreen() const;
    ImageButton* okButton() const { return ok_; }
    QCheckBox* checkAll() const { return checkAll_; }
    QLabel* instruction() const { return instruction_; }
    ChildRowList* list() const { return list_; }
    QList<ChildCheckItem*> checkRows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshControls();

    AckHost info_;
    SubHeaderBar* subHeader_;
    QWidget* checkBar_;
    QCheckBox* checkAll_;
    QLabel* instruction_;
    ChildRowList* list_;
    ImageButton* ok_ = nullptr;
    Reminder reminder_;
    QList<ChildCheckItem*> rows_;
    bool showingResults_ = false;
};

// A result row: photo, name, the sent text and the marks of how it went out.
class ReminderResultItem : public ChildItemBase {
    Q_OBJECT
public:
    explicit ReminderResultItem(const ReminderResult& result, QWidget* parent = nullptr);
    QStringList images() const;

protected:
    void initUI() override;

private:
    ReminderResult result_;
};

// Who viewed one item (the host's viewed state): a row per child with the day and time.
class ViewedDateView : public ViewPanel {
    Q_OBJECT
public:
    ViewedDateView(ModuleScreen* host, QWidget* group, int state, AckHost info);

    void createHeader() override;
    void setTitle(const QString& title);
    void setDate(const QString& date);
    void setIsEditable(bool editable);
    void setViewedList(const QList<Acknowledge>& list);
    void showProblem(const QString& text);

    int itemId = 0;
    QString modType;
    int pendingRequest = 0;
    bool waitingForRoster = false;

    const AckHost& host() const { return info_; }
    ModuleScreen* hostScreen() const;
    ChildRowList* list() const { return list_; }

private:
    AckHost info_;
    SubHeaderBar* subHeader_;
    ChildRowList* list_;
};
