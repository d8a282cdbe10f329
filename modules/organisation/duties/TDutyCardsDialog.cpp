/*
 * Shows duties as cards read from the view VAX040_01 and narrows them by three filters. Closing a
 * tree or changing the employee ends in LoadCards, which builds the condition anew from the ticked
 * duties and the current filters, so no filter text is kept between loads. The department tree has
 * a second effect: it first rebuilds the list of employees on offer. The ticked duties come from
 * the caller through SetTickedDuties, which also does the first load, since the constructor loads
 * nothing.
 */
#include "modules/organisation/duties/TDutyCardsDialog.h"

#include "framework/controls/content/TTDA022Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {

// The query has to name its columns id, pid and name, because the tree is filled by those aliases.
// Both callers sort by NoPath, where a parent's path is the beginning of its children's paths and
// so comes before them.
TDropDownCheckTree* pathTree(QWidget* parent, TADOConnection& connection, const char* name, const QString& sql)
{
    auto* tree = new TDropDownCheckTree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    auto rows = bills::openRows(connection, sql);
    tree->tree()->FillFromDataSet(*rows, QStringLiteral("id"), QStringLiteral("pid"), QStringLiteral("name"));
    return tree;
}

} // namespace

TDutyCardsDialog::TDutyCardsDialog(TADOConnection& connection, const QString& operatorEmp, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("DutyCardsDialog"));
    setWindowTitle(QStringLiteral("职责浏览"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(700, 550);
    panButton()->hide();
    auto* column = new QVBoxLayout(ClientArea());
    auto* filters = new QHBoxLayout;
    const auto caption = [&](const QString& text) { filters->addWidget(new QLabel(text, ClientArea())); };
    caption(QStringLiteral("职责类别："));
    QDutyCls = pathTree(ClientArea(), connection, "QDutyCls",
                        QStringLiteral("SELECT DutyClsNo AS id, DutyClsName AS name, ParentDutyClsNo AS pid, NoPath FROM TAX041 "
                                       "WHERE StopUseState = 1 ORDER BY NoPath"));
    filters->addWidget(QDutyCls, 1);
    caption(QStringLiteral("部门："));
    QDept = pathTree(ClientArea(), connection, "QDept",
                     QStringLiteral("SELECT DeptNo AS id, DeptNm AS name, Up AS pid, NoPath FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    filters->addWidget(QDept, 1);
    caption(QStringLiteral("员工："));
    QEmp = new TvqLookUpComboBox2(ClientArea());
    QEmp->setObjectName(QStringLiteral("QEmp"));
    QEmp->setDispatchCode(QStringLiteral("TAF074"));
    filters->addWidget(QEmp, 1);
    column->addLayout(filters);
    Cards = new TTDA022Form(ClientArea());
    Cards->setObjectName(QStringLiteral("TDA022Form"));
    Cards->Connection = &connection;
    Cards->TypeNo = QStringLiteral("TAX040_Browse");
    Cards->UserNo = operatorEmp;
    Cards->PagingMode = 1;
    Cards->KeyField = QStringLiteral("DutyNo");
    Cards->SortField = QStringLiteral("ListSn");
    // The text is built when the card page asks for it, from the record the page is on; without
    // page data the text passed in stays untouched.
    Cards->OnGetDetailText = [this](QString& text) {
        if (const TDataSet* duty = Cards->pageData()) text = CardText(*duty);
    };
    column->addWidget(Cards, 1);

    QDutyCls->OnCloseUp = [this] { LoadCards(); };
    // The employee list is renewed before the cards are loaded. The class tree has no such step
    // because EmployeeItemFilter looks at departments alone.
    QDept->OnCloseUp = [this] {
        // The employees on offer follow the departments.
        const QString items = EmployeeItemFilter();
        QEmp->setFilter(items);
        QEmp->setFiltered(true);
        LoadCards();
    };
    connect(QEmp, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadCards(); });
    QEmp->setFilter(EmployeeItemFilter());
    QEmp->setFiltered(true);
}

// Replaces the earlier selection but leaves the three filters as they are, so a dialog shown again
// still narrows by what was chosen before.
void TDutyCardsDialog::SetTickedDuties(const QStringList& duties)
{
    m_ticked = duties;
    LoadCards();
}

// Ticking A1 and B2 gives two LIKE terms, '%/A1/%' and '%/B2/%', joined by OR; each takes in the
// whole subtree. The slashes around the key keep A1 from matching A10. With nothing ticked the
// result is empty and callers must leave the condition out. The ORs are not bracketed, so the text
// belongs in a WHERE of its own, as in the subselects below.
QString TDutyCardsDialog::pathCondition(const TDropDownCheckTree& tree) const
{
    QStringList terms;
    for (const QString& id : tree.Nodes().CheckedRootIDs())
        terms << QStringLiteral("NoPath LIKE ") + sql::quotedLiteral(QStringLiteral("%/") + id + QStringLiteral("/%"));
    return terms.join(QStringLiteral(" OR "));
}

QString TDutyCardsDialog::CardCondition() const
{
    QString c;
    if (m_ticked.isEmpty()) {
        c = QStringLiteral("StopUseState = 1");
    } else {
        QStringList terms;
        for (const QString& d : m_ticked) terms << QStringLiteral("DutyNo = ") + sql::quotedLiteral(d);
        // The brackets are needed because AND binds tighter than OR; without them the in-use test
        // would apply to the last ticked duty only.
        c = QStringLiteral("(%1) AND StopUseState = 1").arg(terms.join(QStringLiteral(" OR ")));
    }
    if (const QString cls = pathCondition(*QDutyCls); !cls.isEmpty())
        c += QStringLiteral(" AND DutyClsNo IN (SELECT DutyClsNo FROM TAX041 WHERE %1)").arg(cls);
    if (const QString dept = pathCondition(*QDept); !dept.isEmpty())
        c += QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(dept);
    if (const QString emp = QEmp->Value().trimmed(); !emp.isEmpty()) c += QStringLiteral(" AND EmpNo = ") + sql::quotedLiteral(emp);
    return c;
}

QString TDutyCardsDialog::EmployeeItemFilter() const
{
    // DISTINCT lists a holder of several duties once. The department tested below is that of the
    // duty in the view, not one read from the employee's record.
    QString sql = QStringLiteral("SELECT DISTINCT EmpNo FROM VAX040_01 WHERE StopUseState = 1 AND EmpNo IN "
                                 "(SELECT EmpNo FROM TAF074 WHERE StopUseState = 1)");
    if (const QString dept = pathCondition(*QDept); !dept.isEmpty())
        sql += QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(dept);
    QStringList terms;
    for (auto rows = bills::openRows(m_connection, sql); !rows->Eof(); rows->Next())
        terms << QStringLiteral("(ID = %1)").arg(sql::quotedLiteral(rows->Fields(0).AsString().trimmed()));
    // With no employee found, an empty text would state no restriction at all, so a term on the
    // key '-1' is returned instead.
    return terms.isEmpty() ? QStringLiteral(" (ID = '-1') ") : terms.join(QStringLiteral(" OR "));
}

QString TDutyCardsDialog::CardText(const TDataSet& duty)
{
    const auto field = [&](const char* name) { return duty.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    return QStringList{QStringLiteral("  职责名称：") + field("DutyName"), QStringLiteral("  责 任 人：") + field("EmpNm"),
                       QStringLiteral("  部    门：") + field("DeptNm"),   QStringLiteral("  职责类别：") + field("DutyClsName"),
                       QStringLiteral("  职责范围：") + field("DutyDescr"), QStringLiteral("  工作规范：") + field("WorkCriterion")}
        .join(u'\n');
}

void TDutyCardsDialog::LoadCards()
{
    Cards->PageSQL = QStringLiteral("SELECT * FROM VAX040_01 WHERE ") + CardCondition();
    Cards->LoadPages(false);
}

} // namespace orvia::modules::organisation
