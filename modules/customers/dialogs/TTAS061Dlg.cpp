/*
 * Queries the rename log by type and unit and narrows the loaded rows by name on the client.
 * Reload turns LogType and UnitNo into the SQL, so both must be set before it; typing in the name
 * box only re-evaluates the dataset's filter and does not query again. The "show all" button
 * drives a second instance of the same class through the same fields and Reload.
 */
#include "modules/customers/dialogs/TTAS061Dlg.h"

#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::customers {

TTAS061Dlg::TTAS061Dlg(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAS061Dlg"));
    setWindowTitle(QStringLiteral("外部单位修改日志查询窗"));
    resize(725, 525);
    auto* layout = new QVBoxLayout(this);
    m_source = new TDataSource(this);
    m_source->setDataSet(&VAS061DataSet);
    TAS061Grid = new TDBGrid(this);
    TAS061Grid->setObjectName(QStringLiteral("TAS061Grid"));
    TAS061Grid->SetDataSource(m_source);
    layout->addWidget(TAS061Grid, 1);
    auto* bottom = new QHBoxLayout;
    labCAUnitNm = new QLabel(QStringLiteral("单位名称:"), this);
    EditCAUnitNm = new QLineEdit(this);
    EditCAUnitNm->setObjectName(QStringLiteral("EditCAUnitNm"));
    BtnShowAll = new QPushButton(QStringLiteral("查看全部"), this);
    BtnShowAll->setObjectName(QStringLiteral("BtnShowAll"));
    bottom->addWidget(labCAUnitNm);
    bottom->addWidget(EditCAUnitNm, 1);
    bottom->addWidget(BtnShowAll);
    layout->addLayout(bottom);
    connect(EditCAUnitNm, &QLineEdit::textChanged, this, [this] { applyNameFilter(); });
    connect(BtnShowAll, &QPushButton::clicked, this, [this] { BtnShowAllClick(); });
    VAS061DataSet.SetConnection(&m_connection);
    // The handler is registered once and reads the box each time a row is tested, so it needs no
    // update when the text changes. The comparison is case-sensitive.
    VAS061DataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const QString text = EditCAUnitNm->text().trimmed();
        accept = text.isEmpty() || row.FieldByName(QStringLiteral("PrimaryName")).AsString().contains(text) ||
                 row.FieldByName(QStringLiteral("PrdWithinNm")).AsString().contains(text);
    });
}

TTAS061Dlg::~TTAS061Dlg() = default;

void TTAS061Dlg::Reload()
{
    // The always-true condition for -1 keeps the WHERE valid and lets the unit test be appended
    // with "and" in either case. LogType 2 with UnitNo " A01 " tests NoType against a quoted 2 and
    // No against a quoted A01; a blank UnitNo adds no test, so every unit is listed.
    QString where = LogType == -1 ? QStringLiteral(" (1=1) ") : QStringLiteral("(NoType = %1)").arg(sql::quotedLiteral(QString::number(LogType)));
    if (!UnitNo.trimmed().isEmpty()) where += QStringLiteral(" and No = ") + sql::quotedLiteral(UnitNo.trimmed());
    VAS061DataSet.Close();
    VAS061DataSet.SetCommandText(QStringLiteral("SELECT * FROM VAS061 WHERE %1 ORDER BY No, ID").arg(where));
    VAS061DataSet.Open();
    const std::pair<const char*, const char*> labels[] = {{"PrimaryName", "原外部单位名称"}, {"PrdWithinNm", "外部单位名称"},
                                                          {"EmpNm", "操作员"}, {"HandleTime", "修改日期"}, {"No", "外部单位编码"}};
    // Labels and visibility are set again after each opening, and a field the view does not
    // deliver is passed over.
    for (const auto& [field, label] : labels)
        if (TField* f = VAS061DataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"ID", "NoType", "HandlerNo", "CAUnitNm", "CAUnitNo"})
        if (TField* f = VAS061DataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // A text still in the name box applies to the newly read rows too.
    applyNameFilter();
}

// Switching the filter off and on again makes the dataset test all rows against the new text;
// leaving it on would give no such signal. With a blank box it stays off.
void TTAS061Dlg::applyNameFilter()
{
    // A row passes when its former or its present name holds the text.
    VAS061DataSet.SetFiltered(false);
    if (!EditCAUnitNm->text().trimmed().isEmpty()) VAS061DataSet.SetFiltered(true);
}

void TTAS061Dlg::BtnShowAllClick()
{
    if (!m_all) {
        // The member is destroyed before the QWidget base deletes its children, so having both
        // this owner and a Qt parent does not delete the dialog twice.
        m_all = std::make_unique<TTAS061Dlg>(m_connection, this);
        // Without its own button the second dialog cannot open a third.
        m_all->BtnShowAll->setVisible(false);
        m_all->move(x() + 50, y() - 50);
    }
    // Set on each click, so the reused dialog reads the log afresh; a name typed there earlier
    // stays in its box and still narrows the list.
    m_all->LogType = 2;
    m_all->UnitNo.clear();
    m_all->Reload();
    if (runAllDialog) runAllDialog(*m_all);
    else m_all->exec();
}

// Only prepares the dialog and loads the rows; showing it is left to the caller.
void TTAS061Dlg::ShowFor(const QString& unitNo)
{
    LogType = 2;
    UnitNo = unitNo;
    labCAUnitNm->setVisible(false);
    EditCAUnitNm->setVisible(false);
    Reload();
}

} // namespace orvia::modules::customers
