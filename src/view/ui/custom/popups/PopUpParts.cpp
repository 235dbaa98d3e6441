/*
 * Supplies the pieces the popups share: a title bar, a message area that scrolls when its text is
 * too tall, and a frame drawn over everything. The message area does not size itself; the popup
 * sets its bounds and calls fitTo() with the width it has. The frame looks after itself by
 * watching the popup's events.
 */
#include "view/ui/custom/popups/PopUpParts.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PopUpTitleBar::PopUpTitleBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Ui::px(75));
    auto* row = new QHBoxLayout(this);
    const int m = Ui::px(10);
    row->setContentsMargins(m, m, m, m);
    row->setSpacing(m);
    title_ = new ElidedLabel({}, 1, this);
    title_->setFont(Ui::font(32));
    // The title's own width is ignored, so a long title takes the room left in the bar instead of
    // widening the popup.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Ui::setTextColour(title_, 0xFFFFFF);
    row->addWidget(title_, 1);
}

void PopUpTitleBar::setTitle(const QString& title) { title_->setText(title); }
QString PopUpTitleBar::title() const { return title_->text(); }

SpriteButton* PopUpTitleBar::addCloseImage()
{
    // A second call returns the image already there, so the bar holds at most one.
    if (close_)
        return close_;
    const QPixmap image = Assets::bitmap(QStringLiteral("Close_up"), ScreenManager::scale());
    close_ = new SpriteButton(image, image, this);
    close_->setAccessibleName(QStringLiteral("Close"));
    static_cast<QHBoxLayout*>(layout())->addWidget(close_, 0, Qt::AlignRight | Qt::AlignVCenter);
    return close_;
}

void PopUpTitleBar::paintEvent(QPaintEvent*)
{
    // 99.9 % of the width, so the frame's right edge is not covered.
    QPainter(this).fillRect(QRectF(0, 0, width() * 0.999, height()), Ui::colour(COLOUR));
}

PopUpMessage::PopUpMessage(double designSize, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    label_ = Ui::plainLabel({});
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setFont(Ui::font(designSize));
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    setWidget(label_);
    viewport()->setAutoFillBackground(false);
    label_->setAutoFillBackground(false);
    Ui::enableKineticScrolling(this);
}

void PopUpMessage::setText(const QString& text) { label_->setText(text); }
QString PopUpMessage::text() const { return label_->text(); }

void PopUpMessage::setHeightBounds(int minimum, int maximum)
{
    min_ = minimum;
    max_ = maximum;
}

void PopUpMessage::fitTo(int width)
{
    int text = label_->heightForWidth(width);
    // A negative height means the label has none that depends on width, so its plain hint is used.
    if (text < 0)
        text = label_->sizeHint().height();
    // With bounds 150 and 400, text 90 px high gets 150 and text 600 px high gets 400 and scrolls.
    // A maximum of 0 sets no upper limit.
    int h = std::max(text, min_);
    if (max_ > 0)
        h = std::min(h, max_);
    // Text that fits needs no scroll bar. One left from a narrower moment of the layout would
    // stay: it narrows the text by its width, which can wrap it to a line more than the height.
    setVerticalScrollBarPolicy(text <= h ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setFixedHeight(h);
}

PopUpBorder::PopUpBorder(QWidget* popup) : QWidget(popup)
{
    // The frame covers the whole popup, so it must let mouse events through to the buttons
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(popup->rect());
    popup->installEventFilter(this);
    raise();
}

void PopUpBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 px wide reaches 1 px to each side of its line, so the rectangle is drawn 1 px in to
    // keep the outer half from being cut off.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool PopUpBorder::eventFilter(QObject* watched, QEvent* event)
{
    // Children added later would lie above the frame, so it is raised again for each, as well as
    // resized with the popup.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}
