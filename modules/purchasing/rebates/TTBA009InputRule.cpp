/*
 * Completes and checks a transfer-out bill just before it is saved. BeforeSave requires company,
 * date and amount, refuses a second bill for the company's month, then stores the month and the
 * tax split before the base rule goes on. MonthTaken and TakenMonthText are static so that the
 * form can give the same warning while a bill is being edited.
 */
#include "modules/purchasing/rebates/TTBA009InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia::modules::purchasing {

const QString& TTBA009InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA009");
    return kind;
}

TTBA009InputRule::TTBA009InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

const QString& TTBA009InputRule::TakenMonthText()
{
    static const QString text = QStringLiteral("年月 重复。本单据只允许每公司每月制一张！");
    return text;
}

bool TTBA009InputRule::MonthTaken(TADOConnection& connection, const QString& company, const QString& yearMonth, const QString& billNo)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT BlNo FROM TBA009 WHERE ComNo = :Com AND YearMonth = :Month AND BlNo <> :No"),
                                {{QStringLiteral("Com"), company}, {QStringLiteral("Month"), yearMonth}, {QStringLiteral("No"), billNo}});
    return !rows->IsEmpty();
}

void TTBA009InputRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& bill = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The derived fields are written below, which needs an edit state; a bill already being
        // edited or inserted is left as it is.
        if (bill.State() == dsBrowse && !bill.IsEmpty()) bill.Edit();
        // Comes first because the month and the split are derived from these fields.
        checks::CheckRequiredFields(bill, QStringLiteral("ComNo,OperationDt,TxSum"));
        const QString company = bill.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        const QString month = bill.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date().toString(QStringLiteral("yyyyMM"));
        // One bill a company and month; the unique index settles two saves at once.
        if (MonthTaken(*Connection(), company, month, bill.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()))
            throw Exception(TakenMonthText());
        bill.FieldByName(QStringLiteral("YearMonth")).SetValue(Variant(month));
        // The company's own tax rate splits the amount, whatever the form previewed.
        auto rate = bills::openRows(*Connection(), QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = :Com"),
                                    {{QStringLiteral("Com"), company}});
        // Rounding to four places strips floating-point residue, so 0.13000001 is used and stored
        // as 0.13. A missing company or rate counts as 0, which makes the whole amount untaxed.
        const double taxrate = rate->IsEmpty() || rate->Fields(0).IsNull() ? 0.0 : std::round(rate->Fields(0).AsFloat() * 10000.0) / 10000.0;
        const Currency sum = bill.FieldByName(QStringLiteral("TxSum")).AsCurrency();
        // 226 at 0.13 gives 226 / 1.13 = 200 untaxed and, by subtraction below, 26 tax, so the
        // parts add up to the sum.
        const Currency untaxed = sum / (Currency::fromInt(1) + Currency::fromDouble(taxrate));
        bill.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(taxrate));
        bill.FieldByName(QStringLiteral("UnTxSum")).SetAsCurrency(untaxed);
        bill.FieldByName(QStringLiteral("Tax")).SetAsCurrency(sum - untaxed);
    }
    // Runs last so that the base rule meets the month and the split already filled in; a delete
    // comes here directly.
    TDescribedRule::BeforeSave();
}

} // namespace orvia::modules::purchasing
