#include "protocol/Md5.h"
#include "platform/core/Exceptions.h"

#include <openssl/evp.h>

namespace orvia {

namespace {

const EVP_MD* md5()
{
    struct Free { void operator()(EVP_MD* m) const { EVP_MD_free(m); } };
    static const std::unique_ptr<EVP_MD, Free> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    if (!md) throw Exception(QStringLiteral("MD5 is not available"));
    return md.get();
}

} // namespace

void Md5::Free::operator()(evp_md_ctx_st* c) const { EVP_MD_CTX_free(c); }

Md5::Md5() : m_ctx(EVP_MD_CTX_new())
{
    if (!m_ctx || EVP_DigestInit_ex2(m_ctx.get(), md5(), nullptr) != 1)
        throw Exception(QStringLiteral("MD5 initialisation failed"));
}

Md5::~Md5() = default;

void Md5::update(QByteArrayView bytes)
{
    if (!bytes.isEmpty() && EVP_DigestUpdate(m_ctx.get(), bytes.data(), size_t(bytes.size())) != 1)
        throw Exception(QStringLiteral("MD5 operation failed"));
}

QByteArray Md5::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(m_ctx.get(), digest, &size) != 1)
        throw Exception(QStringLiteral("MD5 operation failed"));
    EVP_DigestInit_ex2(m_ctx.get(), md5(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

QByteArray md5Hex(QByteArrayView bytes)
{
    // One call: every sealed message is digested, and a context of its own costs more than a small digest.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), digest, &size, md5(), nullptr) != 1)
        throw Exception(QStringLiteral("MD5 operation failed"));
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

} // namespace orvia
