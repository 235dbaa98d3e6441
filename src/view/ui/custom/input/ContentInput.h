#pragma once

#include "core/util/TextManager.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

// The multi-line editor of the composers. The editor proper (a plain-text edit standing in
// for the phone's native input) exists only while it is in use: it is sized so that the
// line being typed stays above the soft keyboard, and whenever it loses focus or a popup
// opens over the window it is replaced by a picture of itself; a tap on the picture brings
// it back with the caret where it was. The component keeps the text throughout; the editor
// holds it with break chances in long unbroken runs (OutsideText::withEditBreaks), which
// text() never has.
class ContentInput : public QWidget {
    Q_OBJECT
public:
    explicit ContentInput(const TextFormat& format = TextManager::getTextFormat(), bool autoFocus = true,
                          QWidget* parent = nullptr);
    ~ContentInput() override;

    QString text() const { return text_; }
    // Also shows it in the editor when there is one; raises no change signal.
    void setText(const QString& text);

    // Height of what lies above this input on the screen that its own y does not count (the
    // header bar, a status banner). Call updateLocalPoint() after setting it.
    void setPaddingTop(int pixels) { paddingTop_ = pixels; }
    int paddingTop() const { return paddingTop_; }
    void updateLocalPoint();

    // Brings up the editor when the input has been laid out and shows no picture; otherwise
    // makes it come up as soon as the input is laid out.
    void setFocus();
    // Empty text, and the picture goes away.
    void clear();

    // The editor while it exists, the picture while it is shown (never both).
    QPlainTextEdit* editor() const { return editor_; }
    QLabel* snapshot() const { return snapshot_; }
    // Where the editor stands, in window pixels.
    QRect viewport() const { return viewport_; }
    int viewportTop() const { return viewportTop_; }
    // The editor height that keeps it above the keyboard; 0 until measured after a resize.
    int keyboardLimitedHeight() const { return keyboardHeight_; }
    int caretIndex() const { return caret_; }
    static int padding();

signals:
    // After every edit by the user; text() already holds the edit.
    void changed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creationComplete();
    void focusEditor();
    void sizeViewport(int height);
    void createEditor();
    void putTextInEditor();
    void disposeEditor();
    void takeSnapshot();
    void removeSnapshot();
    void onKeyboardShown();
    void onKeyboardHidden();
    int computeKeyboardLimitedHeight() const;
    void watchStage(bool on);

    TextFormat format_;
    QString text_;
    QPointer<QPlainTextEdit> editor_;
    QLabel* snapshot_ = nullptr;
    QPointer<QWidget> stage_;
    QTimer* keyboardDelay_;
    int keyboardDelayTicks_ = 0;
    int paddingTop_ = 0;
    int viewportTop_ = 0;
    QRect viewport_;
    QPoint snapshotCorner_;
    int initialHeight_ = 0;
    int currentHeight_ = 0;
    int keyboardHeight_ = 0;
    int caret_ = 0;
    bool autoFocus_;
    bool created_ = false;
    bool settingText_ = false;
    bool textPending_ = false;  // the editor has yet to be given text_
    bool pressed_ = false;
};
