/*
 * Guards the saving of an adjustment voucher in two stages. Before the save, missing fields, an
 * empty voucher or unequal sides raise an exception that stops it; after an insert or an edit is
 * posted, a server procedure checks the voucher by its number. Deleting skips the checks made
 * here.
 */
#include "modules/statements/adjustments/TTCC030Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::statements {

bool TTCC030Rule::IsBalanced()
{
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    // Posts a pending edit so the copy below includes the row still being typed.
    if (rows.State() != dsBrowse) rows.Post();
    Currency debit, credit;
    TDataSet copy;
    // Walking a clone leaves the current row of the detail dataset where it is.
    copy.Clone(rows);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        const TField& sum = copy.FieldByName(QStringLiteral("Sum"));
        const int side = copy.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        if (sum.IsNull()) continue;
        // Each row is rounded before it is added: three debits of 33.333 make 99.99, which does
        // not balance a credit of 100.00.
        if (side == 1) debit += sum.AsCurrency().rounded(2);
        else if (side == -1) credit += sum.AsCurrency().rounded(2);
    }
    return debit == credit;
}

void TTCC030Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (master.State() != dsBrowse) master.Post();
    checks::CheckRequiredFields(master, QStringLiteral("ComNo,AdjDt,RecDt"));
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (rows.State() != dsBrowse) rows.Post();
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    for (rows.First(); !rows.Eof(); rows.Next()) checks::CheckRequiredFields(rows, QStringLiteral("ReportTemplateNo,ReportProjNo,JDOrientation,Sum"));
    // Comes last because IsBalanced skips rows without an amount and finds zero rows balanced.
    if (!IsBalanced()) throw EDatabaseError(QStringLiteral("借贷金额不相等，请检查！"));
}

void TTCC030Rule::checkOnServer()
{
    const TField& number = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("AdjVoucherBN"));
    bills::callProcedure(*Connection(), QStringLiteral("CheckAdjustVoucher;1"), {{QStringLiteral("@AdjVoucherBN"), Variant(number.AsString().trimmed())}});
}

void TTCC030Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    checkOnServer();
}

void TTCC030Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    checkOnServer();
}

} // namespace orvia::modules::statements
