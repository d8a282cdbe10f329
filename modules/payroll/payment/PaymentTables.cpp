/*
 * Holds the shared helpers for tables and check lists whose rows are ticked. One Column array
 * serves the select list, the headers and the cells, so the three calls must get the same array
 * and count. fill keeps each row's key in the first cell's user data, where ticked finds it. The
 * check lists keep an ID the same way, plus an optional path, and the two condition builders turn
 * the checked entries into SQL with bound values.
 */
#include "modules/payroll/payment/PaymentTables.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace orvia::modules::payroll {

// A field shown in two columns is selected once: "GrantID" followed by "grantid" gives just
// "GrantID". fill reads by name, so both columns still get their value.
QString fieldList(const Column* columns, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        if (const QString field = QString::fromLatin1(columns[i].field); !out.contains(field, Qt::CaseInsensitive)) out << field;
    return out.join(u',');
}

QTableWidget* table(QWidget* owner, const Column* columns, int count)
{
    auto* t = new QTableWidget(owner);
    t->setColumnCount(count);
    QStringList captions;
    for (int i = 0; i < count; ++i) captions << QString::fromUtf8(columns[i].caption);
    t->setHorizontalHeaderLabels(captions);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The format follows the field's name, not its type: a GrantDt of 15 March 2024 reads "2024-03", a
// PayDt of that day "2024-03-15". The date names must match in case, the "Sum" ending need not.
QString shown(const TField& f, const char* name)
{
    if (f.IsNull()) return {};
    const QLatin1String field(name);
    if (field == u"GrantDt" || field == u"OperationDt") return f.AsDateTime().date().toString(QStringLiteral("yyyy-MM"));
    if (field == u"PayDt" || field == u"AffirmDt") return f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (field.endsWith(QLatin1String("Sum"), Qt::CaseInsensitive)) return f.AsCurrency().toString();
    return f.AsString().trimmed();
}

// With 500 rows and a limit of 200 the user is asked; yes ticks the first 200, no ticks none.
// Turning ticks off gives a count of 0 and so asks nothing. Each row needs its first cell, as fill
// makes it.
int tickAll(QWidget* owner, QTableWidget& t, int limit, bool on)
{
    int ticks = on ? t.rowCount() : 0;
    if (ticks > limit) {
        const QString question = QStringLiteral("当前的记录数为%1，是否只勾选前%2条记录？").arg(ticks).arg(limit);
        ticks = messageBox(owner, question, captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? limit : 0;
    }
    // Sets both states, so ticks made earlier beyond the count are removed.
    for (int r = 0; r < t.rowCount(); ++r) t.item(r, 0)->setCheckState(r < ticks ? Qt::Checked : Qt::Unchecked);
    return ticks;
}

void shadeConfirmed(QTableWidget& t, int stateColumn)
{
    const QColor confirmed(0xA6, 0xCA, 0xF0);
    for (int r = 0; r < t.rowCount(); ++r) {
        const bool shaded = t.item(r, stateColumn) && t.item(r, stateColumn)->text() == u"1";
        // The empty brush clears the shade of a row that is no longer confirmed when the table is
        // shaded again.
        for (int c = 0; c < t.columnCount(); ++c)
            if (QTableWidgetItem* item = t.item(r, c)) item->setBackground(shaded ? QBrush(confirmed) : QBrush());
    }
}

void fill(QTableWidget& t, TDataSet& rows, const Column* columns, int count, bool ticked)
{
    // Dropping the old rows also drops their ticks.
    t.setRowCount(0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int r = t.rowCount();
        t.insertRow(r);
        for (int c = 0; c < count; ++c) {
            const QString text = shown(rows.FieldByName(QString::fromLatin1(columns[c].field)), columns[c].field);
            auto* item = new QTableWidgetItem(c == 0 ? QString() : text);
            if (c == 0) {
                // The key is kept out of sight, in the form shown gives it: trimmed, and empty for
                // null.
                item->setData(Qt::UserRole, text);
                // The flags are set whole, which leaves this cell neither selectable nor editable
                // but still tickable.
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            }
            t.setItem(r, c, item);
        }
    }
}

QStringList ticked(const QTableWidget& t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.item(r, 0)->checkState() == Qt::Checked) out << t.item(r, 0)->data(Qt::UserRole).toString();
    return out;
}

// No keys give an empty text, which cannot stand inside IN (), so such a clause needs at least one
// key.
QString quotedList(const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys) out << sql::quotedLiteral(k);
    return out.join(u',');
}

// The query's column order matters: ID, name, then an optional path, kept one role above the ID
// for departmentCondition.
QListWidget* checkList(QWidget* owner, TADOConnection& connection, const QString& sql)
{
    auto* list = new QListWidget(owner);
    list->setMaximumHeight(90);
    auto rows = bills::openRows(connection, sql);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(1).AsString().trimmed(), list);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        if (rows->FieldCount() > 2) item->setData(Qt::UserRole + 1, rows->Fields(2).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

void checkItem(QListWidget& list, const QString& id, bool on)
{
    // IDs are stored trimmed and compared exactly, so the given ID must be trimmed too.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->data(Qt::UserRole).toString() == id) list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Parameters are named by field and list position: entries 0 and 2 checked for DeptNo give " AND
// DeptNo IN (:DeptNo0,:DeptNo2)". Using the same field twice with one args could repeat a name.
QString checkedCondition(const QListWidget& list, const char* field, bills::SqlArgs& args)
{
    QStringList marks;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1String(field)).arg(i);
            marks << u':' + name;
            args.push_back({name, Variant(list.item(i)->data(Qt::UserRole).toString())});
        }
    return marks.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(field), marks.join(u','));
}

QListWidget* departmentList(QWidget* owner, TADOConnection& connection)
{
    return checkList(owner, connection, QStringLiteral("SELECT DeptNo, DeptNm, NoPath FROM TAF066 ORDER BY NoPath"));
}

// Needs a list that carries paths, such as departmentList makes. The names Dept0, Dept1 and so on
// do not depend on the field, so one args should take this condition once.
QString departmentCondition(const QListWidget& list, const char* pathField, bills::SqlArgs& args)
{
    QStringList paths;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) {
            const QString name = QStringLiteral("Dept%1").arg(i);
            paths << QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(QLatin1String(pathField), name);
            args.push_back({name, Variant(LikeStartsWithPattern(list.item(i)->data(Qt::UserRole + 1).toString()))});
        }
    // The parentheses keep the OR chain together; without them it would loosen the other AND
    // conditions of the query.
    return paths.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(paths.join(QStringLiteral(" OR ")));
}

} // namespace orvia::modules::payroll
