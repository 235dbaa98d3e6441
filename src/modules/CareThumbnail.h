#pragma once

#include "modules/CarePicture.h"

#include <QLabel>

#include <functional>
#include <memory>

// A care record row's thumbnail, 80 by 80: shown at once when the record holds it, else when
// it has loaded. A tap, once the thumbnail is there, raises ProfileEvent VIEW_FULL_PHOTO
// (bubbling) with the full photo, loading it first when needed. A failed load shows nothing.
class CareThumbnail : public QLabel {
public:
    // Rec: `pictures`, loadThumbnail(), loadImage().
    template <class Rec>
    CareThumbnail(const Rec& record, QWidget* parent)
        : CareThumbnail(
              record.pictures, [record] { record.loadThumbnail(); }, [record] { record.loadImage(); }, parent)
    {
    }
    CareThumbnail(std::shared_ptr<CarePictures> pictures, std::function<void()> loadThumb, std::function<void()> loadImage,
                  QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void show();
    std::shared_ptr<CarePictures> pictures_;
    std::function<void()> loadImage_;
};
