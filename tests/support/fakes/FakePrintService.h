#pragma once

#include "platform/PrintService.h"

#include <QImage>
#include <QList>
#include <QPainter>

// Records what would be printed: each sent page drawn into an image of the page's size.
class FakePrintService : public PrintService {
public:
    bool printing = true;                                  // supportsPrinting()
    std::optional<Job> job = Job{QSizeF(792, 612), true};  // what start() gives; nullopt: cancelled
    bool sendFails = false;
    int starts = 0;
    QList<QImage> pages;

    bool supportsPrinting() const override { return printing; }
    std::optional<Job> start() override
    {
        ++starts;
        started_ = job;
        return job;
    }
    bool send(const std::function<void(QPainter&)>& drawPage) override
    {
        if (!started_ || sendFails)
            return false;
        QImage page(started_->page.toSize(), QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        drawPage(painter);
        painter.end();
        pages.append(page);
        started_.reset();
        return true;
    }

private:
    std::optional<Job> started_;
};
