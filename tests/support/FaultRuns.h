#pragma once

// What the fault-injection drivers share (tests/*/faults): the driver's lines on stdout, the
// event loop run to a condition, and the command line of a driver that starts itself as the
// killed core ("--core", "--finish") and is told how often to kill ("--kills N", or
// LINTRA_FAULT_KILLS) and how to seed its randomness ("--seed S").

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace faultruns {

inline void say(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Runs the event loop until `done` or the deadline; false on the deadline.
inline bool runUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

struct Args {
    bool core = false;
    bool finish = false;
    int kills = 0;
    quint32 seed = 0;
};

inline Args args(int defaultKills)
{
    const QStringList list = QCoreApplication::arguments();
    Args a;
    a.core = list.contains(QStringLiteral("--core"));
    a.finish = list.contains(QStringLiteral("--finish"));
    a.kills = qEnvironmentVariableIntValue("LINTRA_FAULT_KILLS");
    if (a.kills <= 0)
        a.kills = defaultKills;
    a.seed = QRandomGenerator::global()->generate();
    for (qsizetype i = 1; i + 1 < list.size(); ++i) {
        if (list[i] == QLatin1String("--kills"))
            a.kills = list[i + 1].toInt();
        else if (list[i] == QLatin1String("--seed"))
            a.seed = list[i + 1].toUInt();
    }
    return a;
}

}  // namespace faultruns
