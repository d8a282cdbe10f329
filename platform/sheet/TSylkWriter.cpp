#include "platform/sheet/TSylkWriter.h"

#include "platform/core/FloatFormat.h"
#include "platform/core/Gbk.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/SylkRecords.h"

#include <QSaveFile>

namespace orvia {

namespace {

QByteArray textValue(const QString& text) { return toGbk(TSylkRecords::QuotedValue(text), GbkUnencodable::Replace); }

} // namespace

void TSylkWriter::Write(QIODevice& out, int decimals, const RowSource& rows) const
{
    QByteArray buf;
    auto line = [&](const QByteArray& record) {
        buf += record;
        buf += "\r\n";
        if (buf.size() > (1 << 16)) {
            if (out.write(buf) != buf.size())
                throw ESheetError(QStringLiteral("写入文件出错：%1").arg(out.errorString()));
            buf.clear();
        }
    };
    line("ID;PORVIA;N;E");
    line("P;PGeneral");
    if (decimals >= 0)
        line("P;P0" + (decimals > 0 ? "." + QByteArray(decimals, '0') : QByteArray()));
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const QByteArray n = QByteArray::number(qulonglong(c + 1));
        const int chars = std::max(1, (m_columns[c].widthPixels + 6) / 7);
        line("F;W" + n + ' ' + n + ' ' + QByteArray::number(chars));
    }
    for (size_t c = 0; c < m_columns.size(); ++c)
        line("C;Y1;X" + QByteArray::number(qulonglong(c + 1)) + ';' + textValue(m_columns[c].caption));
    std::vector<SheetCell> cells;
    for (int y = 2; cells.clear(), rows(cells); ++y) {
        const QByteArray row = QByteArray::number(y);
        for (size_t c = 0; c < cells.size() && c < m_columns.size(); ++c) {
            const SheetCell& cell = cells[c];
            if (cell.isEmpty())
                continue;
            const QByteArray x = QByteArray::number(qulonglong(c + 1));
            if (cell.kind == SheetCell::Number) {
                if (decimals >= 0)
                    line("F;P1;FF" + QByteArray::number(decimals) + "G;Y" + row + ";X" + x);
                line("C;Y" + row + ";X" + x + ";K" + formatGeneralFloat(cell.number).toLatin1());
            } else {
                line("C;Y" + row + ";X" + x + ';' + textValue(cell.toString()));
            }
        }
    }
    line("E");
    if (out.write(buf) != buf.size())
        throw ESheetError(QStringLiteral("写入文件出错：%1").arg(out.errorString()));
}

void TSylkWriter::Save(const QString& fileName, int decimals, const RowSource& rows) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, file.errorString()));
    Write(file, decimals, rows);
    if (!file.commit())
        throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, file.errorString()));
}

} // namespace orvia
