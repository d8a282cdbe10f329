/*
 * Adds the depot's own steps to the shared save and delete, each override calling its base first.
 * BeforeSave refuses a duplicate mnemonic code, a server check is queued once the row is posted,
 * and a delete takes keepers and outside mapping along. The two static methods need no rule
 * object; the form calls them directly.
 */
#include "modules/products/depots/TTAF062Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TTAF062Rule::TTAF062Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("DepotName,DepotCode,AscrpComNo"), QStringLiteral("TAF062"))
{
}

// The depot itself is left out by number. With 001 virtual and 002 in the same company, asking for
// 001 gives false and for 002 true.
bool TTAF062Rule::HasOtherDummyDepot(TADOConnection& connection, const QString& comNo, const QString& depotNo)
{
    return !bills::openRows(connection,
                            QStringLiteral("SELECT DepotNo FROM TAF062 WHERE AscrpComNo = :Com AND DummyDepotMark = 1 AND DepotNo <> :No"),
                            {{QStringLiteral("Com"), Variant(comNo)}, {QStringLiteral("No"), Variant(depotNo)}})
                ->IsEmpty();
}

void TTAF062Rule::BeforeSave()
{
    TGoodsCodeRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    // The company is not in the condition, so a code clashes across companies too.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 DepotNo FROM TAF062 WHERE DepotCode = :Code AND DepotNo <> :No"),
                                {{QStringLiteral("Code"), Variant(fieldText(master(), QStringLiteral("DepotCode")))},
                                 {QStringLiteral("No"), Variant(Key())}});
    if (!same->IsEmpty()) {
        const TField& f = master().FieldByName(QStringLiteral("DepotCode"));
        throw EDatabaseError(QStringLiteral("字段\"%1\"重复！").arg(f.DisplayLabel()));
    }
}

void TTAF062Rule::AfterAppendPost()
{
    TGoodsCodeRule::AfterAppendPost();
    // Queued after the post, so that the check sees the row as written.
    queueGoodsCheck(*Connection(), QStringLiteral("TAF062"), Key(), QStringLiteral("SAVE"));
}

void TTAF062Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    queueGoodsCheck(*Connection(), QStringLiteral("TAF062"), Key(), QStringLiteral("SAVE"));
}

void TTAF062Rule::BeforeDeleteBill()
{
    TGoodsCodeRule::BeforeDeleteBill();
    // Runs before the depot is deleted, so no keeper row is left naming it.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF089 WHERE DepotNo = :No"), {{QStringLiteral("No"), Variant(Key())}});
    // A depot taken over from outside loses its mapping with it.
    DeleteOutsideNoMapping(QStringLiteral("TAF062"), Key(), true, Connection());
}

// Commit comes last, so an exception between delete and insert leaves without it. Blank entries
// are skipped: {"E1 ", ""} stores E1 alone.
void TTAF062Rule::SaveDepotKeepers(TADOConnection& connection, const QString& depotNo, const QStringList& employees)
{
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF062"), ModifyHandle));
    bills::execute(connection, QStringLiteral("DELETE FROM TAF089 WHERE DepotNo = :No"), {{QStringLiteral("No"), Variant(depotNo)}});
    for (const QString& emp : employees)
        if (const QString e = emp.trimmed(); !e.isEmpty())
            bills::execute(connection, QStringLiteral("INSERT INTO TAF089 (DepotNo, ManageEmpNo) VALUES (:No, :Emp)"),
                           {{QStringLiteral("No"), Variant(depotNo)}, {QStringLiteral("Emp"), Variant(e)}});
    tx.commit();
}

} // namespace orvia::modules::products
