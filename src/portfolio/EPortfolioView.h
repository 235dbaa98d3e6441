#pragma once

#include "core/files/FileDownloader.h"
#include "core/files/FileLoader.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "viewer/VideoView.h"
#include "modules/ModuleScreen.h"
#include "portfolio/EPortfolio.h"
#include "portfolio/PortfolioListPanel.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPointer>

#include <optional>

class ButtonIconSpinner;
class ChildInfoSubHeader;
class PortfolioPdf;
class PortfolioRowList;
class QTimer;
class SpriteButton;

// The e-portfolio list: the child band over one numbered row per item. A tap on a row raises
// PREVIEW, one on its e-mail button EMAIL, both on the list and not bubbling.
class EPortfolioList : public PortfolioListPanel {
    Q_OBJECT
public:
    EPortfolioList(ViewBase* view, QWidget* group, int state);
    // nullopt or an empty list shows Text76.
    void setEPortfolios(const std::optional<QList<EPortfolioPtr>>& items);
    const QList<EPortfolioPtr>& ePortfolios() const { return items_; }
    const EPortfolioPtr& selectedItem() const { return selected_; }
    void clearList();
    void cleanUp();

    ChildInfoSubHeader* subHeader;
    PortfolioRowList* rows;

protected:
    void hideEvent(QHideEvent*) override;

private:
    void tapped(int index, bool email);
    QList<EPortfolioPtr> items_;
    EPortfolioPtr selected_;
};

class EPortfolioView : public ModuleScreen {
    Q_OBJECT
public:
    static constexpr int LIST_STATE = 0;
    explicit EPortfolioView(QWidget* parent = nullptr);
    EPortfolioList* ePortfolioList() const { return panel<EPortfolioList>(LIST_STATE); }

protected:
    void removedFromNavigator(MediatorMap& mediators) override;
};

// The item's video over the whole window: its content is built 2000 ms after the popup
// shows (a spinner meanwhile), then the video is fetched local-first and played, with the
// save-to-gallery button and, for an item with a PDF, the PDF button, which raises
// DOWNLOAD_PDF on the popup for the host. Closing cancels whatever is still pending.
class EPortfolioPreview : public PopUpBase {
    Q_OBJECT
public:
    static constexpr int BUILD_DELAY_MS = 2000;
    static constexpr int ANDROID_VIDEO_DELAY_MS = 500;

    explicit EPortfolioPreview(QWidget* parent = nullptr);
    ~EPortfolioPreview() override;

    void setEPortfolio(const EPortfolioPtr& item) { item_ = item; }
    const EPortfolioPtr& ePortfolio() const { return item_; }
    void onClosePopup();
    void onPDFDonwloaded();
    void stopPreview();
    void setControlsEnabled(bool enabled);

    bool isBuilt() const { return built_; }
    VideoView* videoView() const { return video_; }
    ButtonIconSpinner* saveButton() const { return save_; }
    ButtonIconSpinner* pdfButton() const { return pdf_; }
    SpriteButton* closeButton() const { return close_; }
    bool isBusy() const { return busy_ != nullptr; }
    bool hasStageSpinner() const { return stageSpinner_ != nullptr; }
    bool isFetchingVideo() const { return loader_ != nullptr; }

protected:
    void place() override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void build();
    void startVideo();
    void loadVideo();
    void saveVideo();
    void askPdf();
    void removeBusy();
    void releaseLoader();
    void layoutContent();

    EPortfolioPtr item_;
    QTimer* buildTimer_;
    QTimer* videoTimer_;
    QPointer<Spinner> stageSpinner_;
    QPointer<StatusSpinner> busy_;
    QWidget* display_ = nullptr;
    QPointer<VideoView> video_;
    QPointer<FileLoader> loader_;
    QPointer<FileDownloader> saver_;
    SpriteButton* close_ = nullptr;
    ButtonIconSpinner* save_ = nullptr;
    ButtonIconSpinner* pdf_ = nullptr;
    QString localVideo_;
    bool built_ = false;
    bool closing_ = false;
};

// The item's PDF over the video popup, in the app's PDF view, with a close button.
class EPortfolioPDFPreview : public PopUpBase {
    Q_OBJECT
public:
    explicit EPortfolioPDFPreview(QWidget* parent = nullptr);
    // The address or device file to show; set before opening.
    void setPdf(const QString& pdf) { pdf_ = pdf; }
    const QString& pdf() const { return pdf_; }
    PortfolioPdf* document() const { return document_; }
    SpriteButton* closeButton() const { return close_; }
    // What became of the PDF: shown, or the reason it is not.
    bool isShown() const { return shown_; }
    QString failure() const;

protected:
    void place() override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QString pdf_;
    PortfolioPdf* document_;
    SpriteButton* close_;
    class QLabel* failure_;
    bool shown_ = false;
};
