#include "modules/statements/exchange/TReportInputOutForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia::modules::statements {

namespace {

const QString ListSql = QStringLiteral(
    "SELECT H.FinanceDataID, H.ReportTemplateNo AS ReportNo, T.TemplateName AS ReportName, YEAR(H.YearMonth) AS YearFen, "
    "MONTH(H.YearMonth) AS MonthFen, H.ComNo, C.ComNm, H.YearMonth AS TotalCheckoutDt, H.EstabReportManNo AS EmpNo, "
    "E.EmpNm AS TotalCheckoutEmpName, T.ReportObjectNo FROM TAC070 H "
    "LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.EstabReportManNo "
    "LEFT OUTER JOIN TAC061 T ON T.TemplateNo = H.ReportTemplateNo");

QString prompt() { return QStringLiteral("提示"); }

} // namespace

TBillFormDescriptor TReportInputOutForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("FinanceDataID");
    d.Master = {QStringLiteral("TAC070"), QStringLiteral("SELECT * FROM TAC070"), {}, QStringLiteral("FinanceDataID")};
    d.Result = {QStringLiteral("TAC070"), ListSql, {}, QStringLiteral("FinanceDataID")};
    return d;
}

TReportInputOutForm::TReportInputOutForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("ReportInputOutForm"));
    setWindowTitle(QStringLiteral("报表导入导出"));
    // The base's import and export actions become the workbooks' of this form.
    TAction* import = Action(QStringLiteral("actImport"));
    import->setText(QStringLiteral("导入"));
    import->setTag(-1);
    import->OnExecute = [this](TAction*) { shielded([this] { ImportStatements(); }); };
    TAction* blank = Action(QStringLiteral("actExport"));
    blank->setText(QStringLiteral("导出报表模板"));
    blank->setTag(-1);
    blank->OnExecute = [this](TAction*) { shielded([this] { ExportTemplates(); }); };
    TAction* data = ActionList()->addAction(QStringLiteral("actSaveFile"), QStringLiteral("导出报表数据"), -1);
    data->OnExecute = [this](TAction*) { shielded([this] { ExportStatement(); }); };
    ToolBar()->insertAction(Action(QStringLiteral("actPrinter")), data);
    // "查询": the statements of a company, a template and a run of months.
    TConditionRows query = QueryPanelRows();
    query.Lookup("QCom", "TAF022", "公司名称:");
    query.Lookup("ReportNm", "TAC061", "报表名称:");
    query.DateRange("FYearFen", "FYearFenEnd", "起止日期:");
}

TReportInputOutForm::~TReportInputOutForm() = default;

void TReportInputOutForm::shielded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

TReportInputOutRule& TReportInputOutForm::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<TReportInputOutRule>(DataModule()->DBConn);
        m_engine->AddCompany = [this](const QString& name) {
            if (MessageBox(this, QStringLiteral("公司\"%1\"不存在，是否加入该公司？").arg(name), prompt(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
                IDYES)
                return false;
            return AddCompany(name);
        };
    }
    return *m_engine;
}

bool TReportInputOutForm::AddCompany(const QString& name)
{
    // The company window adds it, with the operator's rights on companies and every check of a company.
    const TBillClassEntry* entry = FindBillClassEntry(u"TAF022");
    if (!entry) return false;
    std::unique_ptr<QWidget> window(CreateObjectForm(entry->formClass, QStringLiteral("TAF022"), ShowHidden));
    auto* companies = qobject_cast<TvqBaseInputForm*>(window.get());
    TAction* append = companies ? companies->Action(QStringLiteral("actAppend")) : nullptr;
    if (!append || !append->isVisible() || !append->isEnabled()) {
        MessageBox(this, QStringLiteral("没有新增公司的权限，公司\"%1\"不能加入。").arg(name), prompt(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A new company with the sheet's name typed; the user completes and saves it.
    const auto begin = [companies, append, name] {
        if (!append->Execute()) return false;
        TADODataSet& record = companies->datasetMaster;
        if (record.State() == dsBrowse) record.Edit();
        record.FieldByName(QStringLiteral("ComNm")).SetValue(name);
        return true;
    };
    if (runCompanyForm) {
        if (begin()) runCompanyForm(*companies);
        return true;
    }
    QTimer::singleShot(0, companies, [companies, begin] {
        if (!begin()) companies->close();
    });
    companies->ShowModal();
    return true;
}

TSqlCondition TReportInputOutForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("ComNo"), QStringLiteral("="), QStringLiteral("QCom")},
                                                 {QStringLiteral("ReportNo"), QStringLiteral("="), QStringLiteral("ReportNm")},
                                                 {QStringLiteral("TotalCheckoutDt"), QStringLiteral(">="), QStringLiteral("FYearFen")},
                                                 {QStringLiteral("TotalCheckoutDt"), QStringLiteral("<="), QStringLiteral("FYearFenEnd")}});
}

void TReportInputOutForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult) return;
    const std::pair<const char*, const char*> shown[] = {{"ReportName", "报表名称"}, {"ComNm", "公司名称"}, {"YearFen", "年份"},
                                                         {"MonthFen", "月份"}, {"TotalCheckoutDt", "导入日期"}, {"TotalCheckoutEmpName", "导入人"}};
    for (int i = 0; i < dataSet.FieldCount(); ++i) dataSet.Fields(i).SetVisible(false);
    for (const auto& [field, caption] : shown)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
        }
}

void TReportInputOutForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

void TReportInputOutForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The list is read only: statements come in by import or by the month-end closing.
    for (const char* name : {"actAppend", "actAppendButton", "actEdit", "actDelete", "actSetStart", "actSetStop", "actPrinter", "actPreview"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    for (const char* name : {"actImport", "actExport", "actSaveFile"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    Action(QStringLiteral("actSaveFile"))->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty());
}

bool TReportInputOutForm::chooseTemplates(std::vector<TStatementTemplate>& templates, const QString& title)
{
    if (templates.empty()) {
        MessageBox(this, QStringLiteral("没有可选择的报表模板。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    for (TStatementTemplate& t : templates) t.Chosen = true;
    bool ok = false;
    if (runTemplateChoice) {
        ok = runTemplateChoice(templates);
    } else {
        QDialog dialog(this);
        dialog.setWindowTitle(title);
        dialog.resize(400, 300);
        auto* box = new QVBoxLayout(&dialog);
        auto* list = new QListWidget(&dialog);
        list->setObjectName(QStringLiteral("TemlateGrid"));
        for (const TStatementTemplate& t : templates) {
            auto* item = new QListWidgetItem(t.Name, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        box->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        box->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked) return dialog.accept();
            MessageBox(&dialog, QStringLiteral("请选择需要导入的报表。"), prompt(), MB_OK | MB_ICONINFORMATION);
        });
        ok = dialog.exec() == QDialog::Accepted;
        for (int i = 0; ok && i < list->count(); ++i) templates[size_t(i)].Chosen = list->item(i)->checkState() == Qt::Checked;
    }
    if (!ok) return false;
    for (const TStatementTemplate& t : templates)
        if (t.Chosen) return true;
    MessageBox(this, QStringLiteral("请选择需要导入的报表。"), prompt(), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TReportInputOutForm::runExport(const QString& defaultName, int mode)
{
    std::vector<TStatementTemplate> templates = engine().Catalogue();
    if (!chooseTemplates(templates, QStringLiteral("报表模板选择"))) return;
    // The workbook is .xlsx, whatever an older filter said.
    TSaveForm save;
    save.DefaultFileName = defaultName + QStringLiteral(".xlsx");
    save.Filter = QStringLiteral(".xlsx|.xlsx");
    if (save.ShowModal() != 1) return;
    {
        WaitCursor wait;
        engine().ExportWorkbook(save.FileName, mode, templates);
    }
    MessageBox(this, QStringLiteral("导出成功。"), prompt(), MB_OK | MB_ICONINFORMATION);
}

void TReportInputOutForm::ExportTemplates()
{
    runExport(QStringLiteral("财务报表模板") + BusinessClock::now().toQDateTime().date().toString(QStringLiteral("yyMMdd")), 0);
}

QString TReportInputOutForm::StatementFileName() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const auto text = [this](const char* f) { return datasetResult.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    return text("ComNm") + text("YearFen") + QStringLiteral("年") + text("MonthFen") + QStringLiteral("月报表");
}

void TReportInputOutForm::ExportStatement()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, QStringLiteral("请选择要导出的报表数据。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    engine().SetExportPeriod(datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(),
                             datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(),
                             datasetResult.FieldByName(QStringLiteral("YearFen")).AsInteger());
    runExport(StatementFileName(), 1);
}

void TReportInputOutForm::ImportStatements()
{
    const QString file = ChooseFile({false, QString(), QStringLiteral("Excel (*.xlsx *.xls)|*.xlsx;*.xls")});
    if (file.isEmpty()) return;
    std::vector<TStatementTemplate> all = engine().Catalogue();
    const QStringList carried = engine().TemplatesOfWorkbook(file, all);
    std::vector<TStatementTemplate> templates;
    for (const TStatementTemplate& t : all)
        if (carried.contains(t.No)) templates.push_back(t);
    if (templates.empty()) {
        MessageBox(this, QStringLiteral("文件中没有与报表模板对应的表。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!chooseTemplates(templates, QStringLiteral("报表模板选择"))) return;
    QStringList refusals;
    {
        WaitCursor wait;
        refusals = engine().ImportWorkbook(file, templates);
    }
    for (const QString& refusal : refusals) MessageBox(this, refusal, prompt(), MB_OK | MB_ICONINFORMATION);
    MessageBox(this, QStringLiteral("导入完成。"), prompt(), MB_OK | MB_ICONINFORMATION);
    Query(GetQueryCondition().LiteralText());
}

} // namespace orvia::modules::statements
