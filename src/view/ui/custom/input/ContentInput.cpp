#include "view/ui/custom/input/ContentInput.h"

#include "core/util/ScreenManager.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/input/SoftKeyboard.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScroller>
#include <QTimer>

namespace {
// Android reports the keyboard before it has its final size: measure 300 ms later.
constexpr int ANDROID_KEYBOARD_TICK_MS = 100;
constexpr int ANDROID_KEYBOARD_TICKS = 3;
// A keyboard edge this close to the top is no usable measure.
constexpr int MIN_KEYBOARD_EDGE = 100;
}  // namespace

int ContentInput::padding() { return ScreenManager::px(10); }

ContentInput::ContentInput(const TextFormat& format, bool autoFocus, QWidget* parent)
    : QWidget(parent), format_(format), keyboardDelay_(new QTimer(this)), autoFocus_(autoFocus)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(ScreenManager::px(200));
    // The box is white as the editor is, so that it shows before the editor first comes up
    // and while it is away.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    keyboardDelay_->setInterval(ANDROID_KEYBOARD_TICK_MS);
    connect(keyboardDelay_, &QTimer::timeout, this, [this] {
        if (++keyboardDelayTicks_ < ANDROID_KEYBOARD_TICKS)
            return;
        keyboardDelay_->stop();
        keyboardHeight_ = computeKeyboardLimitedHeight();
        sizeViewport(keyboardHeight_);
    });
}

ContentInput::~ContentInput() { watchStage(false); }

void ContentInput::setText(const QString& text)
{
    text_ = text;
    if (editor_) {
        if (!textPending_)
            putTextInEditor();
        return;
    }
    // On screen without an editor the text shows only as a picture: a picture of the text
    // before (or none, when the screen came back empty) would hide the new one.
    if (created_ && isVisible() && (snapshot_ || !text_.isEmpty())) {
        removeSnapshot();
        if (!text_.isEmpty()) {
            createEditor();
            takeSnapshot();
        }
    }
}

void ContentInput::updateLocalPoint() { viewportTop_ = int(std::lround(y() + paddingTop_ + padding())); }

void ContentInput::setFocus()
{
    if (created_ && height() > 0 && !snapshot_)
        focusEditor();
    else if (!autoFocus_)
        autoFocus_ = true;
}

void ContentInput::clear()
{
    setText(QString());
    caret_ = 0;
    removeSnapshot();
}

void ContentInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    watchStage(true);
    if (!created_) {
        creationComplete();
    } else if (!editor_ && !snapshot_ && !text_.isEmpty()) {
        // Back on screen after the editor was let go: show the text as a picture again.
        createEditor();
        takeSnapshot();
    }
}

void ContentInput::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    watchStage(false);
    keyboardDelay_->stop();
    if (editor_) {
        caret_ = editor_->textCursor().position();
        disposeEditor();
    }
}

void ContentInput::creationComplete()
{
    created_ = true;
    updateLocalPoint();
    initialHeight_ = currentHeight_ = height();
    if (autoFocus_)
        focusEditor();
}

void ContentInput::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!created_)
        return;
    currentHeight_ = height();
    keyboardHeight_ = 0;
}

void ContentInput::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ContentInput::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        focusEditor();
    pressed_ = false;
}

void ContentInput::focusEditor()
{
    if (!SoftKeyboard::instance().isAvailable())
        sizeViewport(currentHeight_ - padding());
    else
        sizeViewport(keyboardHeight_ > 0 ? keyboardHeight_ : ScreenManager::px(50));
    editor_->setFocus(Qt::OtherFocusReason);
}

void ContentInput::sizeViewport(int h)
{
    removeSnapshot();
    if (!editor_)
        createEditor();

    const double p = padding();
    const int w = int(std::lround(width() - p));
    h = qMax(0, h);
    viewport_ = QRect(int(std::lround(x() + p / 2)), viewportTop_, w, h);
    // The component's top stands at viewportTop - P in window pixels, so the editor's place
    // inside it does not depend on where the component is.
    snapshotCorner_ = QPoint(int(std::lround(p / 2)), int(std::lround(p)));
    editor_->setGeometry(QRect(snapshotCorner_, QSize(w, h)));
    editor_->show();
    if (textPending_) {
        textPending_ = false;
        putTextInEditor();
    }
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(qBound(0, caret_, int(editor_->document()->characterCount()) - 1));
    editor_->setTextCursor(cursor);
}

void ContentInput::putTextInEditor()
{
    // The editor lays out a paragraph whole each time its width changes, and a long draft has
    // paragraphs of 200,000 characters: the text goes in once the editor stands at its size, with
    // room kept for the scroll bar it will need (it shows again only as needed), so that such a
    // paragraph is laid out once, not again when the editor is sized or its scroll bar comes.
    settingText_ = true;
    const Qt::ScrollBarPolicy bar = editor_->verticalScrollBarPolicy();
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setPlainText(OutsideText::withEditBreaks(text_));
    editor_->setVerticalScrollBarPolicy(bar);
    settingText_ = false;
}

void ContentInput::createEditor()
{
    auto* e = new QPlainTextEdit(this);
    e->setFrameShape(QFrame::NoFrame);
    e->setFont(format_.qfont());
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, format_.color);
    pal.setColor(QPalette::Base, Qt::white);
    e->setPalette(pal);
    // Multi-line with the keyboard's own correction and sentence capitals (no Imh flags that
    // turn them off).
    e->setInputMethodHints(Qt::ImhMultiLine);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QScroller::grabGesture(e->viewport(), QScroller::TouchGesture);
    editor_ = e;
    textPending_ = true;  // given when sized (sizeViewport)

    connect(e, &QPlainTextEdit::textChanged, this, [this] {
        if (settingText_ || !editor_)
            return;
        text_ = OutsideText::withoutEditBreaks(editor_->toPlainText());
        emit changed();
    });
    if (SoftKeyboard::instance().isAvailable()) {
        e->installEventFilter(this);
        connect(&SoftKeyboard::instance(), &SoftKeyboard::shown, this, &ContentInput::onKeyboardShown);
        connect(&SoftKeyboard::instance(), &SoftKeyboard::hidden, this, &ContentInput::onKeyboardHidden);
    }
}

void ContentInput::disposeEditor()
{
    if (!editor_)
        return;
    QPlainTextEdit* e = editor_;
    editor_ = nullptr;
    e->removeEventFilter(this);
    disconnect(&SoftKeyboard::instance(), nullptr, this, nullptr);
    e->disconnect(this);
    e->hide();
    e->deleteLater();  // may be inside one of its own events
}

void ContentInput::takeSnapshot()
{
    if (!editor_)
        return;
    caret_ = editor_->textCursor().position();
    sizeViewport(initialHeight_);
    editor_->setCursorWidth(0);  // a picture shows no caret
    const QPixmap picture = editor_->grab();
    disposeEditor();
    snapshot_ = new QLabel(this);
    snapshot_->setObjectName(QStringLiteral("contentSnapshot"));
    snapshot_->setAttribute(Qt::WA_TransparentForMouseEvents);  // a tap reaches the input
    snapshot_->setPixmap(picture);
    snapshot_->setGeometry(QRect(snapshotCorner_, picture.deviceIndependentSize().toSize()));
    snapshot_->show();
}

void ContentInput::removeSnapshot()
{
    if (!snapshot_)
        return;
    delete snapshot_;  // and its picture with it
    snapshot_ = nullptr;
}

void ContentInput::onKeyboardShown()
{
    if (keyboardHeight_ != 0) {
        sizeViewport(keyboardHeight_);
        return;
    }
    if (DeviceServices::os() == DeviceOs::Android) {
        keyboardDelayTicks_ = 0;
        keyboardDelay_->start();
        return;
    }
    keyboardHeight_ = computeKeyboardLimitedHeight();
    sizeViewport(keyboardHeight_);
}

void ContentInput::onKeyboardHidden()
{
    if (DeviceServices::os() != DeviceOs::Android)
        return;
    sizeViewport(currentHeight_ - padding());
    if (auto* fullscreen = DeviceServices::get<FullscreenService>())
        fullscreen->setFullscreen();
}

int ContentInput::computeKeyboardLimitedHeight() const
{
    const int stageHeight = window() ? window()->height() : height();
    const int k = SoftKeyboard::instance().topEdge(stageHeight);
    if (k < MIN_KEYBOARD_EDGE)
        return currentHeight_ / 2;
    if (k < viewportTop_ + currentHeight_)
        return k - viewportTop_;
    return currentHeight_ - padding();
}

void ContentInput::watchStage(bool on)
{
    if (stage_)
        stage_->removeEventFilter(this);
    stage_ = nullptr;
    if (!on || window() == this)
        return;
    stage_ = window();
    stage_->installEventFilter(this);
}

bool ContentInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] {
                if (editor_)
                    focusEditor();
            });
        else if (event->type() == QEvent::FocusOut)
            QTimer::singleShot(0, this, [this] {
                if (editor_ && !editor_->hasFocus())
                    takeSnapshot();
            });
    } else if (watched == stage_ && event->type() == QEvent::ChildAdded) {
        // A popup laid over the window: the editor must not stand above it.
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && editor_)
            QTimer::singleShot(0, this, [this] { takeSnapshot(); });
    }
    return QWidget::eventFilter(watched, event);
}
