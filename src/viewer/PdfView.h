#pragma once

#include <QWidget>

class PdfPages;

// A PDF file paged in a view of its own (the media module's, through Qt Pdf). load() ends with PDF_LOADED or PDF_FAILED,
// raised on the view before it returns: listen first.
class PdfView : public QWidget {
    Q_OBJECT
public:
    explicit PdfView(QWidget* parent = nullptr);
    ~PdfView() override;

    void load(const QString& path);
    int pageCount() const;
    int currentPage() const;
    // The paged view; none when the media module cannot be loaded.
    QWidget* pages() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    PdfPages* pages_ = nullptr;  // its widget is a child of this view; none without the media module
};
