#include "view/ui/custom/text/TextDisplay.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/base/Rescale.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>

const QString TextDisplay::MORE_LINK = QStringLiteral("event:more");
const QString TextDisplay::CALENDAR_LINK_PREFIX = QStringLiteral("event:calendar|");

namespace {

const QString kLinkColour = QStringLiteral("#0000dd");

// Kept text is markup whose every "<" opens a tag (the author's were escaped). Is the span
// at `pos` plain text outside any tag and outside any link?
bool isPlainTextAt(const QString& markup, qsizetype pos)
{
    bool inTag = false;
    int linkDepth = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        const QChar c = markup.at(i);
        if (!inTag && c == QLatin1Char('<')) {
            inTag = true;
            const QStringView rest = QStringView(markup).mid(i + 1);
            if (rest.startsWith(QLatin1String("a "), Qt::CaseInsensitive) ||
                rest.startsWith(QLatin1String("a>"), Qt::CaseInsensitive))
                ++linkDepth;
            else if (rest.startsWith(QLatin1String("/a>"), Qt::CaseInsensitive))
                linkDepth = qMax(0, linkDepth - 1);
        } else if (inTag && c == QLatin1Char('>')) {
            inTag = false;
        }
    }
    return !inTag && linkDepth == 0;
}

// Gives every run of more than RUN_BREAK_CHARS characters without a break chance (outside
// tags, an entity counting as one) a zero-width space after each RUN_BREAK_CHARS: a long
// unbroken run is otherwise measured again at each possible end of a line.
// The length of the character entity at `at` ("&lt;", "&#39;"), 0 where none starts there.
qsizetype entityLength(const QString& markup, qsizetype at)
{
    if (markup.at(at) != QLatin1Char('&'))
        return 0;
    for (qsizetype i = at + 1; i < markup.size() && i <= at + 10; ++i) {
        const QChar c = markup.at(i);
        if (c == QLatin1Char(';'))
            return i > at + 1 ? i - at + 1 : 0;
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !(c == QLatin1Char('#') && i == at + 1))
            return 0;
    }
    return 0;
}

QString breakLongRuns(const QString& markup)
{
    QString out;
    out.reserve(markup.size() + markup.size() / TextDisplay::RUN_BREAK_CHARS);
    bool inTag = false;
    int run = 0;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup.at(i);
        if (inTag) {
            inTag = c != QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c.isSpace() || c == QChar(0x200B)) {
            run = 0;
        } else {
            // Never between the halves of a surrogate pair.
            if (run >= TextDisplay::RUN_BREAK_CHARS && !c.isLowSurrogate()) {
                out += QChar(0x200B);
                run = 0;
            }
            ++run;
            if (const qsizetype entity = entityLength(markup, i)) {
                out += QStringView(markup).mid(i, entity);
                i += entity - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

qsizetype firstPlainOccurrence(const QString& markup, const QString& what)
{
    for (qsizetype at = markup.indexOf(what); at >= 0; at = markup.indexOf(what, at + 1))
        if (isPlainTextAt(markup, at))
            return at;
    return -1;
}

}  // namespace

TextDisplay::TextDisplay(int fontSize, bool copyEnabled, int padding, const QColor& colour, QWidget* parent)
    : QWidget(parent), fontSize_(fontSize), copyEnabled_(copyEnabled), padding_(padding), colour_(colour)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (copyEnabled_) {
        holdTimer_ = new QTimer(this);
        holdTimer_->setSingleShot(true);
        holdTimer_->setInterval(COPY_HOLD_MS);
        connect(holdTimer_, &QTimer::timeout, this, &TextDisplay::copyAll);
    }
    makeField();
}

void TextDisplay::makeField()
{
    field_ = new QTextBrowser(this);
    field_->setFrameShape(QFrame::NoFrame);
    field_->setOpenLinks(false);
    field_->setOpenExternalLinks(false);
    field_->setReadOnly(true);
    field_->setUndoRedoEnabled(false);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field_->setLineWrapMode(QTextEdit::WidgetWidth);
    // Links are taken by this component (only some targets may open); no mouse selection,
    // so a drag scrolls whatever holds the text.
    field_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setFocusPolicy(Qt::NoFocus);

    applyFont();
    QTextDocument* doc = field_->document();
    doc->setDocumentMargin(0);
    // The bold face is named in the markup; where it is not installed the weight still shows.
    doc->setDefaultStyleSheet(
        QStringLiteral("font[face=\"%1\"] { font-weight: bold; } a { color: %2; }").arg(TextManager::YAHEI_BOLD, kLinkColour));
    QPalette pal = field_->palette();
    pal.setColor(QPalette::Text, colour_);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Link, QColor(kLinkColour));
    field_->setPalette(pal);
    field_->viewport()->setAutoFillBackground(false);
    field_->viewport()->installEventFilter(this);
    field_->viewport()->setMouseTracking(false);
    layoutField();
    field_->show();
}

void TextDisplay::applyFont()
{
    QFont f(TextManager::YAHEI);
    f.setPixelSize(qMax(1, fontSize_));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.3 * ScreenManager::scale());
    field_->setFont(f);
    field_->document()->setDefaultFont(f);
}

void TextDisplay::setText(const QString& text)
{
    text_ = text;
    shownChars_ = 0;
    calendarLinks_ = false;
    calendarTitle_.clear();
    markUpShownPart();
    showMarkup();
}

void TextDisplay::setText(const QString& text, const QString& calendarTitle)
{
    text_ = text;
    shownChars_ = 0;
    markUpShownPart();
    linkDates(calendarTitle);
    showMarkup();
}

void TextDisplay::showMore()
{
    if (!hasMore())
        return;
    markUpShownPart();
    if (calendarLinks_)
        addCalendarLink(calendarTitle_);  // shows it
    else
        showMarkup();
}

void TextDisplay::markUpShownPart()
{
    qsizetype shown = std::min<qsizetype>(text_.size(), shownChars_ + SHOWN_CHARS);
    if (shown < text_.size() && shown > 0 && text_.at(shown - 1).isHighSurrogate())
        ++shown;
    shownChars_ = shown;
    markup_ = TextManager::markup(text_.left(shownChars_));
}

void TextDisplay::showMarkup()
{
    // Lines are kept as typed; the author's markup never gets here (escaped above).
    QString html = QStringLiteral("<div style=\"white-space: pre-wrap;\">") + breakLongRuns(markup_) + QStringLiteral("</div>");
    if (hasMore())
        html += QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                    .arg(MORE_LINK, AppConfig::sys(msgkey::sys::showMoreText).toHtmlEscaped());
    field_->setHtml(html);
    heights_.clear();
    layoutField();
}

void TextDisplay::addCalendarLink(const QString& title)
{
    linkDates(title);
    showMarkup();
}

void TextDisplay::linkDates(const QString& title)
{
    calendarTitle_ = title;
    const QString target = CALENDAR_LINK_PREFIX + QString::fromLatin1(QUrl::toPercentEncoding(title)) + QLatin1Char('|');
    for (const FoundDate& d : TextManager::getDateStrings(markup_)) {
        const qsizetype at = firstPlainOccurrence(markup_, d.title);
        if (at < 0)
            continue;  // only inside a link or a tag: leave that markup whole
        const QString link = QStringLiteral("<font color=\"%1\"><a href=\"%2%3-%4-%5\">%6</a></font>")
                                 .arg(kLinkColour, target, d.year, d.month, d.date, d.title);
        markup_.replace(at, d.title.size(), link);
    }
    calendarLinks_ = true;
}

void TextDisplay::clear()
{
    stopPress();
    field_->viewport()->removeEventFilter(this);
    field_->hide();
    field_->deleteLater();  // clear() may be called from a tap on one of its links
    text_.clear();
    shownChars_ = 0;
    markup_.clear();
    heights_.clear();
    calendarLinks_ = false;
    calendarTitle_.clear();
    makeField();
    updateGeometry();
}

bool TextDisplay::isOpenableLink(const QString& href)
{
    const QUrl url(href, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void TextDisplay::activateLink(const QString& href)
{
    if (href == MORE_LINK) {
        // Later: the field's document is replaced, and this comes from a press on it.
        QMetaObject::invokeMethod(this, &TextDisplay::showMore, Qt::QueuedConnection);
        return;
    }
    if (href.startsWith(QLatin1String("event:"))) {
        const QString text = href.mid(6);
        if (!calendarLinks_ || !text.startsWith(QLatin1String("calendar")))
            return;
        const QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() != 3)
            return;
        const QString title = QUrl::fromPercentEncoding(parts.at(1).toLatin1());
        if (auto* calendar = DeviceServices::get<CalendarService>())
            calendar->addEvent(parts.at(2), parts.at(2), title);
        return;
    }
    if (!isOpenableLink(href)) {
        LogManager::log(QStringLiteral("Link not opened: ") + LogManager::shorten(href));
        return;
    }
    QDesktopServices::openUrl(QUrl(href, QUrl::StrictMode));
}

int TextDisplay::heightForWidth(int width) const
{
    if (const auto known = heights_.constFind(width); known != heights_.constEnd())
        return *known;
    const int fieldWidth = qMax(1, width - 2 * padding_);
    int textHeight = 0;
    if (qFuzzyCompare(field_->document()->textWidth(), qreal(fieldWidth))) {
        textHeight = int(std::ceil(field_->document()->size().height()));  // laid out at that width already
    } else {
        std::unique_ptr<QTextDocument> doc(field_->document()->clone());
        doc->setTextWidth(fieldWidth);
        textHeight = int(std::ceil(doc->size().height()));
    }
    const int height = textHeight + 2 * padding_;
    heights_.insert(width, height);
    return height;
}

QSize TextDisplay::sizeHint() const
{
    const int w = width() > 0 ? width() : ScreenManager::px(640);
    return {w, heightForWidth(w)};
}

QSize TextDisplay::minimumSizeHint() const { return {2 * padding_ + 1, 2 * padding_}; }

void TextDisplay::layoutField()
{
    const int fieldWidth = qMax(1, width() - 2 * padding_);
    if (!qFuzzyCompare(field_->document()->textWidth(), qreal(fieldWidth)))
        field_->document()->setTextWidth(fieldWidth);
    const int textHeight = int(std::ceil(field_->document()->size().height()));
    field_->setGeometry(padding_, padding_, fieldWidth, textHeight);
    const int total = textHeight + 2 * padding_;
    if (height() != total) {
        updateGeometry();
        // Without a layout (a bare component) the height follows the text by itself.
        if (!parentWidget() || !parentWidget()->layout())
            resize(width(), total);
    }
}

void TextDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

// Presses on the padding come here; presses on the text through eventFilter (and, when the
// field leaves them, here again: those are skipped).
bool TextDisplay::onPadding(const QMouseEvent* event) const { return !field_->geometry().contains(event->position().toPoint()); }

void TextDisplay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onPadding(event))
        pointerPressed(event->globalPosition().toPoint(), QString());
    event->ignore();  // a scrolling parent may take it
}

void TextDisplay::mouseMoveEvent(QMouseEvent* event)
{
    if (onPadding(event))
        pointerMoved(event->globalPosition().toPoint());
    event->ignore();
}

void TextDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onPadding(event))
        pointerReleased(event->globalPosition().toPoint(), QString());
    event->ignore();
}

bool TextDisplay::event(QEvent* event)
{
    if (event->type() == RescaleEvent::eventType()) {
        // The text's size and padding at the new scale; what is shown stays, laid out again.
        const auto* e = static_cast<RescaleEvent*>(event);
        fontSize_ = e->scaled(fontSize_);
        padding_ = e->scaled(padding_);
        applyFont();
        showMarkup();
        updateGeometry();
        return true;
    }
    if (event->type() == QEvent::Leave)
        stopPress();
    return QWidget::event(event);
}

bool TextDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (field_ && watched == field_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                pointerPressed(e->globalPosition().toPoint(), field_->anchorAt(e->position().toPoint()));
            break;
        }
        case QEvent::MouseMove:
            pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                pointerReleased(e->globalPosition().toPoint(), field_->anchorAt(e->position().toPoint()));
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextDisplay::pointerPressed(const QPoint& global, const QString& href)
{
    stopPress();
    pressPoint_ = global;
    pressedHref_ = href;
    linkPressed_ = !href.isEmpty();
    if (copyEnabled_) {
        pressing_ = true;
        holdTimer_->start();
    }
}

void TextDisplay::pointerMoved(const QPoint& global)
{
    const QPoint d = global - pressPoint_;
    const bool farAway = std::hypot(double(d.x()), double(d.y())) > ScreenManager::px(100);
    if (pressing_ && farAway)
        stopPress();
    if (linkPressed_ && farAway)
        linkPressed_ = false;  // a drag, not a tap on the link
}

void TextDisplay::pointerReleased(const QPoint&, const QString& href)
{
    stopPress();
    const bool tappedLink = linkPressed_ && !href.isEmpty() && href == pressedHref_;
    linkPressed_ = false;
    pressedHref_.clear();
    if (tappedLink)
        activateLink(href);
}

void TextDisplay::stopPress()
{
    pressing_ = false;
    if (holdTimer_)
        holdTimer_->stop();
}

void TextDisplay::copyAll()
{
    const QPoint global = pressPoint_;
    stopPress();
    linkPressed_ = false;  // the press became a copy, not a tap on a link
    pressedHref_.clear();

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // All of the text, without the break chances added for the layout.
    clipboard->setText(hasMore() ? text_ : field_->toPlainText().remove(QChar(0x200B)));
    field_->selectAll();
    if (auto* toast = DeviceServices::get<ToastService>())
        toast->showMessage(AppConfig::sys(msgkey::sys::Text89));

    // End the press for whoever saw it begin (a scrolling parent), as if the finger lifted.
    const QPointF local = mapFromGlobal(QPointF(global));
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}
