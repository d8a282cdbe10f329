/*
 * Owns the top-level elements of a print template, loads and saves them, finds them by name or
 * point, and lays them out over pages. Prepare drives the drawing: per-page elements come from
 * DrawPage, the others from drawRecord, and AdvancePage moves to the next block between records or
 * when an element asks for it. Elements raise UsedHeight and UsedWidth as they draw, and
 * AdvancePage reads these to set the offsets that shift the next block. So a block must be drawn
 * before the advance that follows it.
 */
#include "framework/print/TPrintTemplate.h"

#include "framework/print/CellText.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TTemplatePages.h"
#include "framework/print/TWebEditorElement.h"
#include "framework/print/TXMLEntity.h"
#include "platform/db/DataSet.h"

#include <QBuffer>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace orvia::print {

// A thousand units (10 mm) are 38 pixels, the same ratio DrawToCanvas scales by. 100 pixels give
// 2631.6, rounded to 2632, and MM100ToPixels turns that back into 100.
int PixelsToMM100(int pixels) { return int(std::nearbyint(pixels * 1000.0 / 38.0)); }

int MM100ToPixels(int units) { return int(std::nearbyint(units * 38.0 / 1000.0)); }

// Maps a stored tag to a new element by exact, case-sensitive match, and gives null for an unknown
// name, which the caller must test. A class whose ClassName is not listed here can be saved but is
// skipped on loading.
std::unique_ptr<TElement> CreateElementOfClass(const QString& n, bool borders)
{
    if (n == QLatin1String("TElement")) return std::make_unique<TElement>();
    if (n == QLatin1String("TShapeElement")) return std::make_unique<TShapeElement>();
    if (n == QLatin1String("TGraphElement")) return std::make_unique<TGraphElement>();
    if (n == QLatin1String("TLineElement")) return std::make_unique<TLineElement>();
    if (n == QLatin1String("TRectElement")) return std::make_unique<TRectElement>();
    if (n == QLatin1String("TCircleElement")) return std::make_unique<TCircleElement>();
    if (n == QLatin1String("TNewPageElement")) return std::make_unique<TNewPageElement>();
    if (n == QLatin1String("TCellElement")) return std::make_unique<TCellElement>(borders);
    if (n == QLatin1String("TWebEditorElement")) return std::make_unique<TWebEditorElement>(borders);
    if (n == QLatin1String("TRowElement")) return std::make_unique<TRowElement>(borders);
    if (n == QLatin1String("TTableElement")) return std::make_unique<TTableElement>(borders);
    if (n == QLatin1String("TRowColTableElement")) return std::make_unique<TRowColTableElement>(borders);
    if (n == QLatin1String("TFreeRowColTableElement")) return std::make_unique<TFreeRowColTableElement>(borders);
    if (n == QLatin1String("TDataTableElement")) return std::make_unique<TDataTableElement>(borders);
    if (n == QLatin1String("TDesignSwitchElement")) return std::make_unique<TDesignSwitchElement>(borders);
    if (n == QLatin1String("TCaleCellElement")) return std::make_unique<TCaleCellElement>(borders);
    return nullptr;
}

TPrintTemplate::TPrintTemplate() = default;

// Destroys the elements while the template's other members still exist, since elements hold a
// pointer back to it.
TPrintTemplate::~TPrintTemplate() { ClearElements(); }

void TPrintTemplate::drawRecord(QPainter& canvas, TDrawMode mode)
{
    // The size is read again on each pass, and per-page elements are left to DrawPage so that they
    // are not drawn twice.
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->Visible && !m_elements[i]->PerPage) m_elements[i]->Draw(canvas, mode);
}

void TPrintTemplate::Prepare(QPainter& canvas, TDrawMode mode)
{
    PageCount = 1;
    CountedTables.clear();
    BeforeDrawPage(mode);
    PageNumber = BlockNumber = 1;
    // Offsets and extents must be zero before the first draw, because elements add the former and
    // only ever raise the latter.
    OffsetX = OffsetY = UsedHeight = UsedWidth = 0;
    ColumnsPerPage = RowsPerPage = 1;
    DrawPage(canvas, mode);
    drawRecord(canvas, mode);
    while (NextRecord()) {
        PageCount = 1;
        CountedTables.clear();
        BeforeDrawPage(mode);
        // AdvancePage adds one, so the record's first page gets number 1. BlockNumber is not reset
        // and runs on across records, as the sheet layout counts blocks.
        PageNumber = 0;
        BeforeAdvancePage(canvas, mode);
        AdvancePage(canvas, mode);
        AfterAdvancePage(canvas, mode);
        // When printing, AdvancePage has already drawn the per-page elements; in design mode it
        // does not, so they are drawn here.
        if (mode == dmDesign) DrawPage(canvas, mode);
        drawRecord(canvas, mode);
    }
}

void TPrintTemplate::AdvancePage(QPainter& canvas, TDrawMode mode)
{
    if (mode == dmPrint) {
        const auto newSheet = [this] {
            // A fresh sheet starts at its top left corner; extents left from the old sheet would
            // push the next block down or to the right.
            OffsetX = OffsetY = UsedHeight = UsedWidth = 0;
            if (m_pages) m_pages->NewPage();
        };
        if (!MorePrint) {
            OffsetY = 0;
            UsedHeight = 0;
            if (m_pages) m_pages->NewPage();
        } else if (!MoreColumnPrint) {
            // The pages finished so far: the one drawn on is not counted.
            const int finished = m_pages ? m_pages->PageCount() - 1 : 0;
            // Estimates a block's height from the blocks per sheet so far. With BlockNumber 3, no
            // finished page and UsedHeight 9000 the average is 3000; on paper 29700 high with
            // RowSpace 500, 20200 remain, so the next block starts at 9500. The double cast keeps
            // fractions: 3 blocks over 2 sheets count as 1.5, not 1. A remainder exactly equal to
            // the average goes to a new sheet.
            const double averageBlock = UsedHeight / (double(BlockNumber) / (finished + 1));
            if (PaperHeight - UsedHeight - RowSpace > averageBlock)
                OffsetY = UsedHeight + RowSpace;
            else
                newSheet();
        } else {
            // The first block alone fixes the grid, so later blocks are placed as if they had its
            // size. With 6000 by 4000 used, gaps of 500 and paper of 21000 by 29700, this gives
            // 21000 / 6500 = 3 columns and 29700 / 4500 = 6 rows. The inner max prevents a
            // division by zero, and the outer one keeps at least one block for a block larger than
            // the paper.
            if (BlockNumber == 1) {
                ColumnsPerPage = std::max(1, PaperWidth / std::max(1, UsedWidth + ColumnSpace));
                RowsPerPage = std::max(1, PaperHeight / std::max(1, UsedHeight + RowSpace));
            }
            // In a grid of 3 by 6, block 18 ends the sheet, blocks 1 and 2 are followed by the
            // next column, and block 3 by the next row. The full sheet is tested first because its
            // number is also a multiple of the column count.
            if (BlockNumber % (ColumnsPerPage * RowsPerPage) == 0) {
                newSheet();
            } else if (BlockNumber % ColumnsPerPage != 0) {
                // UsedWidth is a page edge that already contains the current offset. Blocks 6000
                // wide with a gap of 500 therefore start at 0, 6500 and 13000.
                OffsetX = UsedWidth + ColumnSpace;
            } else {
                OffsetY = UsedHeight + RowSpace;
                OffsetX = 0;
                // Without this the second column of the new row would be placed beyond the widest
                // edge of the row above. UsedHeight stays, since rows keep going down the same
                // sheet.
                UsedWidth = 0;
            }
        }
    }
    // Counted before DrawPage so that the per-page elements see the new page's number. Design mode
    // counts too, though its offsets do not change.
    ++PageNumber;
    ++BlockNumber;
    if (mode == dmPrint) DrawPage(canvas, mode);
}

void TPrintTemplate::DrawPage(QPainter& canvas, TDrawMode mode)
{
    BeforeDrawPage(mode);
    for (size_t i = 0; i < m_elements.size(); ++i) {
        TElement& e = *m_elements[i];
        // PrintEnable is tested here for design mode as well, unlike in drawRecord.
        if (e.Visible && e.PrintEnable && e.PerPage) e.Draw(canvas, mode);
    }
    if (mode != dmPrint || StampText.isEmpty()) return;
    int bottom = 0, right = 0;
    // Finds the lowest edge, and with column printing the rightmost one, so that the stamp lands
    // below the content. Without column printing right stays 0.
    const auto take = [&](const TElement& e) {
        bottom = std::max(bottom, e.GetPageTop() + e.GetHeight());
        if (MoreColumnPrint) right = std::max(right, e.GetPageLeft() + e.GetWidth());
    };
    for (const auto& e : m_elements) {
        // A switch area is measured by its children, not by its own rectangle.
        if (auto* area = dynamic_cast<const TDesignSwitchElement*>(e.get())) {
            for (int i = 0; i < area->ChildCount(); ++i) take(*area->Child(i));
        } else {
            take(*e);
        }
    }
    // Saved and restored so that the stamp's font and black pen do not carry over to the elements
    // drawn next.
    canvas.save();
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(PointsToUnits(9));
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    // With the lowest edge at 20000 and right at 0, the text starts at 13000 across and 20050
    // down.
    canvas.drawText(QRect(right + 13000, bottom + 50, 1 << 20, PointsToUnits(9) * 2), Qt::AlignLeft | Qt::AlignTop, StampText);
    canvas.restore();
}

void TPrintTemplate::WriteProperties(TEntity& entity)
{
    // Needs m_root, which SaveToEntity sets for the length of a save. The two flags below are
    // written only when true, because reading takes a missing one as false.
    entity.SetValue(m_root, QStringLiteral("Orientation"), Orientation);
    entity.SetValue(m_root, QStringLiteral("PaperWidth"), PaperWidth);
    entity.SetValue(m_root, QStringLiteral("PaperHeight"), PaperHeight);
    entity.SetValue(m_root, QStringLiteral("ColumnSpace"), ColumnSpace);
    entity.SetValue(m_root, QStringLiteral("RowSpace"), RowSpace);
    if (MorePrint) entity.SetValue(m_root, QStringLiteral("MorePrint"), true);
    if (MoreColumnPrint) entity.SetValue(m_root, QStringLiteral("MoreColumnPrint"), true);
}

void TPrintTemplate::ReadProperties(TEntity& entity)
{
    // A null node stands for the document element. Missing paper sizes keep the template's present
    // values, while the other settings fall back to fixed ones.
    Orientation = EntityInt(entity.GetValue(nullptr, QStringLiteral("Orientation")), 0);
    PaperWidth = EntityInt(entity.GetValue(nullptr, QStringLiteral("PaperWidth")), PaperWidth);
    PaperHeight = EntityInt(entity.GetValue(nullptr, QStringLiteral("PaperHeight")), PaperHeight);
    ColumnSpace = EntityInt(entity.GetValue(nullptr, QStringLiteral("ColumnSpace")), 500);
    RowSpace = EntityInt(entity.GetValue(nullptr, QStringLiteral("RowSpace")), 500);
    MorePrint = EntityBool(entity.GetValue(nullptr, QStringLiteral("MorePrint")), false);
    MoreColumnPrint = EntityBool(entity.GetValue(nullptr, QStringLiteral("MoreColumnPrint")), false);
    for (TEntityNode c = entity.FirstChild(nullptr); !entity.IsNull(c); c = entity.NextSibling(c)) {
        std::unique_ptr<TElement> e = CreateElementOfClass(entity.GetValue(c, QStringLiteral("@@Name")).toString(), true);
        if (!e) continue; // an unknown class is skipped with its subtree
        TElement* raw = e.get();
        // AddElement takes ownership, hence the raw pointer kept for the next call. Adding comes
        // before loading, so the element already knows its template while it reads its properties.
        AddElement(e.release());
        raw->LoadFromXML(entity, c, true);
    }
}

void TPrintTemplate::LoadFromEntity(TEntity& entity)
{
    // The old elements go before anything is read, so a load that fails does not bring them back.
    ClearElements();
    entity.Load();
    ReadProperties(entity);
}

void TPrintTemplate::LoadFromBytes(const QByteArray& bytes)
{
    // QBuffer wants a byte array it may modify, so it gets a copy that outlives the load.
    QByteArray copy = bytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    LoadFromEntity(*TXMLEntity::CreateForStream(&stream));
}

void TPrintTemplate::LoadFromFile(const QString& fileName) { LoadFromEntity(*TXMLEntity::CreateForFile(fileName)); }

void TPrintTemplate::SaveToEntity(TEntity& entity)
{
    entity.Open();
    m_root = entity.AddChild(nullptr, QStringLiteral("PrintTemplate"));
    try {
        WriteProperties(entity);
        // The tag is the class name that CreateElementOfClass looks up on loading, and the order
        // of the nodes preserves the drawing order.
        for (auto& e : m_elements) e->SaveToXML(entity, entity.AddChild(m_root, e->ClassName()), true);
    } catch (...) {
        // What was written so far is still saved before the exception goes on. The node handle is
        // cleared on this path too, as it belongs to the entity and means nothing after the save.
        entity.Save();
        m_root = nullptr;
        throw;
    }
    entity.Save();
    m_root = nullptr;
}

QByteArray TPrintTemplate::SaveToBytes()
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    SaveToEntity(*TXMLEntity::CreateForStream(&stream));
    return bytes;
}

void TPrintTemplate::SaveToFile(const QString& fileName) { SaveToEntity(*TXMLEntity::CreateForFile(fileName)); }

void TPrintTemplate::DrawToCanvas(QPainter& canvas, TDrawMode mode)
{
    canvas.save();
    // From here on one painter unit is 0.01 mm: a width of 1000 units covers 38 pixels. Elements
    // draw in template units and rely on this scale.
    canvas.scale(38.0 / 1000.0, 38.0 / 1000.0);
    canvas.setPen(QColor(225, 225, 225));
    Prepare(canvas, mode);
    canvas.restore();
}

void TPrintTemplate::ClearElements() { m_elements.clear(); }

void TPrintTemplate::DrawRichText(QPainter& canvas, const QString& text, TDrawMode mode, const TUnitRect& rect)
{
    if (mode == dmDesign) {
        // The designer shows a fixed label in place of the formatted text. Drawing at a point
        // places the baseline there, so the font height is added to keep the label inside the
        // rectangle.
        canvas.drawText(QPoint(rect.Left, rect.Top + PointsToUnits(9)), QStringLiteral("超文本"));
        return;
    }
    // One page of the formatted text at most, from its start.
    QTextDocument doc;
    doc.setDefaultFont(canvas.font());
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    // Sets the wrapping width, and must come before drawing. The rectangle passed to drawContents
    // then clips what is taller than the element.
    doc.setTextWidth(rect.Width());
    canvas.save();
    canvas.translate(rect.Left, rect.Top);
    doc.drawContents(&canvas, QRectF(0, 0, rect.Width(), rect.Height()));
    canvas.restore();
}

// Takes ownership, so the element must not belong to another cell or template. Clearing the
// container makes later moves and deletions use the template's own list.
void TPrintTemplate::AddElement(TElement* element)
{
    m_elements.emplace_back(element);
    element->SetContainer(nullptr);
    element->SetTemplate(this);
}

void TPrintTemplate::InsertElement(int index, TElement* element)
{
    // Out-of-range positions are drawn in: with 3 elements, 10 appends and -1 inserts at the
    // front.
    index = std::clamp(index, 0, ElementCount());
    m_elements.emplace(m_elements.begin() + index, element);
    element->SetContainer(nullptr);
    element->SetTemplate(this);
}

void TPrintTemplate::DeleteElement(TElement* element)
{
    if (!element) return;
    // A contained element is owned by its cell, not by this list, so the cell has to remove it.
    if (TCellElement* c = element->Container()) {
        c->RemoveChild(element);
        return;
    }
    const int i = IndexOfElement(element);
    if (i >= 0) m_elements.erase(m_elements.begin() + i);
}

std::unique_ptr<TElement> TPrintTemplate::DetachElement(TElement* element)
{
    if (!element || element->Locked) return nullptr;
    if (TCellElement* c = element->Container()) return c->TakeChild(element);
    const int i = IndexOfElement(element);
    if (i < 0) return nullptr;
    // The pointer is moved out before the erase, which then drops an empty slot instead of
    // destroying the element. The caller becomes the owner; null, locked or unknown elements give
    // null.
    std::unique_ptr<TElement> out = std::move(m_elements[size_t(i)]);
    m_elements.erase(m_elements.begin() + i);
    return out;
}

int TPrintTemplate::IndexOfElement(const TElement* element) const
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].get() == element) return int(i);
    return -1;
}

void TPrintTemplate::MoveElement(int from, int to)
{
    // Also catches the -1 that IndexOfElement returns for an element not in the list.
    if (from < 0 || from >= ElementCount()) return;
    to = std::clamp(to, 0, ElementCount() - 1);
    std::unique_ptr<TElement> e = std::move(m_elements[size_t(from)]);
    // Removal comes before insertion, so the target is the final index: moving 0 to 2 in A, B, C
    // gives B, C, A.
    m_elements.erase(m_elements.begin() + from);
    m_elements.insert(m_elements.begin() + to, std::move(e));
}

TElement* TPrintTemplate::FindElementByName(const QString& name, const QString& kind) const
{
    // Searches depth first, testing a cell before its children, and the first match wins. Names
    // ignore case but the kind must match exactly; an empty kind accepts any.
    std::function<TElement*(TElement*)> find = [&](TElement* e) -> TElement* {
        if (e->Name.compare(name, Qt::CaseInsensitive) == 0 && (kind.isEmpty() || e->ElementKind == kind)) return e;
        if (auto* cell = dynamic_cast<TCellElement*>(e))
            for (int i = 0; i < cell->ChildCount(); ++i)
                if (TElement* hit = find(cell->Child(i))) return hit;
        return nullptr;
    };
    for (const auto& e : m_elements)
        if (TElement* hit = find(e.get())) return hit;
    return nullptr;
}

TElement* TPrintTemplate::ElementAt(int x, int y) const
{
    // Goes backwards because later elements are drawn over earlier ones, so the topmost hit is
    // returned. The point is in element coordinates, without page offsets.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if ((*it)->Visible)
            if (TElement* hit = (*it)->SelectableAt(x, y)) return hit;
    return nullptr;
}

TElement* TPrintTemplate::ElementContaining(int x, int y) const
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if ((*it)->Visible)
            if (TElement* hit = (*it)->ContainsAt(x, y)) return hit;
    return nullptr;
}

TElement* TPrintTemplate::EdgeAt(int side, int x, int y, int band, bool innerOnly) const
{
    // Topmost first here too, so where two elements share an edge, the one drawn last is returned.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if ((*it)->Visible)
            if (TElement* hit = (*it)->EdgeAt(side, x, y, band, innerOnly)) return hit;
    return nullptr;
}

void TPrintTemplate::SetPermitInfo(const QString& billKind, const QString& billNos, const QString& operatorNo, double printTime)
{
    PermitBillKind = billKind;
    PermitBillNos = billNos;
    PermitOperator = operatorNo;
    PermitTime = printTime;
}

namespace {

TPrintTemplate::PreviewService& previewService()
{
    // One slot shared by all templates, created on first use; returning a reference lets
    // SetPreviewService replace it.
    static TPrintTemplate::PreviewService service;
    return service;
}

} // namespace

void TPrintTemplate::SetPreviewService(PreviewService service) { previewService() = std::move(service); }

void TPrintTemplate::Preview()
{
    // Does nothing until a service has been set. The flag tells it to preview; Print passes false
    // to the same service.
    if (previewService()) previewService()(*this, true);
}

void TPrintTemplate::Print()
{
    if (previewService()) previewService()(*this, false);
}

QString GetTemplateFieldList(const TPrintTemplate& t, const TDataSet* dataSet)
{
    if (!dataSet) return {};
    QStringList out;
    for (int i = 0; i < t.ElementCount(); ++i) {
        // Looks at top-level elements only; cells nested inside others are not visited.
        auto* cell = dynamic_cast<TCellElement*>(t.GetElement(i));
        if (!cell || cell->TextRef.isEmpty()) continue;
        const QString shown = NameFieldOf(*dataSet, cell->TextRef);
        // When NameFieldOf gives a different field, it is listed just before the field the cell
        // refers to. Repeated references stay in the list as often as they occur.
        if (shown != cell->TextRef) out << shown;
        out << cell->TextRef;
    }
    return out.join(u',');
}

} // namespace orvia::print
