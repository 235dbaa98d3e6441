#pragma once

#include <QSizeF>

#include <functional>
#include <optional>

class QPainter;

// Printing one page. start() asks the user for a printer and gives the job's page (in
// points) and orientation, or nullopt when the job does not start (no printer, cancelled).
// send() draws the page into the job and sends it; false when sending failed.
class PrintService {
public:
    struct Job {
        QSizeF page;
        bool landscape = false;
    };
    virtual ~PrintService() = default;
    virtual bool supportsPrinting() const = 0;
    virtual std::optional<Job> start() = 0;
    virtual bool send(const std::function<void(QPainter&)>& drawPage) = 0;
};
