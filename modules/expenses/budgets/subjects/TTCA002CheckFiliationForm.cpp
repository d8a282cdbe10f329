/*
 * Checks that a budget would not hold a subject together with one above or below it in the subject
 * tree, and shows the pairs found when it would. CheckSubjectFiliation joins the subjects stored
 * for the budget with the new ones and passes them to FindRelatedPairs, which compares subject
 * paths. Without a pair the answer is true and no window opens; otherwise SetPairs fills the
 * window and the answer is false, however the window is closed.
 */
#include "modules/expenses/budgets/subjects/TTCA002CheckFiliationForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/common/FieldValues.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

// Trims the numbers, drops repeats without regard to case, then compares the matching subject rows
// two by two. An ancestor is recognised by its path being the beginning of the other's, so "A/B/"
// pairs with "A/B/C/" but not with "A/C/". A number without a subject gives no row and therefore
// no pair.
std::vector<SubjectPair> FindRelatedPairs(TADOConnection& connection, const QStringList& subjects)
{
    QStringList listed;
    for (const QString& s : subjects)
        if (const QString id = s.trimmed(); !id.isEmpty() && !listed.contains(id, Qt::CaseInsensitive)) listed << id;
    std::vector<SubjectRow> rows;
    const std::vector<SubjectRow> all = loadSubjects(connection, false);
    // A subject with an empty path must stay out: any string starts with the empty string, so it
    // would pass as the parent of all the others.
    for (const QString& id : listed)
        for (const SubjectRow& s : all)
            if (s.id.compare(id, Qt::CaseInsensitive) == 0 && !s.path.isEmpty()) rows.push_back(s);
    std::vector<SubjectPair> pairs;
    // Both orders of two rows are tried, and the one with the shorter path first passes the test.
    // Equal paths are skipped, which also keeps a row from pairing with itself.
    for (const SubjectRow& p : rows)
        for (const SubjectRow& c : rows)
            if (p.path.compare(c.path, Qt::CaseInsensitive) != 0 && c.path.startsWith(p.path, Qt::CaseInsensitive)) pairs.push_back({p, c});
    return pairs;
}

TTCA002CheckFiliationForm::TTCA002CheckFiliationForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA002CheckFiliationForm"));
    setWindowTitle(QStringLiteral("预算明细上下级关系检测结果"));
    auto* column = new QVBoxLayout(ClientArea());
    m_info = new QLabel(ClientArea());
    m_info->setObjectName(QStringLiteral("lbInfo"));
    m_info->setWordWrap(true);
    column->addWidget(m_info);
    m_grid = new QTableWidget(0, 6, ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("上级科目编码"), QStringLiteral("上级科目"), QStringLiteral("上级科目路径"),
                                       QStringLiteral("下级科目编码"), QStringLiteral("下级科目"), QStringLiteral("下级科目路径")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSortingEnabled(true);
    m_grid->verticalHeader()->hide();
    column->addWidget(m_grid, 1);
    btnCancel()->hide();
    connect(AddButton(QStringLiteral("btnYes"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    resize(760, 360);
}

void TTCA002CheckFiliationForm::SetPairs(const QString& info, const std::vector<SubjectPair>& pairs)
{
    m_info->setText(info);
    // Sorting must be off while cells are set: a sorted table moves a row as soon as its sort cell
    // changes, and the rest of that row's cells would land elsewhere.
    m_grid->setSortingEnabled(false);
    m_grid->setRowCount(int(pairs.size()));
    for (int r = 0; r < int(pairs.size()); ++r) {
        const SubjectPair& p = pairs[size_t(r)];
        // The order must match the six headers set in the constructor.
        const QStringList cells{p.parent.code, p.parent.name, p.parent.namePath, p.child.code, p.child.name, p.child.namePath};
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_grid->setSortingEnabled(true);
    m_grid->resizeColumnsToContents();
}

bool CheckSubjectFiliation(TADOConnection& connection, const QString& budgetNo, const QStringList& newSubjects, const QString& info,
                           QWidget* parent, const std::function<int(TTCA002CheckFiliationForm&)>& show)
{
    if (newSubjects.isEmpty()) return true;
    // The budget's own lines and every adjustment of it, whatever its state, count with the new subjects.
    QStringList subjects;
    // UNION names its result column after the first SELECT, so the subjects of TCA011 are read as
    // "BudgetSubjectNo" too.
    auto held = bills::openRows(connection, QStringLiteral("SELECT BudgetSubjectNo FROM TCA003 WHERE BlNo = :B UNION "
                                                           "SELECT PayOutChargeSubjectNo FROM TCA011 WHERE ShiftToBN = :B2"),
                                {{QStringLiteral("B"), Variant(budgetNo)}, {QStringLiteral("B2"), Variant(budgetNo)}});
    for (held->First(); !held->Eof(); held->Next()) subjects << expenses::textOf(*held, "BudgetSubjectNo");
    subjects += newSubjects;
    const std::vector<SubjectPair> pairs = FindRelatedPairs(connection, subjects);
    if (pairs.empty()) return true;
    TTCA002CheckFiliationForm window(parent);
    window.SetPairs(info, pairs);
    show ? show(window) : window.ShowModal();
    return false;
}

} // namespace orvia::modules::budgets
