#include "framework/print/TDataTableElement.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/print/CellText.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TXMLEntity.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QPainter>

namespace orvia::print {

namespace {

bool isDataField(const TField& f) { return f.FieldKind() == fkData || f.FieldKind() == fkLookup; }

const QString kEmpty = QStringLiteral("EMPTY");

} // namespace

TDataTableElement::TDataTableElement(bool borders) : TRowColTableElement(borders), m_own(std::make_unique<TADODataSet>())
{
    m_dataSet = m_own.get();
}

TDataTableElement::TDataTableElement(TDataSet* external, bool borders) : TRowColTableElement(borders) { m_dataSet = external; }

TDataTableElement::~TDataTableElement() = default;

void TDataTableElement::SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }

void TDataTableElement::AddColumnsFromDataSet(TDataSet& ds)
{
    while (ChildCount() > 1) FreeChild(ChildCount() - 1);
    TRowElement* head = HeadRow();
    if (!head) {
        head = new TRowElement(true);
        AddRow(head);
        head->ElementKind = QStringLiteral("TABLEHEAD");
        head->SetHeight(700);
    }
    head->PenWidth = 0;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField& f = ds.Fields(i);
        if (!isDataField(f)) continue;
        TCellElement* cell = FindHeadCell(f.FieldName());
        if (!cell) {
            cell = new TCellElement(true);
            head->AddCell(cell);
            cell->SetWidth(std::min(f.DisplayWidth() * 135 + 150, 9000));
            if (isDateTimeType(f.DataType()) || IsNumericField(f)) cell->Format = f.DisplayFormat();
            cell->Alignment = 2;
        }
        cell->TextContent = f.DisplayLabel();
        cell->ElementKind = QStringLiteral("TABLEHEAD");
        cell->Visible = f.Visible();
        cell->TextRef = f.FieldName();
    }
    head->PrintEnable = ShowHead;
}

void TDataTableElement::FillRowsFromDataSet(TDataSet& ds)
{
    while (ChildCount() > 1) FreeChild(ChildCount() - 1);
    TRowElement* head = HeadRow();
    if (!head) return;
    const bool open = ds.Active();
    if (open) ds.First();
    const bool none = !open || ds.IsEmpty();
    for (bool first = true; none ? first : !ds.Eof(); first = false) {
        auto* row = new TRowElement(false);
        AddRow(row);
        row->ElementKind = QStringLiteral("AUTOTABLECELL");
        if (!RowHeight) RowHeight = 500;
        row->SetHeight(RowHeight);
        row->PenWidth = 0;
        row->FontStyle = 0;
        for (int i = 0; i < head->ChildCount(); ++i) {
            TCellElement* h = head->GetCell(i);
            if (!h) continue;
            auto* cell = new TCellElement(false);
            row->AddCell(cell);
            cell->ElementKind = QStringLiteral("AUTOTABLECELL");
            cell->Visible = h->Visible;
            cell->Format = h->Format;
            cell->TextRef = h->TextRef;
            cell->SetWidth(h->GetWidth());
            cell->BrushColor = h->BrushColor;
            if (const TField* f = open ? ds.FindField(h->TextRef) : nullptr) {
                if (!none) cell->TextContent = f->AsString();
                if (IsNumericField(*f)) cell->Alignment = 1;
            } else {
                h->Visible = false;
                cell->Visible = false;
            }
        }
        if (!none) ds.Next();
    }
    RowCount = ChildCount();
    ApplyLineSettings();
}

void TDataTableElement::FillEmptyRows()
{
    if (!AutoFillEmptyRows) return;
    for (int i = ChildCount() - 1; i > 0; --i)
        if (auto* c = dynamic_cast<TCellElement*>(Child(i)); c && c->TextRef == kEmpty) FreeChild(i);
    if (MaxRows != 0 && ChildCount() > 1) {
        auto* last = dynamic_cast<TRowElement*>(Child(ChildCount() - 1));
        while (last && (ChildCount() - 1) % MaxRows != 0) {
            auto* row = new TRowElement(false);
            AddRow(row);
            row->ElementKind = QStringLiteral("AUTOTABLECELL");
            row->TextRef = kEmpty;
            row->SetHeight(last->GetHeight());
            row->PenWidth = last->EffectivePenWidth();
            row->PenColor = last->EffectivePenColor();
            row->BrushColor = last->EffectiveBrushColor();
            for (int i = 0; i < last->ChildCount(); ++i) {
                TCellElement* from = last->GetCell(i);
                if (!from) continue;
                auto* cell = new TCellElement(true);
                row->AddCell(cell);
                cell->ElementKind = QStringLiteral("AUTOTABLECELL");
                cell->SetWidth(from->GetWidth());
                cell->Visible = from->Visible;
                cell->BrushColor = from->BrushColor;
            }
        }
    }
    ApplyLineSettings();
}

void TDataTableElement::SetMaxRows(int n)
{
    if (n == MaxRows) return;
    MaxRows = n;
    FillEmptyRows();
    ApplyLineSettings();
    Arrange(dmDesign);
}

void TDataTableElement::RemoveEmptyCells()
{
    for (int i = ChildCount() - 1; i >= 0; --i)
        if (auto* c = dynamic_cast<TCellElement*>(Child(i)); c && c->TextRef == kEmpty) FreeChild(i);
}

void TDataTableElement::OpenDetailData(TADOConnection* connection, const QString& keys, const QString& keyList)
{
    TRowElement* head = HeadRow();
    if (!m_own) {
        if (m_dataSet && head)
            for (int i = 0; i < m_dataSet->FieldCount(); ++i)
                if (TCellElement* h = FindHeadCell(m_dataSet->Fields(i).FieldName())) m_dataSet->Fields(i).SetVisible(h->Visible);
        m_keys = keys;
        m_keyList = keyList;
        return;
    }
    if (ViewName.isEmpty() || !connection) return;
    const QString useKeys = keys.isEmpty() ? m_keys : keys;
    const QString useList = keyList.isEmpty() ? m_keyList : keyList;
    // Names from the stored template reach SQL only as plain identifiers; the keys travel as values.
    const QString view = bills::identifier(ViewName), fk = bills::identifier(FKName);
    QStringList marks;
    bills::SqlArgs args;
    const QStringList keyItems = useKeys.split(u',');
    for (int i = 0; i < keyItems.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(keyItems[i]));
    }
    QString text = QStringLiteral("SELECT * FROM %1 WHERE CAST(%2 AS VARCHAR(100)) IN (%3)").arg(view, fk, marks.join(u','));
    if (!useList.isEmpty() && !DetailKeyField.isEmpty()) {
        QStringList listMarks{QStringLiteral("'-1'")};
        const QStringList items = useList.split(u',');
        for (int i = 0; i < items.size(); ++i) {
            listMarks << QStringLiteral(":L%1").arg(i);
            args.emplace_back(QStringLiteral("L%1").arg(i), Variant(items[i]));
        }
        text += QStringLiteral(" AND CAST(%1 AS VARCHAR(100)) IN (%2)").arg(bills::identifier(DetailKeyField), listMarks.join(u','));
    }
    m_own->Close();
    m_own->SetFiltered(false);
    m_own->SetConnection(connection);
    m_own->SetCommandText(text);
    for (const auto& [name, value] : args) m_own->Parameters().ParamByName(name).SetValue(value);
    m_own->Open();
    if (m_own->FindField(QStringLiteral("RowNo")))
        m_own->SetSort(QStringLiteral("RowNo"));
    else if (m_own->FindField(QStringLiteral("id")))
        m_own->SetSort(QStringLiteral("id"));
    SetTableFieldLabels(*m_own, ViewName, connection);
    if (head && head->ChildCount() > 0) {
        for (int i = 0; i < m_own->FieldCount(); ++i) {
            TField& f = m_own->Fields(i);
            TCellElement* h = FindHeadCell(f.FieldName());
            f.SetVisible(h && h->Visible);
        }
        for (int i = head->ChildCount() - 1; i >= 0; --i)
            if (TCellElement* h = head->GetCell(i); h && !m_own->FindField(h->TextRef)) head->FreeChild(i);
    }
    m_keys = useKeys;
    m_keyList = useList;
}

void TDataTableElement::FilterByMaster(const QString& key)
{
    if (!m_dataSet) return;
    if (m_own) {
        if (ViewName.isEmpty()) return;
        const QString fk = bills::identifier(FKName);
        const TField* f = m_own->FindField(fk);
        const bool integer = f && storageKind(f->DataType()) == StorageKind::Int && f->DataType() != ftBoolean;
        if (integer) {
            bool ok = false;
            const qlonglong n = key.toLongLong(&ok);
            m_own->SetFilter(QStringLiteral("%1 = %2").arg(fk).arg(key.isEmpty() || !ok ? -1 : n));
        } else {
            m_own->SetFilter(QStringLiteral("%1 = %2").arg(fk, sql::quotedLiteral(key)));
        }
        m_own->SetFiltered(true);
    } else if (!FKName.isEmpty() && !key.isEmpty()) {
        m_dataSet->SetFilter(QStringLiteral("%1 = %2").arg(bills::identifier(FKName), sql::quotedLiteral(key)));
        m_dataSet->SetFiltered(true);
    }
    Refresh();
}

void TDataTableElement::Refresh()
{
    if (!m_dataSet) return;
    AddColumnsFromDataSet(*m_dataSet);
    FillRowsFromDataSet(*m_dataSet);
    FillEmptyRows();
    fillGroupCalculations();
}

void TDataTableElement::fillGroupCalculations()
{
    if (!m_template || !m_dataSet) return;
    std::function<void(TElement*)> walk = [&](TElement* e) {
        auto* cell = dynamic_cast<TCellElement*>(e);
        if (!cell || cell == this) return;
        if (auto* calc = dynamic_cast<TCaleCellElement*>(cell); calc && calc->GroupName == GroupName) calc->FillFromDataSet(m_dataSet, QString());
        for (int i = 0; i < cell->ChildCount(); ++i) walk(cell->Child(i));
    };
    for (int i = 0; i < m_template->ElementCount(); ++i) walk(m_template->GetElement(i));
}

void TDataTableElement::Reset()
{
    TRowColTableElement::Reset();
    MaxRows = 6;
    AutoFillEmptyRows = true;
    ViewName.clear();
    FKName.clear();
}

void TDataTableElement::WriteProperties(TEntity& e, TEntityNode n)
{
    TRowColTableElement::WriteProperties(e, n);
    if (MaxRows != 0) e.SetValue(n, QStringLiteral("MaxRows"), MaxRows);
    if (!AutoFillEmptyRows) e.SetValue(n, QStringLiteral("AutoFillEmptyRows"), false);
    if (!ViewName.isEmpty()) e.SetValue(n, QStringLiteral("ViewName"), ViewName);
    if (!FKName.isEmpty()) e.SetValue(n, QStringLiteral("FKName"), FKName);
}

void TDataTableElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TRowColTableElement::ReadProperties(e, n);
    MaxRows = EntityInt(e.GetValue(n, QStringLiteral("MaxRows")), MaxRows);
    AutoFillEmptyRows = EntityBool(e.GetValue(n, QStringLiteral("AutoFillEmptyRows")), AutoFillEmptyRows);
    const QVariant view = e.GetValue(n, QStringLiteral("ViewName")), fk = e.GetValue(n, QStringLiteral("FKName"));
    if (!view.isNull()) ViewName = view.toString();
    if (!fk.isNull()) FKName = fk.toString();
}

void TDataTableElement::Arrange(TDrawMode mode)
{
    TRowElement* head = HeadRow();
    const bool counted = !m_template || m_template->CountedTables.contains(ViewName);
    int j = 0, running = 0, widest = 0;
    bool broke = false, first = true;
    for (int r = 0; r < ChildCount(); ++r) {
        TElement* row = Child(r);
        if (!row->Visible) continue;
        if (first) row->PrintEnable = ShowHead;
        first = false;
        row->NewPage = false;
        if (j == MaxRows + 1) {
            row->NewPage = true;
            if (!counted) ++m_template->PageCount;
            running = head ? head->GetHeight() : 0;
            j = 1;
            broke = true;
        }
        if (auto* cells = dynamic_cast<TCellElement*>(row); cells && head && cells != head)
            for (int i = 0; i < cells->ChildCount() && i < head->ChildCount(); ++i) cells->Child(i)->SetWidth(head->Child(i)->GetWidth());
        row->SetLeft(m_left);
        row->SetTop(m_top + running);
        row->Arrange(mode);
        running += row->GetHeight();
        widest = std::max(widest, row->GetWidth());
        ++j;
    }
    m_height = running;
    m_width = widest;
    if (!counted) {
        m_template->CountedTables << ViewName;
        if (!broke && m_template->PageCount != 1 && m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty()) ++m_template->PageCount;
    }
}

int TDataTableElement::GetHeight() const
{
    int h = 0;
    bool first = true;
    for (int r = 0; r < ChildCount(); ++r) {
        const TElement* row = Child(r);
        if (!row->Visible) continue;
        if (!first && row->NewPage) break;
        first = false;
        h += row->GetHeight();
    }
    return h;
}

void TDataTableElement::DrawChildren(QPainter& canvas, TDrawMode mode)
{
    int drawn = 0;
    for (int r = 0; r < ChildCount(); ++r) {
        TElement* row = Child(r);
        if (!row->Visible) continue;
        if (mode == dmDesign && drawn >= MaxRows + 1) break;
        // In design mode one page block is shown: no page advances.
        const bool newPage = row->NewPage;
        if (mode == dmDesign) row->NewPage = false;
        row->Draw(canvas, mode);
        row->NewPage = newPage;
        ++drawn;
    }
}

void TDataTableElement::Draw(QPainter& canvas, TDrawMode mode)
{
    if (mode == dmPrint && m_dataSet && m_dataSet->Active() && m_dataSet->IsEmpty()) return;
    TCellElement::Draw(canvas, mode);
    if (Visible && DrawsIn(mode)) drawGroupCells(canvas, mode);
    RaiseUsedExtents();
}

void TDataTableElement::DrawExtra(QPainter& canvas, TDrawMode mode)
{
    PrepareCanvas(canvas);
    DrawBorders(canvas, GetPageLeft(), GetPageTop(), GetWidth(), GetHeight());
    drawGroupCells(canvas, mode);
}

void TDataTableElement::DrawExtraEnd(QPainter& canvas, TDrawMode mode)
{
    if (ShowHead && PageAllowed())
        if (TRowElement* head = HeadRow()) head->Draw(canvas, mode);
}

void TDataTableElement::drawGroupCells(QPainter& canvas, TDrawMode mode)
{
    if (m_container) {
        const bool area = m_container->ClassName() == QStringLiteral("TDesignSwitchElement");
        for (int i = 0; i < m_container->ChildCount(); ++i) {
            TElement* e = m_container->Child(i);
            if (e == this || e->GroupName != GroupName || dynamic_cast<TDataTableElement*>(e)) continue;
            const bool printable = e->PrintEnable;
            if (area) e->PrintEnable = true;
            e->Draw(canvas, mode);
            if (area) e->PrintEnable = false;
            else e->PrintEnable = printable;
        }
    }
    if (!m_template) return;
    std::function<void(TCellElement*)> walk = [&](TCellElement* cell) {
        for (int i = 0; i < cell->ChildCount(); ++i) {
            auto* c = dynamic_cast<TCellElement*>(cell->Child(i));
            if (!c) continue;
            if (c->GroupName == GroupName && (c->ElementKind == QStringLiteral("DETAILCALCLABEL") || c->ElementKind == QStringLiteral("DETAILCALCITEM"))) {
                c->PrintEnable = true;
                c->Draw(canvas, mode);
                c->PrintEnable = false;
            }
            walk(c);
        }
    };
    for (int i = 0; i < m_template->ElementCount(); ++i)
        if (auto* top = dynamic_cast<TCellElement*>(m_template->GetElement(i)); top && top != m_container && top != this) walk(top);
}

} // namespace orvia::print
