#pragma once
// The records of a SYLK file written one by one: each line ends in CR LF,
// texts go out in GBK, and the file replaces the old one only when it is
// complete (a failed write leaves the old file as it was).

#include "platform/sheet/SavedFile.h"

#include <QByteArray>
#include <QString>

namespace orvia {

class TSylkRecords {
public:
    // Throws ESheetError when the file cannot be made.
    explicit TSylkRecords(const QString& fileName);
    TSylkRecords(const TSylkRecords&) = delete;
    TSylkRecords& operator=(const TSylkRecords&) = delete;

    void Record(const QByteArray& record);
    void Record(const QString& record);
    // Writes what is left and puts the file in place; throws ESheetError.
    void Commit();

    // A text inside a record: ";" doubled, line breaks as blanks.
    static QString Escaped(const QString& text);
    // The value record of a text: K"text".
    static QString QuotedValue(const QString& text) { return QStringLiteral("K\"") + Escaped(text) + QLatin1Char('"'); }

private:
    void flush();
    TSavedFile m_file;
    QByteArray m_buffer;
};

} // namespace orvia
