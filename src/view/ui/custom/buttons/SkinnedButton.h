#pragma once

#include "view/ui/custom/buttons/ButtonSkin.h"

#include <QAbstractButton>

#include <memory>

// The toolkit's push button: a skin behind an optional icon and an optional label (both
// centred, the icon first). Sizes are design values at the screen scale.
class SkinnedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SkinnedButton(std::unique_ptr<ButtonSkin> skin, QWidget* parent = nullptr);
    ~SkinnedButton() override;

    quint32 chromeColour() const { return chrome_; }
    void setChromeColour(quint32 rgb);
    // Design pixels; 2 when never set.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double designRadius);

    void setIconPixmap(const QPixmap& pixmap);
    const QPixmap& iconPixmap() const { return pixmap_; }

    ButtonSkin::State skinState() const;
    const ButtonSkin& skin() const { return *skin_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    // A new screen scale (RescaleEvent): the symbol, stretched by the ratio; a button that
    // knows where its symbol comes from draws it again instead.
    virtual void rescaleIcon(double ratio);

private:
    std::unique_ptr<ButtonSkin> skin_;
    QPixmap pixmap_;
    quint32 chrome_ = 0xCCCCCC;
    double cornerRadius_ = 2;
};
