#pragma once

#include "framework/Event.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

// The texture picker's choice: the picker code of the tapped tile ("lumpyPoop" ...).
class PoopTypeEvent : public Event {
public:
    static const QString SELECT_POOP;
    explicit PoopTypeEvent(const QString& type, QString poopType = {}) : Event(type), poopType(std::move(poopType)) {}
    QString poopType;
};

// One tile of the texture picker: the texture's picture and text; a tap raises SELECT_POOP
// with its picker code, bubbling.
class PoopItem : public QWidget {
    Q_OBJECT
public:
    explicit PoopItem(QWidget* parent = nullptr);
    void setData(const QString& poopType);
    const QString& poopType() const { return poopType_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showImage();
    QString poopType_;
    QPixmap image_;
    QLabel* picture_;
    QLabel* text_;
};

// The five texture tiles in a row across the screen's middle, modal, the screen dimmed; a tap
// on a tile chooses it and closes, a tap outside closes without a choice.
class PoopSelectionPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit PoopSelectionPopup(QWidget* parent = nullptr);
    // Opens modally over the owner's window.
    void openOver(QWidget* owner);
    QList<PoopItem*> tiles() const { return tiles_; }

protected:
    void place() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<PoopItem*> tiles_;
};
