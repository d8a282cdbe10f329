/*
 * Checks a shared-cost bill before it is saved or deleted and divides amounts to the cent.
 * BeforeSave tests the month first, which is all it adds for a delete, then the required fields,
 * the subject and the shares. It stamps the kept shares with the bill's kind and subject and drops
 * the empty ones last. ApportSubjectNo must be set beforehand, as the subject is taken from there
 * and not from the shares.
 */
#include "modules/expenses/sharedcost/TTCA007Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cstdlib>

namespace orvia::modules::expenses {

namespace {

// Currency keeps four decimals: a cent is 100 of its units.
constexpr int64_t Cent = 100;

} // namespace

const QString& TTCA007Rule::Kind()
{
    static const QString kind = QStringLiteral("TCA007");
    return kind;
}

std::vector<Currency> TTCA007Rule::EvenShares(const Currency& total, int count)
{
    std::vector<Currency> shares;
    if (count <= 0) return shares;
    // Rounding to two decimals first makes the division by a cent exact.
    const int64_t cents = total.rounded(2).scaled() / Cent;
    // The split is done on the absolute value and the sign put back at the end. Thus -0.05 over
    // two shares is 5 cents, 2 each with 1 left, and gives -0.03 and -0.02.
    const int64_t sign = cents < 0 ? -1 : 1, whole = std::llabs(cents);
    const int64_t each = whole / count, left = whole % count;
    for (int i = 0; i < count; ++i) shares.push_back(Currency::fromScaled(sign * (each + (i < left ? 1 : 0)) * Cent));
    return shares;
}

void TTCA007Rule::checkSubject()
{
    // The callback runs ahead of the throw, since nothing after the throw would be reached.
    auto refuse = [this](const QString& message) {
        if (OnSubjectInvalid) OnSubjectInvalid();
        throw EDatabaseError(message);
    };
    // The subject travels as a parameter. Table and key names cannot be parameters in SQL, so they
    // are put into the text.
    const bills::SqlArgs subject{{QStringLiteral("S"), Variant(ApportSubjectNo)}};
    // A subject that is the parent of another is not a leaf and is refused before its own
    // existence is looked up.
    if (!bills::openRows(*Connection(), QStringLiteral("SELECT 1 FROM %1 WHERE ParentNo = :S").arg(SubjectTable), subject)->IsEmpty())
        refuse(QStringLiteral("公共分摊科目非末级科目，请选择末级科目！"));
    if (bills::openRows(*Connection(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :S").arg(SubjectTable, SubjectKey), subject)->IsEmpty())
        refuse(QStringLiteral("公共分摊科目不存在，请选择末级科目！"));
}

void TTCA007Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // A bill of a month closed for business is neither saved nor deleted (the notice is shown by the check).
    if (const TField& month = master.FieldByName(QStringLiteral("OperationDt"));
        !month.IsNull() && !checks::CheckDateAfterCheckout(month.AsDateTime(), Connection()))
        throw EAbort(QString());
    // A delete needs no subject or shares. A bill without a month passes the check above, but on a
    // save the required fields below ask for it.
    if (SaveMode == SaveModes::Delete) return;
    checks::CheckRequiredFields(master, QStringLiteral("BlNo,RecManNo,RecDt,OperationDt"));
    TADODataSet& shares = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (ApportSubjectNo.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("\"%1\" 没有填写！").arg(shares.FieldByName(QStringLiteral("ChargeSubjectNo")).DisplayLabel()));
    checkSubject();
    // A share still being edited is posted so that the loop reads its final values.
    if (shares.State() != dsBrowse) shares.Post();
    // Shares of nothing are not kept; every share is checked, not only the one under the cursor.
    Currency total;
    std::vector<int> empty;
    for (shares.First(); !shares.Eof(); shares.Next()) {
        const TField& sum = shares.FieldByName(QStringLiteral("ApportSum"));
        // A share with no amount is only noted here, and its company is not asked for.
        if (sum.IsNull() || sum.AsCurrency() == Currency()) {
            empty.push_back(shares.RecNo());
            continue;
        }
        if (shares.FieldByName(QStringLiteral("ComNo")).AsString().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("“公司”没有填写！"));
        total = total + sum.AsCurrency();
        shares.Edit();
        shares.FieldByName(QStringLiteral("BlKindNo")).SetValue(master.FieldByName(QStringLiteral("BlKindNo")).Value());
        shares.FieldByName(QStringLiteral("ChargeSubjectNo")).SetValue(ApportSubjectNo.trimmed());
        shares.Post();
    }
    // Tested before anything is deleted, so a bill refused here keeps its empty rows on screen.
    if (total == Currency()) throw EDatabaseError(QStringLiteral("请确保至少一个部门的金额不为零。"));
    // From the last, so that the positions of the others stay.
    for (auto at = empty.rbegin(); at != empty.rend(); ++at) {
        // With rows 2 and 4 empty, 4 goes first and row 2 is still row 2.
        shares.SetRecNo(*at);
        shares.Delete();
    }
}

} // namespace orvia::modules::expenses
