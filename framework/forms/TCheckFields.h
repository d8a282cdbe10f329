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
#include <functional>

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
    // The quantities already moved in or out of stock and carried into later
    // bills, the process state, and the master's invoice verification.
    QString MovedNumField = QStringLiteral("AddupOutInNum");
    QString TurnedNumField = QStringLiteral("AddupTurnNum");
    QString ProcStateField = QStringLiteral("BlProcStateNo");
    QString InvoiceVerifyField = QStringLiteral("InvVerifyNo");
    // The rows of the source bill's own source (returns give quantity back to it).
    QString GrandSourceTable;
    QString GrandNumField = QStringLiteral("Num");
    QString GrandAddupField = QStringLiteral("AddupTurnNum");
    QString ShiftToBNField = QStringLiteral("ShiftToBN");
    int WriteMode = 0;

    // Raises on the first failure; nothing for a delete (WriteMode 2).
    void Check();
    // Changed values of the listed fields must not be in the lookup dataset.
    void CheckRepeatFields(const QString& fieldList, TDataSet& dataSet, TDataSet& lookup);
    // The business date against the company's last closing, or without one its opening date.
    void CheckBusinessDate(TDataSet& master);
    void CheckOpeningDate(TDataSet& master);
    // A return's given-back quantities (all of a deleted row, old minus new of
    // a changed one) must fit what the grand-source rows carried on; nothing for a new bill.
    void CheckShiftNum(int writeMode);
    // Whether the shown bill may no longer be changed: false without a shown
    // bill; true when the form refuses changes (canModify) or the bill is
    // paid, verified, posted, in a closed month or carried on.
    bool IsBillReadOnly(TDataSet* master, TDataSet* detail, const std::function<bool()>& canModify);
    // The lock test of IsBillReadOnly on its datasets.
    bool CheckPostedAndClosed();

private:
    void checkSourceQuantity(TDataSet& detail);
    // Whether the master's business date lies in a closed month of its company.
    bool closedMonth(TDataSet& master, const QString& order, bool* found = nullptr);
    TDataSet* m_master;
    TDataSet* m_detail;
    TDataSet* m_shownMaster = nullptr;
    TDataSet* m_shownDetail = nullptr;
    QString m_sourceBillNo;
    TADOConnection* m_connection;
};

} // namespace orvia
