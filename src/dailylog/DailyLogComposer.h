#pragma once

#include "dailylog/DailyLog.h"
#include "dailylog/DailyLogHeader.h"
#include "modules/ComposerSupport.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QString>

#include <optional>

class AttachmentContainer;
class ContentInput;
class ImageButton;
class ModuleScreen;
class QLabel;
class QPlainTextEdit;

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
