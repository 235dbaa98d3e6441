#include "players/ZPKPlayer.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "platform/DeviceServices.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/PrintPage.h"
#include "players/Spinner.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/ThemeBook.h"

#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

const QString orvu::ZPKPlayer::POSTELO = QStringLiteral("postelo");
const QString orvu::ZPKPlayer::TESSEL = QStringLiteral("tessel");
const QString orvu::ZPKPlayer::WORKSHOP = QStringLiteral("workshop");

namespace orvu {
namespace {

constexpr qsizetype kMaxObjectBytes = 16 * 1024 * 1024;
constexpr qint64 kShortestLoopMs = 50;

}  // namespace

ObjectLoader::ObjectLoader(const XmlElement& item, QString resourceUrl, QString playerType, const PlayerServices& services,
                           anim::FrameClock* frames, QGraphicsItem* parent)
    : QGraphicsObject(parent), item_(item), resourceUrl_(std::move(resourceUrl)), playerType_(std::move(playerType)),
      services_(services), frames_(frames)
{
    setFlag(ItemHasNoContents);
    setPos(item_.numberAt(QStringLiteral("transform/x")), item_.numberAt(QStringLiteral("transform/y")));
}

ObjectLoader::~ObjectLoader() = default;

void ObjectLoader::load()
{
    const std::optional<QString> url = joinUrl(
        resourceUrl_, item_.textAt(QStringLiteral("urlpath")) + item_.textAt(QStringLiteral("value")) + QStringLiteral(".swf"));
    if (!url) {
        qCDebug(lcPlayers) << "onLoadError: not an http or https address";
        return;
    }
    fetch_ = services_.fetcher->get(*url, kMaxObjectBytes, [this](std::optional<QByteArray> body, const QString& why) {
        fetch_.reset();
        anim::ReadResult r = body ? anim::readMovie(*body) : anim::ReadResult{nullptr, why};
        if (!r.movie || r.movie->frameRect.width() <= 0 || r.movie->frameRect.height() <= 0) {
            qCDebug(lcPlayers) << "onLoadError" << r.reason;
            return;
        }
        const double w = r.movie->frameRect.width();
        const double h = r.movie->frameRect.height();
        clip_ = new anim::Clip(r.movie, frames_.data(), this);
        const bool workshop = playerType_ == ZPKPlayer::WORKSHOP;
        const bool large =
            workshop && (w >= ZPKPlayer::WORKSHOP_CONTENT_MAX_WIDTH || h >= ZPKPlayer::WORKSHOP_CONTENT_MAX_HEIGHT);
        const double width = large ? ZPKPlayer::WORKSHOP_CONTENT_MAX_WIDTH : item_.numberAt(QStringLiteral("transform/width"));
        const double height = large ? ZPKPlayer::WORKSHOP_CONTENT_MAX_HEIGHT : item_.numberAt(QStringLiteral("transform/height"));
        const double fx = width / w;
        const double fy = height / h;
        // Stretched to its size and centred on its anchor.
        clip_->setTransform(QTransform::fromScale(fx, fy) * QTransform::fromTranslate(-width / 2, -height / 2));
        if (!workshop) {
            QPointF anchor(pos().x() * fx, pos().y() * fy);
            if (playerType_ == ZPKPlayer::TESSEL)
                anchor.rx() -= 50 * fx;
            setPos(anchor);
        }
        emit placed(large);
    });
}

ZPKPlayer::ZPKPlayer(QString workUrl, QString resourceUrl, QString audioUrl, QString convertUrl, bool enablePrinting,
                     double width, double height, const PlayerServices& services, anim::FrameClock* frames, QGraphicsItem* parent)
    : QGraphicsObject(parent), workUrl_(std::move(workUrl)), resourceUrl_(std::move(resourceUrl)), audioUrl_(std::move(audioUrl)),
      convertUrl_(std::move(convertUrl)), printing_(enablePrinting),
      scale_(Manager::getScale(height, width, DEFAULT_HEIGHT, DEFAULT_WIDTH)),
      buttonsScale_(Manager::getScale(height, width, 800, 1280)), services_(services), frames_(frames)
{
    setFlag(ItemHasNoContents);
}

ZPKPlayer::~ZPKPlayer()
{
    if (!released_)
        release();
}

QVariant ZPKPlayer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && !released_) {
        if (scene() && !started_)
            start();
        else if (!scene() && started_)
            release();
    }
    return QGraphicsObject::itemChange(change, value);
}

bool ZPKPlayer::mayConvert(const QString& convertUrl, const PlayerServices& services)
{
    if (services.language != QLatin1String("en") || services.contentHost.isEmpty() || !isWebAddress(convertUrl))
        return false;
    return QUrl(convertUrl).host().compare(services.contentHost, Qt::CaseInsensitive) == 0;
}

void ZPKPlayer::start()
{
    started_ = true;
    spinner_ = new Spinner(QColor(0x990000), this);
    spinner_->setScale(1.5);
    spinner_->setPos(DEFAULT_WIDTH * scale_ / 2, DEFAULT_HEIGHT * scale_ / 2);
    spinner_->setZValue(100);
    spinner_->playAnim();
    workFetch_ = services_.fetcher->get(workUrl_, kMaxWorkXmlBytes, [this](std::optional<QByteArray> body, const QString& why) {
        workFetch_.reset();
        spinner_->cleanAnim();
        delete spinner_;
        spinner_ = nullptr;
        if (!body) {
            qCDebug(lcPlayers) << "ZPK work failed to load:" << why;
            return;
        }
        if (!mayConvert(convertUrl_, services_)) {
            onWorkText(*body);
            return;
        }
        convertFetch_ =
            services_.fetcher->postForm(convertUrl_, QStringLiteral("text"), *body, CONVERT_TIMEOUT_MS, kMaxWorkXmlBytes,
                                        [this](std::optional<QByteArray> reply, const QString& why) {
                                            convertFetch_.reset();
                                            if (!reply) {
                                                qCDebug(lcPlayers) << "ZPK conversion failed:" << why;
                                                return;
                                            }
                                            onWorkText(*reply);
                                        });
    });
}

void ZPKPlayer::onWorkText(const QByteArray& text)
{
    XmlResult xml = readWorkXml(text);
    if (!xml.root) {
        qCDebug(lcPlayers) << "ZPK work is not readable:" << xml.error;
        return;
    }
    work_ = std::move(xml.root);
    build(*work_);
}

void ZPKPlayer::build(const XmlElement& work)
{
    playerType_ = work.textAt(QStringLiteral("technical/software/name"));
    const QString bgSymbol = playerType_ == POSTELO    ? QStringLiteral("Postelo_bg")
                             : playerType_ == TESSEL   ? QStringLiteral("Tessel_bg")
                             : playerType_ == WORKSHOP ? QStringLiteral("Workshop_bg")
                                                       : QString();
    OrvuAssetBase* sheet = ZPKPlayerUIAtlas::assetBase;
    std::unique_ptr<OrvuSpriteBitmap> bg = sheet && !bgSymbol.isEmpty() ? sheet->getAsset(bgSymbol, scale_) : nullptr;
    if (!bg) {
        qCDebug(lcPlayers) << "ZPK: nothing to show for the product" << playerType_;
        return;
    }
    for (const XmlElement* p : work.allAt(QStringLiteral("content/page")))
        pages_.push_back(p);
    pageArea_ = new QGraphicsRectItem(QRectF(0, 0, DEFAULT_WIDTH * scale_, DEFAULT_HEIGHT * scale_), this);
    pageArea_->setPen(Qt::NoPen);
    pageArea_->setZValue(-1);
    bg.release()->setParentItem(pageArea_);
    content_ = new QGraphicsRectItem(pageArea_);
    content_->setPen(Qt::NoPen);
    content_->setScale(scale_);
    if (playerType_ == WORKSHOP) {
        buildButtons();
        content_->setPos(WORKSHOP_CONTENT_X * scale_, WORKSHOP_CONTENT_Y * scale_);
        content_->setVisible(false);
    }
    addPrintButton();
    loadPage(0);
}

void ZPKPlayer::addPrintButton()
{
    PrintService* printer = DeviceServices::get<PrintService>();
    OrvuAssetBase* sheet = ZPKPlayerUIAtlas::assetBase;
    if (!printing_ || !printer || !printer->supportsPrinting() || !sheet)
        return;
    std::unique_ptr<Button> button = sheet->getButtonAsset(QStringLiteral("Print"), buttonsScale_);
    if (!button)
        return;
    print_ = button.release();
    print_->setParentItem(this);
    // Placed by its centre: its corner 10 board units in from the player's bottom-right corner.
    print_->setPos(DEFAULT_WIDTH * scale_ - print_->width() / 2 - 10 * scale_,
                   DEFAULT_HEIGHT * scale_ - print_->height() / 2 - 10 * scale_);
    connect(print_, &Button::clicked, this, &ZPKPlayer::printProject);
}

QImage ZPKPlayer::pageSnapshot()
{
    const QRectF area = pageArea_->rect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The page area alone, unturned and at its own size: the buttons above it and any turn
    // the host gives the player stay out. It goes back under the player straight after.
    QGraphicsScene shot;
    shot.addItem(pageArea_);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        shot.render(&painter, QRectF(QPointF(0, 0), area.size()), pageArea_->mapRectToScene(area), Qt::IgnoreAspectRatio);
    }
    shot.removeItem(pageArea_);
    pageArea_->setParentItem(this);
    return image;
}

void ZPKPlayer::printProject()
{
    PrintService* printer = DeviceServices::get<PrintService>();
    if (!printer || released_ || !pageArea_)
        return;
    const QString logo = playerType_ == POSTELO  ? QStringLiteral("Postelo_logo_print")
                         : playerType_ == TESSEL ? QStringLiteral("Tessel_logo_print")
                                                 : QStringLiteral("Workshop_logo_print");
    // The printer may ask the user first, and the player may be gone by then: the print
    // holds copies of what it needs. The snapshot's pixels go when it returns.
    const QString name = childName_;
    printPicture(*printer, pageSnapshot(), ZPKPlayerUIAtlas::assetBase, logo, name);
}

void ZPKPlayer::buildButtons()
{
    OrvuAssetBase* sheet = ZPKPlayerUIAtlas::assetBase;
    if (!sheet)
        return;
    auto* board = new QGraphicsRectItem(this);
    board->setPen(Qt::NoPen);
    buttons_ = board;
    const double g = 7 * scale_;
    // Buttons are placed by their centres; columns by their top-left corners.
    auto place = [](Button* b, double left, double top) { b->setPos(left + b->width() / 2, top + b->height() / 2); };
    double leftBottom = 0, leftRight = 0, rightRight = 0;
    double y = 0;
    for (int n : {1, 3, 5, 7, 9}) {
        std::unique_ptr<Button> b = sheet->getButtonAsset(QStringLiteral("Page%1").arg(n), scale_);
        if (!b)
            continue;
        Button* button = b.release();
        button->setParentItem(board);
        place(button, 0, y);
        y += button->height() + g;
        leftBottom = y - g;
        leftRight = std::max(leftRight, button->width());
        pageButtons_[n - 1] = button;
    }
    y = 25;
    const double rightLeft = leftRight + g;
    for (int n : {2, 4, 6, 8}) {
        std::unique_ptr<Button> b = sheet->getButtonAsset(QStringLiteral("Page%1").arg(n), scale_);
        if (!b)
            continue;
        Button* button = b.release();
        button->setParentItem(board);
        place(button, rightLeft, y);
        y += button->height() + g;
        rightRight = std::max(rightRight, rightLeft + button->width());
        pageButtons_[n - 1] = button;
    }
    if (std::unique_ptr<Button> b = sheet->getButtonAsset(QStringLiteral("Arrow"), scale_)) {
        previous_ = b.release();
        previous_->setParentItem(board);
        place(previous_, leftRight - previous_->width(), leftBottom + g);
    }
    if (std::unique_ptr<Button> b = sheet->getButtonAsset(QStringLiteral("Arrow"), scale_)) {
        next_ = b.release();
        next_->setParentItem(board);
        place(next_, rightRight - next_->width(), leftBottom + g);
        next_->setTransform(QTransform::fromScale(-1, 1));
    }
    for (int i = 0; i < 9; ++i) {
        if (!pageButtons_[i])
            continue;
        Manager::enableButton(pageButtons_[i], i + 1 <= pageCount());
        connect(pageButtons_[i], &Button::clicked, this, [this, i] { loadPage(i); });
    }
    if (previous_)
        connect(previous_, &Button::clicked, this, [this] { loadPage(pageIndex_ - 1); });
    if (next_)
        connect(next_, &Button::clicked, this, [this] { loadPage(pageIndex_ + 1); });
    const QRectF bounds = board->childrenBoundingRect();
    board->setPos(DEFAULT_WIDTH * scale_ - 10 * scale_ - bounds.right(), DEFAULT_HEIGHT * scale_ - 80 * scale_ - bounds.bottom());
}

Button* ZPKPlayer::pageButton(int number) const { return number >= 1 && number <= 9 ? pageButtons_[number - 1] : nullptr; }

void ZPKPlayer::checkButtons()
{
    Manager::enableButton(previous_, pageIndex_ != 0);
    Manager::enableButton(next_, pageIndex_ < pageCount() - 1);
    for (Button* b : pageButtons_)
        if (b)
            b->setSelected(false);
    if (Button* current = pageButton(pageIndex_ + 1))
        current->setSelected(true);
}

void ZPKPlayer::loadPage(int index)
{
    if (released_ || !content_)
        return;
    stopNarration();
    Manager::cleanContent(content_);
    pageIndex_ = index;
    if (index >= 0 && index < pageCount()) {
        for (const XmlElement* item : pages_[size_t(index)]->childrenNamed(QStringLiteral("item"))) {
            const QString kind = item->textAt(QStringLiteral("type/name"));
            if (kind == QLatin1String("text")) {
                addText(*item);
            } else if (kind == QLatin1String("orvuobj")) {
                auto* object = new ObjectLoader(*item, resourceUrl_, playerType_, services_, frames_.data(), content_);
                connect(object, &ObjectLoader::placed, this, [this, object](bool large) {
                    if (!large || !content_)
                        return;
                    // The page's large object lands at the content corner; the page shows.
                    const QPointF anchor = object->pos();
                    content_->setPos(WORKSHOP_CONTENT_X * scale_ - (anchor.x() - WORKSHOP_CONTENT_MAX_WIDTH / 2.0) * scale_,
                                     WORKSHOP_CONTENT_Y * scale_ - (anchor.y() - WORKSHOP_CONTENT_MAX_HEIGHT / 2.0) * scale_);
                    content_->setVisible(true);
                });
                object->load();
            } else if (kind == QLatin1String("audio-ns")) {
                startNarration(*item);
            } else if (kind == QLatin1String("audio")) {
                startBackground(*item);
            }
        }
    }
    if (playerType_ == WORKSHOP)
        checkButtons();
}

void ZPKPlayer::addText(const XmlElement& item)
{
    auto* text = new QGraphicsTextItem(content_);
    // Work text is shown as it stands, never as markup.
    text->setPlainText(item.textAt(QStringLiteral("value")));
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setDefaultTextColor(Qt::black);
    QFont font(QStringLiteral("Arial Unicode MS"));
    double size = item.numberAt(QStringLiteral("font/size"));
    if (playerType_ == TESSEL)
        size -= 5;
    font.setPointSize(std::max(1, int(size)));
    text->setFont(font);
    text->document()->setDocumentMargin(0);
    text->setTextWidth(item.numberAt(QStringLiteral("transform/width")));
    text->setPos(item.numberAt(QStringLiteral("transform/x")), item.numberAt(QStringLiteral("transform/y")));
}

void ZPKPlayer::startNarration(const XmlElement& item)
{
    stopNarration();
    const QString url = audioUrl_ + item.textAt(QStringLiteral("value"));
    const qint64 start = qint64(item.numberAt(QStringLiteral("start")));
    narrationRepeats_ = int(item.numberAt(QStringLiteral("loop")));
    narration_ = services_.sounds->create();
    PlayerSound* sound = narration_.get();
    connect(sound, &PlayerSound::loaded, this, [this, sound, start] {
        sound->play(start);
        setBgSoundVolume();
    });
    connect(sound, &PlayerSound::ended, this, [this, sound, start] {
        if (narrationRepeats_-- > 0) {
            sound->play(start);
            return;
        }
        stopNarration();
    });
    connect(sound, &PlayerSound::failed, this, [this](const QString& why) {
        qCDebug(lcPlayers) << "ZPK narration failed:" << why;
        stopNarration();
    });
    if (!isWebAddress(url)) {
        stopNarration();
        return;
    }
    sound->load(QUrl(url));
}

void ZPKPlayer::stopNarration()
{
    if (!narration_)
        return;
    std::unique_ptr<PlayerSound> n = std::move(narration_);
    n->disconnect(this);
    n->stop();
    setBgSoundVolume();
    // Let go after the signal that may have brought us here has returned.
    n.release()->deleteLater();
}

void ZPKPlayer::startBackground(const XmlElement& item)
{
    if (bgSound_) {
        bgSound_->disconnect(this);
        bgSound_->stop();
        bgSound_.reset();
    }
    const std::optional<QString> url = joinUrl(
        resourceUrl_, item.textAt(QStringLiteral("urlpath")) + item.textAt(QStringLiteral("value")) + QStringLiteral(".mp3"));
    if (!url)
        return;
    const qint64 start = qint64(item.numberAt(QStringLiteral("start")));
    bgSound_ = services_.sounds->create();
    PlayerSound* sound = bgSound_.get();
    auto startedAt = std::make_shared<qint64>(0);
    connect(sound, &PlayerSound::loaded, this, [this, sound, start, startedAt] {
        setBgSoundVolume();
        *startedAt = services_.clock->nowMs();
        sound->play(start);
    });
    // Without end: each time it ends it starts again, after the signal has returned. A sound
    // that ends as soon as it starts plays nothing, and would only keep the player busy.
    connect(sound, &PlayerSound::ended, this, [this, sound, start, startedAt] {
        if (services_.clock->nowMs() - *startedAt < kShortestLoopMs) {
            qCDebug(lcPlayers) << "ZPK background sound plays nothing; not repeated";
            return;
        }
        QTimer::singleShot(0, sound, [this, sound, start, startedAt] {
            *startedAt = services_.clock->nowMs();
            sound->play(start);
        });
    });
    connect(sound, &PlayerSound::failed, this, [this](const QString& why) {
        qCDebug(lcPlayers) << "ZPK background sound failed:" << why;
        if (bgSound_) {
            bgSound_->disconnect(this);
            bgSound_.release()->deleteLater();
        }
    });
    sound->load(QUrl(*url));
}

void ZPKPlayer::setBgSoundVolume()
{
    if (bgSound_)
        bgSound_->setVolume(narration_ && narration_->isPlaying() ? DUCKED_VOLUME : 1.0);
}

void ZPKPlayer::release()
{
    released_ = true;
    workFetch_.reset();
    convertFetch_.reset();
    if (narration_) {
        narration_->disconnect(this);
        narration_->stop();
        narration_.reset();
    }
    if (bgSound_) {
        bgSound_->disconnect(this);
        bgSound_->stop();
        bgSound_.reset();
    }
    if (spinner_)
        spinner_->cleanAnim();
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* c : children)
        delete c;
    pageArea_ = content_ = nullptr;
    buttons_ = nullptr;
    std::fill(std::begin(pageButtons_), std::end(pageButtons_), nullptr);
    previous_ = next_ = print_ = nullptr;
    spinner_ = nullptr;
    pages_.clear();
    work_.reset();
}

}  // namespace orvu
