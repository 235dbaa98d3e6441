#include "view/ui/custom/text/MeasuredLabel.h"

#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QMargins>
#include <QSize>

#include <tuple>

namespace {
// What a label measures with, and the width asked (-1 the size hint, -2 the minimum).
struct MeasureKey {
    QString text;
    QFont font;
    int format = 0;
    bool wordWrap = false;
    int alignment = 0;
    int margin = 0;
    int indent = 0;
    int frame = 0;
    QMargins margins;
    int width = 0;

    bool operator==(const MeasureKey& o) const
    {
        return std::tie(width, format, wordWrap, alignment, margin, indent, frame) ==
                   std::tie(o.width, o.format, o.wordWrap, o.alignment, o.margin, o.indent, o.frame) &&
               margins == o.margins && text == o.text && font == o.font;
    }
};

size_t qHash(const MeasureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.format, k.wordWrap, k.alignment, k.margin, k.indent, k.frame, k.margins.left(),
                      k.margins.top(), k.margins.right(), k.margins.bottom(), k.width);
}

constexpr int SIZE_HINT = -1;
constexpr int MINIMUM = -2;
// Bounded: emptied when full, as the texts of a list come and go.
constexpr qsizetype MOST_KEPT = 4096;

QHash<MeasureKey, QSize>& kept()
{
    static QHash<MeasureKey, QSize> sizes;
    return sizes;
}

MeasureKey keyOf(const QLabel& l, int width)
{
    return {l.text(),   l.font(),   int(l.textFormat()), l.wordWrap(),        int(l.alignment()),
            l.margin(), l.indent(), l.frameWidth(),      l.contentsMargins(), width};
}

template <typename Measure>
QSize keptOr(const QLabel& label, int width, Measure measure)
{
    QHash<MeasureKey, QSize>& sizes = kept();
    MeasureKey key = keyOf(label, width);
    const auto found = sizes.constFind(key);
    if (found != sizes.constEnd())
        return *found;
    const QSize size = measure();
    if (sizes.size() >= MOST_KEPT)
        sizes.clear();
    sizes.insert(std::move(key), size);
    return size;
}

// Sizes of a picture, a movie or no text are QLabel's own, unkept.
bool measuresText(const QLabel& l) { return !l.text().isEmpty() && l.pixmap().isNull(); }
}  // namespace

MeasuredLabel::MeasuredLabel(QWidget* parent) : QLabel(parent) {}

QSize MeasuredLabel::sizeHint() const
{
    if (!measuresText(*this))
        return QLabel::sizeHint();
    return keptOr(*this, SIZE_HINT, [this] { return QLabel::sizeHint(); });
}

QSize MeasuredLabel::minimumSizeHint() const
{
    if (!measuresText(*this))
        return QLabel::minimumSizeHint();
    return keptOr(*this, MINIMUM, [this] { return QLabel::minimumSizeHint(); });
}

int MeasuredLabel::heightForWidth(int width) const
{
    if (width < 0 || !measuresText(*this))
        return QLabel::heightForWidth(width);
    return keptOr(*this, width, [this, width] { return QSize(width, QLabel::heightForWidth(width)); }).height();
}
