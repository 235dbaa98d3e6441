#pragma once

#include <QWidget>

class QLabel;
class MyButton;

// The sent-report block of a sheet: when a report was sent, the centred link-blue line
// "Label211 DD MMM YY" that opens it; then the grey send button (Label206).
class ReportControls : public QWidget {
    Q_OBJECT
public:
    // sentDate: the record's datePublished, empty when none was sent (or it is no date).
    explicit ReportControls(const QString& sentDate, QWidget* parent = nullptr);
    QLabel* sentLine() const { return line_; }
    MyButton* sendButton() const { return send_; }

signals:
    void openTapped();
    void sendTapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* line_ = nullptr;
    MyButton* send_;
};
