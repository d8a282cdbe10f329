/*
 * Edits the project openings of one subject in one company. LoadProjects fills Rows through the
 * rule, binds them to the grid and hooks the field changes and posts, which recompute the sums
 * shown under the rows. Save gives the same Rows back to the rule under the company and subject
 * kept at load, so it needs LoadProjects first.
 */
#include "modules/ledger/openings/TTCC003_ProjInputFrom.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/openings/TTCC003Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>

namespace orvia::modules::ledger {

namespace {

constexpr const char* Amounts[] = {"StartDebitAddup", "StartLendAddup", "StartBalance"};

} // namespace

TTCC003_ProjInputFrom::TTCC003_ProjInputFrom(TTCC003Rule& rule, QWidget* parent)
    : TOpeningRowsDialog({"TCC003_ProjInputFrom", "项目期初录入", "N1", "N2", "取消"}, parent), m_rule(rule)
{
}

TTCC003_ProjInputFrom::~TTCC003_ProjInputFrom()
{
    // The handlers capture this and reach the rows and the label, so they are dropped while the
    // whole object still stands.
    m_links.clear();
    m_afterPost = {};
}

void TTCC003_ProjInputFrom::LoadProjects(const QString& subjectNo, const QString& subjectName, const QString& comNo)
{
    m_comNo = comNo.trimmed();
    m_subjectNo = subjectNo.trimmed();
    SubjectLabel->setText(QStringLiteral("科目：") + subjectName);
    // Handlers of an earlier load go before Rows is filled again; otherwise they would run during
    // the load and a second set would join them.
    m_links.clear();
    m_afterPost = {};
    m_rule.LoadProjects(m_comNo, m_subjectNo, Rows);
    Grid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> titles[] = {
        {"ProjNo", "项目"}, {"StartDebitAddup", "期初累计借方"}, {"StartLendAddup", "期初累计贷方"}, {"StartBalance", "期初余额"}};
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        c.SetVisible(c.FieldName() != u"ID");
        for (const auto& [field, title] : titles)
            if (c.FieldName() == QLatin1String(field)) c.SetTitle(QString::fromUtf8(title));
    }
    // The sums follow every figure typed, every row added and taken off.
    for (const char* field : Amounts)
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) { refreshTotals(); }));
    m_afterPost = Rows.AfterPost.connect([this](TDataSet&) { refreshTotals(); });
    refreshTotals();
}

void TTCC003_ProjInputFrom::refreshTotals()
{
    Currency sums[3];
    // The row being typed counts with what it holds now, in place of what it held.
    const bool typing = Rows.State() == dsEdit || Rows.State() == dsInsert;
    // An edited row is summed from its live fields, so its stored copy is skipped by number; an
    // inserted row has no stored copy, hence 0. With rows of 100 and 50 and the second retyped as
    // 70, the sum is 70 + 100 = 170.
    const int current = Rows.State() == dsEdit ? Rows.RecNo() : 0;
    if (typing)
        for (int i = 0; i < 3; ++i) sums[i] += money(Rows.FieldByName(QString::fromLatin1(Amounts[i])));
    TDataSet clone;
    clone.Clone(Rows);
    for (clone.First(); !clone.Eof(); clone.Next())
        if (clone.RecNo() != current)
            for (int i = 0; i < 3; ++i) sums[i] += money(clone.FieldByName(QString::fromLatin1(Amounts[i])));
    TotalsLabel->setText(QStringLiteral("合计　期初累计借方：%1　期初累计贷方：%2　期初余额：%3").arg(shown(sums[0]), shown(sums[1]), shown(sums[2])));
}

bool TTCC003_ProjInputFrom::Save()
{
    return saved([this] { m_rule.SaveProjects(m_comNo, m_subjectNo, Rows, DataModule() ? QString::number(DataModule()->LoginInfo.LoginID) : QString()); });
}

bool TTCC003_ProjInputFrom::mayLeave()
{
    return MessageBox(this, QStringLiteral("是否取消录入？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace orvia::modules::ledger
