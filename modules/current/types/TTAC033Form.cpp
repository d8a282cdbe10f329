/*
 * Maintains the tree of types in table TAC033: the form supplies the descriptor, edit fields and
 * search boxes, and the rule guards each save and delete. Before an append or edit the rule checks
 * name and code; after the post it has the stored paths rebuilt from the parent numbers. A delete
 * is refused while another type names this one as its parent. Form and rule work on the same
 * master and result datasets, which CreateRule hands over.
 */
#include "modules/current/types/TTAC033Form.h"

#include "modules/current/common/ListWindows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/DBControls.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace orvia::modules::current {

namespace {

bool found(TADOConnection& connection, const QString& sql, const bills::SqlArgs& args) { return !bills::openRows(connection, sql, args)->IsEmpty(); }

} // namespace

// The checks come before the inherited step, so a refused type never reaches it. Save modes other
// than append and modify go straight there.
void TTAC033Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(type, QStringLiteral("CATypeCode,CATypeName"));
        const TField& id = type.FieldByName(QStringLiteral("ID"));
        // The column name is written into the SQL and must come from this fixed list. The record's
        // own ID is left out, so saving a type with its name unchanged does not find itself. A new
        // record may have no ID: comparing with null would match no row and let a duplicate
        // through, so 0 is used instead.
        for (const auto& [column, label] : {std::pair{"CATypeName", "往来分类名称"}, {"CATypeCode", "往来分类助记码"}})
            if (found(*Connection(), QStringLiteral("SELECT ID FROM TAC033 WHERE %1 = :Value AND ID <> :ID").arg(QLatin1String(column)),
                      {{QStringLiteral("Value"), Variant(FieldText(type, column))}, {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}}))
                throw EDatabaseError(QString::fromUtf8(label) + QStringLiteral("字段值不允许重复！"));
    }
    TDescribedRule::BeforeSave();
}

void TTAC033Rule::rebuildPaths(const QString& typeNo)
{
    // One call rewrites the type and every type below it.
    ExecUpdateTreePath(QStringLiteral("TAC033"), QStringLiteral("CATypeNo"), Variant(typeNo), QStringLiteral("CATypeName"),
                       QStringLiteral("ParentCATypeNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
}

// The rebuild works on the table, so the new row must be posted first, with its CATypeNo filled.
void TTAC033Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths(FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "CATypeNo"));
}

// Runs after each edit, even if name and parent are unchanged, as old and new values are not
// compared. A rename must reach the name paths of the types below too.
void TTAC033Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths(FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "CATypeNo"));
}

// One level is enough to look at: a type further down needs a parent on that level, so if none is
// found there is no subtree.
void TTAC033Rule::BeforeDeleteBill()
{
    const QString no = FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "CATypeNo");
    if (found(*Connection(), QStringLiteral("SELECT ID FROM TAC033 WHERE ParentCATypeNo = :No"), {{QStringLiteral("No"), Variant(no)}}))
        throw EDatabaseError(QStringLiteral("往来分类%1下还有下级分类，不能删除").arg(FieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, "CATypeName")));
    TDescribedRule::BeforeDeleteBill();
}

// Records are edited in TAC033, while the list reads VAC033; both are keyed by ID. CATypeNo is the
// number by which a type refers to its parent.
TBillFormDescriptor TTAC033Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC033");
    d.KeyField = d.BillNoField = QStringLiteral("CATypeNo");
    d.Master = {QStringLiteral("TAC033"), QStringLiteral("SELECT * FROM TAC033"),
                QStringLiteral("CATypeNo,CATypeName,CATypeCode,ParentCATypeNo,NoPath,NamePath,Start1State,ListSn"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAC033"), QStringLiteral("SELECT * FROM VAC033"), {}, QStringLiteral("ID")};
    d.Lookups = {{QStringLiteral("ParentCATypeNo"), QStringLiteral("TAC033")}};
    return d;
}

TTAC033Form::TTAC033Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC033Form"));
    setWindowTitle(QStringLiteral("往来类型编码设置"));
    // Types below store this number in ParentCATypeNo, so changing it by hand would cut them off
    // from their parent.
    MasterEdit(QStringLiteral("CATypeNo"), QStringLiteral("往来分类编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("CATypeName"), QStringLiteral("往来分类名称:"));
    MasterEdit(QStringLiteral("CATypeCode"), QStringLiteral("往来分类助记码:"));
    MasterLookup(QStringLiteral("ParentCATypeNo"), QStringLiteral("TAC033"), QStringLiteral("上级往来分类:"));
    TConditionRows query = QueryPanelRows();
    // GetQueryCondition finds these boxes by the names given here, so a box renamed here must be
    // renamed there too.
    QTypeNo = query.Edit("QTypeNo", "往来分类编码:");
    QTypeName = query.Edit("QTypeName", "往来分类名称:");
    QTypeCode = query.Edit("QTypeCode", "往来分类简称:");
}

// The rule gets the addresses of the form's own datasets, so it must not outlive the form. The
// data module must be set before this is called.
std::unique_ptr<TRule> TTAC033Form::CreateRule()
{
    return std::make_unique<TTAC033Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC033Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("Start1State")).SetValue(Variant(true));
}

// The condition 1=1 reads the whole list. It runs only while the list is closed, so showing the
// form again keeps the result of the user's search.
void TTAC033Form::FormShow()
{
    // The list first: the tree reads the in-use column from it.
    if (!datasetResult.Active() && DataModule()) Query(QStringLiteral("1=1"));
    TvqBaseCustomizeTreeForm::FormShow();
}

TSqlCondition TTAC033Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("CATypeNo"), QStringLiteral("="), QStringLiteral("QTypeNo")},
                                                 {QStringLiteral("CATypeName"), QStringLiteral("like"), QStringLiteral("QTypeName")},
                                                 {QStringLiteral("CATypeCode"), QStringLiteral("like"), QStringLiteral("QTypeCode")}});
}

} // namespace orvia::modules::current
