/*
 * Builds and runs a header row of picture, subject, subtitle and optional buttons. The subject is
 * either an input or a label, chosen once in the constructor, and the title methods branch on
 * which of the two exists. The input has no separate empty state: the default text is real text in
 * the field, swapped in and out by the event filter on focus changes and told from typed text by
 * comparison. Taps leave as events bubbled from the header, so whoever holds it decides what they
 * do.
 */
#include "messages/MessageHeader.h"

#include "attachments/AttachmentEvent.h"
#include "classes/ProfileEvent.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "messages/CommunicationEvent.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

// Exactly one of input_ and label_ is made and the other stays null; setTitle, title and rescale
// rely on that. switch_ and attach_ stay null unless asked for.
MessageHeader::MessageHeader(bool withAttach, bool withSwitchRecipient, bool withInput, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messageHeader"));
    Ui::setBackground(this, 0xF2F2F2);
    auto* row = new QHBoxLayout(this);
    picture_ = new ChildPhoto(Ui::px(100));
    picture_->installEventFilter(this);
    row->addWidget(picture_);
    texts_ = new QVBoxLayout;
    auto* texts = texts_;
    if (withInput) {
        input_ = new QLineEdit;
        input_->setObjectName(QStringLiteral("subjectInput"));
        input_->setFrame(false);
        input_->installEventFilter(this);
        // Puts the grey default text in at once, so title() gives the default text even before
        // anything calls setTitle.
        setTitle(QString());
        texts->addWidget(input_);
    } else {
        label_ = Ui::plainLabel();
        label_->setObjectName(QStringLiteral("subjectLabel"));
        texts->addWidget(label_);
    }
    subTitle_ = Ui::plainLabel();
    subTitle_->setObjectName(QStringLiteral("subTitle"));
    Ui::setTextColour(subTitle_, 0x555555);
    texts->addWidget(subTitle_);
    row->addLayout(texts, 1);
    if (withSwitchRecipient) {
        switch_ = new ImageButton(QStringLiteral("SwitchStudent_up"));
        connect(switch_, &QAbstractButton::clicked, this,
                [this] { EventDispatcher::bubble(this, CommunicationEvent(CommunicationEvent::SELECT_RECIPIENT)); });
        row->addWidget(switch_);
    }
    if (withAttach) {
        attach_ = new ImageButton(QStringLiteral("Attach_up"));
        connect(attach_, &QAbstractButton::clicked, this,
                [this] { EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT)); });
        row->addWidget(attach_);
    }
    // Margins, spacings and fonts are set only there, so the first build and a later change of
    // scale give the same sizes.
    rescale();
}

void MessageHeader::rescale()
{
    setFixedHeight(Ui::px(120));
    // The cast holds because the constructor installs a QHBoxLayout as this widget's layout;
    // another kind of layout there needs a change here.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    row->setSpacing(Ui::px(14));
    picture_->setFixedSize(Ui::px(100), Ui::px(100));
    texts_->setSpacing(Ui::px(4));
    if (input_)
        input_->setFont(Ui::font(26));
    if (label_)
        label_->setFont(Ui::font(26, true));
    subTitle_->setFont(Ui::font(20));
}

QString MessageHeader::defaultTitleText() { return AppConfig::ui(msgkey::ui::Label55); }

void MessageHeader::setPhoto(const QPixmap& photo) { picture_->setPhoto(photo); }

const QPixmap& MessageHeader::photo() const { return picture_->photo(); }

void MessageHeader::setTitle(const QString& title)
{
    if (label_) {
        label_->setText(title);
        return;
    }
    input_->setText(title.isEmpty() ? defaultTitleText() : title);
    greyDefault();
}

QString MessageHeader::title() const { return label_ ? label_->text() : input_->text(); }

void MessageHeader::setSubTitle(const QString& text)
{
    subTitleText_ = text;
    // "Ann,Bob" becomes "Ann, Bob". The full text is kept apart from the label's, which may be
    // cut.
    subTitleText_.replace(QLatin1Char(','), QStringLiteral(", "));
    showSubTitle();
}

QString MessageHeader::subTitle() const { return subTitleText_; }

void MessageHeader::showSubTitle()
{
    // A label without a width yet is cut to 400 scaled pixels; resizeEvent cuts the full text
    // again at the new width, so a wider header brings back what was cut.
    const int width = subTitle_->width() > 0 ? subTitle_->width() : Ui::px(400);
    subTitle_->setText(subTitle_->fontMetrics().elidedText(subTitleText_, Qt::ElideRight, width));
}

void MessageHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showSubTitle();
}

void MessageHeader::addChangeEventForTitleInput(std::function<void()> listener)
{
    // textChanged also fires for changes made by code, so the listener runs on setTitle, clear and
    // the swaps of the default text on focus as well as on typing.
    if (input_)
        connect(input_, &QLineEdit::textChanged, this, [listener] { listener(); });
}

void MessageHeader::clear()
{
    picture_->setPhoto(QPixmap());
    setTitle(QString());
    setSubTitle(QString());
}

void MessageHeader::greyDefault()
{
    // A subject typed exactly like the default text counts as the default: it turns grey and is
    // cleared at the next focus.
    const bool isDefault = input_->text() == defaultTitleText();
    Ui::setTextColour(input_, isDefault ? 0xAAAAAA : 0x000000);
}

bool MessageHeader::eventFilter(QObject* watched, QEvent* event)
{
    // Without a photo the release is not consumed and goes on to the picture.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease && !picture_->photo().isNull()) {
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(picture_->photo(), false, 0));
        return true;
    }
    if (watched == input_) {
        // The default text must go before typing starts, or it would become part of the subject.
        // The event itself is still passed on, as the input needs it to take the focus.
        if (event->type() == QEvent::FocusIn && input_->text() == defaultTitleText()) {
            input_->clear();
            greyDefault();
        } else if (event->type() == QEvent::FocusOut && Manager::isTextEmpty(input_->text())) {
            input_->setText(defaultTitleText());
            greyDefault();
        } else if (event->type() == QEvent::FocusOut) {
            greyDefault();
        }
    }
    return QWidget::eventFilter(watched, event);
}
