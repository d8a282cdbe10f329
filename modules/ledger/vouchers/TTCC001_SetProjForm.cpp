/*
 * Lets the user split one voucher row over projects in a small in-memory table and hands the
 * result back to the rule object. SetRow comes first: it keeps the rule, the row's mark and its
 * amount, and fills the table from the shares the rule holds. AddProject and TakeDifference then
 * change that table, and ApportTotal adds it up for both the difference and the final check.
 * Accept passes the list to the rule, and the button closes the dialog only when Accept agrees.
 */
#include "modules/ledger/vouchers/TTCC001_SetProjForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TTCC001_SetProjForm::TTCC001_SetProjForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCC001_SetProjForm"));
    setCaption(QStringLiteral("项目归集"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("项目名称:"), ClientArea()));
    SetCalcProj = new TvqLookUpComboBox2(ClientArea());
    SetCalcProj->setObjectName(QStringLiteral("SetCalcProj"));
    SetCalcProj->setDispatchCode(QStringLiteral("TDF005"));
    line->addWidget(SetCalcProj, 1);
    auto* add = new QPushButton(QStringLiteral("选择核算项目"), ClientArea());
    add->setObjectName(QStringLiteral("btnSelectCalcProj"));
    line->addWidget(add);
    layout->addLayout(line);
    GridProjApportSum = new TDBGrid(ClientArea());
    GridProjApportSum->setObjectName(QStringLiteral("GridProjApportSum"));
    layout->addWidget(GridProjApportSum, 1);
    // Both fields must be defined before CreateDataSet builds the table; only after that can
    // FieldByName find them for the labels.
    DataSetProjApportSum.FieldDefs().Add(QStringLiteral("CalcProjNo"), ftString, 30);
    DataSetProjApportSum.FieldDefs().Add(QStringLiteral("Sum"), ftCurrency);
    DataSetProjApportSum.CreateDataSet();
    DataSetProjApportSum.FieldByName(QStringLiteral("CalcProjNo")).SetDisplayLabel(QStringLiteral("项目名称"));
    DataSetProjApportSum.FieldByName(QStringLiteral("Sum")).SetDisplayLabel(QStringLiteral("项目金额"));
    GridProjApportSum->SetDataSet(&DataSetProjApportSum);
    connect(add, &QPushButton::clicked, this, [this] { AddProject(); });
    connect(AddButton(QStringLiteral("NGetBala"), QStringLiteral("取差额")), &QPushButton::clicked, this, [this] { TakeDifference(); });
    connect(AddButton(QStringLiteral("BitBtn3"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
}

void TTCC001_SetProjForm::SetRow(TTCC001Rule& rule, int rowMark, const Currency& rowAmount, const QString& subjectText)
{
    // The rule is kept by address, so it has to live at least until the last Accept.
    m_rule = &rule;
    m_rowMark = rowMark;
    m_rowAmount = rowAmount;
    setWindowTitle(QStringLiteral("设置核算项目 ") + subjectText);
    if (!rule.ProjectShares.Active()) rule.LoadProjectShares();
    DataSetProjApportSum.EmptyDataSet();
    TDataSet shares;
    shares.Clone(rule.ProjectShares);
    for (shares.First(); !shares.Eof(); shares.Next()) {
        // Shares of other voucher rows are passed over. With none for this row the table stays
        // empty, and the next project added takes the whole amount.
        if (shares.FieldByName(QStringLiteral("VoucherRecordNo")).AsInteger() != rowMark) continue;
        DataSetProjApportSum.Append();
        DataSetProjApportSum.FieldByName(QStringLiteral("CalcProjNo")).SetValue(shares.FieldByName(QStringLiteral("CalcProjNo")).Value());
        DataSetProjApportSum.FieldByName(QStringLiteral("Sum")).SetValue(shares.FieldByName(QStringLiteral("Sum")).Value());
        DataSetProjApportSum.Post();
    }
}

Currency TTCC001_SetProjForm::ApportTotal() const
{
    TDataSet clone;
    // Counting on a clone leaves the table's own current row alone; TakeDifference edits that row
    // straight after asking for the total.
    clone.Clone(const_cast<TClientDataSet&>(DataSetProjApportSum));
    Currency total;
    for (clone.First(); !clone.Eof(); clone.Next()) total += clone.FieldByName(QStringLiteral("Sum")).AsCurrency().rounded(2);
    return total;
}

void TTCC001_SetProjForm::AddProject()
{
    const QString project = SetCalcProj->Value().trimmed();
    if (project.isEmpty() || DataSetProjApportSum.Locate(QStringLiteral("CalcProjNo"), Variant(project))) return;
    // Has to be read before Append, which ends the emptiness. For a row of 100.00 the first
    // project gets 100.00 and the next one 0.
    const bool first = DataSetProjApportSum.IsEmpty();
    DataSetProjApportSum.Append();
    DataSetProjApportSum.FieldByName(QStringLiteral("CalcProjNo")).SetValue(Variant(project));
    DataSetProjApportSum.FieldByName(QStringLiteral("Sum")).SetValue(Variant(first ? m_rowAmount : Currency()));
    DataSetProjApportSum.Post();
}

void TTCC001_SetProjForm::TakeDifference()
{
    if (DataSetProjApportSum.IsEmpty()) return;
    // An amount still being edited is posted first, so that the total counts it.
    if (DataSetProjApportSum.State() != dsBrowse) DataSetProjApportSum.Post();
    // With a row of 100.00 and shares of 60.00 and 0, 40.00 is missing and goes to the second
    // share if that is the current one. Shares above the row give a negative difference: 100.00
    // and 30.00 make -30.00, and the second falls to 0.
    const Currency missing = m_rowAmount - ApportTotal();
    DataSetProjApportSum.Edit();
    TField& sum = DataSetProjApportSum.FieldByName(QStringLiteral("Sum"));
    sum.SetValue(Variant((sum.AsCurrency().rounded(2) + missing).rounded(2)));
    DataSetProjApportSum.Post();
}

bool TTCC001_SetProjForm::Accept()
{
    if (DataSetProjApportSum.State() != dsBrowse) DataSetProjApportSum.Post();
    // An empty table passes without the check and gives the rule an empty list.
    if (!DataSetProjApportSum.IsEmpty() && ApportTotal() != m_rowAmount) {
        MessageBox(this, QStringLiteral("核算项目金额与凭证金额不相等！"), QString(), MB_OK);
        return false;
    }
    std::vector<std::pair<QString, Currency>> shares;
    TDataSet clone;
    clone.Clone(DataSetProjApportSum);
    // Amounts are rounded as in ApportTotal, so the list handed over adds up to the total just
    // compared.
    for (clone.First(); !clone.Eof(); clone.Next())
        shares.emplace_back(clone.FieldByName(QStringLiteral("CalcProjNo")).AsString().trimmed(), clone.FieldByName(QStringLiteral("Sum")).AsCurrency().rounded(2));
    if (m_rule) m_rule->SetRowShares(m_rowMark, shares);
    return true;
}

} // namespace orvia::modules::ledger
