#pragma once
// Keeps the accumulated quantities (and sums) of a bill's source rows right when
// the bill is added, changed or deleted. The bill's stored contribution and its
// current one are compared per source row, and only the difference is sent, as an
// increment the server adds to the row ("ShiftQuantity;1"): two saves against one
// source row at once never lose each other's quantity. Source rows are matched by
// the source bill's kind, number and row mark.

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::bills {

// One increment of a source row's accumulated quantity (and sum), sent to the
// server; with a limit column, a growing quantity may not pass it.
struct SourceShift {
    QString table, kind, billNo;
    int rowMark = 0;
    QString addupField = QStringLiteral("AddupTurnNum");
    double quantity = 0;
    QString limitField;
    QString sumField; // empty: no sum carried
    double sum = 0;
    QString keyField = QStringLiteral("ID"), rowMarkField = QStringLiteral("RowMark"), billNoField = QStringLiteral("BlNo");
    // A growing quantity for a row the source does not have is refused ("数量超出了。").
    bool requireRow = false;
};
void ShiftSourceQuantity(TADOConnection& connection, const SourceShift& shift);

class TBillWriteBack {
public:
    // The source kind is taken from the master's "ShiftToBlKindNo".
    TBillWriteBack(const QString& sourceKind, TCustomADODataSet* master, TDataSet* detail);

    QString BillNoField = QStringLiteral("BlNo");
    QString SourceNoField = QStringLiteral("ShiftToBN");
    QString DetailTable;
    QString DetailKeyField = QStringLiteral("ID");
    QString SourceRowMarkField = QStringLiteral("ShiftToBlRowMark");
    QString NumField = QStringLiteral("Num");
    QString DetailBillNoField = QStringLiteral("BlNo");
    // Kind column of DetailTable; empty for a table of one kind only.
    QString DetailKindField = QStringLiteral("BlKindNo");
    QString SumField = QStringLiteral("TxSum");
    QString SourceTable;
    QString SourceKeyField = QStringLiteral("ID");
    QString RowMarkField = QStringLiteral("RowMark");
    QString AddupNumField = QStringLiteral("AddupTurnNum");
    QString SourceBillNoField = QStringLiteral("BlNo");
    QString AddupSumField = QStringLiteral("AddupTurnTxSum");
    // When set, a source row's accumulated quantity may not pass this column.
    QString LimitField;
    // When set, a line naming a source row that does not exist stops the save.
    bool RequireSourceRow = false;

    void WriteBack();

private:
    // Which accumulated column the source kind asks for, and whether sums are carried.
    bool chooseFields(QString& addupNum);

    TCustomADODataSet* m_master;
    TDataSet* m_detail;
};

} // namespace orvia::bills
