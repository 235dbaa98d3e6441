#pragma once

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPushButton>

#include <functional>
#include <optional>

// Receivers of the media module's camera signals, which are connected by their names (the
// module's classes are its own): the viewfinder and the one answer of a capture.
class CameraFrameShow : public QObject {
    Q_OBJECT
public:
    CameraFrameShow(QLabel* view, QPushButton* take) : QObject(view), view_(view), take_(take) {}

public slots:
    void show(const QImage& frame)
    {
        view_->setPixmap(QPixmap::fromImage(frame.scaled(view_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        take_->setEnabled(true);
    }

private:
    QLabel* view_;
    QPushButton* take_;
};

class CameraReply : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(std::optional<QImage>)>;
    CameraReply(QObject* parent, Reply reply) : QObject(parent), reply_(std::move(reply)) {}

public slots:
    void captured(const QImage& picture) { reply_(picture.isNull() ? std::nullopt : std::optional<QImage>(picture)); }
    void failed(const QString& error);

private:
    Reply reply_;
};
