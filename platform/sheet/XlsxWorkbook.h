#pragma once
// An .xlsx package read in place: the zip is opened, its workbook, shared
// strings and styles are read at open, and a sheet's XML is read as a stream
// when asked for, one row at a time.

#include "platform/sheet/TWorkbook.h"

#include <QHash>
#include <memory>

namespace orvia {

class ZipPackage;

class XlsxWorkbook : public TWorkbook {
public:
    XlsxWorkbook(const QString& fileName, const TWorkbookLimits& limits);
    ~XlsxWorkbook() override;

protected:
    void readSheet(int index, const RowHandler& emitRow) override;

private:
    struct CellStyle {
        bool date = false;
        QString format; // the number format's code; empty for General
    };
    class PartReader;

    void readRelations(const QString& part, QHash<QString, QString>& targetById,
                       QHash<QString, QString>* targetByType = nullptr);
    void readWorkbook(const QString& part);
    void readSharedStrings(const QString& part);
    void readStyles(const QString& part);

    std::unique_ptr<ZipPackage> m_zip;
    QStringList m_sheetParts;
    QStringList m_shared;
    std::vector<CellStyle> m_styles;
};

// True when an Excel number format code shows a date or a time.
bool isDateFormatCode(const QString& code);

} // namespace orvia
