/*
 * Saves payment-plan pools and keeps a company in one pool at most. The membership is stored
 * twice, as rows of TBF013_1, which the checks read, and as the comma list ComNoList of TBF013. A
 * save of the record comes through the after-post hooks and writeMembers, a set action through
 * SetPoolCompanies, and both end in writeCompanies, which writes the two forms together. Once a
 * payment application names a pool, its companies are fixed and it cannot be deleted, but its
 * managers may still change.
 */
#include "modules/contracts/plans/TTBF013Rule.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

// Keeps the order of first appearance: '01', 02,,02 gives 01 and 02. A key left in twice would be
// inserted twice by writeCompanies and refused by the unique index.
QStringList PoolKeyList(const QString& commaList)
{
    QStringList out;
    for (QString key : commaList.split(u',', Qt::SkipEmptyParts)) {
        key = key.trimmed();
        // The length test keeps a lone quote from counting as an opening and a closing one; the
        // second trim removes blanks inside the quotes.
        if (key.size() >= 2 && key.startsWith(u'\'') && key.endsWith(u'\'')) key = key.mid(1, key.size() - 2).trimmed();
        if (!key.isEmpty() && !out.contains(key)) out << key;
    }
    return out;
}

TTBF013Rule::TTBF013Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TContractCodeRule(connection, descriptor, master, list, Checks())
{
}

TCodeTableChecks TTBF013Rule::Checks()
{
    return {.Required = QStringLiteral("PayPlanPoolName,PayPlanPoolCode"),
            .Uniques = {{QStringLiteral("PayPlanPoolName")}, {QStringLiteral("PayPlanPoolCode")}}};
}

QStringList TTBF013Rule::CompaniesOfOtherPools(TADOConnection& connection, const QString& poolNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ComNo FROM TBF013_1 WHERE PayPlanPoolNo <> :Pool ORDER BY ComNo"),
                                {{QStringLiteral("Pool"), Variant(poolNo)}});
    QStringList out;
    for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

QString TTBF013Rule::PoolOfCompany(TADOConnection& connection, const QString& comNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT PayPlanPoolNo FROM TBF013_1 WHERE ComNo = :Com"), {{QStringLiteral("Com"), Variant(comNo)}});
    // The first row is enough, since the unique index allows a company only one.
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

// The schema is asked first because a query on a table the account set lacks would fail.
bool TTBF013Rule::IsPoolUnused(TADOConnection& connection, const QString& poolNo)
{
    // An account set without payment applications has nothing that names a pool.
    if (!schema::Schema::accountSet().table(QStringLiteral("TCB020"))) return true;
    return bills::openRows(connection, QStringLiteral("SELECT PayPlanPoolNo FROM TCB020 WHERE PayPlanPoolNo = :Pool"),
                           {{QStringLiteral("Pool"), Variant(poolNo)}})
        ->IsEmpty();
}

// The caller must have a transaction open, as the delete, the inserts and the list have to stand
// or fall together. The check comes before the delete, so that a refusal can name the company.
void TTBF013Rule::writeCompanies(const QString& poolNo, const QStringList& companies)
{
    const QStringList taken = CompaniesOfOtherPools(*Connection(), poolNo);
    for (const QString& com : companies)
        if (taken.contains(com)) {
            auto name = bills::openRows(*Connection(), QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :Com"), {{QStringLiteral("Com"), Variant(com)}});
            throw EDatabaseError(QStringLiteral("公司:%1已归属于另一付款计划！").arg(name->IsEmpty() ? com : name->Fields(0).AsString().trimmed()));
        }
    const bills::SqlArgs pool{{QStringLiteral("Pool"), Variant(poolNo)}};
    // All rows go first, so that companies the pool keeps can be inserted again: a change from
    // 01,02 to 02,03 deletes 01 and 02, then inserts 02 and 03.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBF013_1 WHERE PayPlanPoolNo = :Pool"), pool);
    // The unique index of ComNo refuses a company another client put in a pool meanwhile.
    for (const QString& com : companies)
        bills::execute(*Connection(), QStringLiteral("INSERT INTO TBF013_1 (PayPlanPoolNo, ComNo) VALUES (:Pool, :Com)"),
                       {{QStringLiteral("Pool"), Variant(poolNo)}, {QStringLiteral("Com"), Variant(com)}});
    // Written by a statement of its own, so the list matches the rows just inserted; no companies
    // are stored as null.
    bills::execute(*Connection(), QStringLiteral("UPDATE TBF013 SET ComNoList = :List WHERE PayPlanPoolNo = :Pool"),
                   {{QStringLiteral("List"), companies.isEmpty() ? Variant::null() : Variant(companies.join(u','))}, {QStringLiteral("Pool"), Variant(poolNo)}});
}

void TTBF013Rule::writeMembers()
{
    TDataSet& pool = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString no = pool.FieldByName(QStringLiteral("PayPlanPoolNo")).AsString().trimmed();
    const TField& list = pool.FieldByName(QStringLiteral("ComNoList"));
    const QStringList companies = PoolKeyList(list.IsNull() ? QString() : list.AsString());
    if (SaveMode == SaveModes::Modify && !IsPoolUnused(*Connection(), no)) {
        // Its companies stay as the payment applications know them.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ComNo FROM TBF013_1 WHERE PayPlanPoolNo = :Pool ORDER BY ComNo"),
                                      {{QStringLiteral("Pool"), Variant(no)}});
        QStringList kept;
        for (; !stored->Eof(); stored->Next()) kept << stored->Fields(0).AsString().trimmed();
        // Sorted like the stored keys, so that 02,01 counts as unchanged against the rows 01 and
        // 02.
        QStringList sorted = companies;
        sorted.sort();
        if (sorted != kept) throw EDatabaseError(QStringLiteral("该付款计划池已被付款申请使用，不能修改归属公司！"));
        // The rows already match, so nothing is written; other changes to the record, such as its
        // managers, are still saved.
        return;
    }
    writeCompanies(no, companies);
}

void TTBF013Rule::AfterAppendPost()
{
    TContractCodeRule::AfterAppendPost();
    writeMembers();
}

void TTBF013Rule::AfterEditPost()
{
    TContractCodeRule::AfterEditPost();
    // Runs inside the save's transaction, so an exception from the member check refuses the whole
    // save.
    writeMembers();
}

void TTBF013Rule::BeforeDeleteBill()
{
    TContractCodeRule::BeforeDeleteBill();
    const QString no = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("PayPlanPoolNo")).AsString().trimmed();
    if (!IsPoolUnused(*Connection(), no)) throw EDatabaseError(QStringLiteral("该付款计划池已被付款申请使用，不能删除！"));
    // Rows left behind would keep their companies taken for all other pools.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBF013_1 WHERE PayPlanPoolNo = :Pool"), {{QStringLiteral("Pool"), Variant(no)}});
}

void TTBF013Rule::SetPoolCompanies(const QString& poolNo, const QString& companies)
{
    if (!IsPoolUnused(*Connection(), poolNo)) throw EDatabaseError(QStringLiteral("该付款计划池已被付款申请使用，不能修改归属公司！"));
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    writeCompanies(poolNo, PoolKeyList(companies));
    tx.commit();
}

// Managers have no rows of their own and may serve several pools, so only the comma list is
// rewritten, without asking whether the pool is in use.
void TTBF013Rule::SetPoolManagers(const QString& poolNo, const QString& managers)
{
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    const QStringList keys = PoolKeyList(managers);
    bills::execute(*Connection(), QStringLiteral("UPDATE TBF013 SET ManageEmpNoList = :List WHERE PayPlanPoolNo = :Pool"),
                   {{QStringLiteral("List"), keys.isEmpty() ? Variant::null() : Variant(keys.join(u','))}, {QStringLiteral("Pool"), Variant(poolNo)}});
    tx.commit();
}

} // namespace orvia::modules::contracts
