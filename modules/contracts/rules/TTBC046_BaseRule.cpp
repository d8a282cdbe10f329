/*
 * Checks a contract before it is written, has the server check its sums once it is posted, and
 * clears what depends on it before it is deleted. A save passes through BeforeSave and then
 * AfterAppendPost or AfterEditPost, which both end in CheckContractSums; TTBC046Rule calls that
 * same function for single plan rows. A delete passes through BeforeDeleteBill, which looks for
 * bills made against the contract before it removes anything. Each override runs the inherited
 * step first, and refusals are raised as exceptions.
 */
#include "modules/contracts/rules/TTBC046_BaseRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

namespace {

const QString Required = QStringLiteral("BlNo,BlKindNo,ContractNo,ContractName,ContractClsNo,ComNo,ExteriorUnitNo,ContractTypeNo,ContractSum,"
                                        "OperationDeptNo,OperationEmpNo");
// What hangs on a contract by its kind and number (its files go with the base's delete).
const char* const Dependents[] = {"TBF001", "TBF002", "TBF005", "TBF012", "TBC048", "TBC049", "TBC050", "TBF008", "TAF315"};

// The bills made against a contract: what they executed would hang on nothing.
struct Referrer {
    // Read with fromUtf8, as it holds Chinese text; `sql` is read with fromLatin1 and has to stay
    // plain ASCII.
    const char* caption;
    const char* sql; // the numbers of the bills, given the contract's :Kind, :No and :Contract
};
// Each statement returns the bill's number as its first column. Some find the contract by kind and
// number, receipts and payment applications by number alone, payments by contract number.
const Referrer Referrers[] = {
    {"进货单", "SELECT BlNo FROM TBC001 WHERE ShiftToBlKindNo = :Kind AND ShiftToBN = :No"},
    {"销货单", "SELECT BlNo FROM TBC003 WHERE ShiftToBlKindNo = :Kind AND ShiftToBN = :No"},
    {"领用单", "SELECT BlNo FROM TBC028 WHERE ShiftToBlKindNo = :Kind AND ShiftToBlNo = :No"},
    {"收款单", "SELECT GathBN FROM TCB001 WHERE ContractBN = :No"},
    {"付款单", "SELECT PayBN FROM TCB002 WHERE ContractNo = :Contract"},
    {"付款申请单", "SELECT BlNo FROM TCB020 WHERE ContractBN = :No"},
};

// "收款单(SK1,SK2)" for every kind of bill made against the contract; empty when none.
QString billsMadeAgainst(TADOConnection& connection, const QString& kind, const QString& no, const QString& contractNo)
{
    QStringList out;
    // An empty contract number is passed as null, which equals nothing in SQL, so payments with a
    // blank ContractNo are not taken for this contract's.
    const bills::SqlArgs args{{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)},
                              {QStringLiteral("Contract"), contractNo.isEmpty() ? Variant::null() : Variant(contractNo)}};
    for (const Referrer& r : Referrers) {
        const QString sql = QString::fromLatin1(r.sql);
        // Only the parameters a statement names are passed to it: the payment one gets Contract
        // alone, the first three get Kind and No. The test looks for the name as plain text, so a
        // new placeholder must not begin with the name of another.
        bills::SqlArgs used;
        for (const auto& a : args)
            if (sql.contains(u':' + a.first)) used.push_back(a);
        auto rows = bills::openRows(connection, sql, used);
        QStringList numbers;
        for (rows->First(); !rows->Eof(); rows->Next()) numbers << rows->Fields(0).AsString().trimmed();
        if (!numbers.isEmpty()) out << QString::fromUtf8(r.caption) + u'(' + numbers.join(u',') + u')';
    }
    return out.join(QStringLiteral("、"));
}

} // namespace

void TTBC046_BaseRule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A delete needs none of the field checks; BeforeDeleteBill has its own.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (m.State() == dsBrowse) m.Edit();
    // A new contract takes the kind the form declares, while an edited one keeps its own. Set
    // before the required fields are checked, as BlKindNo is among them.
    if (SaveMode == SaveModes::Append) m.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
    checks::CheckRequiredFields(m, Required);
    const QString blNo = m.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const QString contractNo = m.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed();
    // Contract numbers are unique over every kind of contract.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE ContractNo = :Contract AND BlNo <> :No"),
                                {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("No"), Variant(blNo)}});
    // The contract's own row is left out of the count by its BlNo, so saving it again under an
    // unchanged contract number passes.
    if (same->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("合同号不能重复！"));
    const TField& inure = m.FieldByName(QStringLiteral("InureDt"));
    const TField& end = m.FieldByName(QStringLiteral("EndDt"));
    // Only the days are compared: a contract that takes effect in the afternoon may end on that
    // same day, but not the day before. If either day is empty, the check is skipped.
    if (!inure.IsNull() && !end.IsNull() && inure.AsDateTime().datePart() > end.AsDateTime().datePart())
        throw EDatabaseError(QStringLiteral("结束日期必须大于生效日期！"));
    // Zero is allowed here, unlike the sum of a plan row in TTBC046Rule.
    if (m.FieldByName(QStringLiteral("ContractSum")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("合同金额必须大于等于零！"));
}

// The sums are checked after the post, so that the server works on the values just written.
void TTBC046_BaseRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    checkSums();
}

void TTBC046_BaseRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    checkSums();
}

// Takes the kind and number from the posted row itself, so it serves new and edited contracts
// alike.
void TTBC046_BaseRule::checkSums()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    CheckContractSums(*Connection(), m.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                      m.FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
}

// Opens no transaction of its own. A refusal can undo the write before it only if the caller holds
// one and lets the exception end it, as SavePlanRow does with its scope.
void CheckContractSums(TADOConnection& connection, const QString& blKindNo, const QString& blNo)
{
    bills::callProcedure(connection, QStringLiteral("CheckContractSums;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(blKindNo)}, {QStringLiteral("@BlNo"), Variant(blNo)}});
}

// The order matters: the search for referring bills throws before the first DELETE, so a refused
// contract keeps all its rows.
void TTBC046_BaseRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString kind = m.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString no = m.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // A contract that bills were made from stays, whoever asks for its delete.
    const QString referred = billsMadeAgainst(*Connection(), kind, no, m.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed());
    // The bill list is added after arg has run, so a percent sign in a bill number is not taken
    // for a placeholder.
    if (!referred.isEmpty()) throw EDatabaseError(QStringLiteral("合同%1已被其它单据引用，不能删除：").arg(no) + referred);
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)}};
    // One statement serves every table, so a table added to Dependents must have both BlKindNo and
    // BlNo.
    for (const char* table : Dependents)
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(QLatin1String(table)), bill);
    // So do the links of its plan rows and stages that no bill holds any more (a bill that does refuses the delete above).
    if (const QString contractNo = m.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed(); !contractNo.isEmpty())
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TCB019 WHERE ContractNo = :Contract"), {{QStringLiteral("Contract"), Variant(contractNo)}});
    // The editions of its lines and clauses go with it.
    bills::execute(*Connection(),
                   QStringLiteral("DELETE FROM TAS098 WHERE ImprintNo IN (SELECT ImprintNo FROM TAS097 WHERE BlKindNo = :Kind AND BlNo = :No)"), bill);
    // Must follow the TAS098 delete, whose subquery finds its ImprintNo values through these rows.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAS097 WHERE BlKindNo = :Kind AND BlNo = :No"), bill);
    // Contracts that pointed to this one stay; both halves of their reference are emptied
    // together, so none names a contract that is gone.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TBC046 SET ShiftToBlKindNo = NULL, ShiftToBlNo = NULL WHERE ShiftToBlKindNo = :Kind AND ShiftToBlNo = :No"),
                   bill);
}

} // namespace orvia::modules::contracts
