#pragma once

#include "attendance/screens/AttendanceView.h"

#include "view/ui/custom/buttons/ImageButton.h"

#include <QList>
#include <QPointer>

#include <array>

class AttendanceStatusItem;
class ChildInfoSubHeader;
class ImageButton;
class MyButton;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class SkinnedButton;
class VisualCheckItem;

// What the four editors share: the child's sub-header on top, the content, Cancel and OK
// below, the mode button and the back button in the header. Cancel raises REDIRECT_TO_PAGE;
// the back button and a tap on the sub-header save first (onUpdateDataOnLeave), then raise
// REDIRECT_TO_PAGE or VIEW_SUB_HEADER.
class AttendanceEditorPanel : public AttendanceEditor {
    Q_OBJECT
public:
    AttendanceEditorPanel(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    void toggleAttendanceMode(const QString& mode = QStringLiteral("attendance")) override;
    void setAttendance(const AttendancePtr& record) override;
    AttendancePtr attendance() const override { return record_; }
    // A copy of the record as it was given, before this editor changed it.
    const std::optional<Attendance>& openedAs() const { return openedAs_; }

    // The back action (also the device's back key).
    void goBack();
    MyButton* cancelButton() const { return cancel_; }
    MyButton* okButton() const { return ok_; }
    bool okEnabled() const;
    ChildInfoSubHeader* subHeader() const { return header_; }
    ImageButton* modeButton() const { return modeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setOkEnabled(bool on);
    virtual void onOk() = 0;
    QVBoxLayout* content() const { return content_; }
    // The editor's heading under the sub-header: the text on a grey band, wrapped; returns
    // the text's label.
    QLabel* addCaption(const QString& text);

    AttendancePtr record_;

private:
    std::optional<Attendance> openedAs_;
    ChildInfoSubHeader* header_;
    QVBoxLayout* content_;
    MyButton* cancel_;
    MyButton* ok_;
    QPointer<ImageButton> modeButton_;
};

// The status editor (state 2): four tiles, of which the child's status allows some.
class AttendanceChangeStatusView : public AttendanceEditorPanel {
    Q_OBJECT
public:
    AttendanceChangeStatusView(ViewBase* view, QWidget* group, int state);

    void setAttendance(const AttendancePtr& record) override;
    int selectedMode() const { return selectedMode_; }
    void setSelectedMode(int mode) { selectedMode_ = mode; }
    void updateHighLight();
    void onUpdateDataOnLeave() override;

    // The tile of a status (NOT_MARK, ABSENT, PRESENT, GONE_HOME).
    AttendanceStatusItem* tile(int mode) const;
    bool tileEnabled(int mode) const;

protected:
    void onOk() override;

private:
    void tap(int mode);
    std::array<AttendanceStatusItem*, 4> tiles_{};
    int selectedMode_ = AttendanceModeType::NOT_MARK;
};

// The temperature editor (state 4): whole degrees 35 to 42 and tenths 0 to 9.
class AttendanceTempCheckView : public AttendanceEditorPanel {
    Q_OBJECT
public:
    AttendanceTempCheckView(ViewBase* view, QWidget* group, int state);

    void setAttendance(const AttendancePtr& record) override;
    QString tempCheck() const { return whole_ + QLatin1Char('.') + tenth_; }
    bool hasWhole() const { return whole_ != QLatin1String("0"); }
    void onUpdateDataOnLeave() override;

    QLabel* valueLabel() const { return value_; }
    SkinnedButton* wholeButton(int degrees) const;  // 35 .. 42
    SkinnedButton* tenthButton(int tenth) const;    // 0 .. 9
    static bool isChosen(const SkinnedButton* button);

    static constexpr quint32 CHOSEN = 0xC6ECFC;

protected:
    void onOk() override;

private:
    void redraw();
    QString whole_ = QStringLiteral("0");
    QString tenth_ = QStringLiteral("0");
    bool touched_ = false;
    QLabel* value_;
    QList<SkinnedButton*> wholes_;
    QList<SkinnedButton*> tenths_;
};

// The visual-check editor (state 3): one ticked or unticked row per item.
class AttendanceVisualCheckView : public AttendanceEditorPanel {
    Q_OBJECT
public:
    AttendanceVisualCheckView(ViewBase* view, QWidget* group, int state);

    void setVisualCheckLists(const QList<VisualCheck>& items);
    QList<VisualCheckItem*> rows() const { return rows_; }
    void onUpdateDataOnLeave() override;

protected:
    void onOk() override;

private:
    // The ticked rows into the record (visualCheck set, both lists replaced).
    void collect();
    QList<VisualCheck> items_;
    QList<VisualCheckItem*> rows_;
    QVBoxLayout* rowLayout_;
};

// The remark editor (state 5): a free text; saved on OK only.
class AttendanceRemarksView : public AttendanceEditorPanel {
    Q_OBJECT
public:
    AttendanceRemarksView(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    QPlainTextEdit* textArea() const { return text_; }
    QLabel* caption() const { return caption_; }

protected:
    void onOk() override;

private:
    QLabel* caption_;
    QPlainTextEdit* text_;
};
