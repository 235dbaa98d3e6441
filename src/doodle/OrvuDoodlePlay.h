#pragma once

#include "doodle/ScribbetContent.h"

#include <QGraphicsObject>
#include <QPointer>

namespace orvu {
class Button;
class Label;
class Spinner;
class OrvuSpriteBitmap;
}

// Replays a doodle work page by page: the rendered page in a page area, a navigation board
// over its bottom (narration, start, previous, next, end, page counter, print). In e-blog mode
// navigation wraps around and start and end are hidden; as a book it stops at both ends.
// Loading starts when it is made; it lets everything go on its first removal from the stage.
class OrvuDoodlePlay : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double DEFAULT_WIDTH = 1280;
    static constexpr double DEFAULT_HEIGHT = 800;

    OrvuDoodlePlay(std::shared_ptr<const doodle::XmlElement> workXML, const QString& workURL, const QString& audioURL,
                   const QString& type, bool isEBlog = true, bool enablePrinting = true, double width = DEFAULT_WIDTH,
                   double height = DEFAULT_HEIGHT, bool isError = false, QGraphicsItem* parent = nullptr);
    ~OrvuDoodlePlay() override;

    // What it shows, for its host's tests.
    int pageNo() const { return pageNo_; }
    double playerScale() const { return s_; }
    orvuDoodlePlay::ScribbetContent* content() const { return content_; }
    orvu::Spinner* spinner() const { return spinner_; }
    bool isSpinning() const;
    QGraphicsItem* pageArea() const { return pageArea_; }
    orvu::OrvuSpriteBitmap* boardStrip() const { return strip_; }
    orvu::OrvuSpriteBitmap* counterPlate() const { return plate_; }
    orvu::Label* currentLabel() const { return current_; }
    orvu::Label* totalLabel() const { return total_; }
    orvu::Button* speakerButton() const { return speaker_; }
    orvu::Button* startButton() const { return start_; }
    orvu::Button* previousButton() const { return previous_; }
    orvu::Button* nextButton() const { return next_; }
    orvu::Button* endButton() const { return end_; }
    orvu::Button* printButton() const { return print_; }
    bool isCleaned() const { return cleaned_; }

    void printPage();

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onResult(QGraphicsItem* contents);
    void buildBoard();
    void updateCounter();
    void checkControls();
    void loadPage(int n);
    void showSpinner();
    void hideSpinner();
    void emptyPageArea();
    void cleanUp();
    orvu::Button* addButton(const QString& symbol, double x, double y);

    bool isEBlog_;
    bool enablePrinting_;
    orvuDoodlePlay::ScribbetContent* content_ = nullptr;
    double s_ = 1;
    int pageNo_ = 1;
    bool wasOnStage_ = false;
    bool cleaned_ = false;
    QGraphicsRectItem* white_ = nullptr;
    QGraphicsRectItem* canvas_ = nullptr;
    QGraphicsRectItem* pageArea_ = nullptr;
    QGraphicsItem* board_ = nullptr;
    orvu::OrvuSpriteBitmap* strip_ = nullptr;
    orvu::OrvuSpriteBitmap* plate_ = nullptr;
    orvu::Label* current_ = nullptr;
    orvu::Label* total_ = nullptr;
    orvu::Button* speaker_ = nullptr;
    orvu::Button* start_ = nullptr;
    orvu::Button* previous_ = nullptr;
    orvu::Button* next_ = nullptr;
    orvu::Button* end_ = nullptr;
    orvu::Button* print_ = nullptr;
    orvu::Spinner* spinner_ = nullptr;
};
