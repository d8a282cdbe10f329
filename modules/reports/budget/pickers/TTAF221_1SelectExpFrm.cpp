/*
 * Lets the user choose whether a cell is calculated by its row formula or its column formula, and
 * stores the choice. SetCell() names the cell before the dialog is shown; Accept() writes the
 * mark, drops the levels of the cell's report and closes the dialog. The helper at the end builds
 * the text of cell references and doesn't depend on the dialog.
 */
#include "modules/reports/budget/pickers/TTAF221_1SelectExpFrm.h"

#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TTAF221_1SelectExpFrm::TTAF221_1SelectExpFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF221_1SelectExpFrm"));
    setWindowTitle(QStringLiteral("选择公式"));
    auto* area = new QVBoxLayout(ClientArea());
    RowExpCheck = new QCheckBox(QStringLiteral("行公式"), ClientArea());
    RowExpCheck->setObjectName(QStringLiteral("RowExpCheck"));
    RowExpCheck->setChecked(true);
    ColExpCheck = new QCheckBox(QStringLiteral("列公式"), ClientArea());
    ColExpCheck->setObjectName(QStringLiteral("ColExpCheck"));
    area->addWidget(RowExpCheck);
    area->addWidget(ColExpCheck);
    // One of the two, never both.
    connect(RowExpCheck, &QCheckBox::clicked, ColExpCheck, [this](bool on) { ColExpCheck->setChecked(!on); });
    // clicked comes from the user and not from setChecked(), so the two handlers don't call each
    // other. Unchecking one box checks the other, so one is always on.
    connect(ColExpCheck, &QCheckBox::clicked, RowExpCheck, [this](bool on) { RowExpCheck->setChecked(!on); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, &TTAF221_1SelectExpFrm::Accept);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TTAF221_1SelectExpFrm::SetCell(const QString& itemNo, const QString& columnNo)
{
    m_item = itemNo.trimmed();
    m_column = columnNo.trimmed();
}

void TTAF221_1SelectExpFrm::Accept()
{
    const int mark = RowExpCheck->isChecked() ? 1 : 2;
    // With neither number set there is no cell to mark, and the dialog just closes with OK.
    if (!m_item.isEmpty() || !m_column.isEmpty()) {
        TADOConnection& c = DataModule()->DBConn;
        auto report = bills::openRows(c, QStringLiteral("SELECT ReportNo FROM TAF221 WHERE ReportProjNo = :I"), {{QStringLiteral("I"), Variant(m_item)}});
        TADOTransaction transaction(c);
        bills::execute(c, QStringLiteral("UPDATE TAF222 SET ExpressionsMark = :M WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                       {{QStringLiteral("M"), Variant(mark)}, {QStringLiteral("I"), Variant(m_item)}, {QStringLiteral("C"), Variant(m_column)}});
        // The levels belong to the whole report, so its number is looked up from the item; an item
        // without a row in TAF221 has no levels to drop.
        if (!report->Eof()) DropReportLevels(c, report->Fields(0).AsString().trimmed());
        transaction.commit();
    }
    setModalResult(mrOk);
}

QString CellReferences(const QStringList& items, const QStringList& columns)
{
    QStringList out;
    // Rows form the outer loop: items A, B with columns 1, 2 give A|1, A|2, B|1, B|2. Pairs with a
    // blank side are left out.
    for (const QString& item : items)
        for (const QString& column : columns)
            if (!item.trimmed().isEmpty() && !column.trimmed().isEmpty()) out << QStringLiteral("CELL['%1|%2']").arg(item.trimmed(), column.trimmed());
    return out.join(u',');
}

} // namespace orvia::modules::budget
