#pragma once

#include "attendance_card/CardCode.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QDate>
#include <QPointer>

#include <optional>

class ButtonIcon;
class QLabel;
class QVBoxLayout;

// One child's attendance card for one day, with the code that identifies the child: drawn on
// today's card only. The card takes plain values; the log rows are made by the caller and
// shown in the order given.
class AttendanceParentView : public ViewBase {
    Q_OBJECT
public:
    explicit AttendanceParentView(QWidget* parent = nullptr);

    void setCurrentSelectedDate(const QDate& date);
    QDate currentSelectedDate() const { return date_; }
    // "DD-MMM-YY" of the selected day and of the device's day when the date was set.
    QString dateText() const { return dateText_; }
    QString todayText() const { return todayText_; }
    bool isToday() const { return !dateText_.isEmpty() && dateText_ == todayText_; }

    // The day's record: the child id it belongs to and its log rows (the card owns them).
    void setAttendance(qint64 recordChildId, const QList<QWidget*>& logRows);
    // The child: its name, photo and what its code is made from.
    void setSelectedChild(const QString& name, const QPixmap& photo, const CardCode::Child& child);
    void setQRCodeMode(bool qr);
    bool isQRCodeMode() const { return qrMode_; }

    // The code text the card shows (or would show on today).
    QString codeText() const { return CardCode::codeText(child_, recordChildId_); }
    // The drawn code; null while none is shown.
    QImage codeImage() const { return codeImage_; }
    QString codeError() const { return codeError_; }

    QLabel* dateLabel() const { return dateLabel_; }
    ButtonIcon* previousArrow() const { return previous_; }
    ButtonIcon* nextArrow() const { return next_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* photoBox() const { return photo_; }
    QWidget* codeArea() const { return codeArea_; }
    QList<QWidget*> logRows() const;

    static constexpr double CODE_AREA_QR = 170;
    static constexpr double CODE_AREA_BARCODE = 120;
    static constexpr double QR_SIDE = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawCode();

    QDate date_;
    QString dateText_;
    QString todayText_;
    qint64 recordChildId_ = 0;
    std::optional<CardCode::Child> child_;
    QPixmap childPhoto_;
    bool qrMode_ = false;
    QImage codeImage_;
    QString codeError_;

    QLabel* dateLabel_;
    ButtonIcon* previous_;
    ButtonIcon* next_;
    QLabel* photo_;
    QLabel* name_;
    QWidget* codeArea_;
    QLabel* code_;
    QWidget* logs_;
    QVBoxLayout* logLayout_;
};
