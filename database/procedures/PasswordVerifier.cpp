/*
 * Turns password digests into salted, slow hashes, checks digests against them, and stores and
 * fetches them per operator. The digest text from passwordDigest goes to setOperatorPassword,
 * which has makePasswordVerifier hash it under a new salt. For a check, the text from
 * storedPasswordVerifier is handed to checkPasswordVerifier, which repeats the derivation with the
 * salt and iteration count written in it. PostgreSQL is reached through database functions, other
 * backends through the table itself.
 */
#include "database/procedures/PasswordVerifier.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace orvia::procedures {

namespace {

constexpr int SaltBytes = 16;
// The output size of SHA-256, so PBKDF2 computes exactly one block. checkPasswordVerifier refuses
// a stored hash of any other length.
constexpr int HashBytes = 32;
constexpr int DefaultIterations = 200000;
// Applies to new verifiers only; checkPasswordVerifier accepts counts from 1 upwards.
constexpr int MinimumIterations = 1000;
// A verifier naming more would let a damaged row cost minutes per check.
constexpr int MaximumIterations = 10000000;

// Hashes the digest as text, not the bytes its hexadecimal digits stand for, so "AB" and "ab" give
// different results. An empty digest is hashed like any other.
QByteArray derive(const QString& digest, const QByteArray& salt, int iterations)
{
    const QByteArray secret = digest.toUtf8();
    QByteArray out(HashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw EDatabaseError(QStringLiteral("无法计算口令校验值"));
    return out;
}

} // namespace

int passwordIterations()
{
    const int n = Settings::instance()
                      .value(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", DefaultIterations)
                      .toInt();
    // A setting of 500 yields 1000, one of 20000000 yields 10000000.
    return std::clamp(n, MinimumIterations, MaximumIterations);
}

QString makePasswordVerifier(const QString& digest, int iterations)
{
    // Clamped again because a caller may pass its own count. Without the upper limit a verifier
    // could be written that checkPasswordVerifier then rejects.
    iterations = std::clamp(iterations, MinimumIterations, MaximumIterations);
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw EDatabaseError(QStringLiteral("无法生成随机数"));
    // Neither the number nor the hexadecimal digits can contain "$", so splitting at it gives back
    // exactly four parts.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(digest, salt, iterations).toHex()));
}

bool checkPasswordVerifier(const QString& verifier, const QString& digest)
{
    const QStringList parts = verifier.split(u'$');
    if (parts.size() != 4 || parts[0] != u"pbkdf2-sha256") return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count comes from the verifier and not from the current setting, so changing the setting
    // leaves existing passwords usable.
    if (!ok || iterations < 1 || iterations > MaximumIterations) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // fromHex skips characters that are not hexadecimal, so damaged text shows up here as a wrong
    // length. The check also guarantees that the comparison below has HashBytes bytes to read.
    if (salt.isEmpty() || expected.size() != HashBytes) return false;
    const QByteArray actual = derive(digest, salt, iterations);
    return CRYPTO_memcmp(actual.constData(), expected.constData(), HashBytes) == 0;
}

// The bytes hashed are GBK, so the same password taken as UTF-8 would give another digest once it
// holds Chinese characters. The 16 bytes of MD5 become 32 lower-case digits, the form
// checkPasswordVerifier has to be given.
QString passwordDigest(const QString& password)
{
    if (password.isEmpty()) return QString();
    const QByteArray bytes = toGbk(password);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), md, &length, EVP_md5(), nullptr) != 1)
        throw EDatabaseError(QStringLiteral("无法计算口令摘要"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(length)).toHex());
}

void setOperatorPassword(db::Connection& connection, int loginId, const QString& digest)
{
    ProcSql sql(connection);
    // Derived before the transaction below opens, so the slow hashing does not keep it open.
    const QString verifier = makePasswordVerifier(digest);
    if (connection.backend() == db::Backend::PostgreSQL) {
        const Variant args[] = {loginId, verifier, BusinessClock::now()};
        connection.query(QStringLiteral("SELECT orvia_set_verifier($1::integer, $2::text, $3::timestamp)"), args)->next();
        return;
    }
    // Delete and insert belong to one transaction; otherwise a failure between them would leave
    // the operator without a verifier.
    db::Transaction tx(connection);
    sql.execute(QStringLiteral("DELETE FROM TAQ005_Verifier WHERE LoginID = ?"), {loginId});
    sql.execute(QStringLiteral("INSERT INTO TAQ005_Verifier (LoginID, Verifier, ChangedAt) VALUES (?, ?, ?)"),
                {loginId, verifier, BusinessClock::now()});
    tx.commit();
}

std::optional<QString> storedPasswordVerifier(db::Connection& connection, int loginId)
{
    std::optional<Variant> v;
    if (connection.backend() == db::Backend::PostgreSQL) {
        const Variant args[] = {loginId};
        auto row = connection.query(QStringLiteral("SELECT orvia_verifier($1::integer)"), args);
        if (row->next() && !row->isNull(0)) v = row->value(0);
    } else {
        v = ProcSql(connection).scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = ?"), {loginId});
    }
    // No row and a NULL verifier are answered alike, so callers have one case to handle for an
    // operator without a stored password.
    if (!v || v->isNull()) return std::nullopt;
    return v->toString();
}

} // namespace orvia::procedures
