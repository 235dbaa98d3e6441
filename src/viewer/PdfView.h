#pragma once

#include <QWidget>

class QPdfDocument;
class QPdfView;

// A PDF file paged in a view of its own (Qt Pdf). load() ends with PDF_LOADED or PDF_FAILED,
// raised on the view before it returns: listen first.
class PdfView : public QWidget {
    Q_OBJECT
public:
    explicit PdfView(QWidget* parent = nullptr);
    ~PdfView() override;

    void load(const QString& path);
    int pageCount() const;
    int currentPage() const;
    QPdfView* pages() const { return view_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QPdfDocument* document_;
    QPdfView* view_;
};
