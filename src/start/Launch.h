#pragma once

#include <QString>
#include <QStringList>

class StartWindow;

// What the start-up program hands to the app module it loads once the window has painted.
namespace Launch {

// The module's one entry point, resolved by this name.
using Entry = int (*)(const struct Request&);
constexpr const char* ENTRY = "lintraRunApp";

struct Request {
    StartWindow* window = nullptr;  // the app's window; shown already when it painted
    QStringList links;              // links of the app given on the command line
    // --quit-after-first-paint: print "login-ready <ns>" after the login screen's first frame
    // and quit; "first-paint <ns>" too unless firstPaintMarked.
    bool quitAfterFirstPaint = false;
    bool firstPaintMarked = false;
    // --sign-in-until-home-idle (see the app's entry).
    bool signInUntilHomeIdle = false;
    // --settings FILE: the settings read instead of Application.xml beside the program, for
    // this run only (another server, as scripts/run with another port).
    QString settingsFile;

    // Measuring runs stand alone, beside whatever app is running.
    bool measuring() const { return quitAfterFirstPaint || signInUntilHomeIdle; }
};

// The local socket on which the running app takes the links of later starts: one per user
// and home folder, short enough for a socket path.
QString instanceName();
// Whether an app answers on that socket now (a later start then hands over and shows nothing).
bool instanceAnswers(const QString& name);

// Prints "<what> <steady clock in ns>" on stdout at once: the start-up benchmark's marks.
void mark(const char* what);

}  // namespace Launch
