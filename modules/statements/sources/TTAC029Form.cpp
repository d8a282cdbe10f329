/*
 * Lists and edits the links between report items and subjects for one report object. The object
 * number, form kind and item list arrive through the second constructor, so one class serves two
 * statements and TTAC029_2Form only passes other values. Records are edited in TAC029 while the
 * list is read from VAC029, narrowed by the object number when the form is first shown. Saves go
 * through TTAC029Rule, named in the descriptor.
 */
#include "modules/statements/sources/TTAC029Form.h"

#include "modules/statements/sources/TTAC029Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::statements {

TBillFormDescriptor TTAC029Form::Describe(const QString& kind, const QString& itemsCode)
{
    TBillFormDescriptor d;
    // The sequence key stays the same whatever the kind, while BillKind below follows the caller.
    d.SequenceKey = QStringLiteral("TAC029");
    d.SequenceKind = 1;
    d.BillKind = kind;
    d.KeyField = d.BillNoField = QStringLiteral("DataOriginNo");
    d.Master = {QStringLiteral("TAC029"), QStringLiteral("SELECT * FROM TAC029"), QStringLiteral("ReportProjNo,DataOriginNo,DataOrigin,ExpressionsNo"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAC029"), QStringLiteral("SELECT * FROM VAC029"), {}, QStringLiteral("DataOriginNo")};
    d.Lookups = {{QStringLiteral("ReportProjNo"), itemsCode}, {QStringLiteral("DataOrigin"), QStringLiteral("TAF134_2")},
                 {QStringLiteral("ExpressionsNo"), QStringLiteral("TAC030")}};
    d.Rule = RuleOf<TTAC029Rule>();
    return d;
}

TTAC029Form::TTAC029Form(QWidget* parent)
    : TTAC029Form(2013, QStringLiteral("TAC029"), QStringLiteral("TAC028_1"), QStringLiteral("利润表数据来源关联"), parent)
{
}

TTAC029Form::TTAC029Form(int reportObjectNo, const QString& kind, const QString& itemsCode, const QString& caption, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(kind, itemsCode), parent), m_reportObjectNo(reportObjectNo)
{
    setObjectName(kind + QStringLiteral("Form"));
    setWindowTitle(caption);
    MasterEdit(QStringLiteral("DataOriginNo"), QStringLiteral("数据来源编码:"))->setReadOnly(true);
    MasterLookup(QStringLiteral("DataOrigin"), QStringLiteral("TAF134_2"), QStringLiteral("科目:"));
    // Takes the same item code as the descriptor's lookup for this field, so the edit box and the
    // record's lookup offer the same items.
    MasterLookup(QStringLiteral("ReportProjNo"), itemsCode, QStringLiteral("报表项目:"));
    MasterLookup(QStringLiteral("ExpressionsNo"), QStringLiteral("TAC030"), QStringLiteral("公式编码:"));
}

TSqlCondition TTAC029Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("ReportObjectNo = ")).value(m_reportObjectNo);
    return c;
}

void TTAC029Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The base class opens other datasets through here too; only the edited record and the list
    // take the labels of VAC029.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAC029"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "ExpressionsNo", "ReportProjNo", "CalcExpressions", "ReportObjectNo"})
            if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

void TTAC029Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Runs only while no list is open, so showing the form again keeps the result already there.
    // The object condition keeps the other statement's links out of it.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

TTAC029_2Form::TTAC029_2Form(QWidget* parent)
    : TTAC029Form(2015, QStringLiteral("TAC029_2"), QStringLiteral("TAC028_2"), QStringLiteral("资产负债表数据来源关联"), parent)
{
}

} // namespace orvia::modules::statements
