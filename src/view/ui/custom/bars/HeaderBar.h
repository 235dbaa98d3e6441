#pragma once

#include "core/config/MessageKeys.h"

#include <QWidget>

class ElidedLabel;
class QHBoxLayout;
class QLabel;

// The module heading in a module screen's action bar: module icon and name. The bar emits
// clicked() on a tap; module screens return home on it.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    // For a known module type (an inbox type text such as "classNews") sets its icon and name;
    // any other type leaves the bar empty.
    explicit HeaderBar(const QString& moduleType = QString(), QWidget* parent = nullptr);

    // Each call puts one more picture of the graphics sheet in front of everything else.
    void setIcon(const QString& symbolName);
    // The first call makes the title label after the icons; later calls change its text.
    void setTitle(const QString& title);

    QString title() const;
    int iconCount() const { return int(icons_.size()); }
    QList<QLabel*> icons() const { return icons_; }

    // The icon symbol and the uiMsg key of the name of a module type; empty when unknown.
    static QPair<QString, UiKey> moduleHeading(const QString& moduleType);

    // Takes the screen's new scale: height, spacing, the icons drawn again and the title's font.
    void rescale();

signals:
    void clicked();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void applyScale();

    QHBoxLayout* row_;
    ElidedLabel* title_ = nullptr;
    QList<QLabel*> icons_;
    bool pressed_ = false;
};
