/*
 * One row of the ClassTrees table drives both the form and its business rule. Describe turns the
 * row into the descriptor the base form is built from, and CreateRule hands that descriptor with
 * the form's master and list datasets to TClassTreeRule. The rule checks the fields before a save,
 * rebuilds the tree paths after an append or edit, and asks about dependent links before a delete.
 * Form and rule keep only a reference to the row, so it must outlive them; the static table does.
 */
#include "modules/organisation/classes/TClassTreeForm.h"

#include "modules/organisation/TConditionPanel.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::organisation {

namespace {

QString text(const char* s) { return QString::fromLatin1(s); }

class TClassTreeRule : public TRule {
public:
    TClassTreeRule(const TClassTree& tree, TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master,
                   TADODataSet* list)
        : TRule(&connection, std::make_unique<TBillNumber>(&connection, text(tree.code), tree.numbering)), m_tree(tree)
    {
        SetBlKindNo(text(tree.code));
        TDatasetInfo m;
        m.DataSet = master;
        m.Kind = DatasetKind::Master;
        m.TableName = d.Master.TableName;
        m.KeyField = m.NumberField = d.KeyField;
        m.FieldList = d.Master.FieldList;
        m.SelectSQL = d.Master.SelectSQL;
        AddDataSet(1, m);
        // The list starts as a copy of the master's entry, so key and number field stay the same
        // for both; only what differs is replaced below.
        TDatasetInfo l = m;
        l.DataSet = list;
        l.Kind = DatasetKind::List;
        l.TableName = d.Result.TableName;
        l.SelectSQL = d.Result.SelectSQL;
        l.FieldList = QStringLiteral("*");
        AddDataSet(3, l);
    }
    QString GetBillNoField() override { return text(m_tree.noField); }

protected:
    // A delete skips the field checks, since the row is about to go. They run ahead of the base
    // step, so a failing field stops the save there.
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                        text(m_tree.shortField) + u',' + text(m_tree.nameField));
            // An empty string in the table row means no uniqueness check; of the four trees only
            // TAF026 names fields here.
            if (*m_tree.unique) CheckUniqueFields(text(m_tree.unique));
        }
        TRule::BeforeSave();
    }
    void AfterAppendPost() override
    {
        TRule::AfterAppendPost();
        rebuildPaths();
    }
    // An edit may change the name or the parent, and both are part of the paths of the class and
    // its subtree. The rebuild therefore runs after every edit, once the base step is through.
    void AfterEditPost() override
    {
        TRule::AfterEditPost();
        rebuildPaths();
    }
    void BeforeDeleteBill() override
    {
        TRule::BeforeDeleteBill();
        // Refused inside the delete's batch while other records name the class (duties their duty class).
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(text(m_tree.code))}, {QStringLiteral("@Key"), Variant(number())}});
        // TAX041 has no link table, so for duty classes the work ends here and the operator is not
        // asked.
        if (!*m_tree.linkTable) return;
        // The links go in the class's own delete: asked first, then gone with it or not at all.
        TDataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        if (!checks::DeleteClassRelations(text(m_tree.linkTable), row.FieldByName(text(m_tree.nameField)).AsString().trimmed(),
                                          text(m_tree.linkField), number(), Connection()))
            throw EAbort(QStringLiteral("没有删除分类。"));
    }

private:
    // Reads the current master row, so it is valid only while that row is the class being saved or
    // deleted.
    QString number() const
    {
        return GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(text(m_tree.noField)).AsString().trimmed();
    }
    // NoPath is built from the class numbers and NamePath from the names, both along the parent
    // field.
    void rebuildPaths()
    {
        ExecUpdateTreePath(text(m_tree.code), text(m_tree.noField), Variant(number()), text(m_tree.nameField),
                           text(m_tree.parentField), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
    }
    const TClassTree& m_tree;
};

} // namespace

const std::vector<TClassTree>& ClassTrees()
{
    // Built once and not changed afterwards: FindClassTree returns pointers into this vector and
    // forms keep references to its rows, which a later insertion could leave dangling.
    static const std::vector<TClassTree> trees = {
        {"TAF024", "公司分类编码", "VAF024", "ComClsNo", "ComClsName", "ComClsCode", "ParentClsNo", "Start1State", "",
         "TAF023", "ComClsNo", "公司分类", "简称", 2},
        {"TAF026", "员工分类编码", "VAF026", "EmpClsNo", "EmpClsName", "EmpClsCode", "ParentClsNo", "Start1State",
         "EmpClsName,EmpClsCode", "TAF025", "EmpClsNo", "员工分类", "助记码", 2},
        {"TAF028", "部门分类编码", "VAF028", "DeptClsNo", "DeptClsName", "DeptClsCode", "ParentClsNo", "Start1State", "",
         "TAF027", "DeptClsNo", "部门分类", "简称", 2},
        {"TAX041", "职责类别编码", "VAX041", "DutyClsNo", "DutyClsName", "DutyClsCode", "ParentDutyClsNo", "StopUseState",
         "", "", "", "职责类别", "简称", 1},
    };
    return trees;
}

// Case does not matter: "taf024" finds the TAF024 row. An unknown code gives a null pointer, so a
// caller that dereferences the result directly must pass a code from the table.
const TClassTree* FindClassTree(QStringView code)
{
    for (const TClassTree& t : ClassTrees())
        if (code.compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Static because the constructor calls it for the base class argument, when m_tree is not yet set;
// it may use only its parameter.
TBillFormDescriptor TClassTreeForm::Describe(const TClassTree& t)
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = text(t.noField);
    d.Master = {text(t.code), QStringLiteral("SELECT * FROM ") + text(t.code),
                QStringList{text(t.noField), text(t.nameField), text(t.shortField), text(t.parentField), QStringLiteral("NoPath"),
                            QStringLiteral("NamePath"), text(t.useField), QStringLiteral("ListSn")}
                    .join(u','),
                QStringLiteral("ListSn")};
    d.Result = {text(t.view), QStringLiteral("SELECT * FROM ") + text(t.view), {}, QStringLiteral("NoPath")};
    return d;
}

TClassTreeForm::TClassTreeForm(const TClassTree& t, QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(t), parent), m_tree(t)
{
    setObjectName(text(t.code) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(t.caption));
    // Captions are joined from the parts of the row: "员工分类" and "助记码" become "员工分类助记码".
    const QString word = QString::fromUtf8(t.word), shortWord = QString::fromUtf8(t.shortWord);
    // Read-only because the number is drawn on append and not typed.
    MasterEdit(text(t.noField), word + QStringLiteral("编码"))->setReadOnly(true);
    MasterEdit(text(t.nameField), word + QStringLiteral("名称"));
    MasterEdit(text(t.shortField), word + shortWord);
    // The names given to these edits are the ones GetQueryCondition refers to; rename them in both
    // places.
    TConditionPanel conditions(panCondition());
    QNo = conditions.Edit(QStringLiteral("QNo"), word + QStringLiteral("编码:"));
    QName = conditions.Edit(QStringLiteral("QName"), word + QStringLiteral("名称:"));
    QShort = conditions.Edit(QStringLiteral("QShort"), word + shortWord + u':');
}

// Raises without a data module, as the rule needs its connection. The rule receives pointers to
// the form's own datasets, so it must not be used after the form is gone.
std::unique_ptr<TRule> TClassTreeForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TClassTreeRule>(m_tree, dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// A new class starts with its state field true, whether the row calls that field Start1State or
// StopUseState.
void TClassTreeForm::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(text(m_tree.useField)).SetValue(true);
}

void TClassTreeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Other datasets the form may open keep their own labels; master and list both take those of
    // the list view.
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) SetDisplayLabels(dataSet, text(m_tree.view));
}

void TClassTreeForm::FormShow()
{
    // The list first: the tree learns the use-state field (Start1State or StopUseState) from it.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    TvqBaseCustomizeTreeForm::FormShow();
}

// The number must match exactly, while name and short name are compared with like.
TSqlCondition TClassTreeForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{text(m_tree.noField), QStringLiteral("="), QStringLiteral("QNo")},
                                                 {text(m_tree.nameField), QStringLiteral("like"), QStringLiteral("QName")},
                                                 {text(m_tree.shortField), QStringLiteral("like"), QStringLiteral("QShort")}});
}

} // namespace orvia::modules::organisation
