#include "modules/ledger/currency/TTAC064QueryDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/currency/TExchangeVoucher.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

const QString MarkField = QStringLiteral("Mark");
const QString All = QStringLiteral("<全  部>");

void fill(QComboBox& box, TADOConnection& c, const QString& sql, const bills::SqlArgs& args = {}, bool withAll = true)
{
    const QString kept = box.currentData().toString();
    box.clear();
    if (withAll) box.addItem(All, QString());
    auto rows = bills::openRows(c, sql, args);
    for (rows->First(); !rows->Eof(); rows->Next()) box.addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    const int at = box.findData(kept);
    if (at >= 0) box.setCurrentIndex(at);
}

} // namespace

TTAC064QueryDlg::TTAC064QueryDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAC064QueryDlg"));
    setCaption(QStringLiteral("汇兑损益查询"));
    datasetResult.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral("勾选"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    QueryTime = new QDateEdit(ClientArea());
    QueryTime->setObjectName(QStringLiteral("QueryTime"));
    QueryTime->setDisplayFormat(QStringLiteral("yyyy-MM"));
    FComNo = new QComboBox(ClientArea());
    FComNo->setObjectName(QStringLiteral("FComNo"));
    FSubjectNo = new QComboBox(ClientArea());
    FSubjectNo->setObjectName(QStringLiteral("FSubjectNo"));
    FSquareManTypeNo = new QComboBox(ClientArea());
    FSquareManTypeNo->setObjectName(QStringLiteral("FSquareManTypeNo"));
    FSquareManNo = new QComboBox(ClientArea());
    FSquareManNo->setObjectName(QStringLiteral("FSquareManNo"));
    conditions->addRow(QStringLiteral("年月:"), QueryTime);
    conditions->addRow(QStringLiteral("公司:"), FComNo);
    conditions->addRow(QStringLiteral("科目:"), FSubjectNo);
    conditions->addRow(QStringLiteral("结算人类型:"), FSquareManTypeNo);
    conditions->addRow(QStringLiteral("结算人:"), FSquareManNo);
    layout->addLayout(conditions);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("未转凭证记录："), ClientArea()));
    header->addStretch(1);
    CheckAllButton = new QPushButton(QStringLiteral("全选"), ClientArea());
    CheckAllButton->setObjectName(QStringLiteral("CheckAllButton"));
    header->addWidget(CheckAllButton);
    layout->addLayout(header);
    GridResult = new TDBGrid(ClientArea());
    GridResult->setObjectName(QStringLiteral("GridResult"));
    layout->addWidget(GridResult, 1);
    ToolButtonOK = AddButton(QStringLiteral("ToolButtonOK"), QStringLiteral("确定"));
    ToolButtonQuery = AddButton(QStringLiteral("ToolButtonQuery"), QStringLiteral("查询"));
    ToolButtonOK->setEnabled(false);
    connect(ToolButtonQuery, &QPushButton::clicked, this, [this] { ToolButtonQueryClick(); });
    connect(ToolButtonOK, &QPushButton::clicked, this, [this] { ToolButtonOKClick(); });
    connect(CheckAllButton, &QPushButton::clicked, this, [this] {
        if (!Ticks) return;
        if (CheckAllButton->text() == u"全选") Ticks->SelectAll();
        else Ticks->UnselectAll();
    });
    // Another company or type: the persons chosen before no longer apply.
    connect(FComNo, &QComboBox::currentIndexChanged, this, [this] { FSquareManNo->setCurrentIndex(0); });
    connect(FSquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] { fillPersons(); });
    Initialize();
}

TTAC064QueryDlg::~TTAC064QueryDlg() = default;

void TTAC064QueryDlg::FormShow()
{
    TvqDialog::FormShow();
    fillChoices();
    if (!m_company.isEmpty()) runQuery(m_company, m_year, m_month);
}

void TTAC064QueryDlg::fillChoices()
{
    TvqDM* dm = DataModule();
    if (!dm || FComNo->count()) return;
    datasetResult.SetConnection(&dm->DBConn);
    fill(*FComNo, dm->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"), {}, false);
    fill(*FSubjectNo, dm->DBConn,
         QStringLiteral("SELECT SubjectNo, COALESCE(NamePath, SubjectName) FROM TAF134 WHERE StartState = 1 AND COALESCE(ExteriorMoneyNo, '') <> '' "
                        "AND NOT EXISTS (SELECT 1 FROM TAF134 C WHERE C.ParentSubjectNo = TAF134.SubjectNo) ORDER BY SubjectCode"));
    fill(*FSquareManTypeNo, dm->DBConn, QStringLiteral("SELECT SquareManTypeNo, SQUAREMANTYPENAME FROM TAS021 ORDER BY SquareManTypeNo"));
    fillPersons();
}

void TTAC064QueryDlg::fillPersons()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    FSquareManNo->clear();
    FSquareManNo->addItem(All, QString());
    const QString type = FSquareManTypeNo->currentData().toString();
    if (type.isEmpty()) return;
    fill(*FSquareManNo, dm->DBConn, QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE SquareManTypeNo = :Type ORDER BY SquareManNo"),
         {{QStringLiteral("Type"), Variant(type)}});
}

void TTAC064QueryDlg::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

void TTAC064QueryDlg::ToolButtonQueryClick()
{
    const QString company = FComNo->currentData().toString();
    if (company.isEmpty()) return tell(QStringLiteral("公司不能为空"));
    const QDate month = QueryTime->date();
    if (!month.isValid()) return tell(QStringLiteral("查询时间不能为空"));
    runQuery(company, month.year(), month.month());
    if (datasetResult.IsEmpty()) tell(QStringLiteral("无相关记录"));
}

void TTAC064QueryDlg::runQuery(const QString& company, int year, int month)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    datasetResult.SetConnection(&dm->DBConn);
    // Each condition a parameter; an unchosen one matches every row.
    datasetResult.Close();
    datasetResult.SetCommandText(QStringLiteral(
        "SELECT * FROM VAC064_01 WHERE ComNo = :Com AND Year = :Year AND Month = :Month AND (:Subject = '' OR SubjectNo = :Subject2) "
        "AND (:Type = '' OR SquareManTypeNo = :Type2) AND (:Person = '' OR SquareManNo = :Person2) ORDER BY SubjectNo, ID"));
    const auto set = [this](const char* name, const Variant& v) { datasetResult.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(v); };
    set("Com", Variant(company));
    set("Year", Variant(year));
    set("Month", Variant(month));
    for (const auto& [name, box] : {std::pair{"Subject", FSubjectNo}, std::pair{"Type", FSquareManTypeNo}, std::pair{"Person", FSquareManNo}}) {
        const QString chosen = box->currentData().toString();
        set(name, Variant(chosen));
        set(QByteArray(QByteArray(name) + "2").constData(), Variant(chosen));
    }
    datasetResult.Open();
    GridResult->SetDataSet(&datasetResult);
    ShowOnlyColumns(*GridResult, {{MarkField, QStringLiteral("勾选")}, {QStringLiteral("NamePath"), QStringLiteral("科目")},
                                  {QStringLiteral("JDOrientationName"), QStringLiteral("方向")}, {QStringLiteral("EndExchangeRate"), QStringLiteral("期末汇率")},
                                  {QStringLiteral("ExteriorMoneyBalance"), QStringLiteral("外币余额")}, {QStringLiteral("BookMoneyBalance"), QStringLiteral("本币余额")},
                                  {QStringLiteral("SquareManTypeName"), QStringLiteral("结算人类型")}, {QStringLiteral("SquareManName"), QStringLiteral("结算人")},
                                  {QStringLiteral("ExchangePALBalance"), QStringLiteral("汇兑损益")}});
    GridResult->SetReadOnly(true);
    Ticks = std::make_unique<TGridSelect>(GridResult, MarkField, QStringLiteral("ID"));
    Ticks->Checkable = true;
    Ticks->OnChange = [this](const QStringList& keys) {
        ToolButtonOK->setEnabled(!keys.isEmpty());
        CheckAllButton->setText(!keys.isEmpty() && int(keys.size()) == datasetResult.RecordCount() ? QStringLiteral("全不选") : QStringLiteral("全选"));
    };
    CheckAllButton->setText(QStringLiteral("全选"));
    ToolButtonOK->setEnabled(false);
    m_company = company;
    m_year = year;
    m_month = month;
}

void TTAC064QueryDlg::ToolButtonOKClick()
{
    TvqDM* dm = DataModule();
    if (!dm || !Ticks || Ticks->SelectedCount() == 0) return;
    // The checked rows in list order.
    TDataSet checked;
    checked.Clone(datasetResult);
    std::vector<TExchangeVoucher::Row> rows;
    for (const TExchangeVoucher::Row& r : TExchangeVoucher::RowsOf(checked)) rows.push_back(r);
    std::vector<TExchangeVoucher::Row> chosen;
    int i = 0;
    for (checked.First(); !checked.Eof(); checked.Next(), ++i)
        if (Ticks->IsSelected(checked.FieldByName(QStringLiteral("ID")).Value())) chosen.push_back(rows[size_t(i)]);
    auto entry = std::make_unique<TTCC001Form>();
    entry->setDataModule(dm);
    entry->Initialize();
    try {
        TExchangeVoucher::Fill(*entry, dm->DBConn, m_company, chosen, m_year, m_month);
    } catch (const Exception& e) {
        tell(e.message());
        return;
    }
    entry->setCaption(QStringLiteral("汇兑损益结转凭证"));
    if (runVoucherForm) runVoucherForm(*entry);
    else ShowChildModal(entry.get());
    runQuery(m_company, m_year, m_month);
}

} // namespace orvia::modules::ledger
