#pragma once
// MD5 (RFC 1321) digests shown as 32 lower-case hexadecimal digits; OpenSSL's.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

struct evp_md_ctx_st;

namespace orvia {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(QByteArrayView bytes);
    // The digest of everything fed so far, as 32 lower-case hexadecimal digits.
    QByteArray hexDigest();

private:
    struct Free { void operator()(evp_md_ctx_st* c) const; };
    std::unique_ptr<evp_md_ctx_st, Free> m_ctx;
};

QByteArray md5Hex(QByteArrayView bytes);

} // namespace orvia
