#include "animation/AS2SwfLoader.h"

AS2SwfLoader::AS2SwfLoader(QString url, double width, double height, double x, double y, double scale, bool loop, QObject* parent)
    : EventDispatcher(parent), url_(std::move(url)), width_(width), height_(height), x_(x), y_(y), scale_(scale), loop_(loop)
{
}

AS2SwfLoader::~AS2SwfLoader()
{
    ended_ = true;
    delete component_.data();
}

void AS2SwfLoader::load()
{
    if (component_)
        return;
    component_ = new AS2Stream(url_, width_, height_, scale_, loop_, clock_);
    component_->setPos(x_, y_);
    connect(component_, &AS2Stream::loaded, this, [this] { end(AS2SwfLoaderEvent::LOAD_COMPLETE); });
    connect(component_, &AS2Stream::failed, this, [this] { end(AS2SwfLoaderEvent::LOAD_ERROR); });
}

void AS2SwfLoader::end(const QString& type)
{
    if (ended_)
        return;
    ended_ = true;
    if (component_)
        component_->disconnect(this);
    dispatch(AS2SwfLoaderEvent(type));
}

void AS2SwfLoader::animate()
{
    if (component_)
        component_->animate();
}

void AS2SwfLoader::stop()
{
    if (component_)
        component_->stop();
}

void AS2SwfLoader::cleanUp()
{
    ended_ = true;
    if (component_) {
        component_->disconnect(this);
        component_->cleanUp();
        delete component_.data();
    }
    component_ = nullptr;
}
