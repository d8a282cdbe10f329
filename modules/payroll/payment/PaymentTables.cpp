#include "modules/payroll/payment/PaymentTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHeaderView>
#include <QTableWidget>

namespace orvia::modules::payroll {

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

QString shown(const TField& f, const char* name)
{
    if (f.IsNull()) return {};
    const QLatin1String field(name);
    if (field == u"GrantDt" || field == u"OperationDt") return f.AsDateTime().date().toString(QStringLiteral("yyyy-MM"));
    if (field == u"PayDt" || field == u"AffirmDt") return f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (field.endsWith(QLatin1String("Sum"), Qt::CaseInsensitive)) return f.AsCurrency().toString();
    return f.AsString().trimmed();
}

void fill(QTableWidget& t, TDataSet& rows, const Column* columns, int count, bool ticked)
{
    t.setRowCount(0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int r = t.rowCount();
        t.insertRow(r);
        for (int c = 0; c < count; ++c) {
            const QString text = shown(rows.FieldByName(QString::fromLatin1(columns[c].field)), columns[c].field);
            auto* item = new QTableWidgetItem(c == 0 ? QString() : text);
            if (c == 0) {
                item->setData(Qt::UserRole, text);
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

QString quotedList(const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys) out << sql::quotedLiteral(k);
    return out.join(u',');
}

} // namespace orvia::modules::payroll
