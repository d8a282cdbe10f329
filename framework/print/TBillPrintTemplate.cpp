/*
 * Builds, stores and fills the print template of a bill. Templates live as XML in TAF200, found by
 * style and name, and can be made from a form's controls and grids. For printing, OpenData opens
 * the master rows and the detail tables for a list of keys, and fillRecord puts the current master
 * row into the elements and narrows the detail tables to its key. Prepare returns to the first
 * record, NextRecord moves on, and BeforeDrawPage settles the vertical layout. m_currentKey ties
 * these steps together: it names the record the elements show.
 */
#include "framework/print/TBillPrintTemplate.h"

#include "framework/data/ado/LookupFields.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/print/CellText.h"
#include "framework/print/ControlCells.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "platform/core/Guid.h"
#include "platform/db/Field.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace orvia::print {

namespace {

// Rounds to a step of 100, so 1270 becomes 1200. The remainder keeps the sign, so a negative value
// moves towards zero: -150 becomes -100.
int snapDown(int v) { return v - v % 100; }

// "k1,k2" as marks :K0,:K1 with their values.
QString keyMarks(const QString& keys, bills::SqlArgs& args)
{
    // "17, 18" returns ":K0,:K1" and appends K0 = 17 and K1 = 18 to args. An empty text still
    // gives one mark with an empty value, so the IN list built from it is never empty.
    QStringList marks;
    const QStringList items = keys.split(u',');
    for (int i = 0; i < items.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(items[i].trimmed()));
    }
    return marks.join(u',');
}

} // namespace

TBillPrintTemplate::TBillPrintTemplate(TADOConnection* connection) : m_connection(connection), m_master(std::make_unique<TADODataSet>()) {}

// Members are destroyed after this body, so the elements go while the master dataset still exists.
TBillPrintTemplate::~TBillPrintTemplate() { ClearElements(); }

// The second argument of OnData tells the phase, 0 here and 1 from NotifyDataDone. OpenData calls
// this one when the master rows are open and labelled but the detail tables are not yet opened.
void TBillPrintTemplate::NotifyData(const QVariant& argument)
{
    if (OnData) OnData(argument, 0);
}

void TBillPrintTemplate::NotifyDataDone(const QVariant& argument)
{
    if (OnData) OnData(argument, 1);
}

void TBillPrintTemplate::SetDefaultBorder(TElement* element)
{
    element->SetLeft(700);
    element->SetTop(700);
    element->SetWidth(19500);
    element->SetHeight(8500);
    // The border has a white fill and would cover the other elements if it stayed in front of
    // them.
    element->SendToBack();
    if (auto* shape = dynamic_cast<TShapeElement*>(element)) {
        shape->PenWidth = 30;
        shape->BrushColor = 0xFFFFFF;
    }
}

TRectElement* TBillPrintTemplate::CreateBorderRect()
{
    auto* border = new TRectElement;
    border->ElementKind = QStringLiteral("BORDER");
    border->PerPage = true;
    AddElement(border);
    m_border = border;
    return border;
}

void TBillPrintTemplate::AddDefaultBorder() { SetDefaultBorder(CreateBorderRect()); }

QStringList TBillPrintTemplate::GetTemplateNames(bool billTemplates) const
{
    QStringList out;
    if (!m_connection) return out;
    // A row whose IfBillPrint is NULL is listed with the templates that are not for bills.
    auto names = bills::openRows(*m_connection,
                                 billTemplates ? QStringLiteral("SELECT SuiteName FROM TAF200 WHERE BlStyle = :Style AND IfBillPrint = 1 ORDER BY Ord, ID")
                                               : QStringLiteral("SELECT SuiteName FROM TAF200 WHERE BlStyle = :Style AND COALESCE(IfBillPrint, 0) = 0 "
                                                                "ORDER BY Ord, ID"),
                                 {{QStringLiteral("Style"), Variant(GetBlStyle())}});
    for (names->First(); !names->Eof(); names->Next()) out << names->Fields(0).AsString();
    return out;
}

// False without a connection or a stored row; the elements then stay as they were, although
// SuiteName already holds the new name.
bool TBillPrintTemplate::LoadFromTable(const QString& name)
{
    SuiteName = name;
    if (!m_connection) return false;
    auto row = bills::openRows(*m_connection, QStringLiteral("SELECT XML FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                               {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
    if (row->IsEmpty()) return false;
    LoadFromBytes(row->Fields(0).AsString().toUtf8());
    return true;
}

// Needs a connection. A negative billTemplate means the caller has no say on IfBillPrint: an
// existing row keeps its value, a new row gets 0. An update leaves TemplateID and Ord alone, so
// the template keeps its place in the lists.
void TBillPrintTemplate::SaveToTable(const QString& name, int billTemplate, bool effectiveOnly)
{
    const QString xml = QString::fromUtf8(SaveToBytes());
    const Variant style(GetBlStyle()), suite(name);
    auto row = bills::openRows(*m_connection, QStringLiteral("SELECT ID FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                               {{QStringLiteral("Style"), style}, {QStringLiteral("Name"), suite}});
    if (row->IsEmpty())
        bills::execute(*m_connection,
                       QStringLiteral("INSERT INTO TAF200 (TemplateID, BlStyle, SuiteName, XML, Ord, IfBillPrint, IfInurePrint) "
                                      "VALUES (:Id, :Style, :Name, :Xml, 0, :Bill, :Inure)"),
                       {{QStringLiteral("Id"), Variant(newGuidText())},
                        {QStringLiteral("Style"), style},
                        {QStringLiteral("Name"), suite},
                        {QStringLiteral("Xml"), Variant(xml)},
                        {QStringLiteral("Bill"), Variant(billTemplate == 1 ? 1 : 0)},
                        {QStringLiteral("Inure"), Variant(effectiveOnly ? 1 : 0)}});
    else
        bills::execute(*m_connection,
                       billTemplate < 0 ? QStringLiteral("UPDATE TAF200 SET XML = :Xml, IfInurePrint = :Inure WHERE BlStyle = :Style AND SuiteName = :Name")
                                        : QStringLiteral("UPDATE TAF200 SET XML = :Xml, IfInurePrint = :Inure, IfBillPrint = :Bill "
                                                         "WHERE BlStyle = :Style AND SuiteName = :Name"),
                       billTemplate < 0 ? bills::SqlArgs{{QStringLiteral("Xml"), Variant(xml)},
                                                         {QStringLiteral("Inure"), Variant(effectiveOnly ? 1 : 0)},
                                                         {QStringLiteral("Style"), style},
                                                         {QStringLiteral("Name"), suite}}
                                        : bills::SqlArgs{{QStringLiteral("Xml"), Variant(xml)},
                                                         {QStringLiteral("Inure"), Variant(effectiveOnly ? 1 : 0)},
                                                         {QStringLiteral("Bill"), Variant(billTemplate)},
                                                         {QStringLiteral("Style"), style},
                                                         {QStringLiteral("Name"), suite}});
    SuiteName = name;
}

QStringList TBillPrintTemplate::GetAllTemplateNames() const
{
    QStringList out;
    if (!m_connection) return out;
    auto names = bills::openRows(*m_connection, QStringLiteral("SELECT SuiteName FROM TAF200 WHERE BlStyle = :Style ORDER BY Ord, ID"),
                                 {{QStringLiteral("Style"), Variant(GetBlStyle())}});
    for (names->First(); !names->Eof(); names->Next()) out << names->Fields(0).AsString();
    return out;
}

void TBillPrintTemplate::DeleteFromTable(const QString& name)
{
    bills::execute(*m_connection, QStringLiteral("DELETE FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                   {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
}

// An unknown name and a row with empty XML both give an empty text.
QString TBillPrintTemplate::StoredXml(const QString& name) const
{
    auto row = bills::openRows(*m_connection, QStringLiteral("SELECT XML FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                               {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString();
}

// Asks across all styles, unlike the other lookups by name; ImportXml uses it to find a row it can
// move.
bool TBillPrintTemplate::NameStoredAnywhere(const QString& name) const
{
    return !bills::openRows(*m_connection, QStringLiteral("SELECT ID FROM TAF200 WHERE SuiteName = :Name"), {{QStringLiteral("Name"), Variant(name)}})
                ->IsEmpty();
}

// Works on the table alone and does not load the template. A row that is overwritten or moved
// keeps its order and print flags; a new row starts with both flags 0.
void TBillPrintTemplate::ImportXml(const QString& name, const QString& xml)
{
    const bills::SqlArgs args{{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Xml"), Variant(xml)}, {QStringLiteral("Name"), Variant(name)}};
    // This style's row of the name is overwritten; else one row of the name
    // under another style moves here. Every row of the name moving would
    // leave two rows of one name in this style.
    const QString own = QStringLiteral("SELECT ID FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name");
    auto row = bills::openRows(*m_connection, own, {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
    if (row->IsEmpty() && NameStoredAnywhere(name))
        row = bills::openRows(*m_connection, QStringLiteral("SELECT MIN(ID) FROM TAF200 WHERE SuiteName = :Name"),
                              {{QStringLiteral("Name"), Variant(name)}});
    // SELECT MIN(ID) returns a row even when nothing matches, with NULL in it, so an empty result
    // and a NULL both lead to the insert.
    if (!row->IsEmpty() && !row->Fields(0).IsNull())
        bills::execute(*m_connection, QStringLiteral("UPDATE TAF200 SET BlStyle = :Style, XML = :Xml WHERE ID = :Id"),
                       {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Xml"), Variant(xml)},
                        {QStringLiteral("Id"), row->Fields(0).AsVariant()}});
    else
        bills::execute(*m_connection,
                       QStringLiteral("INSERT INTO TAF200 (TemplateID, BlStyle, SuiteName, XML, Ord, IfBillPrint, IfInurePrint) "
                                      "VALUES ('0', :Style, :Name, :Xml, 0, 0, 0)"),
                       args);
}

bool TBillPrintTemplate::IsEffectiveOnly(const QString& name) const
{
    auto row = bills::openRows(*m_connection, QStringLiteral("SELECT IfInurePrint FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                               {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
    return !row->IsEmpty() && row->Fields(0).AsInteger() == 1;
}

void TBillPrintTemplate::LoadFromEntity(TEntity& entity)
{
    TPrintTemplate::LoadFromEntity(entity);
    CheckDetailTable();
}

// Looks at the template's own elements for the first switch element of that name; null when the
// template has no detail area.
TDesignSwitchElement* TBillPrintTemplate::GetDetailArea() const
{
    for (int i = 0; i < ElementCount(); ++i)
        if (auto* area = dynamic_cast<TDesignSwitchElement*>(GetElement(i)); area && area->Name == QStringLiteral("DETAILAREA")) return area;
    return nullptr;
}

// The order is that of the area's children, and GetDetailTable and the page breaks in
// BeforeDrawPage depend on it.
std::vector<TDataTableElement*> TBillPrintTemplate::detailTables() const
{
    std::vector<TDataTableElement*> out;
    if (TDesignSwitchElement* area = GetDetailArea())
        for (int i = 0; i < area->ChildCount(); ++i)
            if (auto* t = dynamic_cast<TDataTableElement*>(area->Child(i))) out.push_back(t);
    return out;
}

// Looks at the first table alone: if that one is not marked "Detail", the result is null even when
// a later one is.
TDataTableElement* TBillPrintTemplate::GetDetailTable() const
{
    const auto tables = detailTables();
    return !tables.empty() && tables.front()->TextRef == QStringLiteral("Detail") ? tables.front() : nullptr;
}

// Called after loading, because the active group read from the template may name a group the area
// does not have; its first group is then activated.
void TBillPrintTemplate::CheckDetailTable()
{
    if (TDesignSwitchElement* area = GetDetailArea(); area && !area->HasGroup(area->ActiveGroup)) area->ActivateFirstGroup();
}

void TBillPrintTemplate::SetDetailTablesMaxRows(int n)
{
    for (int i = 0; i < ElementCount(); ++i)
        if (auto* t = dynamic_cast<TDataTableElement*>(GetElement(i))) t->SetMaxRows(n);
}

// Merges into the table's record, so "ID,Name" plus "name,Qty" becomes "ID,Name,Qty". An empty
// list adds nothing to a known table, but makes a record for a new one. Table names are compared
// with their case, unlike the field names.
void TBillPrintTemplate::AddTableFieldList(const QString& table, const QString& fields)
{
    for (TPrintRecord& r : m_printRecords)
        if (r.TableName == table) {
            if (fields.isEmpty()) return;
            QStringList have = r.Fields.isEmpty() ? QStringList() : r.Fields.split(u',');
            for (const QString& f : fields.split(u','))
                if (!have.contains(f, Qt::CaseInsensitive)) have << f; // column names, whatever their case
            r.Fields = have.join(u',');
            return;
        }
    m_printRecords.push_back({table, fields});
}

QString TBillPrintTemplate::GetTableFieldList(const QString& table) const
{
    for (const TPrintRecord& r : m_printRecords)
        if (r.TableName == table) return r.Fields;
    return {};
}

// Expects the master on a record. The key is noted last, and Prepare compares it later to see
// whether the elements still show the right record. Without the key field the key is empty and the
// detail tables are filtered by that.
void TBillPrintTemplate::fillRecord()
{
    TADODataSet& m = *m_master;
    const TField* pk = m.FindField(PKName);
    const QString key = pk ? pk->AsString() : QString();
    for (int i = 0; i < ElementCount(); ++i) {
        if (auto* cell = dynamic_cast<TCellElement*>(GetElement(i)))
            cell->FillFromDataSet(&m, QStringLiteral("MASTERFIELD"));
        else if (auto* picture = dynamic_cast<TGraphElement*>(GetElement(i)))
            picture->FillFromDataSet(&m, QStringLiteral("MASTERFIELD"));
    }
    for (TDataTableElement* t : detailTables()) t->FilterByMaster(key);
    m_currentKey = key;
    m_hasCurrentKey = true;
}

// Has to run before the datasets open, since the lookup fields are made in their AfterOpen. The
// hooks of an earlier call are dropped first, and one hook serves all lookup items of a dataset.
void TBillPrintTemplate::hookLookupFields()
{
    m_lookupHooks.clear();
    const auto hook = [this](const QString& table, TDataSet* dataSet) {
        if (!dataSet || table.isEmpty()) return;
        std::vector<TInfoObject> objects;
        for (const TLookupItem& item : m_lookupItems)
            if (item.TableName.compare(table, Qt::CaseInsensitive) == 0) objects.push_back({item.Source, dataSet, item.UseThirdList, item.KeyField});
        // The list is captured by value because the local one is gone when the dataset opens.
        if (!objects.empty()) m_lookupHooks.push_back(dataSet->AfterOpen.connect([objects](TDataSet&) { CreateLookupFields(objects); }));
    };
    hook(MasterName, m_master.get());
    for (TDataTableElement* t : detailTables()) hook(t->ViewName, t->DataSet());
}

// Opens the master, then the detail tables, for a comma-separated list of keys, and shows the
// first record. Without a master name or a connection it stops with the master closed.
void TBillPrintTemplate::OpenData(const QString& keys, const QString& keyList)
{
    hookLookupFields();
    m_master->Close();
    if (MasterName.isEmpty() || !m_connection) return;
    // Empty keys mean a refresh of the record last shown, if there was one; just that record is
    // opened again, not the earlier list.
    const QString useKeys = keys.isEmpty() && m_hasCurrentKey ? m_currentKey : keys;
    WaitCursor wait;
    // Names from the stored template reach SQL only as plain identifiers; the keys travel as values.
    bills::SqlArgs args;
    const QString view = bills::identifier(MasterName), pk = bills::identifier(PKName);
    m_master->SetConnection(m_connection);
    // The keys are bound as text, so the key column is cast to text and a numeric key can be
    // compared as well.
    m_master->SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE CAST(%2 AS VARCHAR(100)) IN (%3) ORDER BY %2").arg(view, pk, keyMarks(useKeys, args)));
    for (const auto& [name, value] : args) m_master->Parameters().ParamByName(name).SetValue(value);
    m_master->Open();
    SetTableFieldLabels(*m_master, MasterName, m_connection);
    // The handler must be in place before fillRecord reads the field, so that the cell can take
    // the state's wording instead of the stored value.
    if (StateNameText && !StateNameField.isEmpty())
        if (TField* f = m_master->FindField(StateNameField))
            f->OnGetText.add([this](TField& field, QString& text, bool) { text = StateNameText(field); });
    NotifyData(QVariant());
    m_master->First();
    // Opened once for all keys; fillRecord then narrows the rows for one master record at a time
    // without a new query here.
    for (TDataTableElement* t : detailTables()) t->OpenDetailData(m_connection, useKeys, keyList);
    if (!m_master->IsEmpty())
        fillRecord();
    else
        for (TDataTableElement* t : detailTables()) t->FilterByMaster(m_currentKey);
    m_lastKeyList = keyList;
}

// Meant for a loop that draws, then asks for the next record. At the end it returns false without
// refilling, so the elements still show the last record. With fewer than two records the master
// does not move.
bool TBillPrintTemplate::NextRecord()
{
    if (!m_master->Active() || ElementCount() == 0 || m_master->RecordCount() < 2) return false;
    m_master->Next();
    if (m_master->Eof()) return false;
    fillRecord();
    return true;
}

void TBillPrintTemplate::Prepare(QPainter& canvas, TDrawMode mode)
{
    if (m_master->Active() && ElementCount() > 0 && !m_master->IsEmpty()) {
        m_master->First();
        const TField* pk = m_master->FindField(PKName);
        // Filling is skipped when the elements already show the first record. Without a key field
        // that cannot be told, so they are filled again.
        if (!pk || !m_hasCurrentKey || pk->AsString() != m_currentKey) fillRecord();
    }
    TPrintTemplate::Prepare(canvas, mode);
}

// Stacks the visible AREA elements without gaps in the order of their tops, then decides which
// detail tables start a page. The first area keeps its top. If it starts at 1000 and is 3000 high
// once arranged, the second moves to 4000, whether it stood above or below that.
void TBillPrintTemplate::BeforeDrawPage(TDrawMode mode)
{
    std::vector<TElement*> areas;
    for (int i = 0; i < ElementCount(); ++i)
        if (TElement* e = GetElement(i); e->Visible && e->ElementKind == QStringLiteral("AREA")) areas.push_back(e);
    // Stable, so areas with the same top keep their element order from page to page.
    std::stable_sort(areas.begin(), areas.end(), [](TElement* a, TElement* b) { return a->Top() < b->Top(); });
    if (!areas.empty()) {
        areas.front()->Arrange(mode);
        int below = areas.front()->Top() + areas.front()->GetHeight();
        for (size_t i = 1; i < areas.size(); ++i) {
            // Arranged before its height is read, since the height may change with the content;
            // the next area's place depends on it.
            areas[i]->Arrange(mode);
            areas[i]->SetTop(below);
            below += areas[i]->GetHeight();
        }
    }
    // The first table that prints follows on the current page and later printing ones start a new
    // page. For tables disabled, enabled, enabled, NewPage becomes false, false, true. It is set
    // anew each time because PrintEnable may have changed since.
    bool firstPrintable = true;
    for (TDataTableElement* t : detailTables()) {
        if (t->TextRef != QStringLiteral("Detail")) continue;
        if (firstPrintable) {
            t->NewPage = false;
            if (t->PrintEnable) firstPrintable = false;
        } else {
            t->NewPage = t->PrintEnable;
        }
    }
}

void TBillPrintTemplate::WriteProperties(TEntity& entity)
{
    TPrintTemplate::WriteProperties(entity);
    // OpenData builds its query from these two values. The names must match those in
    // ReadProperties, or a stored template comes back without its master.
    entity.SetValue(m_root, QStringLiteral("PKName"), PKName);
    entity.SetValue(m_root, QStringLiteral("MasterName"), MasterName);
}

void TBillPrintTemplate::ReadProperties(TEntity& entity)
{
    TPrintTemplate::ReadProperties(entity);
    PKName = entity.GetValue(nullptr, QStringLiteral("PKName")).toString();
    MasterName = entity.GetValue(nullptr, QStringLiteral("MasterName")).toString();
}

// Makes elements from the panel's direct children; x and y are the panel's own offset in the
// template, in template units. Nested panels are handled by calling itself with a larger offset.
void TBillPrintTemplate::AddControlElements(QWidget* panel, int x, int y, bool)
{
    if (!panel) return;
    // Snapping down can move an element by up to 99, and the extra 150 in size makes up for it: a
    // control at 1270 with width 500 ends at 1770, its cell runs from 1200 to 1850.
    const auto place = [&](TElement& e, QWidget* w) {
        const QPoint at = w->mapTo(panel, QPoint(0, 0));
        e.SetLeft(snapDown(PixelsToMM100(at.x()) + x));
        e.SetTop(snapDown(PixelsToMM100(at.y()) + y));
        e.SetWidth(PixelsToMM100(w->width()) + 150);
        e.SetHeight(PixelsToMM100(w->height()) + 150);
        e.Name = w->objectName();
    };
    // A bound control becomes a MASTERFIELD cell, the kind fillRecord asks for, and takes its text
    // from the record. An unbound one keeps the text shown on the form as fixed content.
    const auto boundCell = [&](QWidget* w, const QString& field, bool bound, const TField* f, const QString& shown) {
        auto* cell = new TCellElement(false);
        place(*cell, w);
        cell->TextRef = field;
        if (f && IsNumericField(*f)) cell->Format = f->DisplayFormat();
        SetCellFont(*cell, w->font());
        cell->BottomVisible = true;
        cell->PenWidth = cell->PenColor = 0;
        if (bound)
            cell->ElementKind = QStringLiteral("MASTERFIELD");
        else
            cell->TextContent = shown;
        AddElement(cell);
        return cell;
    };
    // Direct children only, because the Panel case descends itself; a deep search would create the
    // nested controls twice.
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Visibility is asked relative to the panel, so this works before the form is on screen.
        // The tag -99 lets a hidden control through.
        if (!w->isVisibleTo(panel) && tagOf(w) != -99) continue;
        const TControlKind kind = ControlKindOf(w);
        const TControlBinding binding = ControlBindingOf(w);
        switch (kind) {
        case TControlKind::Edit:
        case TControlKind::Memo:
        case TControlKind::RichEdit:
        case TControlKind::DatePicker: {
            // A bill form's data-aware controls only.
            if (!binding.DataAware) break;
            TCellElement* cell = boundCell(w, binding.DataField, binding.Bound, binding.Field, ControlContent(w, kind));
            if (kind == TControlKind::RichEdit) cell->ShowAsRichText = true;
            if (kind == TControlKind::DatePicker) {
                cell->Format = ControlDateFormat(w);
                // Value gets the ISO date beside the displayed text, so the date does not depend
                // on the picker's display format. A picker without a date leaves Value unset.
                if (const QDate date = ControlDate(w); date.isValid()) {
                    cell->Value = date.toString(Qt::ISODate);
                    cell->TextContent = ControlContent(w, kind);
                }
            }
            break;
        }
        case TControlKind::Picture: {
            auto* picture = new TGraphElement;
            place(*picture, w);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // The cast holds because ControlKindOf gives Picture to labels alone. The pixels are
            // copied, so later changes of the label do not reach the template.
            static_cast<QLabel*>(w)->pixmap().save(&buffer, "BMP");
            picture->SetPicture(bytes, QStringLiteral("TBitmap"));
            AddElement(picture);
            break;
        }
        case TControlKind::Label: {
            auto* label = static_cast<QLabel*>(w);
            auto* cell = new TCellElement(false);
            place(*cell, w);
            cell->TextContent = ReplaceIndividuationNames(label->text());
            SetCellFont(*cell, label->font());
            cell->Alignment = CellAlignmentOf(label->alignment());
            cell->PenWidth = cell->PenColor = 0;
            AddElement(cell);
            break;
        }
        case TControlKind::Panel:
            // A panel inside the panel: its controls at their places.
            if (!w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
                // Offsets are passed on unsnapped and only the final position is rounded, so
                // rounding does not add up with depth. A panel at 2000 inside an offset of 500
                // hands 2500 to its children.
                const QPoint at = w->mapTo(panel, QPoint(0, 0));
                AddControlElements(w, x + PixelsToMM100(at.x()), y + PixelsToMM100(at.y()));
            }
            break;
        // Check boxes, radio groups, lookup trees and HTML editors end here too and get no cell,
        // even when they are bound to a field.
        default:
            break;
        }
    }
}

TDataTableElement* TBillPrintTemplate::AddGridTable(TDBGrid* grid, int x, int y, const QString& description)
{
    if (!grid) return nullptr;
    return addGridTableOver(grid, nullptr, true, x, y, description);
}

// Adds a table to the detail area, creating the area for the first one. With gridColumns the grid
// must not be null and supplies dataset, columns and titles; without it the columns come from
// `rows`, and a grid, if given, lends its font and height.
TDataTableElement* TBillPrintTemplate::addGridTableOver(TDBGrid* grid, TDataSet* rows, bool gridColumns, int x, int y,
                                                        const QString& description)
{
    TDesignSwitchElement* area = GetDetailArea();
    if (!area) {
        area = new TDesignSwitchElement(false);
        area->Name = QStringLiteral("DETAILAREA");
        AddElement(area);
        // The area begins 200 before the snapped table on both axes: for x = 1234 the area starts
        // at 1000 and the table at 1200.
        area->SetLeft(x - x % 100 - 200);
        area->SetTop(y - y % 100 - 200);
        area->SetWidth(19300);
        area->SetHeight(PixelsToMM100(grid ? grid->height() : 0));
    }
    // With an empty kind the area is not among the AREA elements that BeforeDrawPage arranges and
    // stacks.
    area->ElementKind.clear();
    // Asked before the new table is added and marked "Detail", as it could otherwise find itself
    // and start a new page.
    const bool second = GetDetailTable() != nullptr;
    auto* table = gridColumns ? new TDataTableElement(true) : new TDataTableElement(rows, true);
    table->NewPage = second;
    area->AddChild(table, true);
    table->PenWidth = table->PenColor = 0;
    table->TextRef = QStringLiteral("Detail");
    table->SetLeft(snapDown(x));
    table->SetTop(snapDown(y));
    if (grid) {
        const QFont font = grid->font();
        table->FontName = font.family();
        table->FontSize = font.pointSize() > 0 ? font.pointSize() : 9;
    }
    table->Description = description;
    table->GroupName = newGuidText();
    if (!gridColumns) {
        if (rows) table->AddColumnsFromDataSet(*rows);
    } else if (TDataSet* ds = grid->DataSet()) {
        // The grid's own rows: its visible columns with their titles, in its order.
        table->AddColumnsFromDataSet(*ds);
        if (TRowElement* head = table->HeadRow()) {
            // All heading cells are hidden first, then those of visible grid columns are shown
            // again, so dataset fields the grid lacks stay hidden.
            for (int i = 0; i < head->ChildCount(); ++i) head->Child(i)->Visible = false;
            table->ColumnList.clear();
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                const TColumn& c = grid->Columns()[i];
                // Hidden grid columns are listed as well, which keeps the list in the grid's full
                // column order; visibility is decided by the heading cell alone.
                table->ColumnList << c.FieldName();
                if (TCellElement* h = table->FindHeadCell(c.FieldName()); h && c.Visible()) {
                    h->Visible = true;
                    h->TextContent = c.Title();
                }
            }
        }
    }
    // Comes last, so that it receives the table with its place, font, group and columns set.
    DetailTableAdded(table);
    return table;
}

} // namespace orvia::print
