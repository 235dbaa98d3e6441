#include "view/ui/custom/base/ElidedLabel.h"

#include "view/ui/custom/text/OutsideText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), laidOut_(OutsideText::cut(text)), maxLines_(std::max(1, maxLines))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    laidOut_ = OutsideText::cut(text);
    updateGeometry();
    update();
}

void ElidedLabel::setMaxLines(int lines)
{
    maxLines_ = std::max(1, lines);
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QStringList ElidedLabel::layoutLines(int width, bool* elided) const
{
    if (elided)
        *elided = false;
    QStringList out;
    if (laidOut_.isEmpty() || width <= 0)
        return out;
    const QFontMetrics fm(font());
    // Line breaks in the text end a line; the rest is wrapped to the width.
    QString flat = laidOut_;
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    flat.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (out.size() == maxLines_ - 1) {
            // The last allowed line takes all the rest, cut to the width.
            QString rest = flat.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QChar(u' '));
            const QString shown = fm.elidedText(rest, Qt::ElideRight, width);
            if (elided)
                *elided = shown != rest || laidOut_.size() != text_.size();
            out.append(shown);
            break;
        }
        out.append(flat.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed());
    }
    layout.endLayout();
    return out;
}

QStringList ElidedLabel::shownLines() const { return layoutLines(contentsRect().width()); }

bool ElidedLabel::isElided() const
{
    bool elided = false;
    layoutLines(contentsRect().width(), &elided);
    return elided;
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    int w = 0;
    for (const QString& part : laidOut_.split(QChar(u'\n')))
        w = std::max(w, fm.horizontalAdvance(part));
    const int lines = std::min<int>(maxLines_, std::max<qsizetype>(1, laidOut_.count(QChar(u'\n')) + 1));
    return QSize(w + 2, fm.lineSpacing() * lines);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("\u2026")) + 2, QFontMetrics(font()).height());
}

int ElidedLabel::heightForWidth(int width) const
{
    const QFontMetrics fm(font());
    return fm.lineSpacing() * std::max<int>(1, int(layoutLines(width).size()));
}

void ElidedLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    const QRect r = contentsRect();
    const QStringList lines = layoutLines(r.width());
    if (lines.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const int total = fm.lineSpacing() * int(lines.size());
    int y = r.top();
    if (alignment_ & Qt::AlignVCenter)
        y += (r.height() - total) / 2;
    else if (alignment_ & Qt::AlignBottom)
        y += r.height() - total;
    for (const QString& line : lines) {
        p.drawText(QRect(r.left(), y, r.width(), fm.lineSpacing()), int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   line);
        y += fm.lineSpacing();
    }
}
