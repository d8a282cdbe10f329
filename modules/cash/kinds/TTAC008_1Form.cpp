#include "modules/cash/kinds/TTAC008_1Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace orvia::modules::cash {

namespace {

// The bills that carry a type: receipts and payments by their class, payment applications by their type.
const QString UsedTypeSource = QStringLiteral("SELECT OtherGathPayClsNo AS TypeNo FROM TCB001 UNION ALL SELECT OtherGathPayClsNo FROM TCB002 "
                                              "UNION ALL SELECT OtherGathPayTypeNo FROM TCB020");

bool typeUsed(TADOConnection& connection, const QString& typeNo)
{
    return ExistsRecordOn(connection, UsedTypeSource, QStringLiteral("TypeNo = :No"), {{QStringLiteral("No"), Variant(typeNo)}});
}

// The table of a branch node.
QString tableOf(const QString& branch) { return branch == u"P4" ? QStringLiteral("TCB029") : QStringLiteral("TAC008"); }

// The rows of one kind's table with the tree's paths: a type at the top of its kind hangs under the kind's node.
QString branchRows(const char* table, const char* node, bool forList)
{
    const QString t = QString::fromLatin1(table), n = QString::fromLatin1(node);
    if (!forList)
        return QStringLiteral("SELECT GathPayTypeNo, GathPayTypeName, GathPayTypeCode, "
                              "CASE WHEN COALESCE(ParentNo,'') = '' THEN '%2' ELSE ParentNo END AS ParentNo, "
                              "'/%2' || NoPath AS NoPath, NamePath, ListSn FROM %1")
            .arg(t, n);
    // The list reads each table through its view, which names the subject and the parent.
    const QString view = t == u"TCB029" ? QStringLiteral("VCB029") : QStringLiteral("VAC008_1");
    return QStringLiteral("SELECT ID, GathPayTypeNo, GathPayTypeName, GathPayTypeCode, AcctSubjectNo, AcctSubjectName, ParentNo, "
                          "ParentGathPayTypeName, '/%2' || NoPath AS NoPath, NamePath, ListSn FROM %1")
        .arg(view, n);
}

// The save of a type into the table of its branch: name and code trimmed,
// filled and unique there, no type placed under one that bills carry, and
// the paths of the type and its subtree rebuilt in the save's transaction.
class TTAC008_1Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("GathPayTypeNo"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
            TADODataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            if (type.State() == dsBrowse) type.Edit();
            for (const char* f : {"GathPayTypeName", "GathPayTypeCode"}) {
                TField& field = type.FieldByName(QString::fromLatin1(f));
                if (!field.IsNull()) field.SetValue(Variant(field.AsString().trimmed()));
            }
            type.Post();
            checks::CheckRequiredFields(type, QStringLiteral("GathPayTypeName"));
            CheckUniqueFields(QStringLiteral("GathPayTypeCode,GathPayTypeName"));
            const QString parent = type.FieldByName(QStringLiteral("ParentNo")).AsString().trimmed();
            if (!parent.isEmpty() && typeUsed(*Connection(), parent)) throw Exception(GetPhrase(7745));
        }
        TDescribedRule::BeforeSave();
    }
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        rebuildPaths();
    }
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        rebuildPaths();
    }

private:
    void rebuildPaths()
    {
        const TDatasetInfo& master = *GetDatasetInfo(DatasetKind::Master);
        ExecUpdateTreePath(master.TableName, QStringLiteral("GathPayTypeNo"), master.DataSet->FieldByName(QStringLiteral("GathPayTypeNo")).Value(),
                           QStringLiteral("GathPayTypeName"), QStringLiteral("ParentNo"), QStringLiteral("NoPath"),
                           QStringLiteral("NamePath"), QString(), Connection());
    }
};

} // namespace

TBillFormDescriptor TTAC008_1Form::Describe()
{
    TBillFormDescriptor d;
    // One numbering for both tables: a type number names one type of either kind.
    d.SequenceKey = QStringLiteral("TAC008");
    d.KeyField = d.BillNoField = QStringLiteral("GathPayTypeNo");
    d.Master = {QStringLiteral("TAC008"), QStringLiteral("SELECT * FROM TAC008"),
                QStringLiteral("GathPayTypeNo,GathPayTypeName,GathPayTypeCode,AcctSubjectNo,ParentNo,NoPath,NamePath,ListSn"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("TAC008RESULT"),
                branchRows("TAC008", "P3", true) + QStringLiteral(" UNION ALL ") + branchRows("TCB029", "P4", true), {}, QStringLiteral("ListSn")};
    d.Lookups = {{QStringLiteral("ParentNo"), QStringLiteral("TAC008_3")}};
    return d;
}

TTAC008_1Form::TTAC008_1Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC008_1Form"));
    setWindowTitle(QStringLiteral("收付类型设置"));
    MasterEdit(QStringLiteral("GathPayTypeName"), QStringLiteral("往来类型名称:"));
    MasterEdit(QStringLiteral("GathPayTypeCode"), QStringLiteral("往来类型助记码:"));
    MasterLookup(QStringLiteral("ParentNo"), QStringLiteral("TAC008_3"), QStringLiteral("上级往来类型:"));
    // The subject goes with the type but is not chosen here.
    MasterLookup(QStringLiteral("AcctSubjectNo"), QStringLiteral("TAF134"), QStringLiteral("会计科目:"));
    for (QWidget* w : {MasterControl(QStringLiteral("AcctSubjectNo")), static_cast<QWidget*>(MasterLabel(QStringLiteral("AcctSubjectNo")))})
        if (w) w->hide();
    TConditionRows query = QueryPanelRows();
    QName = query.Edit("QName", "往来类型名称:");
    QCode = query.Edit("QCode", "往来类型助记码:");
    // A type that bills carry stays; the tree's own delete refuses a type with types below it.
    TAction* remove = Action(QStringLiteral("actDelete"));
    remove->OnExecute = [this, treeDelete = remove->OnExecute](TAction* a) {
        const QString key = SelectedKey();
        if (IsTypeUsed(key)) {
            MessageBox(this, QStringLiteral("往来类型已被使用，不能删除！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (treeDelete) treeDelete(a);
    };
}

std::unique_ptr<TRule> TTAC008_1Form::CreateRule()
{
    auto rule = std::make_unique<TTAC008_1Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
    return rule;
}

QString TTAC008_1Form::GetTreeSQL() const
{
    return branchRows("TAC008", "P3", false) +
           QStringLiteral(" UNION ALL SELECT 'P' || GathPayKindNo, GathPayKindName, GathPayKindCode, NULL, '/P' || GathPayKindNo || '/', "
                          "NULL, 0 FROM TAS025 UNION ALL ") +
           branchRows("TCB029", "P4", false);
}

TSqlCondition TTAC008_1Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("GathPayTypeName"), QStringLiteral("like"), QStringLiteral("QName")},
                                                 {QStringLiteral("GathPayTypeCode"), QStringLiteral("like"), QStringLiteral("QCode")}});
}

QString TTAC008_1Form::BranchOf(const QString& path) const
{
    const QString branch = path.mid(1, 2);
    return branch == u"P3" || branch == u"P4" ? branch : QString();
}

bool TTAC008_1Form::IsTypeUsed(const QString& typeNo) const { return DataModule() && typeUsed(DataModule()->DBConn, typeNo); }

void TTAC008_1Form::LocateObject(const QString& name, const Variant& value)
{
    TvqBaseCustomizeTreeForm::LocateObject(name, value);
    if (name == u"Othertype") m_fixedKind = value.toStringOr(QString()).trimmed();
}

void TTAC008_1Form::useBranch(const QString& branch)
{
    if (branch != m_branch) {
        m_branch = branch;
        SwitchMasterTable(tableOf(branch));
    }
    // The parents offered: the types of the branch's kind and the kind itself.
    if (auto* parent = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("ParentNo")))) {
        parent->SetFilter(QStringLiteral("Type = '%1'").arg(branch.mid(1)));
        parent->SetFiltered(true);
    }
}

void TTAC008_1Form::followBranch()
{
    QString branch = m_fixedKind == u"3" || m_fixedKind == u"4" ? QStringLiteral("P") + m_fixedKind : QString();
    if (branch.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty() && TreeView()->currentItem() &&
        SelectedKey() != TopKey)
        branch = BranchOf(datasetResult.FieldByName(QStringLiteral("NoPath")).AsString());
    if (branch.isEmpty()) branch = BranchOf(SelectedPath());
    if (!branch.isEmpty()) useBranch(branch);
}

void TTAC008_1Form::LoadCurrentBill()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) followBranch();
    TvqBaseCustomizeTreeForm::LoadCurrentBill();
}

void TTAC008_1Form::DoAppend()
{
    const QString key = SelectedKey();
    if (m_fixedKind.isEmpty() && (key == u"P1" || key == u"P2")) {
        MessageBox(this, QStringLiteral("“%1”不能添加下级分类。").arg(TreeView()->currentItem()->text(0)), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A new type goes to the table of the fixed kind or else of the chosen branch.
    const QString branch = m_fixedKind == u"3" || m_fixedKind == u"4" ? QStringLiteral("P") + m_fixedKind : BranchOf(SelectedPath());
    if (!branch.isEmpty()) useBranch(branch);
    TvqBaseCustomizeTreeForm::DoAppend();
}

void TTAC008_1Form::DoEdit()
{
    TvqBaseCustomizeTreeForm::DoEdit();
    // A type at the top of its kind shows the kind as its parent.
    if (FormState == FormStates::Edit) {
        TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentNo"));
        if (parent.AsString().trimmed().isEmpty()) {
            if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
            parent.SetValue(Variant(m_branch));
        }
    }
}

void TTAC008_1Form::BeforePost()
{
    TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentNo"));
    const QString parentNo = parent.AsString().trimmed();
    if (parentNo.isEmpty()) throw Exception(GetPhrase(7744));
    if (parentNo != u"P3" && parentNo != u"P4" && IsTypeUsed(parentNo)) throw Exception(GetPhrase(7745));
    // The kind's node is no type: the type stands at the top of its kind.
    if (parentNo == u"P3" || parentNo == u"P4") {
        if (parentNo != m_branch) throw Exception(GetPhrase(1095));
        parent.SetValue(Variant::null());
    }
    TvqBaseCustomizeTreeForm::BeforePost();
}

void TTAC008_1Form::FormShow()
{
    // The list first: the tree's branch follows its rows.
    if (!datasetResult.Active() && DataModule()) Query(QStringLiteral("1=1"));
    TvqBaseCustomizeTreeForm::FormShow();
}

void TTAC008_1Form::Query(const QString& condition)
{
    TvqBaseCustomizeTreeForm::Query(condition);
    // The parent's name is made by the list's statement, so no table's caption names it.
    const QString parent = QStringLiteral("ParentGathPayTypeName");
    if (TField* f = datasetResult.FindField(parent)) f->SetDisplayLabel(QStringLiteral("上级类型"));
    if (TColumn* c = ResultGrid() ? ResultGrid()->Columns().FindColumnByField(parent) : nullptr) c->SetTitle(QStringLiteral("上级类型"));
    // The list shows the type's number, name, code and parent; the rest serves the tree.
    static const QStringList shown{QStringLiteral("GathPayTypeNo"), QStringLiteral("GathPayTypeName"), QStringLiteral("GathPayTypeCode"), parent};
    for (int i = 0; i < datasetResult.FieldCount(); ++i)
        if (TField& f = datasetResult.Fields(i); !shown.contains(f.FieldName(), Qt::CaseInsensitive)) f.SetVisible(false);
}

void TTAC008_1Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTreeForm::SetFormState(state);
    // Kinds are no types: their nodes are neither edited nor deleted, and types are not dragged.
    if (TreeView()) TreeView()->setDragEnabled(false);
    const QString key = SelectedKey();
    if (state == FormStates::Browse && (key == TopKey || key.startsWith(u'P'))) {
        Action(QStringLiteral("actEdit"))->setEnabled(false);
        Action(QStringLiteral("actDelete"))->setEnabled(false);
    }
}

} // namespace orvia::modules::cash
