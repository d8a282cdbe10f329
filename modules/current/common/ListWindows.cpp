/*
 * Shared helpers that load the company box, lay out grid columns from field names, add lookup
 * rows, turn fields and amounts into text, and open a procedure with its errors shown in a box.
 * ShowColumns only puts captions on the dataset's fields, then leaves order and visibility to
 * ShowColumnsInOrder. That one rebuilds the grid's columns from the dataset, so the rows need
 * their fields in place before either is called.
 */
#include "modules/current/common/ListWindows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLocale>

namespace orvia::modules::current {

void FillCompanies(QComboBox& box, TADOConnection& connection, bool withAll, const QStringList& allowed)
{
    box.clear();
    if (withAll) box.addItem(QStringLiteral("<全  部>"), QString());
    auto companies = bills::openRows(connection, QStringLiteral("SELECT ComNo, ComNm, ChsCode FROM TAF022 ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next()) {
        const QString no = companies->Fields(0).AsString().trimmed();
        // The number read is trimmed before the comparison, so `allowed` has to hold trimmed
        // numbers too.
        if (!allowed.isEmpty() && !allowed.contains(no)) continue;
        box.addItem(companies->Fields(1).AsString().trimmed(), no);
    }
}

void ShowColumns(TDBGrid& grid, TDataSet& rows, std::span<const ShownColumn> columns)
{
    QStringList order;
    for (const ShownColumn& c : columns) {
        order << QString::fromLatin1(c.field);
        if (c.caption)
            if (TField* f = rows.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    }
    ShowColumnsInOrder(grid, rows, order);
}

void ShowColumnsInOrder(TDBGrid& grid, const TDataSet& rows, const QStringList& fields)
{
    grid.Columns().RebuildFromFields(rows);
    for (int i = 0; i < grid.Columns().Count(); ++i) grid.Columns()[i].SetVisible(false);
    // Counts only the fields found, so a missing one leaves no gap: for A, B, C without B, A gets
    // index 0 and C gets 1.
    int index = 0;
    for (const QString& f : fields)
        if (TColumn* column = grid.Columns().FindColumnByField(f)) {
            column->SetVisible(true);
            column->SetIndex(index++);
        }
}

TvqLookUpComboBox2* AddLookupRow(QFormLayout& rows, QWidget* parent, const char* name, const char* code, const char* caption)
{
    auto* box = new TvqLookUpComboBox2(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDispatchCode(QString::fromLatin1(code));
    rows.addRow(QString::fromUtf8(caption), box);
    return box;
}

QString FieldText(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The fixed English locale keeps the separators independent of the workstation: 1234.5 gives
// "1,234.50".
QString MoneyText(const Currency& amount) { return QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2); }

bool OpenChecked(TvqRootForm& form, TADOStoredProc& list, const std::function<void(TADOStoredProc&)>& prepare)
{
    // `prepare` runs inside the try as well, so an error while setting parameters is reported like
    // one from Open.
    try {
        prepare(list);
        list.Open();
        return true;
    } catch (const std::exception& e) {
        form.MessageBox(&form, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

} // namespace orvia::modules::current
