/*
 * Checks a contract before it is saved and clears what refers to it before it is deleted. Both
 * hooks run the base rule first and work on the master dataset's current record through the rule's
 * connection. A failed check throws EDatabaseError with the message for the user, which leaves
 * BeforeSave at once, so the later checks do not run.
 */
#include "modules/sales-contracts/contracts/TTBC046_BaseRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::sales_contracts {

namespace {

const QString Required = QStringLiteral("BlNo,BlKindNo,ContractNo,ContractName,ContractClsNo,ComNo,ExteriorUnitNo,ContractTypeNo,ContractSum,"
                                        "OperationDeptNo,OperationEmpNo");
// What hangs on a contract by its kind and number (its files go with the base's delete).
const char* const Dependents[] = {"TBF001", "TBC048", "TBC049"};

} // namespace

void TTBC046_BaseRule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A deletion needs none of the checks below; its work is in BeforeDeleteBill.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // A dataset in browse state takes no field values, so it is put into edit state first.
    if (m.State() == dsBrowse) m.Edit();
    // Set before the required check, which lists BlKindNo; on an append the rule's kind replaces
    // whatever the form wrote.
    if (SaveMode == SaveModes::Append) m.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
    checks::CheckRequiredFields(m, Required);
    const QString blNo = m.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const QString contractNo = m.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed();
    // Contract numbers are unique over every kind of contract.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE ContractNo = :Contract AND BlNo <> :No"),
                                {{QStringLiteral("Contract"), Variant(contractNo)}, {QStringLiteral("No"), Variant(blNo)}});
    if (same->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("合同号不能重复！"));
    const TField& inure = m.FieldByName(QStringLiteral("InureDt"));
    const TField& end = m.FieldByName(QStringLiteral("EndDt"));
    // Compared only when both dates are given, and by day, so times within a day play no part.
    if (!inure.IsNull() && !end.IsNull() && inure.AsDateTime().datePart() > end.AsDateTime().datePart())
        throw EDatabaseError(QStringLiteral("结束日期必须大于生效日期！"));
    // An amount of 0 passes; -0.01 is refused.
    if (m.FieldByName(QStringLiteral("ContractSum")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("合同金额必须大于等于零！"));
}

void TTBC046_BaseRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Read once from the record about to go; the same two values serve the three deletes and the
    // update.
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(m.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed())},
                              {QStringLiteral("No"), Variant(m.FieldByName(QStringLiteral("BlNo")).AsString().trimmed())}};
    // A table name cannot be a bound parameter, so it is put into the text from the fixed list;
    // the kind and number stay bound.
    for (const char* table : Dependents)
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(QLatin1String(table)), bill);
    // Other contracts that point to this one through their ShiftTo fields stay, but lose the
    // reference, which would otherwise name a deleted bill.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TBC046 SET ShiftToBlKindNo = NULL, ShiftToBlNo = NULL WHERE ShiftToBlKindNo = :Kind AND ShiftToBlNo = :No"),
                   bill);
}

} // namespace orvia::modules::sales_contracts
