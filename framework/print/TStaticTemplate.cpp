/*
 * Turns a form's controls and a grid into a printable template and prints it once for each record
 * of an in-memory data set. The control walk makes one cell per control under the control's name,
 * and RefreshFromPanel later uses that name to bring the current contents over. SetTemplateFields
 * copies records into the inner set, and OpenData fills the cells and opens the detail tables.
 * While printing, Prepare rewinds the inner set, NextRecord moves it on and refills, and
 * BeforeDrawPage stacks what lies below the detail area.
 */
#include "framework/print/TStaticTemplate.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/print/CellText.h"
#include "framework/print/ControlCells.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TWebEditor.h"
#include "framework/print/TWebEditorElement.h"
#include "platform/core/Guid.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Components.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>

#include <algorithm>
#include <functional>

namespace orvia::print {

namespace {

// Cuts to whole hundreds, that is whole millimetres: 2850 becomes 2800. Negative values move
// towards zero, so -150 becomes -100.
int snapDown(int v) { return v - v % 100; }

// The lowest bottom edge of the element's visible descendants.
int lowestBottom(const TElement& e, int from)
{
    int lowest = from;
    if (const auto* cell = dynamic_cast<const TCellElement*>(&e))
        for (int i = 0; i < cell->ChildCount(); ++i) {
            // An invisible child is skipped together with its whole subtree. The others count at
            // any depth, so a grandchild reaching below its parent sets the result, and an element
            // without children returns the starting value.
            const TElement* child = cell->Child(i);
            if (!child->Visible) continue;
            lowest = std::max({lowest, child->Top() + child->GetHeight(), lowestBottom(*child, lowest)});
        }
    return lowest;
}

bool isWebPanel(const QWidget* w) { return w->objectName().compare(QLatin1String("PanelWebControl"), Qt::CaseInsensitive) == 0; }

} // namespace

TStaticTemplate::TStaticTemplate(TADOConnection* connection) : TBillPrintTemplate(connection), m_inner(std::make_unique<TClientDataSet>())
{
    // Starting fields, so the set is open but empty from the beginning; SetTemplateFields replaces
    // them all.
    TClientDataSet& inner = *m_inner;
    inner.SetName(InnerDataSetName());
    inner.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated);
    inner.CreateField(QStringLiteral("ID"), ftInteger);
    inner.CreateField(QStringLiteral("PID"), ftInteger);
    inner.CreateField(QStringLiteral("RcdFlg"), ftInteger);
    inner.CreateField(QStringLiteral("ReportItemName"), ftString, 200);
    inner.CreateDataSet();
}

// The element list belongs to a base class and would outlive m_inner, a member of this one.
// Clearing here destroys the elements while the inner data set still exists.
TStaticTemplate::~TStaticTemplate() { ClearElements(); }

// The first rectangle in the list decides: if its kind is not BORDER the answer is none, without
// looking further.
TRectElement* TStaticTemplate::GetBorder() const
{
    for (int i = 0; i < ElementCount(); ++i)
        if (auto* rect = dynamic_cast<TRectElement*>(GetElement(i))) return rect->ElementKind == QStringLiteral("BORDER") ? rect : nullptr;
    return nullptr;
}

void TStaticTemplate::Refresh()
{
    RefreshFromPanel();
    CheckDetailTable();
}

// Carries the panel's present contents into the cells of the same name. It enters every nested
// panel, whatever the template was built with; controls that have no cell are passed over.
void TStaticTemplate::RefreshFromPanel()
{
    if (!m_sourcePanel) return;
    std::function<void(QWidget*)> walk = [&](QWidget* panel) {
        for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const TControlKind kind = ControlKindOf(w);
            if (kind == TControlKind::Panel) {
                walk(w);
                continue;
            }
            // An unnamed control must not reach the lookup: cells can have an empty name too, such
            // as the report title, and one could be mistaken for the control's.
            if (kind == TControlKind::Other || kind == TControlKind::Picture || w->objectName().isEmpty()) continue;
            auto* cell = dynamic_cast<TCellElement*>(FindElementByName(w->objectName()));
            if (!cell) continue;
            switch (kind) {
            case TControlKind::DatePicker:
                // Without a valid date the cell keeps its former value and text. Value takes the
                // ISO form, TextContent what the control shows.
                if (const QDate date = ControlDate(w); date.isValid()) {
                    cell->Value = date.toString(Qt::ISODate);
                    cell->TextContent = ControlContent(w, kind);
                }
                break;
            case TControlKind::RadioGroup:
                if (const QString chosen = ControlContent(w, kind); !chosen.isEmpty()) cell->TextContent = chosen;
                break;
            case TControlKind::HtmlEditor:
                if (auto* web = dynamic_cast<TWebEditorElement*>(cell)) {
                    web->Connection = m_connection;
                    // What the form's editor shows is what prints.
                    web->SetDocumentHtml(static_cast<TWebEditor*>(w)->toHtml());
                }
                cell->TextContent = ControlContent(w, kind);
                break;
            default:
                cell->TextContent = ControlContent(w, kind);
            }
        }
    };
    walk(m_sourcePanel);
}

// Offers the inner set's current record to the top-level cells under the kind MASTERFIELD, which
// the control walk gives to bound cells. OpenData leaves the pictures out; FillCurrentRecord
// includes them.
void TStaticTemplate::fillTopCells(bool pictures)
{
    for (int i = 0; i < ElementCount(); ++i) {
        if (auto* cell = dynamic_cast<TCellElement*>(GetElement(i)))
            cell->FillFromDataSet(m_inner.get(), QStringLiteral("MASTERFIELD"));
        else if (auto* picture = dynamic_cast<TGraphElement*>(GetElement(i)); picture && pictures)
            picture->FillFromDataSet(m_inner.get(), QStringLiteral("MASTERFIELD"));
    }
}

// The current record's key as text, or an empty string if no key field is named, the set is closed
// or empty, or the field is not in it.
QString TStaticTemplate::innerKey() const
{
    if (PKName.isEmpty() || !m_inner->Active() || m_inner->IsEmpty()) return {};
    const TField* key = m_inner->FindField(PKName);
    return key ? key->AsString() : QString();
}

void TStaticTemplate::OpenData(const QString&, const QString& keyList)
{
    // The handler goes first so that it can still change the panel and the inner set, both of
    // which are read below. The record is filled in after the panel, so for a bound cell the
    // record has the last word.
    if (OnFill) OnFill(*this);
    RefreshFromPanel();
    {
        WaitCursor wait;
        NotifyData(QVariant());
        if (m_inner->Active()) m_inner->First();
        fillTopCells(false);
    }
    // The key is read after First, so the tables start on the first record's details. They are
    // opened once for the whole key list; for later records FillCurrentRecord just filters them
    // again.
    const QString key = innerKey();
    for (TDataTableElement* t : detailTables()) {
        t->OpenDetailData(m_connection, QString(), keyList);
        t->FilterByMaster(key);
    }
    m_lastKeyList = keyList;
}

void TStaticTemplate::FillCurrentRecord()
{
    if (!m_inner->Active() || m_inner->IsEmpty()) return;
    fillTopCells(true);
    const QString key = innerKey();
    for (TDataTableElement* t : detailTables()) t->FilterByMaster(key);
}

// Moves to the next record and refills the cells and detail filters. Three records give true,
// true, false; with one record or none it returns false at once and leaves the cursor alone.
bool TStaticTemplate::NextRecord()
{
    if (!m_inner->Active() || ElementCount() == 0 || m_inner->RecordCount() <= 1) return false;
    m_inner->Next();
    if (m_inner->Eof()) return false;
    FillCurrentRecord();
    return true;
}

void TStaticTemplate::Prepare(QPainter& canvas, TDrawMode mode)
{
    // Every print block is one record of the inner data set; the first
    // record's cells hold what OpenData filled.
    if (m_inner->Active()) m_inner->First();
    TBillPrintTemplate::Prepare(canvas, mode);
}

// Fits the layout to the detail area's real height: the area first, then the elements below it,
// and last the border around them. Without an area the positions stay as they are.
void TStaticTemplate::BeforeDrawPage(TDrawMode mode)
{
    TBillPrintTemplate::BeforeDrawPage(mode);
    TDesignSwitchElement* area = GetDetailArea();
    TRectElement* border = GetBorder();
    if (!area) return;
    // The area may not begin above the border; its own top counts if it is lower.
    if (border) area->SetTop(std::max(border->Top(), area->Top()));
    const auto arrangeArea = [&] {
        area->Arrange(mode);
        area->SetHeight(std::max(lowestBottom(*area, area->Top()) - area->Top(), 0));
    };
    arrangeArea();
    // Everything below the area's top follows the area's real height, stacked
    // in the order of its tops.
    std::vector<TElement*> below;
    for (int i = 0; i < ElementCount(); ++i)
        if (TElement* e = GetElement(i); e->Visible && e != area && e != border && e->Top() > area->Top()) below.push_back(e);
    // Stable, so elements with equal tops keep their order in the list.
    std::stable_sort(below.begin(), below.end(), [](TElement* a, TElement* b) { return a->Top() < b->Top(); });
    int placed = 0;
    for (TElement* e : below) {
        arrangeArea();
        // The old gaps are dropped. With the area at 3000 and 5000 high, elements of 600 and 400
        // go to 8000 and 8600.
        e->SetTop(area->Top() + area->GetHeight() + placed);
        e->Arrange(mode);
        placed += e->GetHeight();
    }
    // The border's bottom ends 100 below the last element. In the same example, with the border at
    // 1000, the height is 1000 + 5000 + 3000 - 1000 + 100 = 8100, so it ends at 9100.
    if (border) border->SetHeight(placed + area->GetHeight() + area->Top() - border->Top() + 100);
}

void TStaticTemplate::AddControlElements(QWidget* panel, int x, int y, bool recurse)
{
    addControlCells(panel, panel, x, y, recurse, TCellStyle{});
}

// Makes the cells for one level of the panel and calls itself for nested ones. `panel` stays the
// outermost widget, against which positions are measured, while `walked` is the level in hand.
void TStaticTemplate::addControlCells(QWidget* panel, QWidget* walked, int x, int y, bool recurse, const TCellStyle& style)
{
    if (!walked) return;
    // True for the outermost call alone, so a nested panel never replaces the source that
    // RefreshFromPanel reads.
    if (walked == panel) m_sourcePanel = panel;
    for (QWidget* w : walked->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const TControlKind kind = ControlKindOf(w);
        if (kind == TControlKind::Panel) {
            // With WebPanels set, a body panel is not entered, since the second loop makes a
            // single cell of it.
            if (!(style.WebPanels && isWebPanel(w)) && (style.RecurseAlways || recurse)) addControlCells(panel, w, x, y, recurse, style);
            continue;
        }
        if (kind == TControlKind::Other || kind == TControlKind::Picture) continue;
        const TControlBinding binding = ControlBindingOf(w);
        const bool untagged = tagOf(w) == -100;
        const bool extra = kind == TControlKind::Label || !style.ExtraOnLabelsOnly;
        // Added to width and height alike, but never for an HTML editor. With ExtraOnLabelsOnly
        // just the labels get it.
        const int spare = kind == TControlKind::HtmlEditor ? 0 : extra ? 150 : 0;
        const QPoint at = w->mapTo(panel, QPoint(0, 0));
        // The name is set on the widget itself, not just the cell, because RefreshFromPanel
        // ignores unnamed controls.
        if (kind == TControlKind::LookupTree && w->objectName().isEmpty()) w->setObjectName(QStringLiteral("TreeView%1").arg(++m_treeViewNumber));
        TCellElement* cell = kind == TControlKind::HtmlEditor ? new TWebEditorElement(true) : new TCellElement(style.Borders);
        cell->Name = w->objectName();
        // 76 pixels are 2000 units; with an x of 850 that makes 2850, snapped to 2800. Positions
        // are snapped, sizes are not.
        cell->SetLeft(snapDown(PixelsToMM100(at.x()) + x));
        cell->SetTop(snapDown(PixelsToMM100(at.y()) + y));
        cell->SetWidth(PixelsToMM100(w->width()) + spare);
        cell->SetHeight(PixelsToMM100(w->height()) + spare);
        SetCellFont(*cell, w->font());
        // 0 is a value of its own, unlike -1, so these cells do not take a container's pen.
        cell->PenWidth = cell->PenColor = 0;
        if (style.KeepClass) cell->ControlClass = className(w);
        if (kind != TControlKind::Label) cell->BottomVisible = true;
        // A control tagged -100 keeps its text but gets no reference. Others get the field name,
        // yet without the MASTERFIELD kind, set for bound controls alone, fillTopCells does not
        // ask for them.
        const auto bind = [&] {
            if (untagged) return;
            cell->TextRef = binding.DataField;
            if (binding.Bound) cell->ElementKind = QStringLiteral("MASTERFIELD");
        };
        switch (kind) {
        case TControlKind::Label:
            cell->TextContent = ControlContent(w, kind);
            cell->Alignment = CellAlignmentOf(static_cast<QLabel*>(w)->alignment());
            break;
        case TControlKind::Edit:
        case TControlKind::Memo:
        case TControlKind::RichEdit:
        case TControlKind::DatePicker:
            bind();
            if (binding.Field && IsNumericField(*binding.Field)) cell->Format = binding.Field->DisplayFormat();
            cell->TextContent = ControlContent(w, kind);
            if (kind == TControlKind::RichEdit) cell->ShowAsRichText = true;
            if (kind == TControlKind::DatePicker) {
                // Comes after the numeric format above, so for a date picker the control's own
                // format stands.
                cell->Format = ControlDateFormat(w);
                if (const QDate date = ControlDate(w); date.isValid()) cell->Value = date.toString(Qt::ISODate);
            }
            break;
        case TControlKind::CheckBox:
            bind();
            cell->TextContent = ControlContent(w, kind, style.MarkCheckBoxes);
            break;
        case TControlKind::RadioGroup:
        case TControlKind::LookupTree:
            cell->TextContent = ControlContent(w, kind);
            break;
        case TControlKind::HtmlEditor:
            // The cast holds because this kind was created as a TWebEditorElement above. Its
            // contents are not read here but in RefreshFromPanel.
            static_cast<TWebEditorElement*>(cell)->Connection = m_connection;
            bind();
            break;
        default:
            break;
        }
        AddElement(cell);
    }
    // A second pass over the same children, so the body cells come after the level's other cells
    // in the element order.
    if (style.WebPanels)
        for (QWidget* w : walked->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (ControlKindOf(w) != TControlKind::Panel || !isWebPanel(w)) continue;
            // The document's body panel: one boxed cell bound to the body text.
            const QPoint at = w->mapTo(panel, QPoint(0, 0));
            auto* cell = new TCellElement(true);
            cell->Name = w->objectName();
            cell->TextRef = QStringLiteral("text");
            cell->SetLeft(snapDown(PixelsToMM100(at.x()) + x));
            cell->SetTop(snapDown(PixelsToMM100(at.y()) + y));
            cell->SetWidth(PixelsToMM100(w->width()));
            cell->SetHeight(PixelsToMM100(w->height()));
            SetCellFont(*cell, w->font());
            cell->PenWidth = cell->PenColor = 0;
            if (style.KeepClass) cell->ControlClass = className(w);
            AddElement(cell);
        }
}

TDataTableElement* TStaticTemplate::AddGridTable(TDBGrid* grid, int x, int y, const QString& description)
{
    return AddGridTable(grid, nullptr, x, y, description);
}

// A data set passed in wins. Otherwise the grid's own is taken, but only while it is open; failing
// both, the table is built with none.
TDataTableElement* TStaticTemplate::AddGridTable(TDBGrid* grid, TDataSet* dataSet, int x, int y, const QString& description)
{
    if (!dataSet && grid && grid->DataSet() && grid->DataSet()->Active()) dataSet = grid->DataSet();
    return addGridTableOver(grid, dataSet, false, x, y, description);
}

// Loads the stored layout for this template's style and the given name. False, with the elements
// untouched, if there is no connection or no such row.
bool TStaticTemplate::LoadTemplateXml(const QString& name)
{
    if (!m_connection) return false;
    auto row = bills::openRows(*m_connection, QStringLiteral("SELECT XML FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                               {{QStringLiteral("Style"), Variant(GetBlStyle())}, {QStringLiteral("Name"), Variant(name)}});
    if (row->IsEmpty()) return false;
    LoadFromBytes(row->Fields(0).AsString().toUtf8());
    return true;
}

// Rebuilds the inner set with the visible fields of the given one and copies all its rows. The
// source's cursor is left at the end, the inner one on the first record.
void TStaticTemplate::SetTemplateFields(TDataSet& dataSet)
{
    TClientDataSet& inner = *m_inner;
    inner.Close();
    while (inner.FieldCount() > 0) inner.RemoveField(inner.Fields(inner.FieldCount() - 1));
    inner.FieldDefs().Clear();
    std::vector<TField*> shown;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField& f = dataSet.Fields(i); f.Visible()) {
            // Entry i here matches inner field i; the labels and values below are copied by that
            // index, so both lists must grow together.
            shown.push_back(&f);
            inner.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size(), f.Required());
        }
    inner.CreateDataSet();
    for (size_t i = 0; i < shown.size(); ++i) inner.Fields(int(i)).SetDisplayLabel(shown[i]->DisplayLabel());
    dataSet.DisableControls();
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            inner.Append();
            for (size_t i = 0; i < shown.size(); ++i) inner.Fields(int(i)).SetValue(shown[i]->AsVariant());
            inner.Post();
        }
    } catch (...) {
        // Controls must be enabled again on the failing path too, or whatever shows the source
        // would stay frozen.
        dataSet.EnableControls();
        throw;
    }
    dataSet.EnableControls();
    inner.First();
}

void TStaticTemplate::BindDetail(TDataSet& rows)
{
    TDataTableElement* table = GetDetailTable();
    if (!table) return;
    table->SetDataSet(&rows);
    table->FillRowsFromDataSet(rows);
}

namespace {

// The paper when the template names none (A4), and the margin the report's
// table keeps from its edges.
constexpr int DefaultPaperWidth = 21000;
constexpr int DefaultPaperHeight = 29700;
constexpr int ReportMargin = 1000;

// Each column's own width and this, in proportion: a column the screen keeps
// narrow still has room for its title on paper.
constexpr int ColumnFloor = 450;

// The shown columns scaled to the width, in proportion to their own widths
// (each with the floor), the last taking what remains.
void fitShownColumns(TDataTableElement& table, int width)
{
    TRowElement* head = table.HeadRow();
    if (!head) return;
    std::vector<TElement*> shown;
    int64_t total = 0;
    // At least 451 for any column, so the total cannot be 0 once one is shown; 64 bits keep the
    // product with the width from overflowing.
    const auto weight = [](const TElement* cell) { return int64_t(std::max(cell->GetWidth(), 1)) + ColumnFloor; };
    for (int i = 0; i < head->ChildCount(); ++i)
        if (TElement* cell = head->Child(i); cell->Visible) {
            shown.push_back(cell);
            total += weight(cell);
        }
    if (shown.empty() || width <= 0) return;
    int used = 0;
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        // Widths 1000 and 3000 weigh 1450 and 3450. Across 19000 the first gets 19000 * 1450 /
        // 4900 = 5622 and the last the remaining 13378, so rounding leaves no gap.
        const int w = int(int64_t(width) * weight(shown[i]) / total);
        shown[i]->SetWidth(w);
        used += w;
    }
    shown.back()->SetWidth(width - used);
}

} // namespace

// Replaces all elements with a standard report: table, title, condition controls and border.
// Without a condition page the title gets an empty font name and no control cells are made.
void TStaticTemplate::BuildDefaultReportTemplate(TDBGrid* grid, TDataSet* rows, int tableTop, const QString& caption, QWidget* conditionPage)
{
    ClearElements();
    if (TDataTableElement* table = AddGridTable(grid, rows, ReportMargin, tableTop, QStringLiteral("统计结果"))) {
        // The table across the paper and its rows down to the page's foot:
        // the screen's grid sizes neither.
        const int paperWidth = PaperWidth > 0 ? PaperWidth : DefaultPaperWidth;
        const int paperHeight = PaperHeight > 0 ? PaperHeight : DefaultPaperHeight;
        fitShownColumns(*table, paperWidth - table->Left() - ReportMargin);
        const int head = table->HeadRow() ? table->HeadRow()->GetHeight() : 0;
        const int rowHeight = table->RowHeight > 0 ? table->RowHeight : 500;
        // Whole rows between the head and the foot margin, at least one. Paper 29700, table top
        // 5000, head 800 and rows of 500 give 22900 / 500 = 45.
        table->SetMaxRows(std::max(1, (paperHeight - ReportMargin - table->Top() - head) / rowHeight));
        if (TDesignSwitchElement* area = GetDetailArea()) area->SetHeight(std::max(area->GetHeight(), paperHeight - ReportMargin - area->Top()));
    }
    auto* title = new TCellElement(false);
    title->BottomVisible = true;
    title->FontName = conditionPage ? conditionPage->font().family() : QString();
    title->FontSize = 12;
    title->Alignment = 2;
    title->TextContent = caption;
    title->SetBounds({8000, 1000, 11000, 1500});
    AddElement(title);
    // Also makes the condition page the source panel, which the closing Refresh reads.
    AddControlElements(conditionPage, 800, 1650, true);
    AddDefaultBorder();
    // Elements print in their order and the table breaks the pages: drawn
    // first, it would push the title and the conditions onto its last page.
    if (TDesignSwitchElement* area = GetDetailArea()) MoveElement(IndexOfElement(area), ElementCount() - 1);
    Refresh();
}

void TStaticTemplate::WriteProperties(TEntity& entity)
{
    TBillPrintTemplate::WriteProperties(entity);
    entity.SetValue(m_root, QStringLiteral("IfPrintText"), IfPrintText);
}

void TStaticTemplate::ReadProperties(TEntity& entity)
{
    TBillPrintTemplate::ReadProperties(entity);
    const QVariant stored = entity.GetValue(nullptr, QStringLiteral("IfPrintText"));
    // A template without the entry, or with a null one, counts as true.
    IfPrintText = !stored.isValid() || stored.isNull() || stored.toBool();
}

// The same walk in another style: spare size for labels only, nested panels entered only if the
// caller asks, control classes kept, and a body panel turned into one cell.
void TDocDefinedFormTemplate::AddControlElements(QWidget* panel, int x, int y, bool recurse)
{
    TCellStyle style;
    style.Borders = CellBorders;
    style.KeepClass = true;
    style.ExtraOnLabelsOnly = true;
    style.MarkCheckBoxes = false;
    style.RecurseAlways = false;
    style.WebPanels = true;
    addControlCells(panel, panel, x, y, recurse, style);
}

} // namespace orvia::print
