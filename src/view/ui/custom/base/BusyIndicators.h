#pragma once

#include <QString>

class QWidget;

// The busy indicators a screen shows: the spinner with a one-line text in the status layer
// and the bar at the top of the content. Kept in one place so the screen base does not
// depend on how they are drawn.
namespace BusyIndicators {
QWidget* makeStatusSpinner(const QString& message, bool modal, quint32 textColour);
void setStatusSpinnerMessage(QWidget* spinner, const QString& message);
QString statusSpinnerMessage(const QWidget* spinner);
QWidget* makeSpinnerBar(const QString& text);
QString spinnerBarText(const QWidget* bar);
}
