/*
 * Turns the open exchange differences of a calculation into a new, unsaved voucher in the entry
 * form. RowsOf reads the differences from a view, Lines computes the voucher lines and the
 * balancing line from them, and Fill writes head and lines into the form's datasets. Lines touches
 * no database or form, so the arithmetic stands apart from the entry. Fill ends by giving the
 * source rows to the form's rule.
 */
#include "modules/ledger/currency/TExchangeVoucher.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/ledger/posting/TCreateVoucher.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::ledger {

namespace {

const QString Brief = QStringLiteral("汇兑损益结转");

// To the cent, halves to the even cent.
Currency centsHalfEven(const Currency& c)
{
    // A scaled unit is a ten-thousandth, so 100 units make a cent. Division truncates towards zero
    // and the remainder keeps the sign of v, hence the two mirrored branches. 0.0250 gives q 2, r
    // 50 and stays at 2 cents; 0.0350 gives q 3, r 50 and goes to 4; -0.0350 goes to -4.
    const int64_t v = c.scaled(), q = v / 100, r = v % 100;
    int64_t cents = q;
    if (r > 50 || (r == 50 && (q % 2 != 0))) cents = q + 1;
    else if (r < -50 || (r == -50 && (q % 2 != 0))) cents = q - 1;
    return Currency::fromScaled(cents * 100);
}

QString trimmed(TDataSet& d, const char* field) { return d.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

std::vector<TExchangeVoucher::Row> TExchangeVoucher::RowsOf(TDataSet& view)
{
    std::vector<Row> out;
    // Walks the view from its first row and leaves it at the end. A negative direction becomes -1
    // and anything else, zero included, becomes 1, so the side arithmetic in Lines needs no third
    // case.
    for (view.First(); !view.Eof(); view.Next())
        out.push_back({trimmed(view, "CalcNo"), trimmed(view, "SubjectNo"), view.FieldByName(QStringLiteral("JDOrientation")).AsInteger() < 0 ? -1 : 1,
                       view.FieldByName(QStringLiteral("EndExchangeRate")).AsFloat(), view.FieldByName(QStringLiteral("ExchangePALBalance")).AsCurrency(),
                       trimmed(view, "SquareManTypeNo"), trimmed(view, "SquareManNo")});
    return out;
}

// A debit-side row of 100.00 gives a debit of 100.00, and a credit-side row of 30.00 a credit of
// 30.00. The gain is then 100.00 - 30.00 = 70.00, credited to the exchange subject, and both sides
// total 100.00.
std::vector<TExchangeVoucher::Line> TExchangeVoucher::Lines(const std::vector<Row>& rows, const QString& exchangeSubject)
{
    std::vector<Line> out;
    // What the rounded differences move to the gain side: a gain is credited.
    Currency gain;
    for (const Row& r : rows) {
        const Currency d = r.difference;
        const Currency cents = centsHalfEven(d);
        gain = r.subjectSide < 0 ? gain - cents : gain + cents;
        // Amounts on lines are not negative: a shrinking balance switches the side instead. A
        // difference of -5.00 on a debit-side subject becomes a credit of 5.00. Zero counts as
        // growing and still gives a line.
        const bool grows = d >= Currency();
        out.push_back({r.subjectNo, grows ? r.subjectSide : -r.subjectSide, grows ? d : -d, r.partyType, r.party, true});
    }
    if (gain != Currency()) out.push_back({exchangeSubject, gain > Currency() ? -1 : 1, gain > Currency() ? gain : -gain, {}, {}, false});
    return out;
}

void TExchangeVoucher::Fill(TTCC001Form& form, TADOConnection& connection, const QString& comNo, const std::vector<Row>& rows, int year, int month)
{
    // Asked for before the form is touched, so a missing voucher type raises while the form is
    // still as it was.
    const QString type = TCreateVoucher(connection).AutoVoucherType();
    // First of the month, plus one month, less one day: December 2024 goes through 2025-01-01 to
    // 2024-12-31.
    const QDate day = LastDayOfMonth(year, month);
    form.SetUIMode(QStringLiteral("UIEPNew"));
    if (form.GetFormState() != FormStates::Append && !form.Action(QStringLiteral("actAppend"))->Execute())
        throw Exception(QStringLiteral("不能新增凭证。"));
    TADODataSet& head = form.datasetMaster;
    if (head.State() == dsBrowse) head.Edit();
    head.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(comNo));
    head.FieldByName(QStringLiteral("VoucherTypeNo")).SetValue(Variant(type));
    head.FieldByName(QStringLiteral("VoucherDt")).SetValue(Variant(DateTime::fromQDate(day)));
    head.FieldByName(QStringLiteral("BlNum")).SetValue(Variant(0));
    head.FieldByName(QStringLiteral("ShiftToType")).SetValue(Variant(QStringLiteral("6")));

    TADODataSet& detail = form.datasetDetail;
    // Clears what the new voucher already holds. The loop has no Next because a delete leaves the
    // cursor on the following row.
    if (detail.State() == dsEdit || detail.State() == dsInsert) detail.Cancel();
    for (detail.First(); !detail.Eof();) detail.Delete();
    // Blank keys are stored as NULL, as on the balancing line, which has no party.
    auto text = [](const QString& t) { return t.isEmpty() ? Variant::null() : Variant(t); };
    for (const Line& l : Lines(rows, GetSysCfgText(QStringLiteral("HDSY"), &connection).trimmed())) {
        detail.Append();
        detail.FieldByName(QStringLiteral("Brief")).SetValue(Variant(Brief));
        detail.FieldByName(QStringLiteral("SubjectNo")).SetValue(text(l.subjectNo));
        // A difference moves book currency only: without a rate on the line the
        // entry form neither turns the amount into a foreign one nor back.
        detail.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant::null());
        detail.FieldByName(l.side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(Variant(l.sum));
        detail.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(Currency()));
        detail.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(text(l.partyType));
        detail.FieldByName(QStringLiteral("SquareManNo")).SetValue(text(l.party));
        detail.FieldByName(QStringLiteral("ShiftToMark")).SetValue(Variant(l.carried));
        detail.Post();
    }
    // Built from the source rows and not from the lines, so the balancing line is not among them.
    // The rule needs these keys to know which differences the voucher carries.
    std::vector<TTCC001Rule::ExchangeRow> carried;
    for (const Row& r : rows) carried.push_back({r.calcNo, r.subjectNo, r.partyType, r.party});
    if (TTCC001Rule* rule = form.VoucherRule()) rule->SetExchangeRows(std::move(carried));
}

} // namespace orvia::modules::ledger
