/*
 * Gathers records in a buffer, passes it to the device once it exceeds 65536 bytes, and puts the
 * file in place at Commit.
 */
#include "platform/sheet/SylkRecords.h"

#include "platform/core/Gbk.h"
#include "platform/sheet/SheetError.h"

namespace orvia {

TSylkRecords::TSylkRecords(const QString& fileName) : m_file(fileName) {}

void TSylkRecords::Record(const QByteArray& record)
{
    m_buffer += record;
    m_buffer += "\r\n";
    if (m_buffer.size() > (1 << 16))
        flush();
}

void TSylkRecords::Record(const QString& record) { Record(toGbk(record, GbkUnencodable::Replace)); }

void TSylkRecords::flush()
{
    if (m_file.Device().write(m_buffer) != m_buffer.size())
        throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_file.Device().errorString()));
    m_buffer.clear();
}

void TSylkRecords::Commit()
{
    // The rest must reach the device before the file is renamed into place.
    flush();
    m_file.Commit();
}

QString TSylkRecords::Escaped(const QString& text)
{
    QString t = text;
    // The pair goes first, so that CR LF gives one blank, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1String(";;"));
    return t;
}

} // namespace orvia
