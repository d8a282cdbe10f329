#include "modules/cash/pickers/TTCB001_SelDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString MarkField = QStringLiteral("Mark");

} // namespace

TTCB001_SelDialog::TTCB001_SelDialog(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TTCB001_SelDialog"));
    setWindowTitle(QStringLiteral("收款单选择窗"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QWidget(ClientArea());
    conditions->setObjectName(QStringLiteral("panCondition"));
    new QFormLayout(conditions);
    column->addWidget(conditions);
    TConditionRows rows(*conditions);
    m_billNo = rows.Edit("wwDBEdit1", "单据号:");
    m_company = rows.Lookup("QComNo", "TAF022_INAll", "收款单位:");
    m_payers = rows.Lookup("QSquareManNo", "VAF120_WLDW", "付款单位:");
    m_account = rows.Lookup("QAccountNo", "FKALLAccountNo", "收款帐户:");
    std::tie(m_from, m_to) = rows.DateRange("RecDtFrom", "RecDtTo", "制单日期:");
    m_sumFrom = rows.Edit("QSquareSum", "结算金额:");
    m_sumTo = rows.Edit("QSquareSum2", "至");
    for (QLineEdit* e : {m_sumFrom, m_sumTo}) e->setPlaceholderText(QStringLiteral("请输入数字"));
    m_company->SetValue(QStringLiteral("-1"));
    m_account->SetValue(QStringLiteral("-1"));
    // This month's receipts at first.
    const QDate today = GetServerDateTime(&dataModule.DBConn).date();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);

    ImportMaster.SetConnection(&dataModule.DBConn);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&ImportMaster);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    column->addWidget(m_grid, 1);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { Query(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Import()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(800, 500);
}

TTCB001_SelDialog::~TTCB001_SelDialog()
{
    m_choice.reset();
    m_grid->SetDataSource(nullptr);
}

TSqlCondition TTCB001_SelDialog::GetWhereCondition() const
{
    TSqlCondition c(QStringLiteral("SkS"));
    c.sql(QStringLiteral("1=1"));
    if (!FixedCondition.isEmpty()) c.sql(QStringLiteral(" AND (")).statement(FixedCondition.Text(), FixedCondition.Params()).sql(QStringLiteral(")"));
    const QString company = m_company->Value().trimmed();
    const bool oneCompany = !company.isEmpty() && company != u"-1";
    if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    c.sql(QStringLiteral(" AND SquareManTypeNo = 'WLDW'"));
    if (const QStringList payers = m_payers->Value().split(u',', Qt::SkipEmptyParts); !payers.isEmpty()) {
        QStringList bare;
        for (const QString& p : payers) bare << p.trimmed();
        c.sql(QStringLiteral(" AND SquareManNo IN ")).valueList(bare);
    }
    // A number finds its receipt whatever the other filters say, within the company and the payers.
    if (const QString no = m_billNo->text().trimmed(); !no.isEmpty()) {
        c.sql(QStringLiteral(" AND GathBN LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
        return c;
    }
    // The company's accounts, cash and bank alike.
    const QString account = m_account->Value().trimmed();
    if (account == u"-2") c.sql(QStringLiteral(" AND AccountNo IS NULL"));
    else if (!account.isEmpty() && account != u"-1") c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    else if (oneCompany) c.sql(QStringLiteral(" AND AccountNo IN (SELECT AccountNo FROM TAC009 WHERE ComNo = ")).value(Variant(company)).sql(QStringLiteral(")"));
    if (!m_from->isEmpty()) c.sql(QStringLiteral(" AND RecDt >= ")).value(Variant(DateTime::fromQDate(m_from->date())));
    if (!m_to->isEmpty()) c.sql(QStringLiteral(" AND RecDt < ")).value(Variant(DateTime::fromQDate(m_to->date().addDays(1))));
    for (const auto& [edit, op] : {std::pair{m_sumFrom, ">="}, {m_sumTo, "<="}}) {
        const QString typed = edit->text().trimmed();
        if (typed.isEmpty()) continue;
        const auto sum = Currency::parse(typed);
        if (!sum) throw Exception(QStringLiteral("结算金额“%1”不是数字！").arg(typed));
        c.sql(QStringLiteral(" AND SquareSum %1 ").arg(QLatin1String(op))).value(Variant(*sum));
    }
    return c;
}

void TTCB001_SelDialog::Query()
{
    try {
        const TSqlCondition c = GetWhereCondition();
        m_choice.reset();
        ImportMaster.Close();
        ImportMaster.SetCommandText(QStringLiteral("SELECT * FROM VCB001 WHERE BlKindNo IN ('TCB001_1', 'TCB001_2') AND ") + c.Text() +
                                    QStringLiteral(" ORDER BY GathBN"));
        c.Bind(ImportMaster.Parameters());
        if (!ImportMaster.FindField(MarkField)) ImportMaster.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        ImportMaster.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetDisplayLabels(ImportMaster, field("VCB001"));
    const char* const shown[] = {"GathBN", "SquareManName", "SquareSum", "RecDt", "SquareDt", "Memo", "BlProcStateName",
                                 "AccountName", "GathPayTypeName", "ComNm", "OperationDeptName", "OperationEmpName", "RecEmpName"};
    for (int i = 0; i < ImportMaster.FieldCount(); ++i) ImportMaster.Fields(i).SetVisible(false);
    ImportMaster.FieldByName(MarkField).SetVisible(true);
    for (const char* name : shown)
        if (TField* f = ImportMaster.FindField(field(name))) f->SetVisible(true);
    if (TField* sum = ImportMaster.FindField(field("SquareSum"))) sum->SetDisplayFormat(QStringLiteral("#,##0.00"));
    m_grid->Columns().RebuildFromFields(ImportMaster);
    if (TColumn* mark = m_grid->Columns().FindColumnByField(MarkField))
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    m_choice = std::make_unique<TGridSelect>(m_grid, MarkField, field("GathBN"));
    m_choice->Checkable = true;
    m_choice->RefreshChecks();
}

bool TTCB001_SelDialog::Import()
{
    const auto refuse = [this](const QString& text, const QString& caption) {
        MessageBox(this, text, caption, MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (!ImportMaster.Active() || ImportMaster.IsEmpty()) return refuse(GetPhrase(7012), GetPhrase(7008) + QStringLiteral("(7012)"));
    QStringList chosen;
    if (m_choice) m_choice->GetSelectedList(chosen);
    // None ticked: the current receipt.
    if (chosen.isEmpty()) chosen << ImportMaster.FieldByName(field("GathBN")).AsString().trimmed();
    if (MaxTotal != Currency()) {
        Currency total;
        for (int r = 0; r < ImportMaster.RecordCount(); ++r) {
            const QString no = ImportMaster.ValueAt(r, ImportMaster.FieldByName(field("GathBN")).Index()).toString().trimmed();
            if (chosen.contains(no)) total += ImportMaster.ValueAt(r, ImportMaster.FieldByName(field("SquareSum")).Index()).toCurrency();
        }
        if (total > MaxTotal) return refuse(QStringLiteral("收款金额合计不能大于未收款金额！"), QStringLiteral("提示"));
    }
    QStringList quoted;
    for (const QString& no : chosen) quoted << sql::quotedLiteral(no);
    Result = quoted.join(u',');
    return true;
}

QString SelectReceiptBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payers,
                           Currency maxTotal, const std::function<int(TTCB001_SelDialog&)>& run)
{
    TTCB001_SelDialog dialog(dataModule, parent);
    dialog.FixedCondition = fixed;
    if (!company.trimmed().isEmpty()) {
        dialog.QComNo()->SetValue(company.trimmed());
        dialog.QComNo()->setEnabled(false);
    }
    if (!payers.trimmed().isEmpty()) {
        dialog.QSquareManNo()->SetValues(payers.trimmed());
        dialog.QSquareManNo()->setEnabled(false);
    }
    dialog.MaxTotal = maxTotal;
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return {};
    return dialog.Result;
}

} // namespace orvia::modules::cash
