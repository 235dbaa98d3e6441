#include "modules/CareThumbnail.h"

#include "classes/PhotoEvent.h"
#include "classes/ProfileEvent.h"
#include "view/ui/custom/base/Ui.h"

CareThumbnail::CareThumbnail(std::shared_ptr<CarePictures> pictures, std::function<void()> loadThumb,
                             std::function<void()> loadImage, QWidget* parent)
    : QLabel(parent), pictures_(std::move(pictures)), loadImage_(std::move(loadImage))
{
    setFixedSize(Ui::px(80), Ui::px(80));
    if (pictures_->thumb().loaded()) {
        show();
        return;
    }
    pictures_->thumb().listen<PhotoEvent>(PhotoEvent::COMPLETE, this, [this](const PhotoEvent&) { show(); });
    loadThumb();
}

void CareThumbnail::show() { setPixmap(pictures_->thumb().pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)); }

void CareThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (!pictures_->thumb().loaded())
        return;
    CarePicture& image = pictures_->image();
    const auto raise = [this] {
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(pictures_->image().pixmap, false, 0));
    };
    if (image.loaded())
        return raise();
    image.removeListeners(this);
    image.listen<PhotoEvent>(PhotoEvent::COMPLETE, this, [raise](const PhotoEvent&) { raise(); });
    loadImage_();
}
