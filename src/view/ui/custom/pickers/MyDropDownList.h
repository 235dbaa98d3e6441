#pragma once

#include <QComboBox>

class QTimer;

// The drop-down list of the filters (gallery category, review child and include filters).
// Entries are maps whose "label" is shown (a plain text entry shows itself). While its list
// is open a finger that scrolls it selects nothing: taps reach the rows again 25 ms after
// the last scroll step.
class MyDropDownList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int TAP_BLOCK_MS = 25;

    explicit MyDropDownList(QWidget* parent = nullptr);

    // The frame's line width in screen pixels (2 design px at first). Sets the whole look
    // again: a style sheet set from outside would bring the style's own arrow back beside
    // the chevron.
    void setBorderWidth(int pixels);

    void setDataProvider(const QVariantList& entries);
    QVariant selectedItem() const { return currentData(); }
    int selectedIndex() const { return currentIndex(); }
    void setSelectedIndex(int index) { setCurrentIndex(index); }

    // True while a scroll step of the open list keeps taps from the rows.
    bool rowsBlocked() const { return blocked_; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onListScrolled();

    QTimer* tapTimer_;
    QMetaObject::Connection scrollWatch_;
    bool blocked_ = false;
};
