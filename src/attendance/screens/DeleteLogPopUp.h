#pragma once

#include "attendance/AttendanceRecords.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPointer>

class Injector;
class PopUpMessage;
class PopUpTitleBar;
class SpriteButton;

// The question before a log is deleted. Its confirm button raises, once, PROCESS_DELETE_LOG
// (the teacher's own log) or PROCESS_TEMP_DELETE_LOG (another teacher's) with the log on
// the popup; its close button deletes nothing. The question is plain text.
class DeleteLogPopUp : public PopUpBase {
    Q_OBJECT
public:
    explicit DeleteLogPopUp(QWidget* parent = nullptr);

    void setLog(const AttendanceLog& log, bool isOwner);
    const AttendanceLog& attendanceLog() const { return log_; }
    bool isOwner() const { return owner_; }
    QString question() const;
    SpriteButton* confirmButton() const { return confirm_; }
    SpriteButton* closeButton() const;

protected:
    void place() override;

private:
    AttendanceLog log_;
    bool owner_ = false;
    bool confirmed_ = false;
    PopUpTitleBar* title_;
    PopUpMessage* message_;
    SpriteButton* confirm_;
};

// The main screen's part of a deletion: a log the record screen asks to delete is read
// again when the server has not confirmed it yet (it may have been sent since), and the
// popup asks the teacher; a confirmed deletion goes on to the bus, where the sync driver
// carries it out. A log no longer stored opens no popup. One popup at a time.
class AttendanceDeletePrompt : public QObject {
    Q_OBJECT
public:
    AttendanceDeletePrompt(Injector& injector, QWidget* owner, QObject* parent = nullptr);
    DeleteLogPopUp* popup() const { return popup_; }

private:
    void open(const AttendanceLog& log);
    Injector& injector_;
    QPointer<QWidget> owner_;
    QPointer<DeleteLogPopUp> popup_;
};
