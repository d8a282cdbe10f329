/*
 * Guards a ledger registration around its save and its deletion. BeforeSave checks the header and
 * the lines in the datasets before the base rule goes on. After the base rule's post step,
 * numberSerialRows calls the server procedure for the units, and the same procedure with its
 * delete flag runs before a bill goes. TypedSerials and SalesLinks have to be filled in before the
 * save, since the post steps hand them over.
 */
#include "modules/projects/ledger/TTBD007Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::projects {

const QString& TTBD007Rule::Kind()
{
    static const QString kind = QStringLiteral("TBD007");
    return kind;
}

TTBD007Rule::TTBD007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTBD007Rule::BeforeSave()
{
    // A deletion skips these checks, so a registration with incomplete lines can still be removed.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& registration = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(registration, QStringLiteral("UserNo,RegDt,RegManNo,SplNo,SplTypeNo"));
        TADODataSet& lines = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
        if (!lines.IsEmpty()) {
            const TBookmark at = lines.GetBookmark();
            // Every line, not only the current one; a refused line is left current.
            for (lines.First(); !lines.Eof(); lines.Next()) {
                checks::CheckRequiredFields(lines, QStringLiteral("EquipmentNo,RowNo,Num,GuaranteeStartDt,GuaranteeCourse"));
                // Only the dates count, not the times, and equal dates pass: 1 May to 1 May is
                // accepted, 2 May to 1 May is refused.
                if (lines.FieldByName(QStringLiteral("GuaranteeStartDt")).AsDateTime().date() >
                    lines.FieldByName(QStringLiteral("GuaranteeCourse")).AsDateTime().date())
                    throw Exception(QStringLiteral("\"保修截止日期\"必须大于\"保修起始日期\"!"));
            }
            lines.GotoBookmark(at);
        }
    }
    TDescribedRule::BeforeSave();
}

// The typed serials travel only with a save; a deletion sends an empty text beside @Delete = 1.
void TTBD007Rule::numberSerialRows(bool deleting)
{
    const TField& no = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("EquipmentRegNo"));
    bills::callProcedure(*Connection(), QStringLiteral("LedgerSerialRows;1"),
                         {{QStringLiteral("@EquipmentRegNo"), Variant(no.AsString().trimmed())},
                          {QStringLiteral("@Delete"), Variant(deleting ? 1 : 0)},
                          {QStringLiteral("@Serials"), Variant(deleting ? QString() : TypedSerials)}});
}

void TTBD007Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    numberSerialRows(false);
    // Links are sent only on a first save, after the unit rows were handled; AfterEditPost sends
    // none.
    if (SalesLinks.isEmpty()) return;
    const TField& no = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("EquipmentRegNo"));
    bills::callProcedure(*Connection(), QStringLiteral("LedgerSalesLinks;1"),
                         {{QStringLiteral("@EquipmentRegNo"), Variant(no.AsString().trimmed())}, {QStringLiteral("@Links"), Variant(SalesLinks)}});
}

void TTBD007Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    numberSerialRows(false);
}

void TTBD007Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // Before the lines go: the server refuses while a demand names a unit.
    numberSerialRows(true);
}

} // namespace orvia::modules::projects
