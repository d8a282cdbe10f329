/*
 * Saves a payment application together with the rows that hang on it: its employee rows in TCB021
 * and its link to a contract payment stage in TCB019. BeforeSave tidies and checks the master row.
 * The append and edit hooks then write the dependent rows and call the CheckPaymentLimits
 * procedure last, while the delete hook calls it first and clears the dependents before the base
 * class goes on. Employee rows wait in m_rows until a save has gone through.
 */
#include "modules/cash/applications/TTCB020Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

TADODataSet& TTCB020Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TTCB020Rule::number() const { return master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); }

void TTCB020Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A row about to be deleted needs neither the checks nor the defaults below.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = master();
    // Fields can be assigned only in an edit or insert state. Just a browsing dataset is switched,
    // so a row already being inserted stays an insert.
    if (m.State() == dsBrowse) m.Edit();
    // Text of nothing but spaces becomes null before the required fields are checked, so there is
    // one form of empty from here on.
    for (int i = 0; i < m.FieldCount(); ++i)
        if (TField& f = m.Fields(i); (f.DataType() == ftString || f.DataType() == ftWideString) && !f.IsNull() && f.AsString().trimmed().isEmpty())
            f.SetValue(Variant::null());
    checks::CheckRequiredFields(m, QStringLiteral("ComNo,SquareManTypeNo,SquareManNo,ApplyPaySum,PayDt,RecManNo,RecDt"));
    if (m.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("申请金额必须大于0！"));
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(QStringLiteral("BlKindNo")).SetValue(QStringLiteral("TCB020"));
        // The bill flow takes it on from here.
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
        // The kind and the process state are forced on an append, but this is a default: a state
        // already set stays.
        if (m.FieldByName(QStringLiteral("BlActStateNo")).IsNull()) m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    }
}

void TTCB020Rule::queueLimits(int mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckPaymentLimits;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TCB020"))}, {QStringLiteral("@BlNo"), Variant(number())},
                          {QStringLiteral("@Mode"), Variant(mode)}});
}

void TTCB020Rule::DoSave(int mode)
{
    TDescribedRule::DoSave(mode);
    // Written with the save that went through; a failed save keeps them for the next.
    DropEmployeeRows();
}

void TTCB020Rule::writeEmployeeRows()
{
    // Rows not set and an empty list differ: the first leaves the saved rows alone, the second
    // passes this test and deletes them all.
    if (!m_rowsSet) return;
    TADOConnection& conn = *Connection();
    const Variant no(number());
    bills::execute(conn, QStringLiteral("DELETE FROM TCB021 WHERE BlNo = :No"), {{QStringLiteral("No"), no}});
    for (const TApplicationEmployeeRow& r : m_rows)
        bills::execute(conn, QStringLiteral("INSERT INTO TCB021 (BlKindNo, BlNo, EmpNo, DeptNo, Sum, Memo) VALUES ('TCB020', :No, :Emp, :Dept, :Sum, :Memo)"),
                       {{QStringLiteral("No"), no},
                        {QStringLiteral("Emp"), Variant(r.empNo)},
                        {QStringLiteral("Dept"), r.deptNo.isEmpty() ? Variant::null() : Variant(r.deptNo)},
                        {QStringLiteral("Sum"), Variant(r.sum)},
                        {QStringLiteral("Memo"), r.memo.isEmpty() ? Variant::null() : Variant(r.memo)}});
}

// Finds the stage an application is already linked to, through the link row that has no PayBN. A
// blank number on either side, no such row or a null mark all give -1.
int TTCB020Rule::GetContractRowMark(TADOConnection& connection, const QString& contractNo, const QString& payApplyNo)
{
    if (contractNo.trimmed().isEmpty() || payApplyNo.trimmed().isEmpty()) return -1;
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT RowMark FROM TCB019 WHERE ContractNo = :Contract AND PayApplyNo = :No AND RowTableName = 'TBF002' "
                                              "AND PayBN IS NULL"),
                               {{QStringLiteral("Contract"), Variant(contractNo.trimmed())}, {QStringLiteral("No"), Variant(payApplyNo.trimmed())}});
    return row->IsEmpty() || row->Fields(0).IsNull() ? -1 : row->Fields(0).AsInteger();
}

void TTCB020Rule::WritePlanLink()
{
    // The links of payments made from the application (with a PayBN) are theirs.
    TADOConnection& conn = *Connection();
    const Variant no(number());
    const QString contract = master().FieldByName(QStringLiteral("ContractNo")).AsString().trimmed();
    // A changed application keeps the stage it has while its contract stays; another contract drops it.
    if (SaveMode == SaveModes::Modify && ContractRowMark <= 0) ContractRowMark = GetContractRowMark(conn, contract, number());
    bills::execute(conn, QStringLiteral("DELETE FROM TCB019 WHERE PayApplyNo = :No AND PayBN IS NULL"), {{QStringLiteral("No"), no}});
    // The old link is gone by now, so an application without a contract or a stage ends up
    // unlinked.
    if (contract.isEmpty() || ContractRowMark <= 0) return;
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TCB019 (ContractNo, RowMark, PayApplyNo, RowTableName) "
                                  "VALUES (:Contract, :Row, :No, 'TBF002')"),
                   {{QStringLiteral("Contract"), Variant(contract)}, {QStringLiteral("Row"), Variant(ContractRowMark)}, {QStringLiteral("No"), no}});
}

void TTCB020Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    writeEmployeeRows();
    WritePlanLink();
    // Comes last so that the procedure can see the employee rows and the stage link just written.
    queueLimits(SaveModes::Append);
}

void TTCB020Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writeEmployeeRows();
    WritePlanLink();
    queueLimits(SaveModes::Modify);
}

void TTCB020Rule::BeforeDeleteBill()
{
    // Before the row goes, so the server sees the payments made from it.
    queueLimits(SaveModes::Delete);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCB021 WHERE BlNo = :No"), {{QStringLiteral("No"), Variant(number())}});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCB019 WHERE PayApplyNo = :No AND PayBN IS NULL"), {{QStringLiteral("No"), Variant(number())}});
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::cash
