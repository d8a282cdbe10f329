/*
 * Checks an offset voucher before it is saved: BeforeSave posts pending edits, tests the master's
 * fields, then walks the rows and adds up both sides, throwing EDatabaseError at the first check
 * that fails.
 */
#include "modules/ledger/common/TTAC069Rule.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

void TTAC069Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // The checks read posted values, so pending input goes in first.
    if (master.State() != dsBrowse) master.Post();
    const auto text = [&](const char* f) { return master.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    if (text("ComNo").isEmpty()) throw EDatabaseError(QStringLiteral("请选择公司！"));
    if (text("RelevancyComNo").isEmpty()) throw EDatabaseError(QStringLiteral("请选择关联公司！"));
    if (text("ComNo") == text("RelevancyComNo")) throw EDatabaseError(QStringLiteral("公司与关联公司不能相同！"));
    if (master.FieldByName(QStringLiteral("CounteractDt")).IsNull()) throw EDatabaseError(QStringLiteral("请选择抵消月份！"));
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (rows.State() != dsBrowse) rows.Post();
    Currency debit, credit;
    TDataSet clone;
    // The loop moves the clone's cursor, so the current row of the voucher's own dataset stays
    // where it is.
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const int row = clone.FieldByName(QStringLiteral("RowNo")).AsInteger();
        if (clone.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("第%1行的报表项目不能为空！").arg(row));
        // 1 is debit, -1 is credit. Each sum is rounded before it is added: three rows of 0.333
        // make 0.99.
        const int side = clone.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        if (side != 1 && side != -1) throw EDatabaseError(QStringLiteral("第%1行的借贷方向无效。").arg(row));
        (side == 1 ? debit : credit) += clone.FieldByName(QStringLiteral("Sum")).AsCurrency().rounded(2);
    }
    // Without this test a voucher with no rows would balance, 0 against 0.
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("抵消凭证没有分录，不能保存！"));
    if (!master.FieldByName(QStringLiteral("ProfitVoucherMark")).AsBoolean() && debit != credit)
        throw EDatabaseError(QStringLiteral("借贷方金额不相等，不能保存！"));
}

} // namespace orvia::modules::ledger
