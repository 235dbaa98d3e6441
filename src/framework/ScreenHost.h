#pragma once

#include "framework/MediatorMap.h"

#include <QPointer>
#include <QStackedWidget>

// Holds the screens shown in one area of the window, the top one visible. Adding a screen
// makes its mediator; removing it (or the host going away) destroys the mediator.
class ScreenHost : public QStackedWidget {
    Q_OBJECT
public:
    explicit ScreenHost(MediatorMap& mediators, QWidget* parent = nullptr);
    ~ScreenHost() override;

    void add(QWidget* screen);       // takes ownership, shows it on top
    void remove(QWidget* screen);    // removes and deletes it (later)
    QWidget* take(QWidget* screen);  // removes it and hands it back
    QWidget* top() const;
    int count() const { return QStackedWidget::count(); }

signals:
    void screenAdded(QWidget* screen);
    void screenRemoved(QWidget* screen);

protected:
    // Removes and deletes every screen, top first. A subclass that listens to screenRemoved
    // calls this in its own destructor, while it is still whole.
    void removeAll();

private:
    MediatorMap& mediators_;
};
