/*
 * A modal dialog for entering the opening of one foreign-currency subject, with local and foreign
 * figures side by side in a single grid row. LoadOpening has to run first: it fills Rows through
 * the rule, binds the grid to it and hooks the figure fields, so that typing recomputes both
 * year-start balances. Save hands the same Rows back to the rule, while Zero clears the stored
 * opening and loads it again. Both use the company and subject that LoadOpening remembered.
 */
#include "modules/ledger/openings/TTCC003_1Frm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/openings/TTCC003Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TTCC003_1Frm::TTCC003_1Frm(TTCC003Rule& rule, QWidget* parent) : TvqDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("TCC003_1Frm"));
    setCaption(QStringLiteral("外币期初录入"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* labels = new QHBoxLayout;
    SubjectName = new QLabel(ClientArea());
    SubjectName->setObjectName(QStringLiteral("SubjectName"));
    WBStaly = new QLabel(ClientArea());
    WBStaly->setObjectName(QStringLiteral("WBStaly"));
    labels->addWidget(SubjectName);
    labels->addWidget(WBStaly);
    labels->addStretch();
    layout->addLayout(labels);
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("wwDBGrid1"));
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* zero = button(QStringLiteral("删除"), "N1");
    auto* ok = button(QStringLiteral("确定"), "BitBtn1");
    auto* cancel = button(QStringLiteral("退出"), "btnCancel");
    buttons->addWidget(zero);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(zero, &QPushButton::clicked, this, [this] { Zero(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful save; on a failure it stays open with the
        // typed figures still in Rows.
        if (Save()) setModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TTCC003_1Frm::~TTCC003_1Frm() { m_links.clear(); }

void TTCC003_1Frm::LoadOpening(const QString& comNo, const QString& subjectNo, const QString& subjectName)
{
    m_comNo = comNo.trimmed();
    m_subjectNo = subjectNo.trimmed();
    m_subjectName = subjectName;
    // Emptied before the fields are hooked again below, because Zero calls this method a second
    // time and the links would otherwise pile up.
    m_links.clear();
    // Raises for a subject that keeps no foreign currency. Nothing here catches that, so a caller
    // opening the dialog must be ready for it.
    m_rule.LoadForeign(m_comNo, m_subjectNo, Rows);
    SubjectName->setText(QStringLiteral("科目: ") + subjectName);
    WBStaly->setText(QStringLiteral("外币: ") + Rows.FieldByName(QStringLiteral("MoneyKindName")).AsString().trimmed());
    Grid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> titles[] = {
        {"ExteriorStartBalance", "年初余额\n外币"}, {"StartBalance", "年初余额\n本币"},   {"ExteriorEndBalance", "期初余额\n外币"},
        {"EndBalance", "期初余额\n本币"},           {"ExteriorCPDebitTote", "累计借方\n外币"}, {"CPDebitpSum", "累计借方\n本币"},
        {"ExteriorCPLendTote", "累计贷方\n外币"},   {"CPLendpSum", "累计贷方\n本币"}};
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        // A column is hidden unless the table names it: ExteriorMoneyNo matches no entry and stays
        // out of sight, while EndBalance gets its two-line title.
        bool shown = false;
        for (const auto& [field, title] : titles)
            if (c.FieldName() == QLatin1String(field)) {
                c.SetTitle(QString::fromUtf8(title));
                shown = true;
            }
        c.SetVisible(shown);
        // The suffix matches both StartBalance and ExteriorStartBalance. They are derived by
        // ForeignYearStart, so a typed value would be lost at the next change of a figure.
        c.SetReadOnly(c.FieldName().endsWith(QLatin1String("StartBalance")));
    }
    // The year-start balances follow the figures as they are typed.
    for (const char* field : {"EndBalance", "CPDebitpSum", "CPLendpSum", "ExteriorEndBalance", "ExteriorCPDebitTote", "ExteriorCPLendTote"})
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) { TTCC003Rule::ForeignYearStart(Rows); }));
}

bool TTCC003_1Frm::Save()
{
    try {
        // Without a data module the save still goes ahead, with an empty handler number.
        m_rule.SaveForeign(m_comNo, m_subjectNo, Rows, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TTCC003_1Frm::Zero()
{
    // Both currencies' figures go at once: only when the user says so.
    if (MessageBox(this, QStringLiteral("是否将该科目的本币和外币期初余额全部清零？"), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // The zeros are written by the rule at once, so leaving with mrCancel afterwards does not
        // bring the old figures back. When the opening has no foreign figures the result is false
        // and the grid keeps what it shows.
        if (m_rule.ZeroForeign(m_comNo, m_subjectNo)) LoadOpening(m_comNo, m_subjectNo, m_subjectName);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::ledger
