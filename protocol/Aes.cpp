#include "protocol/Aes.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace orvia {

namespace {

struct CipherFree { void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); } };
struct ContextFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Fetched once: an implicit fetch on every initialisation costs more than
// enciphering a small message.
const EVP_CIPHER* cipherFor(qsizetype keySize)
{
    static const std::unique_ptr<EVP_CIPHER, CipherFree> aes128(EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr));
    static const std::unique_ptr<EVP_CIPHER, CipherFree> aes192(EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr));
    static const std::unique_ptr<EVP_CIPHER, CipherFree> aes256(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr));
    const EVP_CIPHER* c = nullptr;
    switch (keySize) {
    case 16: c = aes128.get(); break;
    case 24: c = aes192.get(); break;
    case 32: c = aes256.get(); break;
    default: throw EAESError(QStringLiteral("Invalid key size %1").arg(keySize));
    }
    if (!c) throw EAESError(QStringLiteral("AES is not available"));
    return c;
}

// The context of the last key used, per thread and direction: every message
// of a connection goes under the same key, and expanding the key again for
// each costs more than enciphering a small message. ECB without padding over
// whole blocks leaves nothing behind in the context between messages.
struct KeptContext {
    QByteArray key;
    Context ctx;
};

EVP_CIPHER_CTX* start(QByteArrayView key, bool encrypt)
{
    thread_local KeptContext kept[2];
    KeptContext& k = kept[encrypt ? 1 : 0];
    if (k.ctx && k.key == key) return k.ctx.get();
    const EVP_CIPHER* cipher = cipherFor(key.size());
    k.key.clear();
    if (!k.ctx) k.ctx.reset(EVP_CIPHER_CTX_new());
    if (!k.ctx || EVP_CipherInit_ex2(k.ctx.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                     encrypt ? 1 : 0, nullptr) != 1) {
        k.ctx.reset();
        throw EAESError(QStringLiteral("AES initialisation failed"));
    }
    EVP_CIPHER_CTX_set_padding(k.ctx.get(), 0);
    k.key = key.toByteArray();
    return k.ctx.get();
}

// Runs whole blocks through the context; `size` is a multiple of 16.
void blocks(EVP_CIPHER_CTX* ctx, const char* in, qsizetype size, char* out)
{
    // EVP takes int lengths: go in slices well below INT_MAX.
    constexpr qsizetype slice = qsizetype(1) << 30;
    while (size > 0) {
        const int n = int(std::min(size, slice));
        int written = 0;
        if (EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out), &written,
                             reinterpret_cast<const unsigned char*>(in), n) != 1 || written != n)
            throw EAESError(QStringLiteral("AES operation failed"));
        in += n;
        out += n;
        size -= n;
    }
}

} // namespace

void EncryptAesEcbInto(QByteArrayView plain, QByteArrayView key, char* out)
{
    if (plain.isEmpty()) return;
    EVP_CIPHER_CTX* ctx = start(key, true);
    const qsizetype whole = plain.size() / 16 * 16;
    blocks(ctx, plain.data(), whole, out);
    if (const qsizetype rest = plain.size() - whole; rest > 0) {
        char last[16] = {};
        std::memcpy(last, plain.data() + whole, size_t(rest));
        blocks(ctx, last, 16, out + whole);
    }
}

QByteArray EncryptAesEcb(QByteArrayView plain, QByteArrayView key)
{
    QByteArray out(aesEcbSize(plain.size()), Qt::Uninitialized);
    EncryptAesEcbInto(plain, key, out.data());
    return out;
}

QByteArray aesKeyFromText(QByteArrayView keyText, qsizetype size)
{
    QByteArray key = keyText.first(std::min(size, keyText.size())).toByteArray();
    key.append(size - key.size(), '\0');
    return key;
}

QByteArray DecryptAesEcb(QByteArrayView cipher, QByteArrayView key)
{
    if (cipher.isEmpty()) return {};
    if (cipher.size() % 16 != 0) throw EAESError(QStringLiteral("Invalid buffer size for decryption"));
    EVP_CIPHER_CTX* ctx = start(key, false);
    QByteArray out(cipher.size(), Qt::Uninitialized);
    blocks(ctx, cipher.data(), cipher.size(), out.data());
    return out;
}

} // namespace orvia
