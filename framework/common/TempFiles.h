#pragma once
// Temporary files: in the user's runtime folder (private to the user), or the
// system's temporary folder where there is none, each named by a new GUID and
// removed after use.

#include <QString>

namespace orvia {

// The folder, with a trailing "/".
QString GetTempFolder();
// The folder, a new braced GUID and "1" (no extension).
QString GetGuidTempFileName();
// The folder, a new braced GUID and ".xlsx".
QString GetTempExcelFileName();

// A temporary file name whose file is removed when this goes away.
class TTempFile {
public:
    explicit TTempFile(QString fileName = GetGuidTempFileName()) : m_name(std::move(fileName)) {}
    ~TTempFile();
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const QString& fileName() const { return m_name; }

private:
    QString m_name;
};

} // namespace orvia
