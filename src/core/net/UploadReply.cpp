/*
 * Posts a head, a file and a tail as one body through libcurl on a thread of its own, and shows
 * the transfer as a QNetworkReply. The constructor fills a shared Transfer and starts run, which
 * calls perform once per request and follows redirects itself, while curl's callbacks supply the
 * body and gather the answer. News comes back as queued calls to progressed, followed and done on
 * the reply's thread. Cancelling goes the other way, through an atomic flag and curl_multi_wakeup.
 * The destructor joins the thread, so the reply outlives it.
 */
#include "core/net/UploadReply.h"

#include "core/util/SystemLibrary.h"

#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QStringList>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace {

// As many as Qt follows for a request by default.
constexpr int MAX_REDIRECTS = 50;
// How often at most the reply's thread hears of bytes moving: often enough for a progress bar
// and an idle watch of a few hundred ms, seldom enough to cost nothing beside the transfer.
constexpr auto TELL_EVERY = std::chrono::milliseconds(50);

// Other 3xx statuses, such as 304, end the transfer as ordinary answers, without an error.
bool isFollowed(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Qt's rule for a same-origin redirect.
bool sameOrigin(const QUrl& a, const QUrl& b) { return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port(); }

// The status of an answer as Qt's HTTP replies map it.
QNetworkReply::NetworkError httpError(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        // 502 becomes UnknownServerError, 422 UnknownContentError.
        return status > 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
    }
}

QNetworkReply::NetworkError transportError(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return QNetworkReply::ConnectionRefusedError;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QNetworkReply::ProxyNotFoundError;
    // Both backstops of setUp, the connect timeout and the low-speed limit, end with this code.
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_ABORTED_BY_CALLBACK:
        return QNetworkReply::OperationCanceledError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QNetworkReply::ProtocolUnknownError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
        return QNetworkReply::ProtocolFailure;
    default:
        // A failure of the multi handle lands here too: perform reports it as CURLE_FAILED_INIT.
        return QNetworkReply::UnknownNetworkError;
    }
}

// The proxy Qt would use for url, in curl's terms: empty for none (which also keeps curl
// from reading the environment itself).
struct Proxy {
    QByteArray url;
    // Kept apart from the address because curl takes them as options of their own, where a ':' or
    // '@' needs no escaping.
    QByteArray user;
    QByteArray password;
};

Proxy proxyFor(const QUrl& url)
{
    // Only the first proxy of the list is used; an empty list counts as no proxy.
    const QNetworkProxy p =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)).value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    // Stays empty for the proxy types not handled below, which then means a direct connection.
    // socks5h, unlike socks5, leaves looking up the host name to the proxy.
    QString scheme;
    // A caching proxy serves plain http requests but opens no tunnel, so it does not count for
    // https.
    if (p.type() == QNetworkProxy::HttpProxy ||
        (p.type() == QNetworkProxy::HttpCachingProxy && url.scheme() == QLatin1String("http")))
        scheme = QStringLiteral("http");
    else if (p.type() == QNetworkProxy::Socks5Proxy)
        scheme = QStringLiteral("socks5h");
    if (scheme.isEmpty() || p.hostName().isEmpty())
        return {};
    QUrl at;
    at.setScheme(scheme);
    at.setHost(p.hostName());
    at.setPort(p.port());
    return {at.toEncoded(), p.user().toUtf8(), p.password().toUtf8()};
}

// libcurl is opened on the first upload instead of being linked: linked, it brought its
// nineteen libraries (TLS, LDAP, SSH, IDN and more) into every start, before the login screen.
struct Curl {
    // True only when every function is bound and curl's global set-up has passed. Otherwise the
    // pointers below are null and must not be called.
    bool loaded = false;
    QString problem;  // why it could not be opened
    // decltype takes the signatures from curl's header, which needs no symbol when the program is
    // linked.
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

const Curl& curl()
{
    // Runs once, on the first call, and C++ makes other threads wait for it. The constructor calls
    // curl() before it starts a thread, so the global set-up is done by then. A failure is kept as
    // well: later uploads get the same problem text without another try.
    static const Curl lib = [] {
        Curl c;
        SystemLibrary library(QStringLiteral("curl"), QStringLiteral("4"));
        decltype(&::curl_global_init) globalInit = nullptr;
        library.bind(globalInit, "curl_global_init");
        library.bind(c.easy_cleanup, "curl_easy_cleanup");
        library.bind(c.easy_getinfo, "curl_easy_getinfo");
        library.bind(c.easy_init, "curl_easy_init");
        library.bind(c.easy_setopt, "curl_easy_setopt");
        library.bind(c.easy_strerror, "curl_easy_strerror");
        library.bind(c.multi_add_handle, "curl_multi_add_handle");
        library.bind(c.multi_cleanup, "curl_multi_cleanup");
        library.bind(c.multi_info_read, "curl_multi_info_read");
        library.bind(c.multi_init, "curl_multi_init");
        library.bind(c.multi_perform, "curl_multi_perform");
        library.bind(c.multi_poll, "curl_multi_poll");
        library.bind(c.multi_remove_handle, "curl_multi_remove_handle");
        library.bind(c.multi_strerror, "curl_multi_strerror");
        library.bind(c.multi_wakeup, "curl_multi_wakeup");
        library.bind(c.slist_append, "curl_slist_append");
        library.bind(c.slist_free_all, "curl_slist_free_all");
        // Returns a fresh Curl, so that a partly bound set of pointers never gets out.
        if (!library.ok()) {
            Curl none;
            none.problem = library.error();
            return none;
        }
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Curl none;
            none.problem = QStringLiteral("libcurl could not be set up");
            return none;
        }
        c.loaded = true;
        return c;
    }();
    return lib;
}

}  // namespace

// What one request came to. run fills it anew for each request and moves the last one into the
// queued call to done, so the thread keeps no hold on it.
struct UploadReply::Outcome {
    CURLcode code = CURLE_OK;
    QString curlText;
    // A failure the transfer decided itself (a redirect it would not follow, an unreadable file).
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray answer;
    QUrl url;
    qint64 sent = 0;
};

// The transfer's side. What is set before its thread starts is only read afterwards; the
// rest belongs to the thread, but for `cancelled`.
struct UploadReply::Transfer {
    // Not owned; the thread uses it only as the target of queued calls. ~UploadReply joins the
    // thread first, so it stays valid throughout run.
    UploadReply* reply = nullptr;
    QUrl url;
    QByteArray contentType;
    QByteArray head;
    QByteArray tail;
    // Belongs to the QFile the reply has adopted, and is not closed here.
    int fd = -1;
    qint64 fileSize = 0;
    qint64 total = 0;
    int backstopMs = 0;
    Proxy proxy;
    // Made and freed by the reply, not by the thread, so that stopTransfer can wake it at any
    // moment of the transfer.
    CURLM* multi = nullptr;
    std::atomic<bool> cancelled{false};

    CURL* easy = nullptr;
    // Position in the body seen as one stream: the head, then the file, then the tail, from 0 to
    // total.
    qint64 offset = 0;
    bool readFailed = false;
    QByteArray statusLine;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray answer;
    qint64 sentNow = 0;
    qint64 receivedNow = 0;
    // -1 while the length is not known, as QNetworkReply's downloadProgress has it.
    qint64 receiveTotal = -1;
    // The numbers last passed to the reply. Where they differ from sentNow and receivedNow, a
    // telling is still owed.
    qint64 sentTold = 0;
    qint64 receivedTold = 0;
    std::chrono::steady_clock::time_point toldAt{};
    char errors[CURL_ERROR_SIZE] = {};

    void run();
    void setUp();
    CURLcode perform();
    Outcome collect(CURLcode code, const QUrl& at);
    void tellProgress(bool now);

    static size_t readBody(char* out, size_t size, size_t count, void* self);
    static int seekBody(void* self, curl_off_t to, int origin);
    static size_t onHeader(char* line, size_t size, size_t count, void* self);
    static size_t onAnswer(char* bytes, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t receiveTotal, curl_off_t received, curl_off_t, curl_off_t sent);
};

// Fills curl's buffer as far as it can, going from one part into the next. With a head of 100
// bytes, a file of 1000, a tail of 50 and room for 400, the calls give 100 + 300, then 400, then
// 300 + 50. The next one returns 0, which tells curl that the body has ended.
size_t UploadReply::Transfer::readBody(char* out, size_t size, size_t count, void* self)
{
    auto& t = *static_cast<Transfer*>(self);
    if (t.cancelled.load(std::memory_order_relaxed))
        return CURL_READFUNC_ABORT;
    const size_t asked = size * count;
    const qint64 room = qint64(asked);
    const qint64 headEnd = t.head.size();
    const qint64 fileEnd = headEnd + t.fileSize;
    qint64 done = 0;
    while (done < room && t.offset < t.total) {
        const qint64 left = room - done;
        qint64 n = 0;
        if (t.offset < headEnd) {
            n = std::min(left, headEnd - t.offset);
            std::memcpy(out + done, t.head.constData() + t.offset, size_t(n));
        } else if (t.offset < fileEnd) {
            // pread takes its position from offset, so a rewind has no file position to restore.
            // The read stops at fileEnd even if the file has grown since, because the length
            // announced to the server is already fixed.
            const ssize_t got = ::pread(t.fd, out + done, size_t(std::min(left, fileEnd - t.offset)), off_t(t.offset - headEnd));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {  // unreadable, or shorter than when the upload began
                // curl reports this abort with the same code as a cancel; the flag lets collect
                // tell them apart.
                t.readFailed = true;
                return CURL_READFUNC_ABORT;
            }
            n = got;
        } else {
            n = std::min(left, t.total - t.offset);
            std::memcpy(out + done, t.tail.constData() + (t.offset - fileEnd), size_t(n));
        }
        done += n;
        t.offset += n;
    }
    return size_t(done);
}

// curl calls this when it has to send the body again, for instance after a kept connection turned
// out to be closed. The parts stay in memory and in the file, so a new offset is all it takes.
int UploadReply::Transfer::seekBody(void* self, curl_off_t to, int origin)
{
    auto& t = *static_cast<Transfer*>(self);
    if (origin != SEEK_SET || to < 0 || to > t.total)
        return CURL_SEEKFUNC_CANTSEEK;
    t.offset = to;
    return CURL_SEEKFUNC_OK;
}

size_t UploadReply::Transfer::onHeader(char* line, size_t size, size_t count, void* self)
{
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    // The line has no terminating zero, so its length comes from size and count. trimmed() takes
    // off the line end; the blank line closing the headers has no colon and adds nothing.
    const QByteArray text = QByteArray(line, qsizetype(n)).trimmed();
    if (text.startsWith("HTTP/")) {  // each answer's own, after any interim one
        t.statusLine = text;
        t.headers.clear();
    } else if (const qsizetype colon = text.indexOf(':'); colon > 0) {
        t.headers.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
    }
    // Any other count would make curl end the transfer with a write error; onAnswer uses that to
    // stop when cancelled.
    return n;
}

size_t UploadReply::Transfer::onAnswer(char* bytes, size_t size, size_t count, void* self)
{
    auto& t = *static_cast<Transfer*>(self);
    if (t.cancelled.load(std::memory_order_relaxed))
        return 0;
    const size_t n = size * count;
    t.answer.append(bytes, qsizetype(n));
    return n;
}

// Called by curl from within multi_perform. It only notes the numbers; perform passes them on
// afterwards through tellProgress. curl gives 0 for an unknown length, which becomes -1 here, and
// a result other than 0 stops the transfer.
int UploadReply::Transfer::onProgress(void* self, curl_off_t receiveTotal, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto& t = *static_cast<Transfer*>(self);
    t.sentNow = sent;
    t.receivedNow = received;
    t.receiveTotal = receiveTotal > 0 ? receiveTotal : -1;
    return t.cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

void UploadReply::Transfer::tellProgress(bool now)
{
    if (sentNow == sentTold && receivedNow == receivedTold)
        return;
    const auto at = std::chrono::steady_clock::now();
    // Numbers held back are not lost: the told values stay behind, perform sees that and polls for
    // a shorter time.
    if (!now && at - toldAt < TELL_EVERY)
        return;
    toldAt = at;
    sentTold = sentNow;
    receivedTold = receivedNow;
    // The numbers are copied into the call, because this thread goes on changing them before the
    // reply's thread gets to run it.
    QMetaObject::invokeMethod(
        reply, [r = reply, s = sentNow, got = receivedNow, all = receiveTotal] { r->progressed(s, got, all); },
        Qt::QueuedConnection);
}

void UploadReply::Transfer::setUp()
{
    // Keeps curl from using signals for its timeouts, which would hit the whole process and not
    // just this thread.
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl writes into this member for as long as the easy handle lives.
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errors);
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, by Qt's rule
    curl().easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::readBody);
    curl().easy_setopt(easy, CURLOPT_READDATA, this);
    curl().easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfer::seekBody);
    curl().easy_setopt(easy, CURLOPT_SEEKDATA, this);
    curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl().easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onAnswer);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl().easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Sizes the buffer that curl has readBody fill.
    curl().easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, PIECE_BYTES);
    // Backstops in this thread: normally the reply's idle watch gives up first.
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(backstopMs));
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Whole seconds, rounded up: 1500 ms gives 2. It must not reach 0, which would switch the
    // low-speed check off.
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(std::max(1, (backstopMs + 999) / 1000)));
    curl().easy_setopt(easy, CURLOPT_PROXY, proxy.url.constData());
    curl().easy_setopt(easy, CURLOPT_NOPROXY, "");  // Qt has applied no_proxy already
    if (!proxy.user.isEmpty()) {
        curl().easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user.constData());
        curl().easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password.constData());
    }
    // The certificate must lead to a known authority and name the host. A failure reaches the
    // listener as SslHandshakeFailedError.
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl unpacks the answer itself, so onAnswer gets plain bytes, and a Content-Length header
    // may differ from the size of answer.
    curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl().easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // A transfer stopped while a name is being looked up does not wait for the lookup.
    curl().easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
}

// Runs one request to its end, taking turns between multi_perform, which moves the data and calls
// the callbacks, and multi_poll, which sleeps. The multi interface is used even for a single
// transfer because its sleep can be ended from another thread.
CURLcode UploadReply::Transfer::perform()
{
    curl().multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    for (bool over = false; !over;) {
        if (cancelled.load()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        const CURLMcode m = curl().multi_perform(multi, &running);
        if (m != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            // curl fills the error buffer for the easy handle only, so the text of a multi failure
            // is put there by hand for collect to find.
            std::snprintf(errors, sizeof errors, "%s", curl().multi_strerror(m));
            break;
        }
        tellProgress(false);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                code = msg->data.result;
                over = true;
            }
        }
        if (!over) {
            // Woken by the socket, by curl's own timers, by curl_multi_wakeup (a cancel), or
            // in time to tell of bytes that moved since the last telling.
            const bool owed = sentNow != sentTold || receivedNow != receivedTold;
            // A wakeup sent while the thread was not polling is kept by curl and ends the next
            // poll at once, so a cancel does not wait out the second.
            curl().multi_poll(multi, nullptr, 0, owed ? int(TELL_EVERY.count()) : 1000, nullptr);
        }
    }
    // Lets run add the same handle again for a redirect. The connection stays in the multi
    // handle's pool, where the next request can use it.
    curl().multi_remove_handle(multi, easy);
    return code;
}

UploadReply::Outcome UploadReply::Transfer::collect(CURLcode code, const QUrl& at)
{
    Outcome o;
    o.code = code;
    // The buffer holds curl's detailed text; when it is empty, the general text for the code
    // stands in.
    o.curlText = QString::fromUtf8(errors[0] ? errors : curl().easy_strerror(code));
    // Takes precedence in done over the curl code, so an unreadable file does not show as a
    // canceled operation.
    if (readFailed) {
        o.error = QNetworkReply::UnknownNetworkError;
        o.errorText = QStringLiteral("the file could not be read while it was sent");
    }
    // Stays 0 when no answer came, on which done sets neither status nor headers.
    long status = 0;
    curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    o.status = int(status);
    // "HTTP/1.1 200 OK": the reason is what follows the status (HTTP/2 has none).
    const QList<QByteArray> words = statusLine.split(' ');
    // "HTTP/1.1 404 Not Found": skipping 8 + 3 characters and two blanks leaves "Not Found".
    // "HTTP/2 200" has two words and leaves the reason empty.
    if (words.size() > 2)
        o.reason = statusLine.mid(words[0].size() + words[1].size() + 2);
    o.headers = std::move(headers);
    o.answer = std::move(answer);
    o.url = at;
    curl_off_t sent = 0;
    curl().easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    o.sent = sent;
    return o;
}

void UploadReply::Transfer::run()
{
    // Linux takes at most 15 characters and refuses a longer name; this one has 13.
    pthread_setname_np(pthread_self(), "lintra-upload");
    easy = curl().easy_init();
    Outcome out;
    if (!easy) {
        out.error = QNetworkReply::UnknownNetworkError;
        out.errorText = QStringLiteral("the upload could not be started");
        out.url = url;
    } else {
        setUp();
        curl_slist* postHeaders = nullptr;
        postHeaders = curl().slist_append(postHeaders, QByteArray("Content-Type: " + contentType).constData());
        postHeaders = curl().slist_append(postHeaders, "MIME-Version: 1.0");
        // The body goes at once, without asking first: a "100 Continue" costs a round trip.
        postHeaders = curl().slist_append(postHeaders, "Expect:");
        QUrl at = url;
        // Once false it stays so: after a 303, a later 307 repeats the GET and not the upload.
        bool posting = true;
        int redirectsLeft = MAX_REDIRECTS;
        for (;;) {
            // curl copies the string, so the temporary may end with this statement. The header
            // lists below are not copied.
            curl().easy_setopt(easy, CURLOPT_URL, at.toEncoded().constData());
            if (posting) {
                curl().easy_setopt(easy, CURLOPT_POST, 1L);
                curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(total));
                curl().easy_setopt(easy, CURLOPT_HTTPHEADER, postHeaders);
            } else {
                curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                // Drops the headers that describe the body, since a GET sends none.
                curl().easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
            }
            // Each request starts clean. A 307 sends the whole body again from its first byte, and
            // nothing of the redirect's own answer may mix with the next one.
            offset = 0;
            statusLine.clear();
            headers.clear();
            answer.clear();
            // Told once bytes move: nothing sent yet is no progress (and would show as 0%).
            sentNow = receivedNow = 0;
            sentTold = receivedTold = 0;
            errors[0] = 0;
            const CURLcode code = perform();
            if (cancelled.load())
                break;
            out = collect(code, at);
            // Only a redirect received without any failure goes on from here.
            if (code != CURLE_OK || out.error != QNetworkReply::NoError || !isFollowed(out.status))
                break;
            QByteArray location;
            for (const auto& [name, value] : std::as_const(out.headers))
                if (name.compare("location", Qt::CaseInsensitive) == 0)
                    location = value;
            QUrl target = QUrl::fromEncoded(location);
            // At /app/upload, a Location of "done" becomes /app/done.
            if (target.isRelative())
                target = at.resolved(target);
            if (location.isEmpty() || !target.isValid()) {
                out.error = QNetworkReply::ProtocolUnknownError;
                out.errorText = QStringLiteral("Invalid redirect URL");
                break;
            }
            // Starting from 50, fifty redirects are followed and the fifty-first ends the upload.
            if (redirectsLeft-- <= 0) {
                out.error = QNetworkReply::TooManyRedirectsError;
                out.errorText = QStringLiteral("Too many redirects");
                break;
            }
            if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")) {
                out.error = QNetworkReply::ProtocolUnknownError;
                out.errorText = QStringLiteral("Redirect to an unsupported protocol");
                break;
            }
            // Refuses a change from https to http as well, as the scheme is part of the origin.
            // Since the origin never changes, the proxy chosen for the first address holds for the
            // later ones.
            if (!sameOrigin(at, target)) {
                out.error = QNetworkReply::InsecureRedirectError;
                out.errorText = QStringLiteral("Insecure redirect");
                break;
            }
            // 307 and 308 repeat the request; the others ask for the new address.
            posting = posting && (out.status == 307 || out.status == 308);
            at = target;
            // Queued before the next request's progress and before done, and run in that order, so
            // the reply has the new address before any news about it.
            QMetaObject::invokeMethod(
                reply, [r = reply, target] { r->followed(target); }, Qt::QueuedConnection);
        }
        // The handle still points to the header list, so it goes first.
        curl().easy_cleanup(easy);
        curl().slist_free_all(postHeaders);
        easy = nullptr;
    }
    // A cancel that comes after this test finds done returning at once on a finished reply, and Qt
    // drops calls queued for a destroyed one.
    if (cancelled.load())
        return;  // the reply has ended, or is going
    QMetaObject::invokeMethod(
        reply, [r = reply, out = std::move(out)] { r->done(out); }, Qt::QueuedConnection);
}

UploadReply::UploadReply(const QUrl& url, Body body, int backstopMs, QObject* parent)
    : QNetworkReply(parent), transfer_(std::make_shared<Transfer>())
{
    // No QNetworkAccessManager makes this reply, so the request, address and operation it would
    // fill in are set here.
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    setRequest(request);
    setUrl(url);
    setOperation(QNetworkAccessManager::PostOperation);
    open(QIODevice::ReadOnly);

    Transfer& t = *transfer_;
    t.reply = this;
    t.url = url;
    t.contentType = body.contentType;
    t.head = std::move(body.head);
    t.tail = std::move(body.tail);
    if (body.file) {
        // Children are deleted after the destructor's body has run, so the descriptor stays open
        // until the thread has been joined.
        body.file->setParent(this);
        t.fd = body.file->handle();
        t.fileSize = body.file->size();
    }
    t.total = t.head.size() + t.fileSize + t.tail.size();
    total_ = t.total;
    // 0 would make curl fall back to its own connect timeout of 300 seconds.
    t.backstopMs = std::max(1, backstopMs);
    t.proxy = proxyFor(url);
    const Curl& lib = curl();
    // No file, or one that is not open, leaves fd at -1; then no thread is started and the reply
    // ends with an error.
    t.multi = t.fd >= 0 && lib.loaded ? lib.multi_init() : nullptr;
    if (!t.multi) {
        // Ended as any reply ends, later on this thread.
        QMetaObject::invokeMethod(
            this,
            [this, url, why = lib.loaded ? QString() : lib.problem] {
                Outcome o;
                o.error = QNetworkReply::UnknownNetworkError;
                o.errorText = QStringLiteral("the upload could not be started");
                if (!why.isEmpty())
                    o.errorText += QStringLiteral(": ") + why;
                o.url = url;
                done(o);
            },
            Qt::QueuedConnection);
        return;
    }
    // Comes last, as the thread reads the fields set above without a lock. Its own shared_ptr
    // keeps the Transfer alive while run is going.
    worker_ = std::thread([t = transfer_] { t->run(); });
}

UploadReply::~UploadReply()
{
    // The order matters: the cancel keeps the join short, and the multi handle may be freed only
    // when the thread no longer uses it.
    stopTransfer();
    if (worker_.joinable())
        worker_.join();
    if (transfer_->multi)
        curl().multi_cleanup(transfer_->multi);
}

void UploadReply::stopTransfer()
{
    // The flag is set before the wakeup, so that the loop in perform finds it when it comes out of
    // its sleep.
    transfer_->cancelled.store(true);
    if (transfer_->multi)
        curl().multi_wakeup(transfer_->multi);
}

void UploadReply::abort()
{
    // Only signals the thread and does not wait for it; the join is left to the destructor.
    stopTransfer();
    if (isFinished())
        return;
    QNetworkReply::close();
    answer_.clear();
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    emit errorOccurred(OperationCanceledError);
    if (isFinished())  // a listener of the error aborted it again
        return;
    setFinished(true);
    emit finished();
}

// The base class adds what QIODevice has already taken into its own buffer but not yet handed out.
qint64 UploadReply::bytesAvailable() const { return answer_.size() - answerRead_ + QNetworkReply::bytesAvailable(); }

qint64 UploadReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = std::min(maxSize, answer_.size() - answerRead_);
    // 0 says that nothing is there yet, -1 that nothing more will come. The answer arrives in one
    // piece, in done, so before that there is nothing to read.
    if (n <= 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, answer_.constData() + answerRead_, size_t(n));
    answerRead_ += n;
    return n;
}

// A slot may abort the reply during any of these signals, so isFinished is asked again before the
// next one.
void UploadReply::progressed(qint64 sent, qint64 received, qint64 receiveTotal)
{
    if (isFinished())
        return;
    if (sent != shownSent_) {
        shownSent_ = sent;
        emit uploadProgress(sent, total_);
        // Told once per request; followed clears the flag for the next.
        if (sent == total_ && !requestSentTold_ && !isFinished()) {
            requestSentTold_ = true;
            emit requestSent();
        }
    }
    // Reports bytes the thread has received, which become readable only in done, so it runs ahead
    // of readyRead.
    if (received > 0 && received != shownReceived_ && !isFinished()) {
        shownReceived_ = received;
        emit downloadProgress(received, receiveTotal);
    }
}

void UploadReply::followed(const QUrl& to)
{
    if (isFinished())
        return;
    setUrl(to);
    // -1 matches no real count, so the new request's first number is told even when it equals the
    // last one.
    shownSent_ = shownReceived_ = -1;
    requestSentTold_ = false;
    emit redirected(to);
}

// Plays the end of the transfer in the order QNetworkReply users know: headers, last upload
// progress, data, error, finished. It stops as soon as a slot has aborted the reply, as abort has
// then sent finished itself.
void UploadReply::done(const Outcome& o)
{
    if (isFinished())
        return;
    setUrl(o.url);
    if (o.status > 0) {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, o.status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, o.reason);
        QList<QByteArray> names;
        // Joins repeated headers whatever their case: "Vary: A" and "vary: B" become one Vary
        // holding "A, B", under the spelling seen first.
        QHash<QByteArray, QByteArray> values;
        for (const auto& [name, value] : o.headers) {
            const QByteArray key = name.toLower();
            if (!values.contains(key))
                names.append(name);
            values[key] = values.contains(key) ? values[key] + ", " + value : value;
        }
        for (const QByteArray& name : std::as_const(names))
            setRawHeader(name, values.value(name.toLower()));
        // Reached only for a redirect that run did not follow. The target is given as the server
        // sent it, possibly relative.
        if (isFollowed(o.status) && values.contains("location"))
            setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(values.value("location")));
        emit metaDataChanged();
    }
    // The last count may have been held back by TELL_EVERY; this makes up for it.
    if (!isFinished() && o.sent != shownSent_) {
        shownSent_ = o.sent;
        emit uploadProgress(o.sent, total_);
    }
    if (isFinished())
        return;
    // Set only after the test above, so an answer cleared by abort is not filled in again.
    answer_ = o.answer;
    answerRead_ = 0;
    if (!answer_.isEmpty()) {
        emit readyRead();
        if (isFinished())
            return;
        emit downloadProgress(answer_.size(), answer_.size());
    }
    if (isFinished())
        return;
    NetworkError error = NoError;
    QString text;
    // The transfer's own verdict comes first: a refused redirect has CURLE_OK and a status below
    // 400 and would otherwise pass for a success.
    if (o.error != NoError) {
        error = o.error;
        text = o.errorText;
    } else if (o.code != CURLE_OK) {
        error = transportError(o.code);
        text = o.curlText;
    } else if (o.status >= 400) {
        error = httpError(o.status);
        text = QStringLiteral("Error transferring %1 - server replied: %2")
                   .arg(o.url.toString(QUrl::RemoveUserInfo), QString::fromLatin1(o.reason));
    }
    if (error != NoError) {
        setError(error, text);
        emit errorOccurred(error);
        if (isFinished())
            return;
    }
    // Set before the signal, so that slots of finished see isFinished() true and a late progressed
    // or followed returns at once.
    setFinished(true);
    emit finished();
}
