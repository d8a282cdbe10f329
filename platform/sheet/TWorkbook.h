#pragma once
// A workbook opened for reading: its sheets by name, and one sheet at a time
// read as a stream of rows, so that a sheet of a million rows never sits in
// memory. Open() tells the kinds apart by their first bytes: a zip package
// (.xlsx) or a compound document (.xls), whatever the file's name says.
//
// Everything a file says about its own size is bounded by the limits: a
// damaged or hostile workbook ends with an ESheetError naming what was wrong.

#include "platform/sheet/SheetCell.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

struct TWorkbookLimits {
    int64_t maxFileBytes = 256ll << 20;      // the file itself (an .xls is read whole)
    int64_t maxPartBytes = 1ll << 30;        // one unpacked part of a package
    int64_t maxSharedTextBytes = 256ll << 20; // all shared strings together, unpacked
    int64_t maxPackRatio = 500;              // unpacked : packed, for parts over 1 MB
    int maxColumns = 16384;                  // column XFD
    int maxRows = 1048576;
};

class TWorkbook {
public:
    // Rows come in order from row 0; empty rows between filled ones come as
    // empty lists, empty rows after the last filled one do not come, and a
    // row ends with its last filled cell. Returning false stops the reading.
    using RowHandler = std::function<bool(int row, const std::vector<SheetCell>& cells)>;

    virtual ~TWorkbook() = default;

    static std::unique_ptr<TWorkbook> Open(const QString& fileName, const TWorkbookLimits& limits = {});

    const QStringList& SheetNames() const { return m_sheetNames; }
    int SheetCount() const { return int(m_sheetNames.size()); }
    // The index of a sheet by name (exact), -1 when there is none.
    int SheetIndex(const QString& name) const { return int(m_sheetNames.indexOf(name)); }
    // True when the workbook counts its dates from 1904 instead of 1900.
    bool Date1904() const { return m_date1904; }

    void ReadSheet(int index, const RowHandler& onRow);
    // The merged ranges of the sheet last read (an .xls gives none).
    const std::vector<SheetRange>& MergedCells() const { return m_merged; }

    // All rows of a sheet, for small sheets and tests.
    std::vector<std::vector<SheetCell>> ReadAll(int index);

protected:
    explicit TWorkbook(QString fileName, const TWorkbookLimits& limits)
        : m_fileName(std::move(fileName)), m_limits(limits)
    {
    }
    // Reads the sheet, calling emit() for each row in file order.
    virtual void readSheet(int index, const RowHandler& emitRow) = 0;

    QString m_fileName;
    TWorkbookLimits m_limits;
    QStringList m_sheetNames;
    bool m_date1904 = false;
    std::vector<SheetRange> m_merged;
};

// The date-time serial of an Excel day number on either date base. On the
// 1900 base the days before 1 March 1900 are one off, as Excel counts a
// 29 February 1900 that never was.
double sheetSerialToDateTime(double value, bool date1904);
double dateTimeToSheetSerial(double serial, bool date1904);

} // namespace orvia
