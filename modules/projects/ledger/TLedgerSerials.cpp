/*
 * Keeps the units of one equipment registration beside its lines, one row per piece, and gathers
 * what was typed into a JSON text for the save. Open reads the units into a batch-mode dataset and
 * remembers their contents; ShowLine then filters that dataset to the current line, and
 * FollowQuantity adds or removes rows until their number fits the line's quantity. CheckCurrent
 * refuses a serial number already used, and Typed returns the units that differ from what was
 * remembered. Open has to come first, since the other steps on the edited units do nothing while
 * the dataset is closed. A second, read-only grid shows the stored units of a line picked in the
 * list.
 */
#include "modules/projects/ledger/TLedgerSerials.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/projects/common/CustomerLookups.h"
#include "modules/projects/common/RowText.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace orvia::modules::projects {

namespace {

QString pieceKey(const TDataSet& rows) { return textOf(rows, "TBD008RowMark") + u'/' + textOf(rows, "RowNo"); }
// The unit's editable contents as one comparable text. The separator keeps neighbouring fields
// apart, so "AB" with "" differs from "A" with "B". Typed recognises an empty unit by exactly
// three separators, so a field added here changes that number too.
QString piece(const TDataSet& rows)
{
    return QStringList{textOf(rows, "PrdListNo"), textOf(rows, "UsedDept"), textOf(rows, "UsedMan"), rows.FieldByName(QStringLiteral("CfgExp")).AsString()}
        .join(QChar(0x1f));
}

// `added` stands right of `existing` in the place `existing` had, the two parted by a splitter.
void putBeside(QWidget* existing, QWidget* added, const char* splitterName)
{
    QWidget* home = existing ? existing->parentWidget() : nullptr;
    if (!home || !home->layout()) return;
    auto* split = new QSplitter(Qt::Horizontal, home);
    split->setObjectName(QLatin1String(splitterName));
    // The splitter must take the place before `existing` moves into it, as reparenting first would
    // remove `existing` from the layout and lose the position. replaceWidget hands back the old
    // layout item, which the caller then owns; deleting it leaves the widget alone.
    if (QLayoutItem* old = home->layout()->replaceWidget(existing, split)) delete old;
    split->insertWidget(0, existing);
    split->insertWidget(1, added);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // The units stay readable however the lines are widened.
    added->setMinimumWidth(300);
}

// A unit's department or person is one of the registration's customer's: the cell's lookup offers no other.
class TCustomerCellEditor : public TControlCellEditor {
public:
    TCustomerCellEditor(const QString& code, std::function<QString()> filter) : TControlCellEditor(TCellEditorKind::Lookup, code), m_filter(std::move(filter)) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        if (auto* box = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
            // The filter is asked for each time a cell editor is created, so it follows the
            // customer and row of that moment; a text fixed when the column was set up would go
            // stale.
            box->SetFilter(m_filter());
            box->SetFiltered(true);
        }
        return editor;
    }

private:
    std::function<QString()> m_filter;
};

TDBGrid* titledGrid(QWidget*& panel, TDataSource*& source, TDataSet& rows, const char* name, const char* caption)
{
    // The panel is made without a parent and gets one when putBeside inserts it into the splitter.
    // Label, source and grid belong to the panel, while the dataset stays the caller's.
    panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addWidget(new QLabel(QString::fromUtf8(caption), panel));
    source = new TDataSource(panel);
    source->setDataSet(&rows);
    auto* grid = new TDBGrid(panel);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSource(source);
    box->addWidget(grid, 1);
    return grid;
}

} // namespace

TLedgerSerials::TLedgerSerials(QWidget* lines, QWidget* listed)
{
    QWidget* panel = nullptr;
    Grid = titledGrid(panel, m_source, Rows, "gridSerials", "序列号");
    for (const auto& [field, title, width, code] :
         {std::tuple{"RowNo", "行号", 40, ""}, std::tuple{"PrdListNo", "序列号", 140, ""}, std::tuple{"UsedDept", "使用部门", 100, "TAD003"},
          std::tuple{"UsedMan", "使用人员", 100, "TAD007"}, std::tuple{"CfgExp", "配置说明", 160, ""}}) {
        TColumn& c = Grid->Columns().Add(QString::fromLatin1(field));
        c.SetTitle(QString::fromUtf8(title));
        c.SetWidth(width);
        // RowNo is half of the key Typed compares by, and FollowQuantity numbers the units, so it
        // must not be edited by hand.
        c.SetReadOnly(QLatin1String(field) == u"RowNo");
        if (QLatin1String(field) == u"UsedDept")
            c.SetEditor(std::make_shared<TCustomerCellEditor>(QString::fromLatin1(code), [this] { return CustomerDepartmentsFilter(Customer ? Customer() : QString()); }));
        else if (*code)
            c.SetEditor(std::make_shared<TCustomerCellEditor>(QString::fromLatin1(code), [this] {
                // Persons depend on the customer and also on the department in the current row,
                // whereas departments depend on the customer alone. With no Customer function set,
                // both filters get an empty customer.
                return CustomerPersonsFilter(Customer ? Customer() : QString(), Rows.Active() ? textOf(Rows, "UsedDept") : QString());
            }));
    }
    putBeside(lines, panel, "splitSerials");

    QWidget* listedPanel = nullptr;
    ListedGrid = titledGrid(listedPanel, m_listedSource, Listed, "gridListedSerials", "序列号");
    ListedGrid->SetReadOnly(true);
    ListedGrid->SetRowSelect(true);
    for (const auto& [field, title] : {std::pair{"RowNo", "行号"}, std::pair{"EquipmentSysNo", "设备系统号"}, std::pair{"PrdListNo", "序列号"},
                                       std::pair{"UsedDeptNm", "使用部门"}, std::pair{"UsedManNm", "使用人员"}, std::pair{"CfgExp", "配置说明"}})
        ListedGrid->Columns().Add(QString::fromLatin1(field)).SetTitle(QString::fromUtf8(title));
    EditButton = new QPushButton(QStringLiteral("输入序列号"), listedPanel);
    EditButton->setObjectName(QStringLiteral("btnEditSerials"));
    EditButton->setEnabled(false);
    listedPanel->layout()->addWidget(EditButton);
    // The button follows the listing's own open and close events, so it is enabled only while
    // units are shown, whoever opens or closes the dataset.
    Listed.AfterOpen.add([this](TDataSet& units) { EditButton->setEnabled(!units.IsEmpty()); });
    Listed.AfterClose.add([this](TDataSet&) { EditButton->setEnabled(false); });
    putBeside(listed, listedPanel, "splitListedSerials");
}

void TLedgerSerials::Open(TADOConnection& connection, const QString& regNo, const Variant& mark)
{
    Rows.Close();
    // What is typed stays here until the registration's save hands it over.
    Rows.SetLockType(ltBatchOptimistic);
    Rows.SetConnection(&connection);
    // The units of all lines are read at once; changing line later only changes the filter, so
    // what was typed on other lines is kept.
    Rows.SetCommandText(QStringLiteral("SELECT * FROM TBD009 WHERE EquipmentRegNo = :Reg ORDER BY TBD008RowMark, RowNo"));
    m_reg = regNo.trimmed();
    Rows.Parameters().ParamByName(QStringLiteral("Reg")).SetValue(Variant(m_reg));
    Rows.Open();
    labelRows();
    m_opened.clear();
    // Taken before anything can be typed, as Typed treats a difference from this copy as a change
    // and a key not in it as a new unit.
    for (Rows.First(); !Rows.Eof(); Rows.Next()) m_opened.insert(pieceKey(Rows), piece(Rows));
    ShowLine(mark);
}

void TLedgerSerials::Close()
{
    // In batch mode closing throws away what was typed, so Typed must be called before this.
    Rows.Close();
    m_opened.clear();
    m_mark = Variant::null();
}

void TLedgerSerials::labelRows()
{
    // These fields are only hidden from view; the code still reads and sets them by name. A field
    // the result lacks is passed over.
    for (const char* hidden : {"ID", "EquipmentRegNo", "TBD008RowMark", "EquipmentSysNo", "StopUseState"})
        if (TField* f = Rows.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TLedgerSerials::ShowLine(const Variant& mark)
{
    if (!Rows.Active()) return;
    // A unit still being edited is settled first, because moving the filter under an open edit
    // could lose it.
    Rows.CheckBrowseMode();
    m_mark = mark;
    // Mark 7 gives "TBD008RowMark=7". A line without a mark yet gets a filter for null marks, so
    // it does not show the units of the line before.
    Rows.SetFilter(mark.isNull() || mark.isEmpty() ? QStringLiteral("TBD008RowMark=null") : QStringLiteral("TBD008RowMark=%1").arg(mark.toInt()));
    Rows.SetFiltered(true);
    Rows.First();
}

void TLedgerSerials::FollowQuantity(const Variant& mark, double num)
{
    if (!Rows.Active() || mark.isNull() || mark.isEmpty()) return;
    // The counting, deleting and numbering below act on the filtered rows, so the filter must
    // stand on this line first.
    ShowLine(mark);
    // A part of a piece counts as a whole one: 2.5 gives 3 units. The small amount taken off keeps
    // rounding noise such as 3.0000000001 at 3 instead of 4, and zero or less gives none.
    const int target = num <= 0 ? 0 : int(std::ceil(num - 1e-9));
    Rows.DisableControls();
    try {
        while (Rows.RecordCount() > target) {
            // Units go from the end, so the first ones keep their serial numbers and the numbering
            // stays without gaps. From 5 to 3, units 5 and 4 are removed.
            Rows.Last();
            Rows.Delete();
        }
        while (Rows.RecordCount() < target) {
            // The next number follows from the count: a line with 2 units raised to 4 gets 3 and
            // 4.
            const int piece = Rows.RecordCount() + 1;
            Rows.Append();
            Rows.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(piece));
            // The mark makes the new unit pass the line's filter. Without it the row would not be
            // counted and the loop would not end.
            Rows.FieldByName(QStringLiteral("TBD008RowMark")).SetValue(Variant(mark.toInt()));
            Rows.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(1));
            Rows.Post();
        }
        Rows.First();
    } catch (...) {
        // Disabling is counted, so a failure must undo it too, or the grid would stay frozen.
        Rows.EnableControls();
        throw;
    }
    Rows.EnableControls();
}

void TLedgerSerials::DropLine(const Variant& mark)
{
    if (!Rows.Active() || mark.isNull() || mark.isEmpty()) return;
    // A quantity of 0 removes the line's units. The filter stays on the dropped mark until
    // ShowLine is called for another line.
    FollowQuantity(mark, 0);
}

bool TLedgerSerials::CheckCurrent(TvqBaseInputForm& form, TADOConnection& connection)
{
    if (!Rows.Active() || Rows.IsEmpty()) return true;
    // Posting first lets the count below see the number just typed.
    if (entering(Rows)) Rows.Post();
    const QString serial = textOf(Rows, "PrdListNo");
    // Units may stay without a serial number, and several empty ones are not duplicates of each
    // other.
    if (serial.isEmpty()) return true;
    const auto refuse = [&](const QString& text) {
        form.MessageBox(&form, text, form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        // Only the serial number is cleared; department, person and configuration stay as typed.
        // The false result tells the caller that the unit was refused.
        Rows.Edit();
        Rows.FieldByName(QStringLiteral("PrdListNo")).SetValue(Variant::null());
        Rows.Post();
        return false;
    };
    // Another registration's unit: named by its customer.
    auto other = bills::openRows(connection,
                                 QStringLiteral("SELECT COALESCE(U.CAUnitNm, R.UserNo) AS UserNm FROM TBD009 S INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                                                "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo WHERE S.PrdListNo = :No AND S.EquipmentRegNo <> :Reg"),
                                 {{QStringLiteral("No"), Variant(serial)}, {QStringLiteral("Reg"), Variant(m_reg)}});
    if (!other->IsEmpty()) return refuse(QStringLiteral("序列号“%1”已被客户“%2”使用，不能重复录入！").arg(serial, textOf(*other, "UserNm")));
    // Another unit of this registration, of any line.
    TADODataSet all;
    // The clone has its own cursor and filter, so the search covers the other lines as well
    // without moving the grid's row. It also sees numbers not yet saved, which the query above
    // cannot.
    all.Clone(Rows);
    all.SetFiltered(false);
    int times = 0;
    for (all.First(); !all.Eof(); all.Next())
        if (textOf(all, "PrdListNo") == serial) ++times;
    // The current unit counts itself, so 1 is normal and 2 or more means a duplicate.
    if (times > 1) return refuse(QStringLiteral("序列号“%1”在本单据中重复，不能重复录入！").arg(serial));
    return true;
}

QString TLedgerSerials::Typed()
{
    if (!Rows.Active()) return {};
    Rows.CheckBrowseMode();
    TADODataSet all;
    all.Clone(Rows);
    all.SetFiltered(false);
    QJsonArray out;
    for (all.First(); !all.Eof(); all.Next()) {
        // A unit as it was opened, or a new one left empty, needs nothing written.
        const auto was = m_opened.constFind(pieceKey(all));
        // A unit known from opening is skipped while unchanged; if its serial number was cleared
        // it differs and is written as empty. A unit removed and added again has its old key, so
        // it is compared with its old contents and is written even when blank.
        if (was != m_opened.cend() ? *was == piece(all) : piece(all) == QString(3, QChar(0x1f))) continue;
        out.append(TypedUnit(all, all.FieldByName(QStringLiteral("TBD008RowMark")).AsInteger()));
    }
    return TypedText(out);
}

QJsonObject TypedUnit(const TDataSet& units, int mark)
{
    // The line's mark comes from the caller, not from the row. The key names are the format of the
    // saved text, so renaming one changes what its reader receives.
    return QJsonObject{{QStringLiteral("mark"), mark},
                       {QStringLiteral("piece"), units.FieldByName(QStringLiteral("RowNo")).AsInteger()},
                       {QStringLiteral("serial"), textOf(units, "PrdListNo")},
                       {QStringLiteral("dept"), textOf(units, "UsedDept")},
                       {QStringLiteral("man"), textOf(units, "UsedMan")},
                       {QStringLiteral("cfg"), units.FieldByName(QStringLiteral("CfgExp")).AsString()}};
}

QString TypedText(const QJsonArray& units)
{
    // No units gives an empty text instead of "[]", so a caller can test simply for nothing to
    // write.
    return units.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(units).toJson(QJsonDocument::Compact));
}

void TLedgerSerials::ShowListed(TADOConnection& connection, const QString& regNo, const Variant& mark)
{
    // Closing comes before the check, so a registration or line without a key leaves the list
    // empty and the button disabled instead of showing the previous units.
    Listed.Close();
    if (regNo.trimmed().isEmpty() || mark.isNull() || mark.isEmpty()) return;
    Listed.SetConnection(&connection);
    Listed.SetCommandText(QStringLiteral("SELECT * FROM VBD009 WHERE EquipmentRegNo = :Reg AND TBD008RowMark = :Mark ORDER BY RowNo"));
    Listed.Parameters().ParamByName(QStringLiteral("Reg")).SetValue(Variant(regNo.trimmed()));
    Listed.Parameters().ParamByName(QStringLiteral("Mark")).SetValue(Variant(mark.toInt()));
    Listed.Open();
}

} // namespace orvia::modules::projects
