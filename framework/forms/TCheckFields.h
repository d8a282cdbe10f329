#pragma once
// The checks a bill rule runs before it writes a bill: required master and
// detail fields, a non-empty detail, positive quantities, tax rates not above
// 1.0, quantities not beyond what the source bill still holds, values that
// must not repeat, and business dates before the company's last closing or
// its opening date. Every refusal raises with its message, so the save stops
// and its transaction rolls back.
//
// The source-quantity test reads the source rows as they stand: it only gives
// the user the message early. What binds is the write-back of the quantity
// inside the save, an increment with its limit in the same transaction.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia {

class TDataSet;

class TCheckFields {
public:
    TCheckFields(TDataSet* master, const QString& sourceBillNo, TDataSet* detail, TADOConnection* connection = nullptr);

    QString RequiredMasterFields, RequiredDetailFields;
    QString SourceTable;
    QString QuantityField = QStringLiteral("NUM");
    QString KindField = QStringLiteral("BlKindNo");
    QString SourceAddupField = QStringLiteral("AddupTurnNum");
    QString SourceNumField = QStringLiteral("Num");
    QString SourceBillField = QStringLiteral("ShiftToBN");
    QString SourceKeyField = QStringLiteral("BlNo");
    QString SourceRowField = QStringLiteral("RowMark");
    QString SourceRowLinkField = QStringLiteral("ShiftToBlRowMark");
    QString TaxRateField = QStringLiteral("Taxrate");
    int WriteMode = 0;

    // Raises on the first failure; nothing for a delete (WriteMode 2).
    void Check();
    // Changed values of the listed fields must not be in the lookup dataset.
    void CheckRepeatFields(const QString& fieldList, TDataSet& dataSet, TDataSet& lookup);
    // The business date against the company's last closing, or without one its opening date.
    void CheckBusinessDate(TDataSet& master);
    void CheckOpeningDate(TDataSet& master);

private:
    void checkSourceQuantity(TDataSet& detail);
    TDataSet* m_master;
    TDataSet* m_detail;
    QString m_sourceBillNo;
    TADOConnection* m_connection;
};

} // namespace orvia
