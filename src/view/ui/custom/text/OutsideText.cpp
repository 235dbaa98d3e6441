#include "view/ui/custom/text/OutsideText.h"

#include "view/ui/custom/base/Ui.h"

#include <QLabel>

namespace {
constexpr QChar BREAK_CHANCE(0x200B);  // zero-width space

bool endsRun(QChar c) { return c.isSpace() || c == BREAK_CHANCE; }

// Whether a break may stand before `c`: not inside a surrogate pair, nor before a mark that
// belongs to the character before it.
bool mayBreakBefore(QChar c) { return !c.isLowSurrogate() && !c.isMark(); }
}  // namespace

QString OutsideText::cut(const QString& text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype end = std::max<qsizetype>(0, maxChars - 1);
    if (end > 0 && text.at(end).isLowSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

QString OutsideText::shown(const QString& text, qsizetype maxChars)
{
    const QString kept = cut(text, maxChars);
    QString out;
    out.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size();) {
        if (endsRun(kept.at(i))) {
            out += kept.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < kept.size() && !endsRun(kept.at(end)))
            ++end;
        const QStringView run = QStringView(kept).mid(i, end - i);
        if (run.size() <= LONG_RUN) {
            out += run;
        } else {
            out.reserve(out.size() + 2 * run.size());
            for (qsizetype k = 0; k < run.size(); ++k) {
                if (k > 0 && mayBreakBefore(run.at(k)))
                    out += BREAK_CHANCE;
                out += run.at(k);
            }
        }
        i = end;
    }
    return out;
}

QString OutsideText::withEditBreaks(const QString& text, int every)
{
    QString out;
    out.reserve(text.size() + text.size() / std::max(1, every) + 1);
    int run = 0;
    for (const QChar c : text) {
        if (endsRun(c)) {
            run = 0;
        } else {
            if (run >= every && mayBreakBefore(c)) {
                out += BREAK_CHANCE;
                run = 0;
            }
            ++run;
        }
        out += c;
    }
    return out;
}

QString OutsideText::withoutEditBreaks(const QString& edited)
{
    if (!edited.contains(BREAK_CHANCE))
        return edited;
    QString out = edited;
    out.remove(BREAK_CHANCE);
    return out;
}

void OutsideText::wrap(QLabel* label, const QString& text, qsizetype maxChars)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(shown(text, maxChars));
}

QLabel* OutsideText::wrappedLabel(const QString& text, QWidget* parent)
{
    QLabel* label = Ui::plainLabel({}, parent);
    wrap(label, text);
    return label;
}
