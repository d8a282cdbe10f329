/*
 * Loads expense subjects, budget kinds and the links between them, and keeps the candidate and
 * chosen lists behind the two grids. m_candidates owns the rows, while m_chosen holds only ids,
 * which find() turns back into rows for display. Each operation that changes the lists, locks,
 * filter or name display ends in Refresh(), which rebuilds both grids and emits Changed.
 * SetCandidates() empties the choice, so SetSelectedIds() has to come after it.
 */
#include "modules/expenses/budgets/subjects/SubjectChoiceLists.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/common/FieldValues.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QTableWidget>

namespace orvia::modules::budgets {

std::vector<SubjectRow> loadSubjects(TADOConnection& connection, bool enabledOnly)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType "
                                                           "FROM TAC001%1 ORDER BY ListSn, Nopath, ChargeSubjectNo")
                                                .arg(enabledOnly ? QStringLiteral(" WHERE StopUseState = 1") : QString()));
    std::vector<SubjectRow> subjects;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        SubjectRow s{expenses::textOf(*rows, "ChargeSubjectNo"), expenses::textOf(*rows, "ChargeSubjectCode"),
                     expenses::textOf(*rows, "ChargeSubjectName"), expenses::textOf(*rows, "Nopath"), {},
                     expenses::textOf(*rows, "ParentNo"), expenses::textOf(*rows, "PayoutType")};
        // The choosers' tree path starts with the payout type, so a subject without one is filed
        // under FYZC; left empty, it would match no payout branch.
        if (s.payoutType.isEmpty()) s.payoutType = QStringLiteral("FYZC");
        subjects.push_back(std::move(s));
    }
    // The name path follows the parents; a loop in broken data ends the walk.
    QHash<QString, const SubjectRow*> byId;
    // The map points into the vector, so it is built only once all rows are in; a later push_back
    // could move them and leave the pointers dangling. Upper-case keys make parent links match
    // regardless of case.
    for (const SubjectRow& s : subjects) byId.insert(s.id.toUpper(), &s);
    for (SubjectRow& s : subjects) {
        QStringList names{s.name};
        QSet<QString> seen{s.id.toUpper()};
        // Walks up from the subject, putting each parent's name in front. If A and B name each
        // other as parent, A gets "B/A": B is added, then A is found in seen and the walk stops.
        // With enabledOnly a disabled parent is not loaded, so the path begins just below it.
        for (const SubjectRow* p = byId.value(s.parent.toUpper()); p && !seen.contains(p->id.toUpper()); p = byId.value(p->parent.toUpper())) {
            seen.insert(p->id.toUpper());
            names.prepend(p->name);
        }
        s.namePath = names.join(u'/');
    }
    return subjects;
}

QStringList kindSubjectIds(TADOConnection& connection, const QString& kindNo)
{
    QStringList ids;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = :K ORDER BY ListSn, ID"),
                                {{QStringLiteral("K"), Variant(kindNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) ids << expenses::textOf(*rows, "BudgetSubjectNo");
    return ids;
}

// The ids travel as one comma-joined text in list order; an empty list is sent as empty text. A
// non-zero return value of the procedure counts as a change.
bool setKindLinks(TADOConnection& connection, const QString& kindNo, const QString& what, const QString& deptNo, const QStringList& list)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("SetBudgetKindLinks;1"),
                                     {{QStringLiteral("@BudgetKindNo"), Variant(kindNo)}, {QStringLiteral("@What"), Variant(what)},
                                      {QStringLiteral("@DeptNo"), Variant(deptNo)}, {QStringLiteral("@List"), Variant(list.join(u','))}});
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt64() != 0;
}

// The empty entry is at index 0, which callers use as the fallback for a kind that is not found.
// Clearing and refilling can fire currentIndexChanged, so a caller whose handler is already
// connected should block the box's signals.
void fillKinds(QComboBox& box, TADOConnection& connection, const std::function<bool(const QString&)>& offered)
{
    box.clear();
    box.addItem(QString(), QString());
    auto kinds = bills::openRows(connection, QStringLiteral("SELECT BudgetKindNo, BudgetName FROM TAC003 WHERE StopUseState = 1 ORDER BY BudgetKindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next())
        if (const QString no = expenses::textOf(*kinds, "BudgetKindNo"); !offered || offered(no)) box.addItem(expenses::textOf(*kinds, "BudgetName"), no);
}

// Ancestry is read from the path prefix, and the ancestor comes first in the result whichever
// order the ids had. "/A/B/" starts with "/A/", so those two are related; "/AB/" does not, because
// the closing slash is part of the comparison. Ids that are unknown or have no path are skipped,
// as are two ids with the same path.
std::pair<QString, QString> firstRelatedPair(const std::vector<SubjectRow>& subjects, const QStringList& ids)
{
    auto pathOf = [&](const QString& id) {
        for (const SubjectRow& s : subjects)
            if (s.id.compare(id, Qt::CaseInsensitive) == 0) return s.path;
        return QString();
    };
    for (qsizetype i = 0; i < ids.size(); ++i)
        for (qsizetype j = i + 1; j < ids.size(); ++j) {
            const QString a = pathOf(ids[i]), b = pathOf(ids[j]);
            if (a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0) continue;
            if (b.startsWith(a, Qt::CaseInsensitive)) return {ids[i], ids[j]};
            if (a.startsWith(b, Qt::CaseInsensitive)) return {ids[j], ids[i]};
        }
    return {};
}

namespace {

// Column 0 holds the subject id and stays hidden; CurrentCandidate() and CurrentChosen() read it
// back from there, so it must remain the first column.
QTableWidget* newGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({QStringLiteral("编码"), QStringLiteral("助记码"), QStringLiteral("名称")});
    grid->setColumnHidden(0, true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

SubjectChoiceLists::SubjectChoiceLists(QWidget* parent)
    : QObject(parent), m_unsel(newGrid(parent, QStringLiteral("UnSelGrid"))), m_sel(newGrid(parent, QStringLiteral("SelGrid")))
{
    // The id is copied out of the cell before Add() runs, which matters because the refresh inside
    // Add() replaces the grid's items.
    connect(m_unsel, &QTableWidget::cellDoubleClicked, this, [this] { Add(CurrentCandidate()); });
    connect(m_sel, &QTableWidget::cellDoubleClicked, this, [this] { Remove(CurrentChosen()); });
}

// Null for an id no candidate has. The pointer stays valid only until SetCandidates() replaces the
// rows.
const SubjectRow* SubjectChoiceLists::find(const QString& id) const
{
    for (const SubjectRow& s : m_candidates)
        if (s.id.compare(id, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// The choice is cleared because its ids may not exist among the new rows, and Refresh()
// dereferences the row of each chosen id. Locks and the filter stay in force.
void SubjectChoiceLists::SetCandidates(std::vector<SubjectRow> rows)
{
    m_candidates = std::move(rows);
    m_chosen.clear();
    Refresh();
}

// Stores the candidate's own spelling of the id, so the plain contains() is enough to drop
// duplicates that differ only in case. Locks are not consulted here: this is how a locked subject
// gets into the chosen list.
void SubjectChoiceLists::SetSelectedIds(const QStringList& ids)
{
    m_chosen.clear();
    for (const QString& id : ids)
        if (const SubjectRow* s = find(id.trimmed()); s && !m_chosen.contains(s->id)) m_chosen << s->id;
    Refresh();
}

// Kept trimmed and in upper case, so each lookup in m_locked must convert its id to upper case
// too.
void SubjectChoiceLists::SetLockedIds(const QStringList& ids)
{
    m_locked.clear();
    for (const QString& id : ids) m_locked.insert(id.trimmed().toUpper());
    Refresh();
}

// The filter narrows the candidate grid only; chosen subjects stay listed whether they pass or
// not. An empty function lets all candidates through.
void SubjectChoiceLists::SetCandidateFilter(std::function<bool(const SubjectRow&)> accept)
{
    m_accept = std::move(accept);
    Refresh();
}

void SubjectChoiceLists::SetShowNamePath(bool on)
{
    m_namePath = on;
    Refresh();
}

bool SubjectChoiceLists::IsChosen(const QString& id) const { return m_chosen.contains(id, Qt::CaseInsensitive); }

bool SubjectChoiceLists::Add(const QString& id)
{
    const SubjectRow* s = find(id);
    // Refuses unknown, already chosen and locked ids, leaving the lists untouched and emitting no
    // Changed.
    if (!s || IsChosen(id) || m_locked.contains(id.toUpper())) return false;
    m_chosen << s->id;
    Refresh();
    return true;
}

void SubjectChoiceLists::AddAllShown()
{
    // Works from a list taken before the loop, so growing m_chosen does not disturb it. Only
    // candidates that pass the current filter are added: with a search text typed, just the
    // matches move over.
    for (const QString& id : ShownCandidates())
        if (!m_locked.contains(id.toUpper())) m_chosen << id;
    Refresh();
}

bool SubjectChoiceLists::Remove(const QString& id)
{
    if (id.isEmpty() || m_locked.contains(id.toUpper()) || !IsChosen(id)) return false;
    m_chosen.removeIf([&](const QString& c) { return c.compare(id, Qt::CaseInsensitive) == 0; });
    Refresh();
    return true;
}

void SubjectChoiceLists::RemoveAll()
{
    // Locked subjects survive, so the chosen list need not be empty afterwards.
    m_chosen.removeIf([&](const QString& c) { return !m_locked.contains(c.toUpper()); });
    Refresh();
}

QStringList SubjectChoiceLists::ShownCandidates() const
{
    QStringList ids;
    for (const SubjectRow& s : m_candidates)
        if (!IsChosen(s.id) && (!m_accept || m_accept(s))) ids << s.id;
    return ids;
}

QString SubjectChoiceLists::CurrentCandidate() const
{
    const int row = m_unsel->currentRow();
    return row < 0 || !m_unsel->item(row, 0) ? QString() : m_unsel->item(row, 0)->text();
}

QString SubjectChoiceLists::CurrentChosen() const
{
    const int row = m_sel->currentRow();
    return row < 0 || !m_sel->item(row, 0) ? QString() : m_sel->item(row, 0)->text();
}

void SubjectChoiceLists::fill(QTableWidget* grid, const std::vector<const SubjectRow*>& rows)
{
    // Read before the row count changes, since shrinking the grid can move the current row.
    const int keep = grid->currentRow();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const SubjectRow& s = *rows[size_t(r)];
        const QStringList cells{s.id, s.code, m_namePath ? s.namePath : s.name};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (m_locked.contains(s.id.toUpper())) item->setForeground(QColor(100, 100, 100));
            grid->setItem(r, c, item);
        }
    }
    // Keeps the cursor near its old place so that repeated adding or removing works down the list:
    // with row 4 current and 4 rows left, row 3 becomes current. Without a previous row (-1) the
    // first is taken. The check for rows is needed because clamp requires its upper bound not to
    // be below 0. Column 1 is used because column 0 is hidden.
    if (!rows.empty()) grid->setCurrentCell(std::clamp(keep, 0, int(rows.size()) - 1), 1);
}

// find() cannot return null here: shown ids come straight from m_candidates, and chosen ids were
// taken from it and are cleared whenever it is replaced. Changed is emitted even if the contents
// stayed the same.
void SubjectChoiceLists::Refresh()
{
    std::vector<const SubjectRow*> shown, chosen;
    for (const QString& id : ShownCandidates()) shown.push_back(find(id));
    for (const QString& id : m_chosen) chosen.push_back(find(id));
    fill(m_unsel, shown);
    fill(m_sel, chosen);
    emit Changed();
}

} // namespace orvia::modules::budgets
