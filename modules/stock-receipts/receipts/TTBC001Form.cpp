#include "modules/stock-receipts/receipts/TTBC001Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/receipts/TTBC001ImportDlg.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

#include <tuple>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC001");

// The latest price of a product on an approved receipt sits beside each line.
const QString LineSelect = QStringLiteral(
    "SELECT L.*, (SELECT TOP 1 R.Price FROM TBC002 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo "
    "WHERE R.PrdWithinNo = L.PrdWithinNo AND M.BlKindNo = 'TBC001' AND M.BlProcStateNo = 'REA' ORDER BY R.ID DESC) "
    "AS RecentPrice FROM TBC002 L");

} // namespace

TBillFormDescriptor TTBC001Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, LineSelect);
    for (auto at = d.DetailColumns.begin(); at != d.DetailColumns.end(); ++at)
        if (at->Field == u"Price") {
            d.DetailColumns.insert(at + 1, {QStringLiteral("RecentPrice"), 80, TCellEditorKind::Auto, true});
            break;
        }
    d.MoneyFields << QStringLiteral("RecentPrice");
    // While a later step holds the receipt, only these stay open.
    const QStringList settled = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo"),
                                 QStringLiteral("edtSquareStartDt")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = settled;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    const QStringList caRelate = with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "gridDetail.Taxrate"});
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), settled},
                       {QStringLiteral("CARELATE"), caRelate},
                       {QStringLiteral("STOCKRELATE"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("PAYRELATE"), caRelate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.Num", "gridDetail.Taxrate"})}};
    return d;
}

TTBC001Form::TTBC001Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("进货单"), parent)
{
    setObjectName(QStringLiteral("TBC001Form"));
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("DepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("付款状态:"), QStringLiteral("PayState"), QStringLiteral("PayStateNo"),
                     {QStringLiteral("已付"), QStringLiteral("未付完"), QStringLiteral("未付")});
    AddQueryStateBox(QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                     {QStringLiteral("未出账"), QStringLiteral("已出账")});
    // A receipt is mostly made from the order (or borrow-in) it receives.
    for (const auto& [name, caption, kind, inMenu] : {std::tuple{"FromTBA001", "从采购订单转入", "TBA001", true},
                                                     std::tuple{"FromTBC005", "从借入单转入", "TBC005", false}}) {
        TAction* action = NewMenuActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        const QString source = QString::fromLatin1(kind);
        action->OnExecute = [this, source](TAction*) { AppendFromSource(source); };
        if (QMenu* menu = NewMenu(); menu && inMenu) menu->addAction(action);
    }
    // The serial numbers of the listed receipt, in the serial-number window where one is installed.
    for (const auto& [name, caption, viewOnly] : {std::tuple{"ActListNumScan", "序列号", false}, std::tuple{"ActViewListNo", "查看序列号", true}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->setVisible(TVQMethodRegist::GetMethod<SerialNumberWindow>(SerialNumberWindowName) != nullptr);
        const bool readOnly = viewOnly;
        action->OnExecute = [this, readOnly](TAction*) { OpenSerialNumbers(readOnly); };
        action->OnUpdate = [this](TAction* a) {
            a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty() && dataSetResultDetail.Active() &&
                          !dataSetResultDetail.IsEmpty());
        };
    }
}

bool TTBC001Form::OpenSerialNumbers(bool viewOnly)
{
    const auto* window = TVQMethodRegist::GetMethod<SerialNumberWindow>(SerialNumberWindowName);
    if (!window || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const auto value = [this](const char* field) { return datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    (*window)(this, value("BlKindNo"), value("BlNo"), value("ComNo"), value("DepotNo"), viewOnly);
    // The window may have changed what the list shows of the receipt.
    if (!viewOnly) RefreshResultRow(1, QStringLiteral("BlNo"));
    return true;
}

TTBC001Form::~TTBC001Form() = default;

bool TTBC001Form::AppendFromSource(const QString& sourceKind)
{
    if (!DataModule()) return false;
    TTBC001ImportDlg& dialog = purchasing::KeepDialog(m_sourcePicker, *this);
    m_importedBill = true;
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog, &sourceKind] {
            if (sourceKind == u"TBC005") dialog.ConfigureForBorrowIns();
            else dialog.ConfigureForOrders();
            dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
            dialog.PrepareImport();
            dialog.SetSourceBlKindNo(sourceKind);
        },
        runPickDialog);
    if (!done) {
        m_importedBill = false;
        return false;
    }
    // What the source gave stays as it gave it; goods a stock-in put into the depot keep the depot too.
    m_rule->StockInBillNos = dialog.StockInMode ? dialog.StockInBillNos : QString();
    lockImported();
    if (dialog.StockInMode) {
        DisableInputControls();
        for (const char* name : {"edtOperationDt", "cmbOperationTypeNo", "edtSquareStartDt", "edtMemo", "gridDetail.Taxrate"})
            EnableControlByName(QString::fromLatin1(name));
    }
    datasetDetail.First();
    RefreshTotals();
    return true;
}

void TTBC001Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    // Saved or given up: the next receipt starts typed in.
    if (state == FormStates::Browse) m_importedBill = false;
}

std::unique_ptr<TRule> TTBC001Form::CreateRule()
{
    auto rule = std::make_unique<TTBC001InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    m_recentPriceOn = IsFunctionInUse(QStringLiteral("8"), &DataModule()->DBConn);
    return rule;
}

void TTBC001Form::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    if (TField* recent = datasetDetail.FindField(QStringLiteral("RecentPrice"))) recent->SetVisible(m_recentPriceOn);
}

void TTBC001Form::productChanged(TField& product)
{
    const QString no = product.AsString().trimmed();
    if (no.isEmpty()) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    const QString supplier = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    Currency price = m_supplierPrices.Price(DataModule() ? &DataModule()->DBConn : nullptr, supplier, no);
    // A new receipt starts at the latest approved purchase price where one is kept.
    const Currency recent = recentPrice(no);
    if (m_recentPriceOn && GetFormState() == FormStates::Append && recent != Currency()) price = recent;
    if (TField* r = datasetDetail.FindField(QStringLiteral("RecentPrice")))
        r->SetValue(recent == Currency() ? Variant::null() : Variant(recent));
    datasetDetail.FieldByName(QStringLiteral("Price")).SetAsCurrency(price);
    datasetDetail.FieldByName(QStringLiteral("InGoodsCost")).SetAsCurrency(depotCostPrice(no));
}

Currency TTBC001Form::recentPrice(const QString& product)
{
    if (!DataModule()) return {};
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TOP 1 R.Price FROM TBC002 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND "
                                               "M.BlNo = R.BlNo WHERE R.PrdWithinNo = :Product AND M.BlKindNo = 'TBC001' AND "
                                               "M.BlProcStateNo = 'REA' ORDER BY R.ID DESC"),
                                {{QStringLiteral("Product"), Variant(product)}});
    return rows->IsEmpty() ? Currency() : MoneyOf(rows->FieldByName(QStringLiteral("Price")));
}

bool TTBC001Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    TField& state = datasetMaster.FieldByName(QStringLiteral("BlProcStateNo"));
    // Lines priced above the latest purchase price hold the receipt for a price-limit approval;
    // an order's prices were approved with the order.
    if (!m_recentPriceOn || datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBA001") return true;
    QStringList above;
    TDataSet lines;
    lines.Clone(datasetDetail);
    int at = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ++at;
        const Currency recent = recentPrice(lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed());
        if (recent > Currency() && MoneyOf(lines.FieldByName(QStringLiteral("Price"))) > recent) above << QString::number(at);
    }
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    if (!above.isEmpty()) {
        MessageBox(this, QStringLiteral("以下商品价格高于最近进价，需要进行限价审批：\r\n第") + above.join(u',') + QStringLiteral("行商品。"),
                   QStringLiteral("提示"), MB_OK);
        state.SetValue(QStringLiteral("MAK"));
    } else if (state.AsString().trimmed() == u"MAK") {
        state.SetValue(QStringLiteral("STA"));
    }
    return true;
}

} // namespace orvia::modules::stock_receipts
