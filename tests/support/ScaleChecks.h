#pragma once

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include <cstdlib>

// Checks that a screen taken to a new scale looks as one built at that scale: the sizes its
// widgets were given (set minimum and maximum sizes, margins, spacings, fixed spaces, fonts by
// pixels, pictures, button sizes), read in tree order from each, compared number by number.
namespace ScaleChecks {

struct Size {
    QString where;  // the widget's class and place in the tree, and which size
    int value;
};

namespace detail {
inline void layoutSizes(QLayout* l, const QString& at, QList<Size>& out)
{
    const QMargins m = l->contentsMargins();
    out += {{at + QStringLiteral(" layout margin l"), m.left()},
            {at + QStringLiteral(" layout margin t"), m.top()},
            {at + QStringLiteral(" layout margin r"), m.right()},
            {at + QStringLiteral(" layout margin b"), m.bottom()}};
    if (auto* grid = qobject_cast<QGridLayout*>(l))
        out += {{at + QStringLiteral(" grid spacing h"), grid->horizontalSpacing()},
                {at + QStringLiteral(" grid spacing v"), grid->verticalSpacing()}};
    else if (auto* box = qobject_cast<QBoxLayout*>(l))
        out += {at + QStringLiteral(" spacing"), box->spacing()};
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        const QString here = at + QStringLiteral("/item%1").arg(i);
        if (QSpacerItem* s = item->spacerItem())
            out += {{here + QStringLiteral(" space w"), s->sizeHint().width()},
                    {here + QStringLiteral(" space h"), s->sizeHint().height()}};
        else if (QLayout* inner = item->layout())
            layoutSizes(inner, here, out);
    }
}

inline void widgetSizes(QWidget* w, const QString& at, QList<Size>& out)
{
    const QString here = at + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    const auto add = [&](const char* what, int v) { out += {here + QLatin1Char(' ') + QLatin1String(what), v}; };
    add("min w", w->minimumWidth());
    add("min h", w->minimumHeight());
    add("max w", w->maximumWidth());
    add("max h", w->maximumHeight());
    const QMargins m = w->contentsMargins();
    add("margin l", m.left());
    add("margin t", m.top());
    add("margin r", m.right());
    add("margin b", m.bottom());
    if (w->testAttribute(Qt::WA_SetFont))
        add("font px", w->font().pixelSize());
    if (w->layout())
        layoutSizes(w->layout(), here, out);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        add("picture w", label->pixmap().width());
        add("picture h", label->pixmap().height());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (!button->icon().isNull())
            add("icon w", button->iconSize().width());
        if (!w->layout()) {
            add("hint w", w->sizeHint().width());
            add("hint h", w->sizeHint().height());
        }
    }
    if (auto* text = qobject_cast<QTextEdit*>(w))
        add("text font px", text->document()->defaultFont().pixelSize());
    int n = 0;
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow())
            widgetSizes(child, here + QStringLiteral("#%1").arg(n++), out);
}
}  // namespace detail

inline QList<Size> sizesOf(QWidget* root)
{
    QList<Size> out;
    detail::widgetSizes(root, QString(), out);
    return out;
}

// Empty when both trees have the same widgets and each size agrees within `tolerance` pixels
// (rounding: a size of the old scale times the ratio against the design size times the new
// scale); else what differs, the first few.
inline QString differences(const QList<Size>& rescaled, const QList<Size>& fresh, int tolerance = 1)
{
    QStringList found;
    if (rescaled.size() != fresh.size())
        found << QStringLiteral("%1 sizes against %2").arg(rescaled.size()).arg(fresh.size());
    for (qsizetype i = 0; i < std::min(rescaled.size(), fresh.size()) && found.size() < 8; ++i) {
        const Size& a = rescaled.at(i);
        const Size& b = fresh.at(i);
        if (a.where != b.where) {
            found << QStringLiteral("%1 against %2").arg(a.where, b.where);
            break;
        }
        if (std::abs(a.value - b.value) > tolerance)
            found << QStringLiteral("%1: %2 against %3").arg(a.where).arg(a.value).arg(b.value);
    }
    return found.join(QStringLiteral("; "));
}

}  // namespace ScaleChecks
