#pragma once

#include "support/Sandbox.h"

#include <QApplication>
#include <QTest>

#include <memory>

// Like QTEST_MAIN, but the whole run happens inside a sandbox made before the application
// object, so nothing the test writes reaches the real home folder.
#define LINTRA_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                    \
    {                                                                  \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM")); \
        auto sandbox = std::make_unique<Sandbox>();                    \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
