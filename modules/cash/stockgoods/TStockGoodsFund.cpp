/*
 * Keeps one fund setting per bill and asks the user for it. AskStockGoodsFund fills the dialog
 * from a TStockGoodsFund, shows it and, on OK only, copies the answer back with Pending set;
 * nothing is written to the database at that point. SaveStockGoodsFund and DeleteStockGoodsFund do
 * the writing separately, on the connection they are given. Kind and bill number together identify
 * the row throughout.
 */
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "modules/cash/routines/FundRoutines.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::cash {

namespace {

// Shared by the lookup, the update, the insert and the delete, so they all address the row with
// the same trimmed bill number.
bills::SqlArgs billArgs(const QString& kind, const QString& billNo)
{
    return {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(billNo.trimmed())}};
}

} // namespace

// Looks for the bill's row first and then updates or inserts with one argument list that serves
// both statements. A blank goods type or memo is stored as NULL, not as an empty string; the dates
// go in as the caller's variants.
void SaveStockGoodsFund(TADOConnection& conn, const QString& kind, const QString& billNo, const TStockGoodsFund& fund)
{
    bills::SqlArgs args = billArgs(kind, billNo);
    args.push_back({QStringLiteral("Type"), fund.GoodsTypeNo.trimmed().isEmpty() ? Variant::null() : Variant(fund.GoodsTypeNo.trimmed())});
    args.push_back({QStringLiteral("Start"), fund.StartDt});
    args.push_back({QStringLiteral("End"), fund.EndDt});
    args.push_back({QStringLiteral("Rate"), Variant(fund.ProfitRate)});
    args.push_back({QStringLiteral("Memo"), fund.Memo.trimmed().isEmpty() ? Variant::null() : Variant(fund.Memo.trimmed())});
    const bool stored = !bills::openRows(conn, QStringLiteral("SELECT ID FROM TCB022 WHERE BlKindNo = :Kind AND BlNo = :No"), billArgs(kind, billNo))->IsEmpty();
    bills::execute(conn,
                   stored ? QStringLiteral("UPDATE TCB022 SET StockGoodsTypeNo = :Type, StartDt = :Start, EndDt = :End, ProfitRate = :Rate, Memo = :Memo "
                                           "WHERE BlKindNo = :Kind AND BlNo = :No")
                          : QStringLiteral("INSERT INTO TCB022 (BlKindNo, BlNo, StockGoodsTypeNo, StartDt, EndDt, ProfitRate, Memo) "
                                           "VALUES (:Kind, :No, :Type, :Start, :End, :Rate, :Memo)"),
                   args);
}

void DeleteStockGoodsFund(TADOConnection& conn, const QString& kind, const QString& billNo)
{
    bills::execute(conn, QStringLiteral("DELETE FROM TCB022 WHERE BlKindNo = :Kind AND BlNo = :No"), billArgs(kind, billNo));
}

// Only the text "1" turns it on; an empty or other value means off.
bool IsStockGoodsFundOn(TADOConnection& conn) { return GetSysCfgText(QStringLiteral("ZJ_Use_CD"), &conn).trimmed() == u"1"; }

TTCB022DlgForm::TTCB022DlgForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TCB022DlgForm"));
    setWindowTitle(QStringLiteral("存贷录入窗"));
    LabelCaption()->setText(windowTitle());
    auto* rows = new QFormLayout(ClientArea());
    m_type = new TvqLookUpComboBox2(ClientArea());
    m_type->setObjectName(QStringLiteral("StockGoodsTypeNo"));
    m_type->setDispatchCode(QStringLiteral("TCB023"));
    rows->addRow(QStringLiteral("存贷类型:"), m_type);
    m_start = new TDateEdit(ClientArea());
    m_start->setObjectName(QStringLiteral("StartDt"));
    rows->addRow(QStringLiteral("开始日期:"), m_start);
    m_end = new TDateEdit(ClientArea());
    m_end->setObjectName(QStringLiteral("EndDt"));
    rows->addRow(QStringLiteral("结束日期:"), m_end);
    m_rate = new QLineEdit(ClientArea());
    m_rate->setObjectName(QStringLiteral("ProfitRate"));
    rows->addRow(QStringLiteral("利润率:"), m_rate);
    m_memo = new QLineEdit(ClientArea());
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setMaxLength(500);
    rows->addRow(QStringLiteral("备注:"), m_memo);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // A held span ends after it starts, and the rate is a number.
        bool number = true;
        // An empty rate passes here and becomes 0 in Values; the check is needed because Values
        // would turn text such as "abc" into 0 as well.
        if (!m_rate->text().trimmed().isEmpty()) m_rate->text().trimmed().toDouble(&number);
        if (!number) {
            MessageBox(this, QStringLiteral("利润率必须是数字！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The span is compared only when both days are given, so an open start or end is accepted,
        // and so is a span that ends on the day it starts.
        if (!m_start->isEmpty() && !m_end->isEmpty() && m_end->date() < m_start->date()) {
            MessageBox(this, QStringLiteral("结束日期不能早于开始日期！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        setModalResult(mrOk);
    });
    // A new type or start day brings its profit rate, over what was typed.
    const auto rateOfChoice = [this] {
        // A rate can be looked up only with both a type and a start day; until then the typed rate
        // stays.
        if (!DataModule() || m_type->Value().trimmed().isEmpty() || m_start->isEmpty()) return;
        const Currency rate = GetFundProfitRate(DataModule()->DBConn, m_type->Value(), QStringLiteral("1"), m_start->date());
        m_rate->setText(rate.toString());
    };
    connect(m_type, &TvqLookUpComboBox2::VQOnChange, this, rateOfChoice);
    connect(m_start, &QDateEdit::dateChanged, this, rateOfChoice);
    resize(340, 230);
}

void TTCB022DlgForm::Fill(const TStockGoodsFund& fund, const QDate& today)
{
    // The order matters: setting the type and the start day can trigger the rate lookup connected
    // in the constructor, so the setting's own rate is written after them and wins over the
    // looked-up one.
    m_type->SetValue(fund.GoodsTypeNo);
    // A new setting starts today.
    m_start->setValue(fund.StartDt.isNull() || fund.StartDt.isEmpty() ? Variant(DateTime::fromQDate(today)) : fund.StartDt);
    m_end->setValue(fund.EndDt);
    // A rate of 0 is shown as "0" only when the user has already confirmed the setting in the
    // dialog (Pending); otherwise the box stays empty.
    m_rate->setText(fund.Pending || fund.ProfitRate != 0 ? QString::number(fund.ProfitRate) : QString());
    m_memo->setText(fund.Memo);
}

// Pending marks the result as an answer from the dialog, which Fill uses to tell a confirmed 0
// from no rate. The conversion of the rate relies on the OK button's check.
TStockGoodsFund TTCB022DlgForm::Values() const
{
    TStockGoodsFund fund;
    fund.Pending = true;
    fund.GoodsTypeNo = m_type->Value().trimmed();
    fund.StartDt = m_start->value();
    fund.EndDt = m_end->value();
    fund.ProfitRate = m_rate->text().trimmed().toDouble();
    fund.Memo = m_memo->text().trimmed();
    return fund;
}

bool AskStockGoodsFund(TvqDM& dataModule, QWidget* parent, const QString& kind, const QString& billNo, TStockGoodsFund& fund, const QDate& today,
                       const std::function<int(TTCB022DlgForm&)>& run)
{
    TTCB022DlgForm dialog(dataModule, parent);
    dialog.setProperty("BlKindNo", kind);
    dialog.setProperty("BlNo", billNo);
    dialog.Fill(fund, today);
    // A caller may pass `run` to drive the dialog in place of the modal loop; it must return mrOk
    // for the answer to be taken. On any other result `fund` keeps its former content.
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return false;
    fund = dialog.Values();
    return true;
}

void AddStockGoodsButton(QWidget* panel, TAction* action)
{
    // The button is added as a form row, so a missing panel or one with another kind of layout
    // gets no button.
    auto* rows = panel ? qobject_cast<QFormLayout*>(panel->layout()) : nullptr;
    if (!rows) return;
    auto* button = new QPushButton(action->text(), panel);
    button->setObjectName(QStringLiteral("btnStockGoodsSet"));
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    // The button mirrors the action from the action's next change on. Until then it stays hidden
    // by the call below, and the connection ends when either of the two is destroyed.
    QObject::connect(action, &QAction::changed, button, [action, button] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
    });
    button->setVisible(false);
    rows->addRow(QString(), button);
}

} // namespace orvia::modules::cash
