/*
 * Shows the monthly depreciation of several asset codes or of one unit in a read-only grid with a
 * footer. The opener sets the mode first, then the codes or the unit, the companies and the month,
 * and calls LoadRows last. LoadRows runs the server procedure, shows the fields named in Columns
 * and fills the footer, taking the closing values from CalcLatestValues. The mode decides both
 * which parameter carries a value and which columns are visible.
 */
#include "modules/assets/ledger/TTCD003_3DepreciDetailFrm.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <map>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Two decimals with grouped thousands: 1234.5 becomes 1,234.50.
QString money(const Currency& c) { return formatFloat(QStringLiteral("#,##0.00"), c.toDouble()); }

struct Shown {
    const char* field;
    const char* label;
};
// LoadRows hides the fields of the recordset first, so a field the procedure returns stays
// invisible until it is named here.
constexpr Shown Columns[] = {{"EquipmentName", "资产名称"},    {"BankrollTypeName", "资产类型"}, {"YearMonth", "年月"},
                             {"PrimalValue", "原值"},         {"BYPrimalValueChange", "原值变动"}, {"DepreciSum", "本月折旧"},
                             {"AddupDepreciSum", "累计折旧"}, {"CleanValue", "净值"}};

} // namespace

TTCD003_3DepreciDetailFrm::TTCD003_3DepreciDetailFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD003_3DepreciDetailFrm"));
    setWindowTitle(QStringLiteral("资产折旧明细"));
    resize(820, 480);
    auto* box = new QVBoxLayout(ClientArea());
    PanInfo = new QWidget(ClientArea());
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    auto* info = new QFormLayout(PanInfo);
    EditSysNo = new QLineEdit(PanInfo);
    EditSysNo->setObjectName(QStringLiteral("EditSysNo"));
    EditSysNo->setReadOnly(true);
    info->addRow(QStringLiteral("系统号:"), EditSysNo);
    box->addWidget(PanInfo);
    GridDetail = new TDBGrid(ClientArea());
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetReadOnly(true);
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetDetail);
    GridDetail->SetDataSource(m_source);
    GridDetail->SetFooterRowCount(1);
    box->addWidget(GridDetail, 1);
    QPushButton* exporting = AddButton(QStringLiteral("ExPortBnt"), QStringLiteral("导出"));
    connect(exporting, &QPushButton::clicked, this, [this] {
        // The date in the proposed name is the server's when there is a data module, else the
        // business clock's; 17 May 2024 adds 240517 to the window title.
        const QDate today = DataModule() ? GetServerDateTime(&DataModule()->DBConn).date() : BusinessClock::currentDate();
        ExportGridWithSaveDlg(*GridDetail, windowTitle() + today.toString(QStringLiteral("yyMMdd")));
    });
    btnCancel()->setText(QStringLiteral("关闭"));
    // Comes last because SetMode uses PanInfo and EditSysNo, which must exist by then.
    SetMode(0);
}

// Drops the selection of the other mode: mode 1 clears the codes, any other mode clears the unit.
// Call it before SetCodes or SetSysNo, or it may wipe what they set.
void TTCD003_3DepreciDetailFrm::SetMode(int mode)
{
    m_mode = mode;
    PanInfo->setVisible(mode == 1);
    if (mode == 1) m_codes.clear();
    else SetSysNo(QString());
}

void TTCD003_3DepreciDetailFrm::SetSysNo(const QString& sysNo)
{
    m_sysNo = sysNo.trimmed();
    EditSysNo->setText(m_sysNo);
}

// Does nothing without a data module. Errors of the procedure are not caught here; the opener
// handles them.
void TTCD003_3DepreciDetailFrm::LoadRows()
{
    if (!DataModule()) return;
    TADOStoredProc months;
    months.SetConnection(&DataModule()->DBConn);
    months.SetProcedureName(QStringLiteral("RCD003_3Detail;1"));
    months.Parameters().ParamByName(QStringLiteral("@ComNos")).SetValue(m_companies.join(u','));
    // Both selections are passed on every call, and the one that does not belong to the mode goes
    // as an empty text.
    months.Parameters().ParamByName(QStringLiteral("@Codes")).SetValue(m_mode == 0 ? m_codes.join(u',') : QString());
    months.Parameters().ParamByName(QStringLiteral("@SysNo")).SetValue(m_mode == 1 ? m_sysNo : QString());
    // The month travels as its first day, whatever day SetCutOff was given.
    months.Parameters().ParamByName(QStringLiteral("@Month")).SetValue(DateTime::fromDate(m_month.year(), m_month.month(), 1));
    months.Open();
    datasetDetail.OpenOnRecordset(months.RecordsetPtr());
    for (int i = 0; i < datasetDetail.FieldCount(); ++i) datasetDetail.Fields(i).SetVisible(false);
    for (const Shown& s : Columns)
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(s.field))) {
            f->SetDisplayLabel(QString::fromUtf8(s.label));
            f->SetReadOnly(true);
            // The code's name and type say nothing new for one unit: the header shows them.
            f->SetVisible(m_mode == 0 || (qstrcmp(s.field, "EquipmentName") != 0 && qstrcmp(s.field, "BankrollTypeName") != 0));
        }
    // The columns are made anew from the visible fields, so the footer settings below have to
    // follow this call.
    GridDetail->Columns().RebuildFromFields(datasetDetail);
    const Latest latest = CalcLatestValues();
    const auto footer = [this](const char* name, TFooterValueType type, const QString& text = {}) {
        if (TColumn* c = GridDetail->Columns().FindColumnByField(QString::fromLatin1(name))) {
            c->SetFooterValueType(type);
            if (type == fvtStaticText) c->SetFooterText(text);
        }
    };
    footer("YearMonth", fvtStaticText, QStringLiteral(" 合计:"));
    // Changes and depreciation are amounts per month and add up. The other three figures are
    // balances: an original value of 1,000 over three months must show 1,000, not 3,000, so they
    // come from the latest rows.
    footer("BYPrimalValueChange", fvtSum);
    footer("DepreciSum", fvtSum);
    footer("PrimalValue", fvtStaticText, money(latest.primal));
    footer("AddupDepreciSum", fvtStaticText, money(latest.accumulated));
    footer("CleanValue", fvtStaticText, money(latest.net));
    // CalcLatestValues leaves the cursor behind the last row; this brings the grid back to the
    // top.
    datasetDetail.First();
}

// Each row overwrites its code's entry in the map, so the result rests on the row order. With net
// values 900 then 800 for one code and 500 for another, the net total is 800 + 500 = 1,300.
// BankrollNo must be among the returned fields although the grid does not show it. Closed rows
// give zeros.
TTCD003_3DepreciDetailFrm::Latest TTCD003_3DepreciDetailFrm::CalcLatestValues()
{
    Latest out;
    if (!datasetDetail.Active()) return out;
    // The rows come per code in month order: each code's last row is its latest month.
    std::map<QString, std::array<Currency, 3>> last;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        last[datasetDetail.FieldByName(field("BankrollNo")).AsString()] = {datasetDetail.FieldByName(field("PrimalValue")).AsCurrency(),
                                                                            datasetDetail.FieldByName(field("AddupDepreciSum")).AsCurrency(),
                                                                            datasetDetail.FieldByName(field("CleanValue")).AsCurrency()};
    for (const auto& [code, v] : last) {
        out.primal += v[0];
        out.accumulated += v[1];
        out.net += v[2];
    }
    return out;
}

} // namespace orvia::modules::assets
