#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A two-state picture button: the up picture, or while pressed the down picture centred in
// it. The up picture's size is the button's size and its touch area. Listeners connect to
// clicked(); the button does nothing with a tap itself.
class SpriteButton : public QAbstractButton {
    Q_OBJECT
public:
    SpriteButton(const QPixmap& up, const QPixmap& down, QWidget* parent = nullptr);

    const QPixmap& upState() const { return up_; }
    const QPixmap& downState() const { return down_; }
    // The picture shown now and where it is drawn.
    const QPixmap& shownState() const;
    QPoint shownOffset() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The sheet's two-state symbol the pictures are (name_up, name_down) and the scale they
    // were asked at (Assets::bitmap's), so that a new screen scale draws them again from the
    // sheet instead of stretching them.
    void setSheetSymbol(const QString& name, double scale);

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QPixmap up_;
    QPixmap down_;
    QString symbol_;
    double symbolScale_ = 1.0;
};
