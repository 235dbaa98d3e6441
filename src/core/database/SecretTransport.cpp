/*
 * Agrees on a 128-bit key with a peer and encrypts and decrypts byte strings under it. create()
 * draws the secret exponent and computes the public value, publicKey() exports that value, and
 * agree() turns the peer's value into key_, which seal() and open() read. Until agree() has
 * succeeded key_ is empty and both return nothing. Mpi and Cipher free their libgcrypt handles at
 * scope end, which the early returns rely on.
 */
#include "core/database/SecretTransport.h"

#include <gcrypt.h>

namespace {

// RFC 2409, the second Oakley group; the generator is 2.
constexpr char kPrimeHex[] =
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74"
    "020BBEA63B139B22514A08798E3404DDEF9519B3CD3A431B302B0A6DF25F1437"
    "4FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
    "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF";
constexpr int kGroupBytes = 128;
constexpr int kKeyBytes = 16;
constexpr int kBlockBytes = 16;

bool libraryReady()
{
    // Runs once, even with concurrent first callers; a failure is remembered too, so create() then
    // returns null for the rest of the process.
    static const bool ready = [] {
        // Another user in the process (the system bus library) may have set it up already.
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return true;
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        // Has to come before INITIALIZATION_FINISHED, which ends the setup phase.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

// Sole owner of one number: a copy would release it twice. Releasing null is harmless.
struct Mpi {
    gcry_mpi_t v = nullptr;
    Mpi() = default;
    explicit Mpi(gcry_mpi_t m) : v(m) {}
    ~Mpi() { gcry_mpi_release(v); }
    Mpi(const Mpi&) = delete;
    Mpi& operator=(const Mpi&) = delete;
};

gcry_mpi_t fromBytes(const QByteArray& bytes)
{
    gcry_mpi_t m = nullptr;
    if (gcry_mpi_scan(&m, GCRYMPI_FMT_USG, bytes.constData(), size_t(bytes.size()), nullptr) != 0)
        return nullptr;
    return m;
}

// The first print only measures, the second writes. Leading zero bytes are dropped, so the result
// can be shorter than the group; callers must handle that.
QByteArray toBytes(gcry_mpi_t m)
{
    size_t n = 0;
    if (gcry_mpi_print(GCRYMPI_FMT_USG, nullptr, 0, &n, m) != 0)
        return {};
    QByteArray out(qsizetype(n), '\0');
    if (gcry_mpi_print(GCRYMPI_FMT_USG, reinterpret_cast<unsigned char*>(out.data()), n, &n, m) != 0)
        return {};
    out.resize(qsizetype(n));
    return out;
}

// Empty on failure, otherwise 32 bytes.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& message)
{
    gcry_md_hd_t h = nullptr;
    if (gcry_md_open(&h, GCRY_MD_SHA256, GCRY_MD_FLAG_HMAC) != 0)
        return {};
    QByteArray out;
    if (gcry_md_setkey(h, key.constData(), size_t(key.size())) == 0) {
        gcry_md_write(h, message.constData(), size_t(message.size()));
        if (const unsigned char* d = gcry_md_read(h, GCRY_MD_SHA256))
            out = QByteArray(reinterpret_cast<const char*>(d), 32);
    }
    gcry_md_close(h);
    return out;
}

// Serves one message: CBC state carries over from call to call. Check `ok` before using `h`.
struct Cipher {
    gcry_cipher_hd_t h = nullptr;
    bool ok = false;
    Cipher(const QByteArray& key, const QByteArray& iv)
    {
        ok = gcry_cipher_open(&h, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) == 0 &&
             gcry_cipher_setkey(h, key.constData(), size_t(key.size())) == 0 &&
             gcry_cipher_setiv(h, iv.constData(), size_t(iv.size())) == 0;
    }
    ~Cipher() { gcry_cipher_close(h); }
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;
};

}  // namespace

struct SecretTransport::Numbers {
    Mpi prime;
    Mpi secret;
    Mpi pub;
};

// Defined here because destroying numbers_ needs the complete Numbers type.
SecretTransport::~SecretTransport() { key_.fill('\0'); }

QByteArray SecretTransport::prime() { return QByteArray::fromHex(kPrimeHex); }

std::unique_ptr<SecretTransport> SecretTransport::create()
{
    if (!libraryReady())
        return nullptr;
    std::unique_ptr<SecretTransport> t(new SecretTransport);
    t->numbers_ = std::make_unique<Numbers>();
    Numbers& n = *t->numbers_;
    n.prime.v = fromBytes(prime());
    if (!n.prime.v)
        return nullptr;
    // Below the prime, and above 1: a 1023-bit random value with its top bit set.
    n.secret.v = gcry_mpi_new(kGroupBytes * 8);
    gcry_mpi_randomize(n.secret.v, kGroupBytes * 8 - 1, GCRY_STRONG_RANDOM);
    gcry_mpi_set_bit(n.secret.v, kGroupBytes * 8 - 2);
    Mpi generator(gcry_mpi_set_ui(nullptr, 2));
    n.pub.v = gcry_mpi_new(kGroupBytes * 8);
    gcry_mpi_powm(n.pub.v, generator.v, n.secret.v, n.prime.v);
    return t;
}

QByteArray SecretTransport::publicKey() const
{
    // At the group's length, leading zeros kept, as the shared secret is.
    const QByteArray bytes = toBytes(numbers_->pub.v);
    // A 127-byte value gets one zero in front; reduction modulo the prime keeps it from exceeding
    // 128.
    return QByteArray(kGroupBytes - bytes.size(), '\0') + bytes;
}

bool SecretTransport::agree(const QByteArray& peerPublicKey)
{
    // Cleared first, so that a failed call leaves no key from an earlier one.
    key_.clear();
    Mpi peer(fromBytes(peerPublicKey));
    if (!peer.v)
        return false;
    // 1 < peer < prime - 1: the other values give away the shared secret.
    Mpi upper(gcry_mpi_new(0));
    gcry_mpi_sub_ui(upper.v, numbers_->prime.v, 1);
    if (gcry_mpi_cmp_ui(peer.v, 1) <= 0 || gcry_mpi_cmp(peer.v, upper.v) >= 0)
        return false;
    Mpi shared(gcry_mpi_new(kGroupBytes * 8));
    gcry_mpi_powm(shared.v, peer.v, numbers_->secret.v, numbers_->prime.v);
    QByteArray bytes = toBytes(shared.v);
    // A secret whose top byte is zero prints as 127 bytes or fewer and fails here, roughly one
    // exchange in 256, so callers must expect an occasional false.
    const bool full = bytes.size() == kGroupBytes;
    if (full)
        key_ = hkdfSha256(bytes, kKeyBytes);
    bytes.fill('\0');
    return full && key_.size() == kKeyBytes;
}

QByteArray SecretTransport::hkdfSha256(const QByteArray& ikm, int length)
{
    if (length <= 0 || length > 32)
        return {};
    const QByteArray prk = hmacSha256(QByteArray(32, '\0'), ikm);
    if (prk.isEmpty())
        return {};
    // Only the first HKDF output block is made, hence the limit of 32 bytes; agree() takes its
    // first 16.
    return hmacSha256(prk, QByteArray(1, '\x01')).left(length);
}

std::optional<SecretTransport::Sealed> SecretTransport::seal(const QByteArray& plain) const
{
    if (key_.size() != kKeyBytes)
        return std::nullopt;
    Sealed s;
    s.iv = QByteArray(kBlockBytes, '\0');
    gcry_create_nonce(s.iv.data(), size_t(s.iv.size()));
    // Always 1 to 16: 5 bytes get 11 of padding, and 16 bytes get a whole extra block, so open()
    // can always tell padding from data.
    const int pad = kBlockBytes - int(plain.size() % kBlockBytes);
    s.value = plain + QByteArray(pad, char(pad));
    Cipher c(key_, s.iv);
    if (!c.ok || gcry_cipher_encrypt(c.h, s.value.data(), size_t(s.value.size()), nullptr, 0) != 0)
        return std::nullopt;
    return s;
}

std::optional<QByteArray> SecretTransport::open(const QByteArray& iv, const QByteArray& value) const
{
    // The non-empty check also protects plain.back() below.
    if (key_.size() != kKeyBytes || iv.size() != kBlockBytes || value.isEmpty() || value.size() % kBlockBytes != 0)
        return std::nullopt;
    QByteArray plain = value;
    Cipher c(key_, iv);
    if (!c.ok || gcry_cipher_decrypt(c.h, plain.data(), size_t(plain.size()), nullptr, 0) != 0)
        return std::nullopt;
    const int pad = static_cast<unsigned char>(plain.back());
    bool padded = pad >= 1 && pad <= kBlockBytes;
    // Compares the last `pad` bytes: an ending of 03 03 03 passes, 02 03 03 does not. The index
    // stays in range, as there are at least 16 bytes.
    for (int i = 1; padded && i <= pad; ++i)
        padded = static_cast<unsigned char>(plain.at(plain.size() - i)) == pad;
    if (!padded) {
        plain.fill('\0');
        return std::nullopt;
    }
    // A block of pure padding leaves an empty secret, which is a success and distinct from
    // nullopt.
    plain.chop(pad);
    return plain;
}
