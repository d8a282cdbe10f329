/*
 * Vets an expense application before it is stored and looks up the bill types linked to a subject.
 * On any save other than a delete, the amount is tested first, then the required fields, and then
 * the application's kind is written into its lines. The base rule runs last, so it sees lines that
 * are already stamped. The CheckLines flag and a function switch together decide whether the field
 * check covers the lines too.
 */
#include "modules/expenses/applications/TTCA027Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::expenses {

namespace {

const QString RequiredMaster = QStringLiteral("EmpNo,DeptNo,PayoutSubjectNo,ApplySum,ApplyDt");
// Applications by receipts are checked line by line (function 78).
const QString LineCheckFunction = QStringLiteral("78");

} // namespace

const QString& TTCA027Rule::Kind()
{
    static const QString kind = QStringLiteral("TCA027");
    return kind;
}

std::vector<std::pair<QString, QString>> TTCA027Rule::BillTypesOf(TADOConnection& connection, const QString& subject, bool accounting)
{
    std::vector<std::pair<QString, QString>> out;
    // Without a subject the result is empty and no query is sent.
    if (subject.isEmpty()) return out;
    // Expense subjects' links carry the payout type "FYZC"; any other is an accounting subject's.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT T.BillTypeNo, T.BillTypeName FROM TAC007 L INNER JOIN TAC004 T ON T.BillTypeNo = L.BillTypeNo "
                                               "WHERE L.ChargeSubjectNo = :S AND T.StopUseState = 1 AND "
                                               "(CASE WHEN COALESCE(L.PayoutType, 'FYZC') = 'FYZC' THEN 0 ELSE 1 END) = :A "
                                               "ORDER BY L.ListSn, T.BillTypeCode, T.BillTypeNo"),
                                {{QStringLiteral("S"), Variant(subject)}, {QStringLiteral("A"), Variant(accounting ? 1 : 0)}});
    for (rows->First(); !rows->Eof(); rows->Next()) out.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
    return out;
}

void TTCA027Rule::BeforeSave()
{
    // A delete skips all these checks and goes straight to the base rule, so an incomplete
    // application can still be removed.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The detail dataset is optional: without one, lines stays null and the steps on lines are
        // passed over.
        TADODataSet* lines = GetDatasetInfo(DatasetKind::Detail) ? GetDatasetInfo(DatasetKind::Detail)->DataSet : nullptr;
        const TField& sum = master.FieldByName(QStringLiteral("ApplySum"));
        // Null is tested before the value is read, and zero and negative amounts are refused along
        // with it.
        if (sum.IsNull() || sum.AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("申请金额必须大于零"));
        if (CheckLines && lines && IsFunctionInUse(LineCheckFunction, Connection())) {
            TCheckFields check(&master, QString(), lines, Connection());
            check.RequiredMasterFields = RequiredMaster;
            check.RequiredDetailFields = QStringLiteral("BillTypeNo,Sum");
            check.WriteMode = SaveMode;
            check.Check();
        } else {
            // The same master fields are required here as in the branch above, but the lines go
            // unchecked.
            checks::CheckRequiredFields(master, RequiredMaster);
        }
        // Every line carries the application's kind.
        if (lines && lines->Active()) {
            // A line still being edited is posted before the cursor moves through the lines.
            if (lines->State() != dsBrowse) lines->Post();
            for (lines->First(); !lines->Eof(); lines->Next())
                if (lines->FieldByName(QStringLiteral("BlKindNo")).AsString() != Kind()) {
                    // A line that already has the right kind is not edited, so it is not marked as
                    // changed for nothing.
                    lines->Edit();
                    lines->FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
                    lines->Post();
                }
        }
    }
    TDescribedRule::BeforeSave();
}

} // namespace orvia::modules::expenses
