#include "modules/ledger/closing/TTCC001MonthAccountForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

void showColumns(TDBGrid& grid, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
            }
    }
    grid.SetReadOnly(true);
}

} // namespace

TTCC001MonthAccountForm::TTCC001MonthAccountForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC001MonthAccountForm"));
    setCaption(QStringLiteral("总账结账处理"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LabelCom = new QLabel(QStringLiteral("公司:"), this);
    LabelCom->setObjectName(QStringLiteral("LabelCom"));
    top->addWidget(LabelCom, 1);
    BitBtn7 = new QPushButton(QStringLiteral("结账"), this);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn6 = new QPushButton(QStringLiteral("反结账"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    top->addWidget(BitBtn7);
    top->addWidget(BitBtn6);
    layout->addLayout(top);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    GridComNo = new TDBGrid(splitter);
    GridComNo->setObjectName(QStringLiteral("GridComNo"));
    gridResult = new TDBGrid(splitter);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { CloseNextMonth(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { ReopenLastMonth(); });
    Initialize();
}

TTCC001MonthAccountForm::~TTCC001MonthAccountForm() { m_scrolled = {}; }

void TTCC001MonthAccountForm::FormShow()
{
    TvqRootForm::FormShow();
    if (m_rule || !DataModule()) return;
    m_rule = std::make_unique<TTCC001AccountRule>(DataModule()->DBConn);
    m_rule->OwnerForm = this;
    m_rule->ObjectNo = Variant(ObjectNo);
    DataSetComNo.SetConnection(&DataModule()->DBConn);
    DataSetComNo.SetSQL(QStringLiteral("SELECT ComNo, ComCode, ComNm, TotalStartAccountDt FROM TAF022 WHERE StopUseState = 1 "
                                       "AND TotalStartAccountDt IS NOT NULL ORDER BY ComCode"));
    DataSetComNo.Open();
    GridComNo->SetDataSet(&DataSetComNo);
    showColumns(*GridComNo, {{"ComCode", "公司编码"}, {"ComNm", "公司名称"}, {"TotalStartAccountDt", "总账启用日期"}});
    m_scrolled = DataSetComNo.AfterScroll.connect([this](TDataSet&) { ShowMonths(); });
    ShowMonths();
}

void TTCC001MonthAccountForm::ShowMonths()
{
    if (!DataModule()) return;
    const QString company = DataSetComNo.Active() && !DataSetComNo.IsEmpty() ? DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString() : QString();
    LabelCom->setText(QStringLiteral("公司:") + (company.isEmpty() ? QString() : DataSetComNo.FieldByName(QStringLiteral("ComNm")).AsString()));
    datasetResult.Close();
    datasetResult.SetConnection(&DataModule()->DBConn);
    datasetResult.SetCommandText(QStringLiteral("SELECT M.ID, M.ComNo, M.YearFen, M.MonthFen, M.TotalCheckoutState, M.TotalCheckoutDt, E.EmpNm AS TotalCheckoutEmpName, "
                                        "CASE WHEN M.TotalBeforehandCheckoutMark = 1 THEN '已预结账' ELSE '' END AS TotalBeforehandCheckoutMarkName "
                                        "FROM TCC004 M LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.TotalCheckoutEmpNo "
                                        "WHERE M.ComNo = :Com AND (M.TotalCheckoutState = 1 OR M.TotalBeforehandCheckoutMark = 1) "
                                        "ORDER BY M.YearFen, M.MonthFen"));
    datasetResult.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
    datasetResult.Open();
    gridResult->SetDataSet(&datasetResult);
    showColumns(*gridResult, {{"YearFen", "年度"}, {"MonthFen", "月份"}, {"TotalCheckoutDt", "结账日期"}, {"TotalCheckoutEmpName", "结账人"},
                              {"TotalBeforehandCheckoutMarkName", "预结账"}});
    datasetResult.Last();
}

void TTCC001MonthAccountForm::run(int mode)
{
    if (!m_rule || !DataSetComNo.Active() || DataSetComNo.IsEmpty()) return;
    const QString company = DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString();
    m_rule->SetCloseParams(company, DataModule()->LoginInfo.HandlerNo, 0, 0);
    m_running = true;
    try {
        m_rule->Run(mode);
    } catch (const Exception& e) {
        MessageBox(this, QStringLiteral("记账不成功。\r\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    m_running = false;
    ShowMonths();
}

void TTCC001MonthAccountForm::CloseNextMonth()
{
    if (!DataSetComNo.Active() || DataSetComNo.IsEmpty()) return;
    if (DataSetComNo.FieldByName(QStringLiteral("TotalStartAccountDt")).IsNull()) {
        MessageBox(this, QStringLiteral("公司未总账开账，不能结账。"), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    run(ClosingModes::Close);
}

void TTCC001MonthAccountForm::ReopenLastMonth() { run(ClosingModes::Reopen); }

void TTCC001MonthAccountForm::FormCloseQuery(bool& canClose)
{
    TvqRootForm::FormCloseQuery(canClose);
    if (!m_running) return;
    MessageBox(this, QStringLiteral("正在进行报表结账，不能关闭。"), GetPhrase(7008) + QStringLiteral("(7195)"), MB_OK | MB_ICONINFORMATION);
    canClose = false;
}

} // namespace orvia::modules::ledger
