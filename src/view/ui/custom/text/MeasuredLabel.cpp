#include "view/ui/custom/text/MeasuredLabel.h"

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QSize>

namespace {
// Sizes by measure key: the size hint (width -1), the minimum (width -2) and the heights for
// widths. Bounded: emptied when full, as the texts of a list come and go.
constexpr int SIZE_HINT = -1;
constexpr int MINIMUM = -2;
constexpr qsizetype MOST_KEPT = 4096;

QHash<QString, QSize>& kept()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

template <typename Measure>
QSize keptOr(const QString& key, int width, Measure measure)
{
    QHash<QString, QSize>& sizes = kept();
    const QString at = key + QString::number(width);
    const auto found = sizes.constFind(at);
    if (found != sizes.constEnd())
        return *found;
    const QSize size = measure();
    if (sizes.size() >= MOST_KEPT)
        sizes.clear();
    sizes.insert(at, size);
    return size;
}
}  // namespace

MeasuredLabel::MeasuredLabel(QWidget* parent) : QLabel(parent) {}

QString MeasuredLabel::measureKey() const
{
    const QMargins m = contentsMargins();
    return QStringLiteral("%1|%2|%3|%4|%5|%6,%7,%8,%9|%10|%11|")
        .arg(font().key())
        .arg(int(textFormat()))
        .arg(int(wordWrap()))
        .arg(int(alignment()))
        .arg(margin())
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(indent())
        .arg(frameWidth()) +
           text() + QLatin1Char('|');
}

QSize MeasuredLabel::sizeHint() const
{
    if (!pixmap().isNull() || text().isEmpty())
        return QLabel::sizeHint();
    return keptOr(measureKey(), SIZE_HINT, [this] { return QLabel::sizeHint(); });
}

QSize MeasuredLabel::minimumSizeHint() const
{
    if (!pixmap().isNull() || text().isEmpty())
        return QLabel::minimumSizeHint();
    return keptOr(measureKey(), MINIMUM, [this] { return QLabel::minimumSizeHint(); });
}

int MeasuredLabel::heightForWidth(int width) const
{
    if (!pixmap().isNull() || text().isEmpty() || width < 0)
        return QLabel::heightForWidth(width);
    return keptOr(measureKey(), width, [this, width] { return QSize(width, QLabel::heightForWidth(width)); }).height();
}
