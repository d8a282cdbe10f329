#pragma once
// A SYLK file, the plain spreadsheet text the grid exports write under an
// ".xls" name, read as a workbook of one sheet named after the file. Only the
// cell values are read: texts (GBK, ";;" standing for ";"), numbers, and
// numbers shown in a date picture as dates; fonts and widths are not.

#include "platform/sheet/TWorkbook.h"

namespace orvia {

class SylkWorkbook : public TWorkbook {
public:
    SylkWorkbook(const QString& fileName, const TWorkbookLimits& limits);

protected:
    void readSheet(int index, const RowHandler& emitRow) override;
};

} // namespace orvia
