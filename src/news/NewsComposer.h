#pragma once

#include "modules/ComposerSupport.h"
#include "news/News.h"
#include "news/NewsComposerRules.h"
#include "templates/Template.h"
#include "view/ui/custom/bars/VettingBannerSlot.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <optional>

class AttachmentContainer;
class ContentInput;
class ImageButton;
class ModuleScreen;
class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TemplateSelection;
class VettingNotificationHeader;

// The composer's top bar: the title field (a placeholder field showing Label55 greyed while
// blank), the share-with-classes button and the attach button.
class NewsHeader : public QWidget {
    Q_OBJECT
public:
    explicit NewsHeader(QWidget* parent = nullptr);
    static QString defaultTitleText();  // Label55

    QString text() const;  // the typed title; the placeholder reads as itself
    void setText(const QString& text);
    void showPlaceholder();
    void setEnableControls(bool on);
    QLineEdit* field() const { return field_; }
    ImageButton* shareButton() const { return share_; }
    ImageButton* attachButton() const { return attach_; }
    // A new screen scale: its height, margins and font taken again.
    void rescale();

signals:
    void edited();
    void shareClicked();
    void attachClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setGrey(bool grey);
    QLineEdit* field_;
    ImageButton* share_;
    ImageButton* attach_;
};

// The composer (state 2): title, vetting banner, text and attachments of one item, with Save
// (roles 3 and 9), Send and Delete. Raises NewsEvent on itself: SAVE_NEWS (the item written
// from the fields, searchVars mode "Send" or "Draft"), SAVE_CHANGES (Back with unsaved
// changes, the item written), DELETE_CLASS_NEWS and SHOW_SELECT_CLASS with the item.
class NewsMessage : public ViewPanel {
    Q_OBJECT
public:
    NewsMessage(ModuleScreen* screen, QWidget* group, int state);

    void createHeader() override;
    // A new screen scale: the title bar and the text box take its sizes.
    void rescale() override;
    void init(const News& item, const std::optional<Template>& picked, const std::optional<QString>& givenContent,
              const QString& teacherName, int roleId);
    void initDisplay(const QString& title);
    void loadNewNewsContents(const std::optional<QString>& title = std::nullopt,
                             const std::optional<QString>& content = std::nullopt);
    void checkContent();
    void setClassList(const QList<TeacherClassPtr>& classes);
    void setOriginalClassLists(const std::optional<QList<TeacherClassPtr>>& classes) { reference_ = classes; }
    // A draft was saved: the composer holds the saved item. Files the save registered show
    // as stored; files added since (not among registeredFiles) stay as new rows.
    void setEditedNews(const News& saved, const QStringList& registeredFiles);
    void setDcodeId(const QString& id) { dcodeId_ = id; }
    const QString& dcodeId() const { return dcodeId_; }
    bool addAttachmentToList(const QString& deviceFile);
    // After the viewer turned an attachment: its row is drawn again and counts as a change.
    void reloadAttachmentLists(const std::optional<Attachment>& rotated = std::nullopt, const QString& previousUrl = QString());
    // A stored attachment the server deleted: out of the item's list (first match).
    void removeAttachment(int attachmentId);
    void back();

    const News& item() const { return item_; }
    // Names the writing the composer shows (News::composition): init gives a fresh item a new
    // one and keeps the one an item already carries (the same writing shown again after the
    // class or option picker, or taken back from the kept edits). A job carries it, so its
    // completion reaches only the writing it was made from, also for a new item (id 0).
    quint64 composition() const { return item_.composition; }
    // The fields written into the item (title by the automatic rule).
    News writtenItem(bool forSave) const;
    // What the composer shows as it stands: the typed title (blank while the placeholder
    // shows) and the files as they are, a file being prepared going on.
    News shownItem() const;
    // Whether a file of the writing is still being prepared (Send waits for it).
    bool preparing() const;
    // A fresh writing's number (init gives it to an item without one).
    static quint64 newComposition();
    const NewsComposerRules::Buttons& buttons() const { return buttons_; }
    bool deleteLocked() const;
    QString controlClicked;

signals:
    // After each check of the fields: what the writing holds may have changed.
    void writingChecked();

public:
    NewsHeader* newsHeader() const { return header_; }
    ContentInput* contentInput() const { return content_; }
    AttachmentContainer* attachmentsContainer() const { return container_; }
    ImageButton* sendButton() const { return actions_.send; }
    ImageButton* saveButton() const { return actions_.save; }
    ImageButton* deleteButton() const { return actions_.remove; }
    VettingNotificationHeader* banner() const { return banner_->banner(); }

private:
    void raise(const QString& type, const QVariantMap& vars = {});
    bool classesChanged() const;

    NewsHeader* header_;
    VettingBannerSlot* banner_;
    ContentInput* content_;
    AttachmentContainer* container_;
    ComposerSupport::Actions actions_;
    News item_;
    std::optional<Template> template_;
    QString teacherName_;
    int roleId_ = 0;
    QString dcodeId_;
    std::optional<QList<TeacherClassPtr>> reference_;
    bool rotated_ = false;
    NewsComposerRules::Buttons buttons_;
};

// The class picker of the composer (state 5): every class of the teacher as a tile, three a
// row, the current class fixed. Its working list starts from the writing's shared classes at
// each showing; Save (tick) raises ClassEvent CONFIRM_CLASS_SELECTION on itself.
class NewsClassSelection : public ViewPanel {
    Q_OBJECT
public:
    NewsClassSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;
    void setClasses(const QList<TeacherClassPtr>& classes, const QList<TeacherClassPtr>& selected,
                    const TeacherClassPtr& defaultClass);
    // A tap on a tile: in or out of the working list (the default class stays).
    void toggle(const TeacherClassPtr& c);
    const QList<TeacherClassPtr>& working() const { return working_; }
    QList<QWidget*> tiles() const { return tiles_; }

private:
    QWidget* grid_;
    QList<QWidget*> tiles_;
    QList<TeacherClassPtr> working_;
    TeacherClassPtr default_;
};

// The template picker panel (state 4).
class NewsTemplateSelection : public ViewPanel {
    Q_OBJECT
public:
    NewsTemplateSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;
    TemplateSelection* templateSelection() const { return selection_; }

private:
    TemplateSelection* selection_;
};

// The acknowledgement option picker (state 8): one row per option, the chosen one marked,
// and the cut-off date from today to one year on, stepped or typed (a typed day beyond either
// end is taken as that end). OK raises AcknowledgementOptionEvent ACKNOWLEDGEMENT_OPTION_SET on
// itself with the option and the date the field names, text still being typed included.
class AcknowledgementOptionsView : public ViewPanel {
    Q_OBJECT
public:
    AcknowledgementOptionsView(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;
    void setNews(const std::optional<News>& news);
    void setAcknowledgementOptions(const QList<AcknowledgementOption>& options);
    void choose(int row);
    bool confirm();

    // The last day offered: the same day a year on, a day that year lacks (29 February)
    // running over into the next month.
    static QDate oneYearAfter(const QDate& day);

    QList<QPushButton*> rows() const { return rows_; }
    QDateEdit* dateSpinner() const { return date_; }
    ImageButton* okButton() const { return ok_; }
    std::optional<AcknowledgementOption> chosen() const { return chosen_; }

private:
    QVBoxLayout* rowBox_;
    QList<QPushButton*> rows_;
    QList<AcknowledgementOption> options_;
    std::optional<AcknowledgementOption> chosen_;
    int preselect_ = AcknowledgementOption::NONE;
    QDateEdit* date_;
    ImageButton* ok_ = nullptr;
};
