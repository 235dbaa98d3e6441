/*
 * Shows the attachment menu as a column of rows, one for each known kind, and turns a tap into an
 * event. types() settles the kinds, lookOf() gives each its label and icon, and build() makes the
 * rows and connects them to tapped(). Photo capture and recording have events of their own;
 * another kind is first stored in selected_ and then announced with SELECT_FILE, so the choice is
 * in place when listeners run. place() sizes the popup to the stage and the column to the popup.
 */
#include "picking/SelectAttachmentTypePopup.h"

#include "attachments/AttachmentEvent.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "picking/PickerChoice.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
struct KindLook {
    QString type;
    UiKey label;
    const char* icon;
};
// A kind needs an entry here to appear in the menu: for any other this returns null, and build()
// makes no row.
const KindLook* lookOf(const QString& type)
{
    // Made on first use: the kind names it copies are defined in another file.
    static const KindLook LOOKS[] = {
        {AttachmentType::PHOTO_CAPTURE, msgkey::ui::Label150, "Capture_photo_attachment"},
        {AttachmentType::PICTURE, msgkey::ui::Label30, "Photo_attachment"},
        {AttachmentType::VIDEO, msgkey::ui::Label31, "Video_attachment"},
        {AttachmentType::AUDIO, msgkey::ui::Label32, "Audio_attachment"},
        {AttachmentType::RECORD, msgkey::ui::Label33, "Record_up"},
        {AttachmentType::PDF, msgkey::ui::Label34, "PDF_attachment"},
    };
    for (const KindLook& l : LOOKS)
        if (l.type == type)
            return &l;
    return nullptr;
}
constexpr quint32 BACKGROUND = 0xFFFFFF;
constexpr quint32 ROW_LINE = 0xDDDDDD;
}  // namespace

// ---- AttachmentTypeItem

AttachmentTypeItem::AttachmentTypeItem(AttachmentTypeOption option, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), option_(std::move(option))
{
    setCursor(Qt::PointingHandCursor);
    // The title is drawn by a child label and is not the button's own text, so assistive tools are
    // given it here.
    setAccessibleName(option_.title);
    auto* row = new QHBoxLayout(this);
    const int m = Ui::px(16);
    row->setContentsMargins(m, m, m, m);
    row->setSpacing(Ui::px(24));
    icon_ = Ui::plainLabel({}, this);
    icon_->setPixmap(Assets::bitmap(iconName));
    // Mouse events pass through the icon and the texts to the button, so a tap anywhere on the row
    // counts.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Ui::px(4));
    label_ = Ui::plainLabel(option_.title, this);
    label_->setFont(Ui::font(32));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_ = Ui::plainLabel({}, this);
    note_->setFont(Ui::font(22));
    note_->setWordWrap(true);
    Ui::setTextColour(note_, 0x888888);
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until setNote() brings a text, so that an empty note takes no room in the row.
    note_->hide();
    texts->addWidget(label_);
    texts->addWidget(note_);
    row->addLayout(texts, 1);
}

// A note also greys the title, which makes the row look unavailable, but the row stays enabled and
// a tap still sends its event. An empty text hides the note and turns the title black again.
void AttachmentTypeItem::setNote(const QString& text)
{
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
    Ui::setTextColour(label_, text.isEmpty() ? 0x000000 : 0x888888);
}

QSize AttachmentTypeItem::sizeHint() const { return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint(); }

bool AttachmentTypeItem::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int AttachmentTypeItem::heightForWidth(int width) const
{
    // The note wraps in a narrow column: the row grows with it.
    return hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

// QAbstractButton leaves the painting to its subclasses. The pressed fill comes first, or it would
// cover the dividing line; the icon and texts are child widgets and paint themselves on top.
void AttachmentTypeItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isDown())
        p.fillRect(rect(), Ui::colour(0xEEEEEE));
    p.setPen(Ui::colour(ROW_LINE));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}

// ---- SelectAttachmentTypePopup

SelectAttachmentTypePopup::SelectAttachmentTypePopup(QWidget* parent) : PopUpBase(parent)
{
    Ui::setBackground(this, BACKGROUND);
    auto* outer = new QVBoxLayout(this);
    const int m = Ui::px(20);
    outer->setContentsMargins(m, m, m, m);
    close_ = new ButtonIcon(Assets::button(QStringLiteral("Close"), ScreenManager::scale()), this);
    outer->addWidget(close_, 0, Qt::AlignRight | Qt::AlignTop);
    outer->addStretch(1);
    column_ = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(column_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // Centred between equal stretches, whatever the rows' own wishes.
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(column_);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    // The button may have no icon object; then there is nothing to connect and a tap on it does
    // not close the menu.
    if (close_->icon())
        connect(close_->icon(), &QAbstractButton::clicked, this, [this] { close(); });
    // Built here as well, so the menu has its rows even when setTypes() is not called.
    build();
}

// An empty list brings back the default kinds of the device through types(). The old rows are
// deleted, so a pointer got from row() must not be kept across this call.
void SelectAttachmentTypePopup::setTypes(const QStringList& types)
{
    types_ = types;
    build();
}

QStringList SelectAttachmentTypePopup::types() const
{
    return types_.isEmpty() ? PickerChoice::defaultKinds(DeviceServices::os()) : types_;
}

UiKey SelectAttachmentTypePopup::labelKey(const QString& type)
{
    const KindLook* l = lookOf(type);
    return l ? l->label : UiKey();
}

QString SelectAttachmentTypePopup::iconName(const QString& type)
{
    const KindLook* l = lookOf(type);
    return l ? QString::fromLatin1(l->icon) : QString();
}

// The flag is stored because rows come and go: build() passes it in again for the new ones. If the
// menu has no photo capture row, only the flag changes.
void SelectAttachmentTypePopup::setCameraAvailable(bool available)
{
    cameraAvailable_ = available;
    if (AttachmentTypeItem* photo = row(AttachmentType::PHOTO_CAPTURE))
        photo->setNote(available ? QString() : AppConfig::sys(msgkey::sys::noCamera));
}

// Null when the menu has no such row; if a kind was listed twice, the first row is returned.
AttachmentTypeItem* SelectAttachmentTypePopup::row(const QString& type) const
{
    for (AttachmentTypeItem* r : rows_)
        if (r->attachmentType().type == type)
            return r;
    return nullptr;
}

void SelectAttachmentTypePopup::build()
{
    // Deleting a row also takes it out of rowsLayout_ and ends its connection. The list is cleared
    // straight after, since its pointers no longer lead to anything.
    qDeleteAll(rows_);
    rows_.clear();
    for (const QString& type : types()) {
        if (!lookOf(type))
            continue;
        auto* item = new AttachmentTypeItem({AppConfig::ui(labelKey(type)), type}, iconName(type), column_);
        rowsLayout_->addWidget(item);
        rows_ << item;
        // The option is copied into the lambda, so the tap brings the kind along without going
        // back to the row.
        connect(item, &QAbstractButton::clicked, this, [this, option = item->attachmentType()] { tapped(option); });
    }
    // New rows start without a note, so the camera's state has to be applied again.
    setCameraAvailable(cameraAvailable_);
}

void SelectAttachmentTypePopup::tapped(const AttachmentTypeOption& option)
{
    EventDispatcher* d = EventDispatcher::of(this);
    if (option.type == AttachmentType::PHOTO_CAPTURE)
        return d->dispatch(AttachmentEvent(AttachmentEvent::OPEN_PHOTO_CAPTURE));
    if (option.type == AttachmentType::RECORD)
        return d->dispatch(AttachmentEvent(AttachmentEvent::OPEN_RECORD_AUDIO));
    // Photo capture and recording have returned above, so selected_ still holds the last file kind
    // after one of them is tapped.
    selected_ = option;
    d->dispatch(AttachmentEvent(AttachmentEvent::SELECT_FILE));
}

void SelectAttachmentTypePopup::place()
{
    // The popup's size must be set first, since the column takes its width from it. The product is
    // formed before the division, in whole numbers: a stage 640 wide gives 1920 / 4 = 480, whereas
    // 3 / 4 alone would be 0.
    setGeometry(QRect(QPoint(0, 0), stageSize()));
    column_->setFixedWidth(width() * 3 / 4);
    // Laid out at the new width now, not at the next turn of the event loop.
    layout()->activate();
}
