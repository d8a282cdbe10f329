#include "modules/organisation/departments/TTAF066Form.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/OrgMessages.h"
#include "modules/organisation/SourceData.h"
#include "modules/organisation/departments/TTAF066Rule.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace orvia::modules::organisation {


TBillFormDescriptor TTAF066Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF066");
    d.BillKind = QStringLiteral("TAF066");
    d.KeyField = d.BillNoField = QStringLiteral("DeptNo");
    d.Master = {QStringLiteral("TAF066"), QStringLiteral("SELECT * FROM TAF066"),
                QStringLiteral("DeptNo,DeptNm,DeptCode,UP,NoPath,NamePath,StopUseState,ListSn"), QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF066"), QStringLiteral("SELECT * FROM VAF066"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("UP"), QStringLiteral("TAF066")}};
    return d;
}

TTAF066Form::TTAF066Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF066Form"));
    setWindowTitle(QStringLiteral("部门设置"));
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    cmbUP = new TvqDBLookUpComboBox2(panSingleTable());
    cmbUP->setObjectName(QStringLiteral("cmbUP"));
    cmbUP->setDispatchCode(QStringLiteral("TAF066"));
    cmbUP->setDataSource(DataSourceMaster());
    cmbUP->setDataField(QStringLiteral("UP"));
    panel->addRow(new QLabel(QStringLiteral("上级部门:"), panSingleTable()), cmbUP);
    MasterEdit(QStringLiteral("DeptNm"), QStringLiteral("部门名称"));
    MasterEdit(QStringLiteral("DeptCode"), QStringLiteral("部门助记码"));
    MasterEdit(QStringLiteral("DeptNo"), QStringLiteral("部门编码"))->setReadOnly(true);

    {
        TConditionPanel conditions(panCondition());
        QDeptNo = conditions.Edit(QStringLiteral("QDeptNo"), QStringLiteral("部门编码:"));
        QDeptNm = conditions.Edit(QStringLiteral("QDeptNm"), QStringLiteral("部门名称:"));
        QDeptCode = conditions.Edit(QStringLiteral("QDeptCode"), QStringLiteral("部门助记码:"));
    }

    connect(TreeView(), &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { BrowseNode(item ? item->data(0, Qt::UserRole).toString() : QString()); });
    ActionList()->addAction(QStringLiteral("ActQuerySourceData"), QStringLiteral("查看来源数据"), -1)->OnExecute = [this](TAction*) {
        if (datasetResult.Active() && !datasetResult.IsEmpty())
            ShowSourceData(*this, datasetResult.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed(), QStringLiteral("TAF066"));
    };
}

TTAF066Rule* TTAF066Form::rule() const { return static_cast<TTAF066Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF066Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF066Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF066Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
}

void TTAF066Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF066"));
    // Fields the dictionary does not name keep the panel's captions.
    const std::pair<const char*, const char*> labels[] = {
        {"DeptNo", "部门编码"}, {"DeptNm", "部门名称"}, {"DeptCode", "部门助记码"}, {"UP", "上级部门"},
        {"UPName", "上级部门名称"}, {"StopUseState", "启用"}, {"DataOriginSuiteNmName", "来源账套名"}};
    for (const auto& [field, label] : labels)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TTAF066Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAF066Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTreeForm::SetFormState(state);
    if (SelectedKey() == TopKey)
        for (const char* name : {"actEdit", "actDelete"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

TSqlCondition TTAF066Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("DeptNo"), QStringLiteral("="), QStringLiteral("QDeptNo")},
                                                 {QStringLiteral("DeptNm"), QStringLiteral("like"), QStringLiteral("QDeptNm")},
                                                 {QStringLiteral("DeptCode"), QStringLiteral("like"), QStringLiteral("QDeptCode")}});
}

bool TTAF066Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    const TField& up = datasetMaster.FieldByName(QStringLiteral("UP"));
    if (TTAF066Rule::HasActiveEmployees(DataModule()->DBConn, up.IsNull() ? QString() : up.AsString())) {
        ShowPhraseBox(*this, 2111);
        return false;
    }
    return true;
}

void TTAF066Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    if (TTAF066Rule::HasActiveEmployees(DataModule()->DBConn, newParentKey)) {
        ShowPhraseBox(*this, 2112);
        return;
    }
    try {
        rule()->MoveDeptNode(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
}

void TTAF066Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString key = datasetResult.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
    if (TTAF066Rule::HasActiveEmployees(DataModule()->DBConn, key)) {
        ShowPhraseBox(*this, 2003);
        SetFormState(FormStates::Browse);
        return;
    }
    TvqBaseCustomizeTreeForm::SetStopUse();
}

void TTAF066Form::BrowseNode(const QString& key)
{
    if (key.isEmpty()) return;
    if (key == TopKey) {
        QString caption;
        if (QTreeWidgetItem* item = TreeView()->currentItem()) caption = item->text(0);
        MessageBox(this, u'"' + caption + QStringLiteral("\"节点不能浏览。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SelectNode(key);
    if (datasetResult.Active() && datasetResult.Locate(QStringLiteral("DeptNo"), Variant(key))) ShowInputDialog();
}

} // namespace orvia::modules::organisation
