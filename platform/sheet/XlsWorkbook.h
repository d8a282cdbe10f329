#pragma once
// An old binary .xls workbook (BIFF5 to BIFF8). The reading library loads the
// whole workbook at open, which the file-size limit bounds; cells then come
// row by row. Dates arrive on the workbook's own base; number formats and
// merged ranges are not read from such files.

#include "platform/sheet/TWorkbook.h"

namespace orvia {

class XlsWorkbook : public TWorkbook {
public:
    XlsWorkbook(const QString& fileName, const TWorkbookLimits& limits);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

protected:
    void readSheet(int index, const RowHandler& emitRow) override;

private:
    const void* m_handle = nullptr;
};

} // namespace orvia
