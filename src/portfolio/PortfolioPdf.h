#pragma once

#include "core/files/FileLoader.h"
#include <QPointer>
#include <QWidget>

#include <functional>

class PdfView;

// A PDF of the portfolio in the app's PDF view: fetched local-first, then shown. Each open
// ends once, shown or with the text that says why not (Text11 when it could not be fetched,
// Text60 when the view could not show it); a later open or blank() drops the earlier one.
class PortfolioPdf : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioPdf(QWidget* parent = nullptr);
    ~PortfolioPdf() override;

    using Done = std::function<void(bool shown, const QString& failure)>;
    void open(const QString& address, Done done);
    // Stops a fetch under way and empties the view.
    void blank();

    PdfView* view() const { return view_; }
    bool isOpening() const { return bool(done_); }

private:
    void end(bool shown, const QString& failure);
    void recreateView();

    PdfView* view_ = nullptr;
    QPointer<FileLoader> loader_;
    Done done_;
};
