/*
 * Turns the stored viewer text of a report into grid rows and builds the department tree they are
 * filtered by. The text is split into distinct login IDs, which are then looked up among the
 * operators read with a single query. Rows carry a department path and tree nodes a department
 * number, and a caller matches the two to filter by branch.
 */
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QTreeWidget>

namespace orvia::modules::budget {

// Blank entries and repeats are dropped and the first order is kept: '5','12','5' gives 5, 12.
QStringList ViewersOfList(const QString& list)
{
    QStringList out;
    for (const QString& v : QuotedListValues(list))
        if (!v.trimmed().isEmpty() && !out.contains(v.trimmed())) out << v.trimmed();
    return out;
}

QString ReportViewerList(TADOConnection& connection, const QString& reportNo)
{
    auto r = bills::openRows(connection, QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = :R"), {{QStringLiteral("R"), Variant(reportNo)}});
    return r->Eof() ? QString() : r->Fields(0).AsString();
}

void FillViewerRows(TADOConnection& connection, const QStringList& loginIds, TClientDataSet& rows)
{
    // The dataset may still hold the fields of an earlier call, so it is closed and emptied of
    // them before the new definitions are made.
    rows.Close();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(rows.FieldCount() - 1));
    TFieldDefs& defs = rows.FieldDefs();
    defs.Clear();
    // Only NoPath begins with 'N', so it alone gets 500 characters; the other fields get 50.
    for (const char* f : {"LoginID", "EmpCode", "EmpNm", "EmpNo", "NoPath"}) defs.Add(QString::fromLatin1(f), ftString, f[0] == 'N' ? 500 : 50);
    rows.CreateDataSet();
    rows.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("查看人"));
    rows.FieldByName(QStringLiteral("EmpCode")).SetDisplayLabel(QStringLiteral("助记码"));
    rows.FieldByName(QStringLiteral("EmpNo")).SetDisplayLabel(QStringLiteral("工号"));
    for (const char* hidden : {"LoginID", "EmpCode", "EmpNo", "NoPath"}) rows.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    struct Operator {
        QString code, name, emp, path;
    };
    QHash<QString, Operator> operators;
    auto all = bills::openRows(connection, QStringLiteral("SELECT CONVERT(varchar(20), LoginID) AS ID, EmpCode, EmpNm, EmpNo, NoPath FROM VAQ"));
    for (all->First(); !all->Eof(); all->Next())
        operators.insert(all->Fields(0).AsString().trimmed(), {all->Fields(1).AsString(), all->Fields(2).AsString(), all->Fields(3).AsString(), all->Fields(4).AsString()});
    for (const QString& id : loginIds) {
        const auto it = operators.constFind(id);
        // An ID without an operator gets no row, so there can be fewer rows than IDs.
        if (it == operators.cend()) continue;
        rows.AppendRecord({Variant(id), Variant(it->code), Variant(it->name), Variant(it->emp), Variant(it->path)});
    }
    rows.First();
}

void FillDepartmentTree(TADOConnection& connection, QTreeWidget& tree)
{
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DeptNo, DeptNm, UP, NamePath FROM TAF066 WHERE StopUseState = 1 ORDER BY ListSn, DeptNo"));
    QHash<QString, QTreeWidgetItem*> items;
    // Parents are linked in a second pass, because the ListSn order may bring a department before
    // the one it belongs to.
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem({rows->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, rows->Fields(0).AsString().trimmed());
        item->setData(0, Qt::UserRole + 1, rows->Fields(3).AsString());
        items.insert(rows->Fields(0).AsString().trimmed(), item);
        parents.emplace_back(item, rows->Fields(2).AsString().trimmed());
    }
    // A department whose parent was not read, or that names itself as parent, hangs under the
    // root.
    for (auto& [item, up] : parents) (items.value(up, root) == item ? root : items.value(up, root))->addChild(item);
    tree.expandAll();
    tree.setCurrentItem(root);
}

} // namespace orvia::modules::budget
