#pragma once

#include "core/net/BusyIndicatorPresenter.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

// Keeps shown indicators as a stack of plain objects, topmost last, as the root view would.
class FakeBusyIndicatorPresenter : public BusyIndicatorPresenter {
public:
    struct Shown {
        std::shared_ptr<QObject> object;
        QString text;
        bool modal = false;
        bool foreign = false;          // put up by someone other than a command
        std::function<void()> cancel;  // the way out it offers, if any
    };

    QObject* show(const QString& text, bool modal) override
    {
        stack.append({std::make_shared<QObject>(), text, modal, false, {}});
        texts.append(text);
        modals.append(modal);
        ++shows;
        return stack.last().object.get();
    }

    QObject* showCancellable(const QString& text, bool modal, std::function<void()> cancel) override
    {
        QObject* shown = show(text, modal);
        stack.last().cancel = std::move(cancel);
        return shown;
    }

    void remove(QObject* indicator) override
    {
        ++removeCalls;
        if (!indicator)
            return;
        stack.removeIf([&](const Shown& s) { return s.object.get() == indicator; });
    }

    // Another indicator on top, e.g. of a command that is still waiting.
    void pushForeign(const QString& text = QStringLiteral("foreign"))
    {
        stack.append({std::make_shared<QObject>(), text, true, true, {}});
    }
    int commandIndicators() const
    {
        int n = 0;
        for (const Shown& s : stack)
            n += s.foreign ? 0 : 1;
        return n;
    }
    bool hasForeign() const
    {
        for (const Shown& s : stack)
            if (s.foreign)
                return true;
        return false;
    }

    // The text of every indicator shown so far, in order.
    QStringList shownTexts() const { return texts; }

    QList<Shown> stack;
    QStringList texts;
    QList<bool> modals;  // whether each of them blocked the screen, in the same order
    int shows = 0;
    int removeCalls = 0;
};
