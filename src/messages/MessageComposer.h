#pragma once

#include "classes/Child.h"
#include "classes/Teacher.h"
#include "classes/TeacherClass.h"
#include "messages/Communication.h"
#include "modules/ComposerSupport.h"
#include "templates/Template.h"
#include "view/ui/custom/bars/VettingBannerSlot.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <optional>

class AttachmentContainer;
class ContentInput;
class ImageButton;
class MessageHeader;
class QVBoxLayout;
class VettingNotificationHeader;

// Which of Save, Send and Delete the composer offers and enables, from what is being written
// (a pure rule, so each case can be checked alone).
struct ComposerCheck {
    enum class Mode { New, Reply, Edit };
    Mode mode = Mode::New;
    bool withTemplate = false;
    QString content;
    QString subject;  // the header's subject, apostrophe runs made one
    QString threadTheme;
    QString storedContent;  // of the message being edited
    bool storedHasAttachments = false;
    bool newAttachment = false;
    bool rotated = false;
    bool processing = false;
    bool removedStored = false;
    bool hasRecipients = false;
    bool recipientsChanged = false;
    int roleId = 0;
    bool deleteLocked = false;
};

struct ComposerButtons {
    bool showSave = false;
    bool showDelete = true;
    bool saveEnabled = false;
    bool sendEnabled = false;
    bool deleteEnabled = true;
    bool operator==(const ComposerButtons&) const = default;
};

// The message composer (state 2): the header (subject input and switch-recipient button for a
// new thread, or an edit of a thread of at most one message; the subject as a label
// otherwise), the text, the files and, for a reply, the earlier published messages. Save, Send
// and Delete follow ComposerCheck at every change. Raises on itself SEND_MESSAGE (mode Send or
// Draft), DELETE_CONVERSATION_MESSAGE and CONFIRM_CHANGES with the thread; the header's and the
// file list's events bubble through it.
class MessageComposer : public ViewPanel {
    Q_OBJECT
public:
    MessageComposer(ViewBase* view, QWidget* group, int state);

    static ComposerButtons check(const ComposerCheck& c);
    // Text a differs from b: a is not empty and not b, ignoring case and counting tabs, line
    // breaks and runs of blanks as one mark.
    static bool differs(const QString& a, const QString& b);
    // The subject a Save or Send gives: the typed one, else the text's first 25 characters
    // (bullet lines, line breaks as blanks).
    static QString themeFor(const QString& subject, const QString& content);

    TeacherPtr teacher;
    int userId = 0;
    QString dcodeId;

    void createHeader() override;
    // A new screen scale: the header and the text box take its sizes.
    void rescale() override;
    void init(const Communication& thread, const std::optional<ChildList>& recipients, const std::optional<Template>& pick,
              const std::optional<Communication>& draft, bool editMode, int messageIndex, const QString& teacherName,
              const TeacherClassPtr& cls);
    void setCurrentClass(const TeacherClassPtr& cls);
    void switchClass(const TeacherClassPtr& cls);
    void setEditedCommunication(const Communication& thread);
    void setCacheData(const QString& text, const QList<Attachment>& attachments);
    bool addAttachmentToList(const QString& file);
    void removeAttachment(int id);
    // After the viewer turned an attachment: the row shows it turned and the change counts.
    void reloadAttachmentLists(const std::optional<Attachment>& rotated = std::nullopt, const QString& previousUrl = QString());
    void runCheck();

    const Communication& communication() const { return thread_; }
    MessageHeader* header() const { return header_; }
    ContentInput* contentInput() const { return content_; }
    AttachmentContainer* attachmentsContainer() const { return attachments_; }
    VettingNotificationHeader* banner() const { return banner_->banner(); }
    ImageButton* saveButton() const { return actions_.save; }
    ImageButton* sendButton() const { return actions_.send; }
    ImageButton* deleteButton() const { return actions_.remove; }
    QList<QWidget*> earlierMessages() const;
    bool isEditMode() const { return editMode_; }
    const std::optional<ChildList>& recipients() const { return recipients_; }

private:
    void buildHeader(bool withInput);
    void showPicture();
    void raiseSend(const QString& mode);
    void back();
    void putComposition(Communication& into, bool forBack) const;
    bool hasRecipients() const;
    bool deleteLocked() const;
    void apply(const ComposerButtons& b);

    Communication thread_;
    std::optional<ChildList> recipients_;
    std::optional<Template> template_;
    std::optional<Communication> draft_;
    bool editMode_ = false;
    int index_ = 0;
    QString teacherName_;
    TeacherClassPtr class_;
    bool rotated_ = false;

    QVBoxLayout* box_;
    MessageHeader* header_ = nullptr;
    VettingBannerSlot* banner_;
    ContentInput* content_;
    AttachmentContainer* attachments_;
    QWidget* earlier_;
    ComposerSupport::Actions actions_;
};
