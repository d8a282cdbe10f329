#pragma once
// Asset numbers of the rows of an asset entry bill. The numbers are given on the
// server inside the save's batch ("AssetNumbers;1"), after the bill's rows are
// written: mode 1 numbers a new bill, 2 renumbers a changed one, 3 removes a
// deleted bill's numbers and their depreciation rows.

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::bills {

class TTimeWriteBack {
public:
    TTimeWriteBack(TDataSet* detail, TCustomADODataSet* master);

    // Table of the bill's stored rows (RowMark, BankrollNo, Num, Memo).
    QString DetailTable = QStringLiteral("TCD002");
    // Operator recorded on a series made for a new key.
    QString HandlerNo;

    void Run(int mode);

private:
    TDataSet* m_detail;
    TCustomADODataSet* m_master;
};

} // namespace orvia::bills
