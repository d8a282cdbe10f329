/*
 * Maintains the report templates of one report object, with a box for choosing a template to copy
 * from. InitNewRecord ties a new record to the object and fills the box; BeforePost hands the
 * choice to TTAC061Rule, which does the copying after the record is written. The list comes from
 * VAC061 and is limited to the same object by GetQueryCondition.
 */
#include "modules/statements/templates/TTAC061Form.h"

#include "modules/statements/templates/TTAC061Rule.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include "platform/ui/DBControls.h"

namespace orvia::modules::statements {

TBillFormDescriptor TTAC061Form::Describe(const QString& ownerKind)
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAC061");
    // The owner's kind is used instead of one for templates, so the form works under the
    // operations of the window that opened it.
    d.BillKind = ownerKind;
    d.KeyField = d.BillNoField = QStringLiteral("TemplateNo");
    d.Master = {QStringLiteral("TAC061"), QStringLiteral("SELECT * FROM TAC061"),
                QStringLiteral("TemplateNo,TemplateName,ReportObjectNo,StopUseState,StartDt,EndDt,WorkoutMan,WorkoutDt,Memo"), QStringLiteral("StartDt")};
    d.Result = {QStringLiteral("VAC061"), QStringLiteral("SELECT * FROM VAC061"), {}, QStringLiteral("StartDt")};
    d.Rule = RuleOf<TTAC061Rule>();
    return d;
}

TTAC061Form::TTAC061Form(int reportObjectNo, const QString& ownerKind, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(ownerKind), parent), m_reportObjectNo(reportObjectNo)
{
    setObjectName(QStringLiteral("TAC061Form"));
    setWindowTitle(QStringLiteral("报表模板设置"));
    MasterEdit(QStringLiteral("TemplateNo"), QStringLiteral("模板编号"))->setReadOnly(true);
    MasterEdit(QStringLiteral("TemplateName"), QStringLiteral("模板名称"));
    MasterEdit(QStringLiteral("StartDt"), QStringLiteral("启用年月"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    m_copyFrom = new QComboBox(panSingleTable());
    m_copyFrom->setObjectName(QStringLiteral("CopyTemplateNo"));
    // The box is no field of the record, so it is added to the panel by hand. The cast relies on
    // the panel's layout being a QFormLayout.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("复制模板:"), m_copyFrom);
}

void TTAC061Form::BeforePost()
{
    TvqBaseCustomizeTableForm::BeforePost();
    // The choice counts only for a new record. For any other state an empty number is passed,
    // which also clears a choice left in the rule by an earlier save.
    if (auto* rule = dynamic_cast<TTAC061Rule*>(GetRule()))
        rule->CopyFromTemplateNo = GetFormState() == FormStates::Append ? m_copyFrom->currentData().toString() : QString();
}

TSqlCondition TTAC061Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("ReportObjectNo = ")).value(m_reportObjectNo);
    return c;
}

void TTAC061Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The object is not among the fields on the panel. Without it here the rule would check the
    // record against the wrong object, and the list's condition would not find it.
    datasetMaster.FieldByName(QStringLiteral("ReportObjectNo")).SetValue(Variant(m_reportObjectNo));
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(0));
    // The object's templates to copy items from; the first entry copies none.
    m_copyFrom->clear();
    // Being first, this entry is the one selected by default, so nothing is copied unless the user
    // picks a template.
    m_copyFrom->addItem(QString(), QString());
    // Without a data module there is no connection to read from; the box then offers the empty
    // entry alone.
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT TemplateNo, TemplateName FROM TAC061 WHERE ReportObjectNo = :Object ORDER BY StartDt"),
                                {{QStringLiteral("Object"), Variant(m_reportObjectNo)}});
    // The name is shown and the number kept as the entry's data, which BeforePost reads back.
    for (rows->First(); !rows->Eof(); rows->Next()) m_copyFrom->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

void TTAC061Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAC061"));
    // Hidden in the list only; the edited record's fields keep their visibility.
    for (const char* hidden : {"ID", "ReportObjectNo", "WorkoutMan"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden)); f && &dataSet == &datasetResult) f->SetVisible(false);
}

void TTAC061Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

} // namespace orvia::modules::statements
