#pragma once

#include "support/Sandbox.h"

#include <QApplication>
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

namespace TestMain {

// Makes one fresh test object.
using Factory = std::function<std::unique_ptr<QObject>()>;

// Runs the test program: inside a sandbox made before the application object, each test
// function in a sandbox of its own, on its own fresh test object (its initTestCase and
// cleanupTestCase around it), after resetGlobals(). The order is the declaration order, or the functions named on the
// command line; LINTRA_TEST_REVERSE=1 runs it backwards and LINTRA_TEST_SHUFFLE=<seed> in
// an order drawn from the seed, so hidden dependencies between functions show. A function
// that read a message key the selected language's file lacks fails (the keys are printed).
int run(int argc, char** argv, const char* testName, const Factory& make);

// The order run() uses for `functions` under the environment above (seeded: the same seed
// gives the same order everywhere).
QStringList order(const QStringList& functions, const QByteArray& reverse, const QByteArray& shuffleSeed);

// Puts every static service beside the injector back to its start: settings and texts (and
// the missing-key record), both database files closed, the credential key store and its
// cached key, the inbox counts' wait, device services, screen size, the native extensions,
// the log folder, the reachability probe and the clock. Done before every test function.
void resetGlobals();

}  // namespace TestMain

// Like QTEST_MAIN, but through TestMain::run.
#define LINTRA_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv)                                                                   \
    {                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                    \
        return TestMain::run(argc, argv, #TestObject, [] { return std::make_unique<TestObject>(); }); \
    }
