#pragma once
// Password verifiers of operators. The client sends the MD5 digest of the
// password (32 lower-case hexadecimal digits, or empty text for an empty
// password); the database keeps only a salted PBKDF2-HMAC-SHA256 hash of that
// text, as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", in its own table
// (TAQ005_Verifier), which no procedure ever returns.

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::procedures {

// The iteration count of new verifiers: the setting "PasswordIterations" under
// "\Software\Karvo\DataServer\", 200000 when unset (at least 1000 is used).
int passwordIterations();

// A new verifier of the digest text, with a fresh random salt.
QString makePasswordVerifier(const QString& digest, int iterations = passwordIterations());
// Whether the digest text matches the verifier (compared in constant time);
// false for a verifier that is malformed.
bool checkPasswordVerifier(const QString& verifier, const QString& digest);

// The digest the client sends for a typed password: empty for an empty
// password, else the MD5 of its GBK bytes.
QString passwordDigest(const QString& password);

// Stores a new verifier of the digest for the operator, replacing any earlier one.
void setOperatorPassword(db::Connection& connection, int loginId, const QString& digest);

// The operator's stored verifier, if he has one. On PostgreSQL both go through
// the functions orvia_verifier and orvia_set_verifier: the role the data
// server connects as may not read the table (schema::securePostgresAccountSet).
std::optional<QString> storedPasswordVerifier(db::Connection& connection, int loginId);

} // namespace orvia::procedures
