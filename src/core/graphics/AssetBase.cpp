#include "core/graphics/AssetBase.h"

#include "core/graphics/AssetEvent.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

static void initSheetResource() { Q_INIT_RESOURCE(ui_atlas); }

namespace {
const QString kSvgNs = QStringLiteral("http://www.w3.org/2000/svg");
}

QByteArray AssetSymbol::svg() const
{
    static constexpr QByteArrayView tail = "</svg>";
    QByteArray document;
    document.reserve(head.size() + drawing.size() + tail.size());
    document.append(head).append(drawing).append(tail);
    return document;
}

void AssetSymbol::paint(QPainter& painter, const QSizeF& pixels) const
{
    if (!renderer_)
        renderer_ = std::make_shared<QSvgRenderer>(svg());
    if (renderer_->isValid())
        renderer_->render(&painter, QRectF(QPointF(0, 0), pixels));
}

// The sheet is one SVG document holding one nested <svg id="NAME" width height viewBox
// [opacity]> per symbol. Each nested svg's drawing is taken as it stands in the file (left in
// the sheet's bytes where they are its own; re-writing it token by token took twice as long, on
// the start-up's path) and put in a document of its own when drawn, under the sheet's
// namespace declarations, which its drawing may use.
namespace {
// The sheet's namespace declarations as attributes of each symbol's document, the SVG one as
// the default when the sheet sets no default.
QString declarationText(const QList<std::pair<QString, QString>>& prefixAndUri)
{
    QString declarations;
    bool svgDefault = false;
    for (const auto& [prefix, rawUri] : prefixAndUri) {
        const QString uri = rawUri.toHtmlEscaped();
        if (prefix.isEmpty()) {
            svgDefault = true;
            declarations += QStringLiteral(" xmlns=\"%1\"").arg(uri);
        } else {
            declarations += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, uri);
        }
    }
    if (!svgDefault)
        declarations.prepend(QStringLiteral(" xmlns=\"%1\"").arg(kSvgNs));
    return declarations;
}

// A nested svg's values as its start tag gives them.
struct SymbolTag {
    QString id;
    QString width;
    QString height;
    std::optional<QString> opacity;
    std::optional<QString> viewBox;
};

// Part of the bytes a sheet keeps, referred to where it stands rather than copied.
QByteArray inPlace(QByteArrayView part) { return QByteArray::fromRawData(part.data(), part.size()); }

// The symbol of a nested svg, its drawing (UTF-8) as it stands; false when the tag has no size.
bool makeSymbol(const SymbolTag& tag, const QString& declarations, const QByteArray& drawing, AssetSymbol& s)
{
    s.name = tag.id;
    bool okW = false, okH = false;
    s.size = QSizeF(QStringView(tag.width).toDouble(&okW), QStringView(tag.height).toDouble(&okH));
    if (!okW || !okH)
        return false;
    if (tag.opacity)
        s.opacity = QStringView(*tag.opacity).toDouble();
    const QString viewBox = tag.viewBox ? *tag.viewBox : QStringLiteral("0 0 %1 %2").arg(s.size.width()).arg(s.size.height());
    s.head = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg") + declarations + QStringLiteral(" width=\"") +
              tag.width.toHtmlEscaped() + QStringLiteral("\" height=\"") + tag.height.toHtmlEscaped() +
              QStringLiteral("\" viewBox=\"") + viewBox.toHtmlEscaped() + QStringLiteral("\">"))
                 .toUtf8();
    s.drawing = drawing;
    return true;
}

// Reads a sheet in the plain form the sheet tool writes: ASCII elements with quoted attributes,
// white space and comments, an optional XML declaration of version 1.0 in UTF-8, namespace
// prefixes declared on the outer svg only. It fails on anything else (entity or character
// references, CDATA, a DOCTYPE, processing instructions, carriage returns, tabs or line breaks
// in a value, characters beyond ASCII, ...) as on every fault, leaving those to the XML reader,
// which gives the reason and line; so it never needs to accept all that XML allows, only to
// refuse all it does not. Tokenising the sheet with the reader was most of the start-up's read.
class PlainSheetScan {
public:
    struct Symbol {
        SymbolTag tag;
        QByteArrayView drawing;
    };
    std::vector<std::pair<QByteArrayView, QByteArrayView>> declarations;  // prefix, URI
    std::vector<Symbol> symbols;

    explicit PlainSheetScan(QByteArrayView bytes) : begin_(bytes.data()), p_(begin_), end_(begin_ + bytes.size()) {}

    bool run()
    {
        if (at("<?xml") && end_ - p_ > 5 && isSpace(p_[5]) && !xmlDeclaration())
            return false;
        skipMisc();
        QByteArrayView root;
        if (p_ == end_ || *p_ != '<' || startTag(root) != Tag::Open || root != "svg" || !outerDeclarations() ||
            !namespacesPlain(root, true))
            return false;
        open_.push_back(root);
        bool inSymbol = false;
        while (!open_.empty()) {
            const void* lt = std::memchr(p_, '<', size_t(end_ - p_));
            if (!lt || !plainText(static_cast<const char*>(lt)))
                return false;
            p_ = static_cast<const char*>(lt);
            if (at("</")) {
                const char* endTagStart = p_;
                if (!endTag())
                    return false;
                if (inSymbol && open_.size() == 1) {
                    symbols.back().drawing = QByteArrayView(symbols.back().drawing.data(), endTagStart);
                    inSymbol = false;
                }
            } else if (at("<!--")) {
                if (!comment())
                    return false;
            } else {
                QByteArrayView name;
                const Tag t = startTag(name);
                if (t == Tag::Bad || !namespacesPlain(name, false))
                    return false;
                if (open_.size() == 1) {
                    // The reader takes a symbol by its local name: prefixed ones are its to read.
                    if (name.contains(':'))
                        return false;
                    if (name == "svg" && find("id")) {
                        symbols.push_back(Symbol{symbolTag(), QByteArrayView(p_, qsizetype(0))});
                        inSymbol = t == Tag::Open;
                    }
                }
                if (t == Tag::Open)
                    open_.push_back(name);
            }
        }
        skipMisc();
        return p_ == end_;
    }

private:
    enum class Tag { Open, Closed, Bad };
    struct Attribute {
        QByteArrayView name;
        QByteArrayView value;
    };
    const char* const begin_;
    const char* p_;
    const char* const end_;
    std::vector<Attribute> attributes_;  // of the last start tag
    std::vector<QByteArrayView> open_;   // names of the open elements, outermost first

    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }
    static bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    bool at(QByteArrayView s) const { return end_ - p_ >= s.size() && std::memcmp(p_, s.data(), size_t(s.size())) == 0; }
    void skipSpace()
    {
        while (p_ < end_ && isSpace(*p_))
            ++p_;
    }

    // What a byte is to the scan, by table. Names, white space and markup admit only their own
    // characters; text, values and comments are looked at byte by byte.
    enum : uchar { Refused = 1, Greater = 2, NotInValue = 4 };
    static constexpr std::array<uchar, 256> kClass = [] {
        std::array<uchar, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = c >= 0x80 || c == '&' || (c < 0x20 && c != '\n' && c != '\t') ? Refused : 0;
        t['>'] = Greater;
        t['<'] = t['\n'] = t['\t'] = NotInValue;
        return t;
    }();

    // Text up to `end`: no byte beyond ASCII, no control character but tab and line feed, no
    // '&' and no "]]>".
    bool plainText(const char* end) const
    {
        for (const char* c = p_; c < end; ++c) {
            const uchar k = kClass[uchar(*c)];
            if (k & Refused)
                return false;
            if ((k & Greater) && c - begin_ >= 2 && c[-1] == ']' && c[-2] == ']')
                return false;
        }
        return true;
    }

    // A name of name characters with at most one colon, neither first nor last.
    bool name(QByteArrayView& out)
    {
        const char* s = p_;
        if (p_ == end_ || !isNameStart(*p_))
            return false;
        int colons = 0;
        while (p_ < end_ && isNameChar(*p_))
            colons += *p_++ == ':';
        out = QByteArrayView(s, p_);
        return colons == 0 || (colons == 1 && out.front() != ':' && out.back() != ':');
    }

    // name = "value" or 'value'; in the value none of the text's refused bytes, no '<', and
    // none of the line breaks and tabs the reader would turn into spaces.
    bool attribute(Attribute& a)
    {
        if (!name(a.name))
            return false;
        skipSpace();
        if (p_ == end_ || *p_ != '=')
            return false;
        ++p_;
        skipSpace();
        if (p_ == end_ || (*p_ != '"' && *p_ != '\''))
            return false;
        const char quote = *p_++;
        const void* close = std::memchr(p_, quote, size_t(end_ - p_));
        if (!close)
            return false;
        a.value = QByteArrayView(p_, static_cast<const char*>(close));
        p_ = static_cast<const char*>(close) + 1;
        for (const char* c = a.value.data(); c < p_ - 1; ++c) {
            const uchar k = kClass[uchar(*c)];
            // "]]>" may stand in a value; the reader's way with it is not worth a guess.
            if ((k & (Refused | NotInValue)) || ((k & Greater) && c - a.value.data() >= 2 && c[-1] == ']' && c[-2] == ']'))
                return false;
        }
        return true;
    }

    // <?xml version="1.0"?>, with encoding="UTF-8" or none.
    bool xmlDeclaration()
    {
        p_ += 5;
        Attribute parts[2];
        int count = 0;
        for (;;) {
            const char* before = p_;
            skipSpace();
            if (at("?>")) {
                p_ += 2;
                break;
            }
            if (p_ == before || count == 2 || !attribute(parts[count]))
                return false;
            ++count;
        }
        return count >= 1 && parts[0].name == "version" && parts[0].value == "1.0" &&
               (count == 1 || (parts[1].name == "encoding" && parts[1].value.compare("UTF-8", Qt::CaseInsensitive) == 0));
    }

    // At "<!--": the comment, which holds no "--" and none of the text's refused bytes.
    bool comment()
    {
        for (const char* c = p_ + 4; c + 1 < end_; ++c) {
            if (kClass[uchar(*c)] & Refused)
                return false;
            if (c[0] == '-' && c[1] == '-') {
                if (c + 2 == end_ || c[2] != '>')
                    return false;
                p_ = c + 3;
                return true;
            }
        }
        return false;
    }

    // White space and comments, before and after the outer element.
    void skipMisc()
    {
        for (;;) {
            skipSpace();
            if (!at("<!--") || !comment())
                return;
        }
    }

    // At '<' of a start tag: its name and attributes, none twice.
    Tag startTag(QByteArrayView& element)
    {
        ++p_;
        if (!name(element))
            return Tag::Bad;
        attributes_.clear();
        for (;;) {
            const char* before = p_;
            skipSpace();
            if (p_ == end_)
                return Tag::Bad;
            if (*p_ == '>') {
                ++p_;
                return Tag::Open;
            }
            if (*p_ == '/') {
                if (end_ - p_ < 2 || p_[1] != '>')
                    return Tag::Bad;
                p_ += 2;
                return Tag::Closed;
            }
            Attribute a;
            if (p_ == before || !attribute(a))  // attributes are set apart by white space
                return Tag::Bad;
            for (const Attribute& b : attributes_)
                if (b.name == a.name)
                    return Tag::Bad;
            attributes_.push_back(a);
        }
    }

    // At "</": the end of the innermost open element.
    bool endTag()
    {
        p_ += 2;
        QByteArrayView element;
        if (!name(element) || element != open_.back())
            return false;
        skipSpace();
        if (p_ == end_ || *p_ != '>')
            return false;
        ++p_;
        open_.pop_back();
        return true;
    }

    static QByteArrayView prefixOf(QByteArrayView qualified)
    {
        const qsizetype colon = qualified.indexOf(':');
        return colon < 0 ? QByteArrayView() : qualified.first(colon);
    }
    static bool isDeclaration(QByteArrayView attribute) { return attribute == "xmlns" || prefixOf(attribute) == "xmlns"; }

    // The outer svg's namespace declarations, none of the reserved prefixes or names.
    bool outerDeclarations()
    {
        for (const Attribute& a : attributes_) {
            if (!isDeclaration(a.name))
                continue;
            const QByteArrayView prefix = a.name == "xmlns" ? QByteArrayView() : a.name.sliced(6);
            if (prefix == "xml" || prefix == "xmlns" || (!prefix.isEmpty() && a.value.isEmpty()) ||
                a.value == "http://www.w3.org/XML/1998/namespace" || a.value == "http://www.w3.org/2000/xmlns/")
                return false;
            declarations.emplace_back(prefix, a.value);
        }
        return true;
    }

    bool declared(QByteArrayView prefix) const
    {
        return std::any_of(declarations.cbegin(), declarations.cend(),
                           [&](const auto& d) { return !d.first.isEmpty() && d.first == prefix; });
    }

    // Declarations only on the outer svg, each prefix one declared there, no two prefixed
    // attributes with the same local name (they might name the same one).
    bool namespacesPlain(QByteArrayView element, bool outer) const
    {
        if (const QByteArrayView prefix = prefixOf(element); !prefix.isNull() && !declared(prefix))
            return false;
        for (auto a = attributes_.cbegin(); a != attributes_.cend(); ++a) {
            if (isDeclaration(a->name)) {
                if (!outer)
                    return false;
                continue;
            }
            const QByteArrayView prefix = prefixOf(a->name);
            if (prefix.isNull())
                continue;
            if (!declared(prefix))
                return false;
            const QByteArrayView local = a->name.sliced(prefix.size() + 1);
            for (auto b = attributes_.cbegin(); b != a; ++b)
                if (!isDeclaration(b->name) && !prefixOf(b->name).isNull() &&
                    b->name.sliced(prefixOf(b->name).size() + 1) == local)
                    return false;
        }
        return true;
    }

    const Attribute* find(QByteArrayView attribute) const
    {
        for (const Attribute& a : attributes_)
            if (a.name == attribute)
                return &a;
        return nullptr;
    }

    std::optional<QString> text(QByteArrayView attribute) const
    {
        const Attribute* a = find(attribute);
        return a ? std::optional(QString::fromLatin1(a->value)) : std::nullopt;
    }

    SymbolTag symbolTag() const
    {
        return SymbolTag{text("id").value_or(QString()), text("width").value_or(QString()), text("height").value_or(QString()),
                         text("opacity"), text("viewBox")};
    }
};
}  // namespace

std::shared_ptr<const AssetSheet> AssetSheet::scan(const QByteArray& bytes)
{
    PlainSheetScan scan(bytes);
    if (!scan.run())
        return nullptr;
    QList<std::pair<QString, QString>> prefixAndUri;
    for (const auto& [prefix, uri] : scan.declarations)
        prefixAndUri.append({QString::fromLatin1(prefix), QString::fromLatin1(uri)});
    const QString declarations = declarationText(prefixAndUri);
    auto sheet = std::make_shared<AssetSheet>();
    sheet->bytes_ = bytes;
    sheet->symbols_.reserve(qsizetype(scan.symbols.size()));
    for (const PlainSheetScan::Symbol& found : scan.symbols) {
        AssetSymbol s;
        // A symbol without a size or a name twice: the reader gives the reason.
        if (!makeSymbol(found.tag, declarations, inPlace(found.drawing), s) || sheet->symbols_.contains(s.name))
            return nullptr;
        sheet->order_.append(s.name);
        sheet->symbols_.insert(s.name, std::move(s));
    }
    return sheet;
}

AssetSheet::Parsed AssetSheet::parse(const QByteArray& bytes)
{
    if (auto sheet = scan(bytes))
        return Parsed{std::move(sheet), QString()};
    return read(bytes);
}

AssetSheet::Parsed AssetSheet::read(const QByteArray& bytes)
{
    auto sheet = std::make_shared<AssetSheet>();
    // Read from a string, the reader's offsets index the string.
    const QString text = QString::fromUtf8(bytes);
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        sheet->bytes_ = bytes;  // the drawings lie in them
    QXmlStreamReader xml(text);
    auto bad = [](const QString& why) { return Parsed{nullptr, why}; };
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return bad(QStringLiteral("not a graphics sheet"));
    QList<std::pair<QString, QString>> prefixAndUri;
    for (const QXmlStreamNamespaceDeclaration& d : xml.namespaceDeclarations())
        prefixAndUri.append({d.prefix().toString(), d.namespaceUri().toString()});
    const QString declarations = declarationText(prefixAndUri);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("svg") || !xml.attributes().hasAttribute(QLatin1String("id"))) {
            xml.skipCurrentElement();
            continue;
        }
        const auto attrs = xml.attributes();
        auto value = [&](QLatin1String name) { return attrs.value(name).toString(); };
        auto ifThere = [&](QLatin1String name) { return attrs.hasAttribute(name) ? std::optional(value(name)) : std::nullopt; };
        const SymbolTag tag{value(QLatin1String("id")), value(QLatin1String("width")), value(QLatin1String("height")),
                            ifThere(QLatin1String("opacity")), ifThere(QLatin1String("viewBox"))};

        // The drawing: from the end of the start tag to the start of the end tag (none when
        // the element closes itself). The reader checks that it is well formed on the way.
        const qint64 begin = xml.characterOffset();
        // A symbol without a size fails before its drawing is read, whatever follows.
        AssetSymbol s;
        if (!makeSymbol(tag, declarations, QByteArray(), s))
            return bad(QStringLiteral("symbol %1 has no size").arg(tag.id));
        xml.skipCurrentElement();
        if (xml.hasError())
            break;
        const qsizetype close = text.lastIndexOf(QLatin1String("</"), xml.characterOffset() - 1);
        // An ASCII file's offsets are its bytes' too: the drawing is left where it stands in
        // them; any other is converted back.
        QByteArray drawing;
        if (close >= begin && ascii)
            drawing = inPlace(QByteArrayView(bytes.constData() + begin, close - begin));
        else if (close >= begin)
            drawing = QStringView(text).mid(begin, close - begin).toUtf8();
        makeSymbol(tag, declarations, drawing, s);
        if (sheet->symbols_.contains(s.name))
            return bad(QStringLiteral("symbol %1 twice").arg(s.name));
        sheet->order_.append(s.name);
        sheet->symbols_.insert(s.name, std::move(s));
    }
    if (xml.hasError())
        return bad(xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber()));
    return Parsed{std::move(sheet), QString()};
}

const AssetSymbol* AssetSheet::symbol(const QString& name) const
{
    const auto it = symbols_.constFind(name);
    return it == symbols_.cend() ? nullptr : &it.value();
}

QStringList AssetSheet::names() const { return order_; }

QString AssetBase::sheetPath(const QString& name)
{
    const QString shipped = QDir(Paths::applicationFolder()).filePath(QStringLiteral("images/") + name);
    if (QFile::exists(shipped))
        return shipped;
    initSheetResource();
    return QStringLiteral(":/images/") + name;
}

namespace {
AssetSheet::Parsed readSheet(const QString& path)
{
    // The built-in copy is read where it stands in the program, not copied.
    QByteArray bytes;
    if (const QResource built(path.startsWith(QLatin1Char(':')) ? path : QString());
        built.isValid() && built.compressionAlgorithm() == QResource::NoCompression && built.data()) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(built.data()), built.size());
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {nullptr, f.errorString() + QStringLiteral(": ") + path};
        bytes = f.readAll();
    }
    AssetSheet::Parsed read = AssetSheet::parse(bytes);
    if (!read)
        read.reason = path + QStringLiteral(": ") + read.reason;
    return read;
}

// Exactly 1 means the screen scale; any other factor is taken as it is.
SpriteBitmap draw(const AssetSymbol* symbol, double scale)
{
    return SpriteBitmap(symbol, scale == 1.0 ? ScreenManager::scale() : scale);
}
}  // namespace

void AssetBase::loadSheet(const QString& name)
{
    const QString path = sheetPath(name);
    QPointer<AssetBase> self(this);
    QThreadPool::globalInstance()->start([path, self] {
        const AssetSheet::Parsed read = readSheet(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read] {
                if (self)
                    self->finish(read);
            },
            Qt::QueuedConnection);
    });
}

LoadResult AssetBase::loadSheetNow(const QString& name)
{
    const AssetSheet::Parsed read = readSheet(sheetPath(name));
    if (!read) {
        LogManager::log(QStringLiteral("loadSheet: ") + read.reason);
        return LoadResult::failed(read.reason);
    }
    sheet_ = read.sheet;
    return LoadResult::done();
}

void AssetBase::finish(const AssetSheet::Parsed& read)
{
    if (!read) {
        LogManager::log(QStringLiteral("loadSheet: ") + read.reason);
        dispatch(AssetEvent(AssetEvent::ERROR, read.reason));
        return;
    }
    sheet_ = read.sheet;
    dispatch(AssetEvent(AssetEvent::COMPLETE));
}

std::optional<SpriteBitmap> AssetBase::getAsset(const QString& name, double scale) const
{
    if (!sheet_) {
        LogManager::log(QStringLiteral("getSheetItem: the graphics sheet is not loaded (%1)").arg(name));
        return std::nullopt;
    }
    const AssetSymbol* symbol = sheet_->symbol(name);
    if (!symbol) {
        LogManager::log(QStringLiteral("getSheetItem: no symbol %1").arg(name));
        return std::nullopt;
    }
    return draw(symbol, scale);
}

std::optional<ButtonAsset> AssetBase::getButtonAsset(const QString& name, double scale) const
{
    auto up = getAsset(name + QStringLiteral("_up"), scale);
    if (!up)
        return std::nullopt;
    // The pressed state is optional: a sheet without it is no fault worth a log line.
    const AssetSymbol* down = sheet_->symbol(name + QStringLiteral("_down"));
    return ButtonAsset{*up, down ? draw(down, scale) : SpriteBitmap()};
}
