/*
 * Guards the saving and deleting of an accrual bill, and holds the arithmetic that splits an
 * amount into shares. BeforeSave runs from the required fields to the subject, then the month,
 * then the shares, and a step that fails throws, so later steps can rely on the earlier ones. It
 * may change the datasets on the way: AccrualMonth is derived from the business date, and shares
 * without an amount are removed. The data server's own check is called after the bill is posted,
 * or ahead of a delete, and needs a bill number.
 */
#include "modules/ledger/accruals/TTCC026Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cstdlib>

namespace orvia::modules::ledger {

namespace {

// Currency keeps four decimals: a cent is 100 of its units.
constexpr int64_t Cent = 100;

// Packs year and month into one number: 15 March 2024 gives 2024 * 100 + 3 = 202403.
// checkMonthFree takes it apart again with / 100 and % 100 for its message.
int accrualMonth(const DateTime& day)
{
    const QDate date = day.toQDateTime().date();
    return date.year() * 100 + date.month();
}

} // namespace

TTCC026Rule::TTCC026Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

const QString& TTCC026Rule::Kind()
{
    static const QString kind = QStringLiteral("TCC026");
    return kind;
}

// Counts in whole cents, so the shares add up exactly to the total rounded to cents. 100.00 over 3
// is 10000 cents: (20000 + 3) / 6 = 3333 for the first two, and 10000 - 6666 = 3334 for the last.
std::vector<Currency> TTCC026Rule::EvenShares(const Currency& total, int count)
{
    std::vector<Currency> shares;
    // No shares gives an empty list, and keeps the division below from meeting a zero count.
    if (count <= 0) return shares;
    const int64_t cents = total.rounded(2).scaled() / Cent;
    // The sign is taken off before rounding because integer division cuts toward zero. -0.05 over
    // 2 becomes (10 + 2) / 4 = 3 cents, so -0.03, and -0.02 is left for the last.
    const int64_t sign = cents < 0 ? -1 : 1;
    // A share to the cent, halves away from zero.
    const int64_t each = sign * ((2 * std::llabs(cents) + count) / (2 * int64_t(count)));
    for (int i = 0; i + 1 < count; ++i) shares.push_back(Currency::fromScaled(each * Cent));
    shares.push_back(Currency::fromScaled((cents - each * (count - 1)) * Cent));
    return shares;
}

// Does not return: the callback has to run first because the throw ends the save. The zero total
// in tidyShares throws directly and so does not trigger the callback.
void TTCC026Rule::refuse(const QString& message)
{
    if (OnCheckFailed) OnCheckFailed();
    throw EDatabaseError(message);
}

// The parent test comes first, so a subject that has children gets the message about leaf
// subjects. A number that is neither a parent nor a subject itself falls through to the second
// message.
void TTCC026Rule::checkSubject(const QString& subject)
{
    const bills::SqlArgs args{{QStringLiteral("S"), Variant(subject)}};
    if (!bills::openRows(*Connection(), QStringLiteral("SELECT 1 FROM TAC001 WHERE ParentNo = :S"), args)->IsEmpty())
        refuse(QStringLiteral("费用计提科目非末级科目，请选择末级科目！"));
    if (bills::openRows(*Connection(), QStringLiteral("SELECT 1 FROM TAC001 WHERE ChargeSubjectNo = :S"), args)->IsEmpty())
        refuse(QStringLiteral("费用计提科目不存在，请选择末级科目！"));
}

// Brings AccrualMonth in line with OperationDt before searching, since the search compares the
// stored month of the other bills with the one computed here.
void TTCC026Rule::checkMonthFree(TADODataSet& master)
{
    const int month = accrualMonth(master.FieldByName(QStringLiteral("OperationDt")).AsDateTime());
    if (master.FieldByName(QStringLiteral("AccrualMonth")).AsInteger() != month) {
        // A row already being inserted or edited must not be put into edit again.
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(QStringLiteral("AccrualMonth")).SetValue(month);
        master.Post();
    }
    // Leaving out the bill's own number lets a stored bill be saved again without finding itself
    // as the duplicate.
    auto other = bills::openRows(*Connection(),
                                 QStringLiteral("SELECT ComNm, ChargeSubjectName FROM VCC026 V INNER JOIN TCC026 M ON M.ID = V.ID "
                                                "WHERE M.ComNo = :C AND M.ChargeSubjectNo = :S AND M.AccrualMonth = :M AND M.BlNo <> :N"),
                                 {{QStringLiteral("C"), master.FieldByName(QStringLiteral("ComNo")).Value()},
                                  {QStringLiteral("S"), master.FieldByName(QStringLiteral("ChargeSubjectNo")).Value()},
                                  {QStringLiteral("M"), Variant(month)},
                                  {QStringLiteral("N"), Variant(master.FieldByName(QStringLiteral("BlNo")).AsString().trimmed())}});
    if (other->IsEmpty()) return;
    // The month is padded to two digits, so 202403 reads 2024-03.
    refuse(other->FieldByName(QStringLiteral("ComNm")).AsString().trimmed() + QStringLiteral("在") +
           QStringLiteral("%1-%2").arg(month / 100).arg(month % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("月份已计提") +
           other->FieldByName(QStringLiteral("ChargeSubjectName")).AsString().trimmed());
}

void TTCC026Rule::tidyShares(TADODataSet& master)
{
    TADODataSet& shares = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    // A share still being typed is posted first, so that the loop reads its amount.
    if (shares.State() != dsBrowse) shares.Post();
    Currency total;
    std::vector<int> empty;
    for (shares.First(); !shares.Eof(); shares.Next()) {
        const TField& sum = shares.FieldByName(QStringLiteral("ApportSum"));
        if (sum.IsNull() || sum.AsCurrency() == Currency()) {
            // Positions are only noted here, as deleting inside the loop would move the rows it
            // has yet to visit.
            empty.push_back(shares.RecNo());
            continue;
        }
        total += sum.AsCurrency();
        shares.Edit();
        shares.FieldByName(QStringLiteral("BlKindNo")).SetValue(master.FieldByName(QStringLiteral("BlKindNo")).Value());
        shares.Post();
    }
    // Tested before the deletions, so a refused bill keeps its zero rows. It is the sum that
    // counts: shares of 50 and -50 are refused too.
    if (total == Currency()) throw EDatabaseError(QStringLiteral("请确保至少一个部门的金额不为零。"));
    // From the last, so that the positions of the others stay.
    for (auto at = empty.rbegin(); at != empty.rend(); ++at) {
        shares.SetRecNo(*at);
        shares.Delete();
    }
}

void TTCC026Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A delete needs neither complete fields nor a free month, so it leaves before the checks.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Must come before the other checks, which read the company, subject and date as given.
    checks::CheckRequiredFields(master, QStringLiteral("BlNo,ComNo,ChargeSubjectNo,RecManNo,RecDt,OperationDt"));
    checkSubject(master.FieldByName(QStringLiteral("ChargeSubjectNo")).AsString().trimmed());
    checkMonthFree(master);
    tidyShares(master);
}

void TTCC026Rule::queueServerCheck()
{
    const QString no = GetBillNo().toStringOr(QString()).trimmed();
    if (no.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("CheckClosedMonth;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(Kind())}, {QStringLiteral("@BlNo"), Variant(no)}});
}

void TTCC026Rule::BeforeDeleteBill()
{
    queueServerCheck();
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::ledger
