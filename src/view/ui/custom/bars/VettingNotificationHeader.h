#pragma once

#include "view/ui/custom/boxes/ColouredBox.h"

class QLabel;

// The banner over an item that waits for the administrator's approval: a centred bold text
// on a grey box.
class VettingNotificationHeader : public ColouredBox {
    Q_OBJECT
public:
    explicit VettingNotificationHeader(quint32 colour = 0xE9E9E9, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Design pixels, at the screen scale.
    void setPaddingTop(double v);
    void setPaddingBottom(double v);
    void setPaddingLeft(double v);
    void setPaddingRight(double v);
    void setFontSize(double designSize);

    QLabel* statusLabel() const { return label_; }

private:
    QLabel* label_;
};
