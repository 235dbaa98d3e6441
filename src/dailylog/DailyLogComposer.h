#pragma once

#include "classes/Teacher.h"
#include "classes/TeacherClass.h"
#include "dailylog/DailyLog.h"
#include "modules/ComposerSupport.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDate>
#include <QHash>
#include <QPointer>

class AttachmentContainer;
class Calendar;
class ContentInput;
class ClassItem;
class CustomTimePicker;
class ImageButton;
class ModuleScreen;
class PictureTile;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class SquareTileGrid;

// Which of the composer's buttons show and may be pressed: Save and Send, or Delete and Send.
namespace DailyLogComposerRules {
struct Input {
    int logId = 0;
    bool isEdit = false;
    QString text;    // what is typed
    QString stored;  // the log's (or the update's) text as stored
    bool holdsAttachments = false;
    bool newOrRemoved = false;  // a new file, or a stored one removed in this visit
    bool processing = false;    // a video still being processed
    bool tagged = false;
};
struct Buttons {
    bool showsDelete = false;  // Delete and Send; otherwise Save and Send
    bool save = false;
    bool send = false;
};
Buttons rule(const Input& in);
}  // namespace DailyLogComposerRules

// The bar above the composer and the date screen: the type's icon and title, the tag button
// ("Tagged" while someone is tagged, else "Tagging") and the attach button.
class DailyLogHeader : public QWidget {
    Q_OBJECT
public:
    explicit DailyLogHeader(QWidget* parent = nullptr);
    void setLogType(int type);
    void setHasTagged(bool tagged);
    ImageButton* tagButton() const { return tag_; }
    ImageButton* attachButton() const { return attach_; }
    QLabel* titleLabel() const { return title_; }

signals:
    void tagClicked();
    void attachClicked();

private:
    QLabel* icon_;
    QLabel* title_;
    ImageButton* tag_;
    ImageButton* attach_;
};

// The type list (state 1): one row per type the centre offers, in the server's order; a tap
// raises LOG_TYPE_SELECTED with the type on itself.
class DailyLogTypeSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogTypeSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;
    void setLogTypes(const QList<DailyLogType>& types);
    int rowCount() const { return rows_.size(); }
    QWidget* rowAt(int index) const { return rows_.value(index); }
    void choose(int index);

private:
    QVBoxLayout* list_;
    QList<QWidget*> rows_;
    QList<DailyLogType> types_;
};

// The composer (state 2) of a new log, a draft, a new update or an update being edited: the
// text, the attachments, and Save (draft), Send (to the date screen) or Delete by the button
// rule. Raises DailyLogEvent on itself: TAG, SAVE_LOG with the log written (publishOrDraft 0
// for Save, 1 for Send), DELETE_LOG; and AttachmentEvent SELECT_ATTACHMENT.
class DailyLogMessage : public ViewPanel {
    Q_OBJECT
public:
    DailyLogMessage(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;

    void setEdit(bool edit) { isEdit_ = edit; }
    void setCurrentUpdateIndex(int index) { updateIndex_ = index; }
    void setDcodeId(const QString& id) { dcodeId_ = id; }
    // Builds the composer for the log.
    void setDailyLog(const DailyLog& log);
    // The log with what is written now (text and attachments into the log or its update).
    DailyLog writtenLog();
    const DailyLog& dailyLog() const { return log_; }
    bool isUpdate() const;

    bool addAttachmentToList(const QString& deviceFile);
    // A stored attachment the server deleted: out of the log's (or update's) list.
    void removeAttachment(int attachmentId);
    void checkButtons();

    AttachmentContainer* attachmentsContainer() const { return container_; }
    ContentInput* contentInput() const { return content_; }
    QPlainTextEdit* contentTextArea() const { return updateText_; }
    DailyLogHeader* header() const { return header_; }
    ImageButton* saveButton() const { return actions_.save; }
    ImageButton* sendButton() const { return actions_.send; }
    ImageButton* deleteButton() const { return actions_.remove; }
    QString text() const;

private:
    void raise(const QString& type, const std::optional<DailyLog>& log = std::nullopt);
    QString storedText() const;

    DailyLogHeader* header_;
    QWidget* logPanel_;  // the log an update is written for, read-only
    QLabel* logText_;
    QLabel* updateCaption_;
    ContentInput* content_;
    QPlainTextEdit* updateText_;
    AttachmentContainer* container_;
    ComposerSupport::Actions actions_;
    DailyLog log_;
    bool isEdit_ = false;
    int updateIndex_ = 0;
    QString dcodeId_;
};

// The tag screen (state 3): the centre's teachers and the children of the log's classes to
// tag, and the teacher's classes to add. The signed-in teacher and the current class cannot
// be taken off. Raises DailyLogEvent ADD_TAG / REMOVE_TAG / ADD_CLASS / REMOVE_CLASS (id),
// SAVE_LOG (the log, publishOrDraft 0 Save or 1 Send) and ClassEvent GET_STUDENT_LIST (a class
// whose roster is wanted) on itself.
class DailyLogTagSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogTagSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;

    // Fills the screen anew.
    void fill(const DailyLog& log, int updateIndex, const TeacherPtr& me, const TeacherClassPtr& current,
              const QList<TeacherPtr>& teachers, const TeacherClassList& classes);
    // The log as edited by the mediator: the marks and the buttons follow it.
    void setDailyLog(const DailyLog& log);
    const DailyLog& dailyLog() const { return log_; }
    // The roster of a class the log holds is there: its section shows (once).
    void showChildren(const TeacherClassPtr& cls);
    bool showsChildrenOf(int classId) const { return sections_.contains(classId); }
    void clearThumbnailLists();

    // Tiles, for the mediator's tests and screenshots.
    QList<PictureTile*> teacherTiles() const { return teacherTiles_.values(); }
    PictureTile* teacherTile(int id) const { return teacherTiles_.value(id); }
    ClassItem* classTile(int id) const { return classTiles_.value(id); }
    PictureTile* teachersTile() const { return teachersTile_; }
    SquareTileGrid* selectionGrid() const { return grid_; }
    QWidget* childSection(int classId) const { return sections_.value(classId); }
    void tapTeachers();
    void tapTeacher(int id);
    void tapClass(int id);
    void tapChild(int classId, int childId);
    ImageButton* saveButton() const { return save_; }
    ImageButton* sendButton() const { return send_; }

private:
    void raise(const QString& type, int id);
    void buildTeachers();
    void applyRule();
    // A class tile's mark changed to `on` (the current class's is put back).
    void classTapped(int id, bool on);
    // A teacher's tile: the picture (held, else loaded) above the name.
    PictureTile* teacherTile(const TeacherPtr& teacher);

    QVBoxLayout* box_;
    SquareTileGrid* grid_;
    QWidget* teacherSection_ = nullptr;
    QVBoxLayout* sectionsBox_;
    PictureTile* teachersTile_ = nullptr;
    QHash<int, PictureTile*> teacherTiles_;
    QHash<int, ClassItem*> classTiles_;
    QHash<int, QWidget*> sections_;
    QHash<int, QHash<int, QWidget*>> childTiles_;
    DailyLog log_;
    bool hasLog_ = false;
    int updateIndex_ = 0;
    TeacherPtr me_;
    TeacherClassPtr current_;
    QList<TeacherPtr> teachers_;
    TeacherClassList classes_;
    ImageButton* save_ = nullptr;
    ImageButton* send_ = nullptr;
};

// The date screen (state 4): the month calendar with its month steps, the hour and minute, and
// whether the principal is told; Save keeps a draft, Send publishes. The date-time goes into
// the log (or its update) at every pick, with 00 as the seconds. Raises DailyLogEvent TAG and
// SAVE_LOG (the log) and AttachmentEvent SELECT_ATTACHMENT on itself.
class DailyLogDateSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogDateSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;

    // Sets the screen up for the log (a new calendar whose today is now).
    void setDailyLog(const DailyLog& log, int updateIndex, const QDateTime& now = QDateTime::currentDateTime());
    const DailyLog& dailyLog() const { return log_; }
    // The day and time picked now (the device's clock) as the server's date-time,
    // "YYYY-MM-DD HH:MM:SS" in its zone; the seconds are 00 in every zone of whole minutes.
    QString pickedDateTime() const;

    Calendar* calendar() const { return calendar_; }
    CustomTimePicker* timePicker() const { return time_; }
    QCheckBox* notifyBox() const { return notify_; }
    ImageButton* backMonth() const { return backMonth_; }
    ImageButton* forwardMonth() const { return forwardMonth_; }
    QLabel* monthTitle() const { return monthTitle_; }
    DailyLogHeader* header() const { return header_; }
    void stepMonth(bool forward);
    void press(int publishOrDraft);

private:
    void writeDateTime();
    void updateForward();
    bool isUpdate() const;

    DailyLogHeader* header_;
    QWidget* calendarBox_;
    QVBoxLayout* calendarBoxLayout_;
    QLabel* monthTitle_;
    ImageButton* backMonth_;
    ImageButton* forwardMonth_;
    Calendar* calendar_ = nullptr;
    CustomTimePicker* time_;
    QCheckBox* notify_;
    DailyLog log_;
    int updateIndex_ = 0;
    QDateTime now_;
};
