/*
 * Answers with the system time unless a valid fixed time is stored, which then stands still until
 * advance moves it.
 */
#include "core/util/Clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

void Clock::setNow(const QDateTime& fixed) { g_fixed = fixed; }

void Clock::advance(qint64 msecs)
{
    if (g_fixed.isValid())
        g_fixed = g_fixed.addMSecs(msecs);
}

bool Clock::isFixed() { return g_fixed.isValid(); }
