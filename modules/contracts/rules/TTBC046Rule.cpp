/*
 * Reads, saves and deletes single TBF001 rows of one contract, which its kind and number name. The
 * caller fills a dataset with OpenPlanRows, edits its current row and hands the dataset back to
 * SavePlanRow, which writes that row with its own INSERT or UPDATE. Save and delete each open a
 * TOperationScope that counts only once committed. Both clear m_lastError first, so LastError
 * tells of the latest of these calls.
 */
#include "modules/contracts/rules/TTBC046Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

namespace {

// Save and delete both pass this handle, so adding, changing and removing a row run as the same
// operation on the contract.
constexpr int ModifyHandle = 203;

// The names must match the :Kind and :No of the statements below; callers append what else a
// statement needs.
bills::SqlArgs contractArgs(const QString& kind, const QString& no)
{
    return {{QStringLiteral("Kind"), Variant(kind.trimmed())}, {QStringLiteral("No"), Variant(no.trimmed())}};
}

} // namespace

void TTBC046Rule::OpenPlanRows(const QString& blKindNo, const QString& blNo, TADODataSet& rows)
{
    // Closed first, as `rows` may still be open on another contract while its connection and
    // command are replaced.
    rows.Close();
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT * FROM TBF001 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY RowNo, ID"));
    for (const auto& [name, value] : contractArgs(blKindNo, blNo)) rows.Parameters().ParamByName(name).SetValue(value);
    rows.Open();
}

bool TTBC046Rule::SavePlanRow(TADODataSet& rows, const QString& blKindNo, const QString& blNo)
{
    m_lastError.clear();
    try {
        // A row still being edited is posted first, so that the check and the SQL below read its
        // finished values.
        if (rows.State() != dsBrowse) rows.Post();
        const Variant sum = rows.FieldByName(QStringLiteral("Sum")).Value();
        // An empty sum, zero and a negative one are all refused; 0.01 passes.
        if (sum.isNull() || rows.FieldByName(QStringLiteral("Sum")).AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("金额必须大于0！"));
        const TField& id = rows.FieldByName(QStringLiteral("ID"));
        bills::SqlArgs args = contractArgs(blKindNo, blNo);
        // The field names serve as parameter names too, so both statements must use them
        // unchanged.
        for (const char* f : {"GathPayFundType", "GathPayFundDt", "Sum"})
            args.emplace_back(QString::fromLatin1(f), rows.FieldByName(QString::fromLatin1(f)).Value());
        TOperationScope scope(m_connection, TOperation::OfBill(blKindNo.trimmed(), ModifyHandle, {blNo.trimmed()}));
        if (id.IsNull()) {
            // Its row number and mark are the server's, after the contract's other rows.
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, GathPayFundType, GathPayFundDt, Sum, AuditState) "
                                          "VALUES (:Kind, :No, :GathPayFundType, :GathPayFundDt, :Sum, 0)"),
                           args);
        } else {
            args.emplace_back(QStringLiteral("ID"), id.Value());
            // The kind and number stand beside the ID so that a row of another contract is not
            // changed.
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TBF001 SET GathPayFundType = :GathPayFundType, GathPayFundDt = :GathPayFundDt, Sum = :Sum "
                                          "WHERE ID = :ID AND BlKindNo = :Kind AND BlNo = :No"),
                           args);
        }
        // Runs after the write, so that the new amount counts, and before the commit, so that a
        // refusal skips it. With a contract sum of 100 and plans of 60 and 30, a new row of 20
        // makes 110 and is refused.
        CheckContractSums(m_connection, blKindNo.trimmed(), blNo.trimmed());
        scope.commit();
    } catch (const Exception& e) {
        m_lastError = QStringLiteral("不能保存数据：\r\n") + e.message();
        return false;
    }
    return true;
}

bool TTBC046Rule::DeletePlanRow(const QString& blKindNo, const QString& blNo, int rowMark)
{
    m_lastError.clear();
    bills::SqlArgs args = contractArgs(blKindNo, blNo);
    args.emplace_back(QStringLiteral("Mark"), Variant(rowMark));
    // A receipt or payment linked to the row keeps it.
    auto linked = bills::openRows(m_connection,
                                  QStringLiteral("SELECT COUNT(*) FROM TCB019 L INNER JOIN TBC046 C ON C.ContractNo = L.ContractNo "
                                                 "WHERE C.BlKindNo = :Kind AND C.BlNo = :No AND L.RowMark = :Mark "
                                                 "AND COALESCE(L.RowTableName, 'TBF001') = 'TBF001'"),
                                  args);
    if (linked->Fields(0).AsInteger() > 0) {
        m_lastError = QStringLiteral("该计划已有收付款，不能删除！");
        return false;
    }
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT RowNo FROM TBF001 WHERE BlKindNo = :Kind AND BlNo = :No AND RowMark = :Mark"),
                               args);
    // LastError stays empty here, which tells a row that was not found from one kept for its
    // receipts or payments.
    if (row->IsEmpty()) return false;
    bills::SqlArgs after = contractArgs(blKindNo, blNo);
    after.emplace_back(QStringLiteral("RowNo"), row->Fields(0).Value());
    TOperationScope scope(m_connection, TOperation::OfBill(blKindNo.trimmed(), ModifyHandle, {blNo.trimmed()}));
    bills::execute(m_connection, QStringLiteral("DELETE FROM TBF001 WHERE BlKindNo = :Kind AND BlNo = :No AND RowMark = :Mark"), args);
    // Closes the gap in the numbering: with rows 1 to 4, deleting row 2 turns 3 into 2 and 4 into
    // 3. The number was read before the delete, as the row is gone by now.
    bills::execute(m_connection, QStringLiteral("UPDATE TBF001 SET RowNo = RowNo - 1 WHERE BlKindNo = :Kind AND BlNo = :No AND RowNo > :RowNo"), after);
    scope.commit();
    return true;
}

} // namespace orvia::modules::contracts
