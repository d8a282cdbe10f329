/*
 * Validates duties and holder registrations before they are written, and clears a duty's
 * dependants when it is deleted. Both rules read the master dataset's current row through
 * masterText and do their own save checks before calling TRule::BeforeSave, so an exception leaves
 * the base step undone. Deletion works the other way round: the base step runs first, then the
 * usage check, then the clean-up.
 */
#include "modules/organisation/duties/TTAX040Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

namespace {

QString masterText(TRule& rule, const char* field)
{
    return rule.GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

} // namespace

TTAX040Rule::TTAX040Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTAX040Rule::BeforeSave()
{
    // A delete skips the check, so a row with an empty name or class can still be removed.
    if (SaveMode != SaveModes::Delete)
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("DutyName,DutyClsNo"));
    TRule::BeforeSave();
}

void TTAX040Rule::BeforeDeleteBill()
{
    TRule::BeforeDeleteBill();
    const QString duty = masterText(*this, "DutyNo");
    // Refused inside the delete's batch while tasks name the duty.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAX040"))}, {QStringLiteral("@Key"), Variant(duty)}});
    // Reached only when the procedure above raised nothing; a refused delete therefore leaves the
    // holder's registration in place.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAX042 WHERE DutyNo = :Duty"), {{QStringLiteral("Duty"), Variant(duty)}});
}

TTAX042Rule::TTAX042Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTAX042Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("DutyNo,EmpNo"));
        // Another registration of the duty; the unique index on DutyNo backs it.
        const bool append = SaveMode == SaveModes::Append;
        // On a modify the registration's own row is excluded, or it would collide with itself. If
        // R5 registers duty D1, changing R5 looks for RegNo <> 'R5' and finds nothing, while
        // appending a second row for D1 finds R5 and is refused.
        auto other = bills::openRows(*Connection(),
                                     append ? QStringLiteral("SELECT RegNo FROM TAX042 WHERE DutyNo = :Duty")
                                            : QStringLiteral("SELECT RegNo FROM TAX042 WHERE DutyNo = :Duty AND RegNo <> :RegNo"),
                                     append ? bills::SqlArgs{{QStringLiteral("Duty"), Variant(masterText(*this, "DutyNo"))}}
                                            : bills::SqlArgs{{QStringLiteral("Duty"), Variant(masterText(*this, "DutyNo"))},
                                                             {QStringLiteral("RegNo"), Variant(masterText(*this, "RegNo"))}});
        if (!other->IsEmpty()) throw Exception(QStringLiteral("一项职责只能有一个负责人！"));
    }
    TRule::BeforeSave();
}

} // namespace orvia::modules::organisation
