/*
 * Maintains the rows of TEA001 in a single-table form: the master dataset edits one row while the
 * result dataset lists rows of the same table. Describe() fixes the datasets and the key, the
 * constructor builds the edits and the two query fields, and CreateRule() hands both datasets to
 * the local rule that checks saves and deletes. Showing the form lists everything at first, and
 * GetQueryCondition() turns the query fields into a filter.
 */
#include "modules/production/structure/TTEA001Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QLineEdit>

namespace orvia::modules::production {

namespace {

const QString Kind = QStringLiteral("TEA001");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTEA001Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("WorkingProNo"); }

protected:
    void BeforeSave() override
    {
        // A delete skips the check, so a row with a blank name or code can still be removed.
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("WorkingProName,WorkingProCode"));
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // Routings, bills of materials and order materials keep naming the operation: asked inside the delete.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(Kind)},
                              {QStringLiteral("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("WorkingProNo")).Value()}});
    }
};

} // namespace

TBillFormDescriptor TTEA001Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("WorkingProNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TEA001"), QStringLiteral("WorkingProNo,WorkingProName,WorkingProCode,StopUseState"),
                field("WorkingProCode")};
    d.Result = {Kind, QStringLiteral("SELECT * FROM TEA001"), {}, field("WorkingProCode")};
    return d;
}

TTEA001Form::TTEA001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA001Form"));
    setWindowTitle(QStringLiteral("标准工序设置"));
    MasterEdit(field("WorkingProNo"), QStringLiteral("工序编号:"))->setEnabled(false);
    MasterEdit(field("WorkingProName"), QStringLiteral("工序名称:"));
    MasterEdit(field("WorkingProCode"), QStringLiteral("助记码:"));
    TConditionRows query = QueryPanelRows();
    QName = query.Edit("QName", "工序名称:");
    QCode = query.Edit("QCode", "助记码:");
}

std::unique_ptr<TRule> TTEA001Form::CreateRule()
{
    // The detail argument is null because the form has no lines below its master row.
    return std::make_unique<TTEA001Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTEA001Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTEA001Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition 1=1 restricts nothing, so the first showing lists every row; a result that is
    // already open is left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Starts from 1=1 so that each filled field can simply append its own AND. With "cut" typed as the
// name and the code left blank, the text becomes 1=1 AND WorkingProName LIKE, the pattern, then
// ESCAPE '\'. Only the fixed column names are put into the SQL text directly; the typed text goes
// through value(). Input of spaces alone counts as blank.
TSqlCondition TTEA001Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    for (auto [edit, column] : {std::pair{QName, "WorkingProName"}, {QCode, "WorkingProCode"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

} // namespace orvia::modules::production
