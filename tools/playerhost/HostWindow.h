#pragma once

#include "PlayerOpeners.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGraphicsObject;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;

// The host's window: a kind, an address and Open above the stage. Opening a work closes the
// one shown before (its player leaves the stage, which releases it, and is deleted).
class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow(QUrl server, QSizeF space, QWidget* parent = nullptr);
    ~HostWindow() override;

    // The address may be a path under the server's origin or a whole URL.
    void open(const QString& kind, const QString& address);
    void closePlayer();
    QGraphicsScene* scene() const { return scene_; }
    // The screen shown in place of the stage, if any.
    QWidget* screen() const { return screen_; }

private:
    void kindChosen();

    QUrl server_;
    QSizeF space_;
    QComboBox* kinds_;
    QLineEdit* address_;
    QLabel* status_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    QPointer<QGraphicsObject> player_;
    QPointer<QWidget> screen_;
};
