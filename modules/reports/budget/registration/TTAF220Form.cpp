/*
 * Registers budget reports on top of the general table form: it describes the table and its rule,
 * adds the edits and the name query, and sets the first values of a new report. The parent report
 * is held in the master dataset by number, while a label shows its name; every change made through
 * SetParentReport() or InitNewRecord() refreshes that label. After a save or a completed delete,
 * OnReportChanged tells the listener which report is now current, with an empty string for none.
 */
#include "modules/reports/budget/registration/TTAF220Form.h"

#include "modules/reports/budget/registration/TTAF220Rule.h"
#include "modules/reports/budget/registration/TVQTAF220QueryDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

const QString Kind = QStringLiteral("TAF220");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// The constructor calls this to build the base class's argument, before the form exists, so it
// can't use any member of the form.
TBillFormDescriptor TTAF220Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("ReportNo");
    // The viewers are no field of this window's writes: they change only through the viewer procedure.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAF220"), QStringLiteral("ReportNo,ReportName,RecManNo,ReportListKind,ParentReport"),
                field("ID")};
    d.Result = {QStringLiteral("TAF220RESULT"), QStringLiteral("SELECT * FROM TAF220"), {}, field("ID")};
    d.Rule = RuleOf<TTAF220Rule>();
    return d;
}

TTAF220Form::TTAF220Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF220Form"));
    setWindowTitle(QStringLiteral("动态报表注册"));
    MasterEdit(field("ReportName"), QStringLiteral("报表名称:"));
    // Both fields keep their bound edits but out of sight, each with its label where there is one.
    for (auto [name, caption] : {std::pair{"ReportNo", "报表编码:"}, {"ParentReport", "上级报表:"}}) {
        QWidget* edit = MasterEdit(field(name), QString::fromUtf8(caption));
        edit->setVisible(false);
        if (QLabel* label = MasterLabel(field(name))) label->setVisible(false);
    }
    auto* parentPanel = new QWidget(this);
    parentPanel->setObjectName(QStringLiteral("panParentReport"));
    auto* row = new QHBoxLayout(parentPanel);
    LabParentName = new QLabel(parentPanel);
    LabParentName->setObjectName(QStringLiteral("labParentName"));
    BtnSetParent = new QPushButton(QStringLiteral("设置上级报表"), parentPanel);
    BtnSetParent->setObjectName(QStringLiteral("btnSetParent"));
    row->addWidget(LabParentName);
    row->addWidget(BtnSetParent);
    parentPanel->setVisible(false);
    // The choice of the parent among the budget reports, in the dialog that can register one too.
    chooseParentReport = [this]() -> QString {
        // A fresh dialog for each choice; it needs the data module before Initialize(). Anything
        // but OK returns an empty string, which the button's handler takes as leaving the parent
        // unchanged.
        TVQTAF220QueryDialog dialog(this);
        dialog.setDataModule(DataModule());
        dialog.Initialize();
        return dialog.ShowModal() == mrOk ? dialog.CurrentReport() : QString();
    };
    connect(BtnSetParent, &QPushButton::clicked, this, [this] {
        // chooseParentReport is a replaceable function, so it may have been emptied.
        if (!chooseParentReport) return;
        if (const QString chosen = chooseParentReport(); !chosen.isEmpty()) SetParentReport(chosen);
    });

    auto* panel = new QWidget(panCondition());
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* query = new QFormLayout(panel);
    // A widget can have only one layout, so an existing one is reused and a new one is made only
    // when there is none.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(panCondition()))->addWidget(panel);
    QueryName = new QLineEdit(panel);
    QueryName->setObjectName(QStringLiteral("edtQueryName"));
    query->addRow(QStringLiteral("预算名称:"), QueryName);

    Action(QStringLiteral("actDelete"))->OnExecute = [this](TAction*) {
        Delete();
        // The listener hears of a deletion only when DeleteDone is set after Delete(), so an
        // abandoned one leaves its current report alone.
        if (DeleteDone && OnReportChanged) OnReportChanged(QString());
    };
}

std::unique_ptr<TRule> TTAF220Form::CreateRule()
{
    // The rule gets pointers to this form's own datasets and works on the same records, so it must
    // not outlive the form.
    return std::make_unique<TTAF220Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

QString TTAF220Form::GetDeleteConfirmText() const { return QStringLiteral("删除当前报表时，将同时删除报表项目、报表数据，是否继续？"); }

void TTAF220Form::InitNewRecord()
{
    // The base class prepares the record first; the values below are set on top of it.
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    datasetMaster.FieldByName(field("ReportListKind")).SetValue(Variant(QStringLiteral("1")));
    // A preset parent lets the caller start a new report under a given one; when it is empty the
    // field is left as the base class set it.
    if (!PresetParentReport.isEmpty()) datasetMaster.FieldByName(field("ParentReport")).SetValue(Variant(PresetParentReport));
    // Comes last because it reads the parent number from the record just filled.
    showParentName();
}

void TTAF220Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Lists all reports when the form is shown without a result; one that is already open is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAF220Form::GetQueryCondition() const
{
    TSqlCondition c;
    // The always-true start lets the name test be added with AND, and with no name typed it
    // selects every report.
    c.sql(QStringLiteral("1=1"));
    // The typed name is matched as itself: its % and _ are no wildcards.
    if (const QString typed = QueryName->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND ReportName LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

void TTAF220Form::SetParentReport(const QString& reportNo)
{
    // A record being browsed must be put into edit state before a field is set; one being inserted
    // or edited already accepts the value. The change stays in the dataset, as nothing here posts
    // it.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("ParentReport")).SetValue(Variant(reportNo));
    showParentName();
}

void TTAF220Form::showParentName()
{
    // A closed dataset, a blank parent or a number without a report all end in an empty label.
    const QString parent = datasetMaster.Active() ? datasetMaster.FieldByName(field("ParentReport")).AsString().trimmed() : QString();
    QString name;
    if (!parent.isEmpty()) {
        auto r = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = :R"), {{field("R"), Variant(parent)}});
        if (!r->Eof()) name = r->Fields(0).AsString();
    }
    LabParentName->setText(name.isEmpty() ? QString() : QStringLiteral("上级报表:") + name);
}

void TTAF220Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    if (!OnReportChanged) return;
    const bool none = !datasetResult.Active() || datasetResult.IsEmpty();
    // The number comes from the result list's current row, not from the master record.
    OnReportChanged(none ? QString() : datasetResult.FieldByName(field("ReportNo")).AsString().trimmed());
}

} // namespace orvia::modules::budget
