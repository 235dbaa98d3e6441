#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
namespace anim {
class ByteDownload;
}

namespace orvu {

class OrvuAssetBase;
class Button;
class Spinner;

// A player of a one-picture work: on joining the stage it fills the stage black, shows a
// spinner and loads the picture; the picture is stretched over the stage, with a print
// button when printing is on and the platform prints. It loads once, and lets everything go
// on its first removal from the stage.
class PicturePlayer : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;

    void setChildName(const QString& name) { childName_ = name; }
    double buttonsScale() const { return buttonsScale_; }

    // What it shows, for its host's tests.
    QGraphicsPixmapItem* picture() const { return picture_; }
    Button* printButton() const { return printButton_; }
    Spinner* spinner() const { return spinner_; }
    QSizeF stageSize() const { return stage_; }
    bool isReleased() const { return released_; }

    // Prints the picture on the shared print page; the print button calls it.
    void printProject();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    // The picture arrived (true) or could not be loaded (false); nothing else changes with it.
    void pictureSettled(bool shown);

protected:
    PicturePlayer(QString pictureUrl, bool enablePrinting, double width, double height, std::function<OrvuAssetBase*()> holder,
                  QString logoSymbol);
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void start();
    void release();
    void onPicture(const QImage& image);
    void endSpinner();

    QString url_;
    bool printing_;
    double buttonsScale_;
    std::function<OrvuAssetBase*()> holder_;
    QString logoSymbol_;
    QString childName_;
    QSizeF stage_;
    bool started_ = false;
    bool released_ = false;
    QImage image_;
    QGraphicsRectItem* fill_ = nullptr;
    Spinner* spinner_ = nullptr;
    QGraphicsItem* pictureHolder_ = nullptr;
    QGraphicsPixmapItem* picture_ = nullptr;
    Button* printButton_ = nullptr;
    anim::ByteDownload* download_ = nullptr;
};

}  // namespace orvu

// A child's drawing.
class OrvuDrawPlayer : public orvu::PicturePlayer {
    Q_OBJECT
public:
    explicit OrvuDrawPlayer(const QString& pictureUrl, bool enablePrinting = true, double width = DEFAULT_WIDTH,
                            double height = DEFAULT_HEIGHT);
};

// A child's stamp picture.
class OrvuStampPlayer : public orvu::PicturePlayer {
    Q_OBJECT
public:
    explicit OrvuStampPlayer(const QString& pictureUrl, bool enablePrinting = true, double width = DEFAULT_WIDTH,
                             double height = DEFAULT_HEIGHT);
};
