/*
 * Builds the orders and the receipt between which the import tests move rows. The tables and
 * operator rights are created first through a caller's SQL callback, because a SampleReceipt opens
 * its three datasets on those tables. A dialog is then pointed at the receipt and given the field
 * mapping; it holds plain pointers to the receipt's datasets, so the receipt has to outlive the
 * dialog's use of them.
 */
#include "tests/imports/SampleImportKinds.h"

#include "framework/forms/import/TvqImportDialog.h"

namespace orvia::samples {

// Statements reach exec one by one, so a caller can adapt the text to its backend. The test
// fixture replaces INTEGER PRIMARY KEY for one of them, so a new table must spell its ID column
// exactly that way.
void createImportKinds(const std::function<void(const QString&)>& exec)
{
    const char* statements[] = {
        "CREATE TABLE ImpOrder (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), BlKindNo VARCHAR(20), ComNo VARCHAR(20), "
        "Memo VARCHAR(40))",
        "CREATE TABLE ImpOrderRow (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowMark INTEGER, RowNo INTEGER, "
        "PrdWithinNo VARCHAR(20), Num DECIMAL(18,4), Price DECIMAL(18,4), TxSum DECIMAL(18,4), UnTxSum DECIMAL(18,4), "
        "Tax DECIMAL(18,4))",
        "CREATE TABLE ImpOrderRebate (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowMark INTEGER, Amount DECIMAL(18,4))",
        "CREATE TABLE ImpReceipt (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), ComNo VARCHAR(20), ShiftToBN VARCHAR(20), "
        "Memo VARCHAR(40))",
        "CREATE TABLE ImpReceiptRow (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), PrdWithinNo VARCHAR(20), "
        "Num DECIMAL(18,4), Price DECIMAL(18,4), TxSum DECIMAL(18,4), UnTxSum DECIMAL(18,4), Tax DECIMAL(18,4), "
        "ShiftToBN VARCHAR(20), ShiftToBlRowMark INTEGER)",
        "CREATE TABLE ImpReceiptRebate (ID INTEGER PRIMARY KEY, ShiftToBlRowMark INTEGER, Amount DECIMAL(18,4))",
        "INSERT INTO ImpOrder (BlNo, BlKindNo, ComNo, Memo) VALUES ('S1', 'TST004', '01', 'first order'), "
        "('S2', 'TST004', '02', 'second order'), ('S3', 'TST004', '03', 'not his'), ('S4', 'TBC001', '01', 'lent'), "
        "('S5', 'TBC001', '02', 'not his either')",
        "INSERT INTO ImpOrderRow (BlNo, RowMark, RowNo, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) VALUES "
        "('S1', 11, 1, 'P1', 2, 1, 2.345, 2, 0.345), ('S1', 12, 2, 'P2', 2, 2.5, 5, 4, 1), "
        "('S1', 13, 3, 'P3', 2, 1, 2.355, 2, 0.355), ('S2', 21, 1, 'P1', 1, 3, 3, 2.5, 0.5), "
        "('S4', 41, 1, 'P4', 1, 1, 1, 1, 0)",
        "INSERT INTO ImpOrderRebate (BlNo, RowMark, Amount) VALUES ('S1', 101, 1.5), ('S1', 102, 2.5), "
        "('S2', 201, 3)",
        // The operator's rights over the orders and his constraints on receipts.
        "DELETE FROM TAQ010 WHERE LoginID = 2",
        "INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType) VALUES "
        "(2, 2202, '01,02', '', '', ''), (2, 2201, '01', '', '', '')",
        "INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2202, '202')",
    };
    // The order counts: tables before their rows, and the DELETE before the INSERT into TAQ010, so
    // no earlier rights of login 2 remain.
    for (const char* s : statements) exec(QString::fromUtf8(s));
}

SampleReceipt::SampleReceipt(TADOConnection& connection) : rule(&connection)
{
    rule.SetBlKindNo(QStringLiteral("TBC001"));
    rule.HandleNo = 201;
    auto open = [&](TADODataSet& ds, const char* table) {
        ds.SetConnection(&connection);
        ds.SetLockType(ltBatchOptimistic);
        // The false condition fetches the columns but no rows, so each dataset starts empty.
        ds.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(QString::fromLatin1(table)));
        ds.Open();
    };
    open(master, "ImpReceipt");
    open(detail, "ImpReceiptRow");
    open(rebates, "ImpReceiptRebate");
    // Leaves a new record open for the import to write the master fields into; until then ComNo
    // and ShiftToBN stay null.
    master.Append();
}

void configureOrderImport(TvqImportDialog& d, SampleReceipt& receipt)
{
    d.MasterSQL = QStringLiteral("SELECT * FROM ImpOrder WHERE BlKindNo = 'TST004'");
    d.MasterFields = QStringLiteral("BlNo,ComNo,Memo");
    // Source and target lists pair by position, so both must change together: BlNo, second here,
    // fills ShiftToBN, and in the detail lists RowMark 11 ends up in ShiftToBlRowMark.
    d.MasterSourceFields = QStringLiteral("ComNo,BlNo,Memo");
    d.MasterTargetFields = QStringLiteral("ComNo,ShiftToBN,Memo");
    d.DetailSQL = QStringLiteral("SELECT * FROM ImpOrderRow");
    d.DetailFields = QStringLiteral("RowNo,PrdWithinNo,Num,Price,TxSum");
    d.DetailSourceFields = QStringLiteral("PrdWithinNo,Num,Price,TxSum,UnTxSum,Tax,RowMark,BlNo");
    d.DetailTargetFields = QStringLiteral("PrdWithinNo,Num,Price,TxSum,UnTxSum,Tax,ShiftToBlRowMark,ShiftToBN");
    d.LinkFields = QStringLiteral("BlNo");
    d.TargetMaster = &receipt.master;
    d.TargetDetail = &receipt.detail;
    d.SetRule(&receipt.rule);
}

} // namespace orvia::samples
