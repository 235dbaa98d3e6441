#pragma once

#include "attachments/Attachment.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QScrollArea>
#include <QString>

class AttachmentDisplayCommonView;
class QLabel;
class QVBoxLayout;
class SubHeaderBar;
class TextDisplay;

// The body of a content module's details panel, one scrolling column: the item's text (links
// live, each date in it a calendar entry under the item's title), its attachments (a tap
// opens one: OPEN_ATTACHMENT bubbles), and for an item that asks the parents for an answer a
// thin rule over the option's text and, when it has a cut-off day, the line "(Label104 day)".
class DetailsBody : public QScrollArea {
public:
    explicit DetailsBody(QWidget* parent = nullptr);

    // Empties the text and the attachments and removes the option box and the cut-off line.
    void clear();
    void showBody(const QString& content, const QString& calendarTitle, const AttachmentList& files);
    // The option box and the cut-off line, after the attachments; `word` is what the option
    // texts call the answer.
    void showOption(int optionId, const QString& word, const QString& cutOffDate);
    // A new screen scale: the column's sizes and the text display made again (what it shows
    // comes with the next showBody).
    void rescale();

    // The cut-off day as the line shows it: "DD-MMM-YY", in Chinese day, month and year with
    // their characters; empty when the text is no date.
    static QString cutOffDay(const QString& cutOffDate);

    TextDisplay* text() const { return text_; }
    AttachmentDisplayCommonView* attachments() const { return attachments_; }
    QLabel* optionLabel() const { return optionLabel_; }
    QLabel* cutOffLabel() const { return cutOffLabel_; }

private:
    QVBoxLayout* column_;
    TextDisplay* text_;
    AttachmentDisplayCommonView* attachments_;
    QWidget* optionLine_ = nullptr;
    QLabel* optionLabel_ = nullptr;
    QLabel* cutOffLabel_ = nullptr;
};

// A details panel over a DetailsBody (news, announcements): the module's panel lays out its
// sub-header, what it adds around it, and the body, and sets them here; their parts are
// reached the same way in every module.
class DetailsPanel : public ViewPanel {
    Q_OBJECT
public:
    using ViewPanel::ViewPanel;

    SubHeaderBar* subHeader() const { return subHeader_; }
    TextDisplay* text() const { return body_->text(); }
    QLabel* optionLabel() const { return body_->optionLabel(); }
    QLabel* cutOffLabel() const { return body_->cutOffLabel(); }
    AttachmentDisplayCommonView* attachmentBlock() const { return body_->attachments(); }

protected:
    SubHeaderBar* subHeader_ = nullptr;
    DetailsBody* body_ = nullptr;
};
