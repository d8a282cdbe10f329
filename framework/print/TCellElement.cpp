/*
 * Keeps a tree of print cells, each with text, a font, borders and owned children, and turns it
 * into page output. A tree is built from entity nodes by LoadFromXML, given record values by
 * FillFromDataSet, and painted by Draw, which formats and fits the text of a cell before it goes
 * down into the children. Places are absolute, so moving a cell moves its subtree. The container
 * link lets a cell take missing font settings from the cells around it and lets an area grow with
 * its content. Cells that total a column and areas that show one group of children at a time build
 * on the same base.
 */
#include "framework/print/TCellElement.h"

#include "framework/data/datamodules/TermRenaming.h"

#include "framework/print/CellText.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TXMLEntity.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QFontMetrics>
#include <QPainter>

namespace orvia::print {

namespace {

// Measuring and drawing share these flags, so a measured height matches the lines later drawn.
// With TextShowMnemonic, Qt takes a single "&" as a mnemonic prefix: it is not drawn, and the next
// character is underlined.
const int textFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;

// Each word keeps its trailing comma: bold and italic give "Bold,Italic,". fontStyleOf looks for
// the words anywhere in the text, so the last comma does no harm.
QString fontStyleText(int style)
{
    QString t;
    if (style & fsBold) t += QStringLiteral("Bold,");
    if (style & fsItalic) t += QStringLiteral("Italic,");
    if (style & fsUnderline) t += QStringLiteral("Underline,");
    if (style & fsStrikeOut) t += QStringLiteral("StrikeOut,");
    return t;
}

// Order, separators and letter case do not matter, and unknown words are passed over. An empty
// text gives 0.
int fontStyleOf(const QString& t)
{
    int style = 0;
    if (t.contains(QLatin1String("Bold"), Qt::CaseInsensitive)) style |= fsBold;
    if (t.contains(QLatin1String("Italic"), Qt::CaseInsensitive)) style |= fsItalic;
    if (t.contains(QLatin1String("Underline"), Qt::CaseInsensitive)) style |= fsUnderline;
    if (t.contains(QLatin1String("StrikeOut"), Qt::CaseInsensitive)) style |= fsStrikeOut;
    return style;
}

// An empty kind is a wildcard that accepts a cell of whatever kind.
bool kindMatches(const TElement& e, const QString& kind) { return kind.isEmpty() || e.ElementKind == kind; }

// The text shortened with "..." until it fits the rectangle word-wrapped.
QString fitTextToRect(const QFontMetrics& fm, const QString& text, int width, int height)
{
    // The very tall rectangle leaves only the width to limit the wrapping. The width is held at 1
    // or more because Draw passes the cell width less 100, which is negative for a narrow cell.
    const auto fits = [&](const QString& t) { return fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), textFlags, t).height() <= height; };
    if (fits(text)) return text;
    // The whole text has already failed, so the search starts one character short of it. Rounding
    // mid up is what ends the loop: with lo 3 and hi 4, mid is 4, while rounding down would give 3
    // again and never move lo.
    qsizetype lo = 0, hi = text.size() - 1; // the longest fitting prefix length in [lo, hi]
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(text.left(mid) + QStringLiteral("...")))
            lo = mid;
        else
            hi = mid - 1;
    }
    // When not even one character fits, lo is 0 and the result is "..." alone, whether or not that
    // fits.
    return text.left(lo) + QStringLiteral("...");
}

// The font made smaller, to half its size at most, until the text fits the
// rectangle word-wrapped, neither higher nor wider: a table's column scaled to
// the paper keeps its title and values whole where a smaller letter will do.
QFont shrunkToFit(QFont font, const QPaintDevice* device, const QString& text, int width, int height)
{
    // The template's letters are sized in its units (pixels of the page).
    const int size = font.pixelSize();
    // Qt gives a pixel size of -1 for a font sized in points; such a font is returned as it came.
    if (size <= 0 || text.isEmpty()) return font;
    const auto fits = [&](const QFont& f) {
        // The width is tested too because a long word without a break is not wrapped and makes the
        // measured rectangle wider than the one given.
        const QRect r = QFontMetrics(f, device).boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), textFlags, text);
        return r.height() <= height && r.width() <= std::max(width, 1);
    };
    // Steps of about a twentieth: size 320 is tried at 320, 304 and so on down to 160. For sizes
    // below 40 the step is 1. If none fits, the smallest size tried is returned and the caller has
    // to cut the text.
    const int step = std::max(1, size / 20);
    for (int s = size; s >= std::max(1, size / 2); s -= step) {
        font.setPixelSize(s);
        if (fits(font)) return font;
    }
    return font;
}

} // namespace

TCellElement::TCellElement(bool borders) : LeftVisible(borders), TopVisible(borders), RightVisible(borders), BottomVisible(borders) {}

TCellElement::~TCellElement() = default;

// Children hold absolute places, so they move by the same distance: a cell going from 100 to 150
// takes a child at 120 to 170. A child that is a cell passes the move on to its own children.
void TCellElement::SetLeft(int value)
{
    const int delta = value - m_left;
    m_left = value;
    for (auto& c : m_children) c->SetLeft(c->Left() + delta);
}

void TCellElement::SetTop(int value)
{
    const int delta = value - m_top;
    m_top = value;
    for (auto& c : m_children) c->SetTop(c->Top() + delta);
}

// An area grows to hold a cell that gets higher, but is not made smaller when the cell shrinks.
// With an area at 100 and 500 high, a cell at 400 set to 300 ends at 700, past the area's bottom
// of 600, so the area becomes 600 high.
void TCellElement::SetHeight(int value)
{
    m_height = value;
    if (m_container && m_container->ElementKind == QStringLiteral("AREA")) {
        const int bottom = m_top + value, areaBottom = m_container->Top() + m_container->GetHeight();
        if (bottom > areaBottom) m_container->SetHeight(bottom - m_container->Top());
    }
}

// Inside an area each edge is first held within the area's bounds. Unlike SetHeight, this never
// enlarges the container.
void TCellElement::SetBounds(const TUnitRect& given)
{
    TUnitRect r = given;
    if (m_container && m_container->ElementKind == QStringLiteral("AREA")) {
        const TUnitRect a = m_container->GetBounds();
        if (r.Left < a.Left) r.Left = a.Left;
        if (r.Top < a.Top) r.Top = a.Top;
        if (r.Right > a.Right) r.Right = a.Right;
        if (r.Bottom > a.Bottom) r.Bottom = a.Bottom;
    }
    if (ElementKind != QStringLiteral("AREA") || m_children.empty()) {
        TElement::SetBounds(r);
        return;
    }
    // An area leaves its children where they are on the page and grows to enclose them.
    std::vector<std::pair<int, int>> places;
    for (auto& c : m_children) places.emplace_back(c->Left(), c->Top());
    // The members are written directly because SetLeft and SetTop would carry the children along.
    m_left = r.Left;
    m_top = r.Top;
    m_width = r.Width();
    m_height = r.Height();
    TUnitRect b = GetBounds();
    for (size_t i = 0; i < m_children.size(); ++i) {
        TElement& c = *m_children[i];
        c.SetLeft(places[i].first);
        c.SetTop(places[i].second);
        // Children of a group that is not being shown do not stretch the area.
        if (c.DesignHide) continue;
        const TUnitRect cb = c.GetBounds();
        // A data table counts only for the area's height; its width may exceed the area without
        // widening it.
        const bool table = c.ClassName() == QStringLiteral("TDataTableElement");
        if (!table) {
            b.Left = std::min(b.Left, cb.Left);
            b.Right = std::max(b.Right, cb.Right);
        }
        b.Top = std::min(b.Top, cb.Top);
        b.Bottom = std::max(b.Bottom, cb.Bottom);
    }
    // The result can be larger than asked: an area set to 0 to 100 with a child from 80 to 130
    // ends up 130 wide.
    m_left = b.Left;
    m_top = b.Top;
    m_width = b.Width();
    m_height = b.Height();
}

// The pointer goes down the whole subtree, so a branch built before it was attached gets its
// template when placeChild calls this.
void TCellElement::SetTemplate(TPrintTemplate* owner)
{
    m_template = owner;
    for (auto& c : m_children) c->SetTemplate(owner);
}

void TCellElement::WriteProperties(TEntity& e, TEntityNode n)
{
    // A cell of a row is written at 0, 0 and 200 high, whatever its place on the page. The live
    // members take these values too, not just the stored form.
    if (m_container && m_container->ClassName() == QStringLiteral("TRowElement")) {
        m_left = m_top = 0;
        m_height = 200;
    }
    TShapeElement::WriteProperties(e, n);
    // Only what differs from the default is stored. The text and font defaults left out here are
    // the ones Reset sets, so the two have to change together.
    if (!Value.isNull()) e.SetValue(n, QStringLiteral("Value"), Value);
    if (!TextRef.isEmpty()) e.SetValue(n, QStringLiteral("TextRef"), TextRef);
    if (!TextContent.isEmpty()) e.SetValue(n, QStringLiteral("TextContent"), TextContent);
    if (!Format.isEmpty()) e.SetValue(n, QStringLiteral("Format"), Format);
    if (Alignment != 0) e.SetValue(n, QStringLiteral("Alignment"), Alignment);
    if (!FontName.isEmpty()) e.SetValue(n, QStringLiteral("FontName"), FontName);
    if (FontSize != 0) e.SetValue(n, QStringLiteral("FontSize"), FontSize);
    if (FontColor != -1) e.SetValue(n, QStringLiteral("FontColor"), FontColor);
    if (FontStyle != 0) e.SetValue(n, QStringLiteral("FontStyle"), fontStyleText(FontStyle));
    if (!LeftVisible) e.SetValue(n, QStringLiteral("LeftVisible"), false);
    if (!TopVisible) e.SetValue(n, QStringLiteral("TopVisible"), false);
    if (!RightVisible) e.SetValue(n, QStringLiteral("RightVisible"), false);
    if (!BottomVisible) e.SetValue(n, QStringLiteral("BottomVisible"), false);
    if (ShowAsRichText) e.SetValue(n, QStringLiteral("ShowAsRichText"), true);
    if (ShowPageNoText) e.SetValue(n, QStringLiteral("ShowPageNoText"), true);
}

// For the text and font settings a missing property keeps the present value, so a cell read a
// second time carries over old settings unless Reset comes first. The border flags differ: they
// get a value on each read.
void TCellElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TShapeElement::ReadProperties(e, n);
    const auto text = [&](const char* name, const QString& fallback) {
        const QVariant v = e.GetValue(n, QString::fromLatin1(name));
        return v.isNull() ? fallback : v.toString();
    };
    const QVariant value = e.GetValue(n, QStringLiteral("Value"));
    if (!value.isNull()) Value = value;
    TextRef = text("TextRef", TextRef);
    TextContent = text("TextContent", TextContent);
    Format = text("Format", Format);
    Alignment = EntityInt(e.GetValue(n, QStringLiteral("Alignment")), Alignment);
    FontName = text("FontName", FontName);
    FontSize = EntityInt(e.GetValue(n, QStringLiteral("FontSize")), FontSize);
    FontColor = EntityInt(e.GetValue(n, QStringLiteral("FontColor")), FontColor);
    const QVariant style = e.GetValue(n, QStringLiteral("FontStyle"));
    // A style that is present but empty clears the style, while a missing one leaves it.
    if (!style.isNull()) FontStyle = fontStyleOf(style.toString());
    // Only a hidden border is stored: a missing flag is a shown border,
    // whatever the cell had before it read the stored form.
    LeftVisible = EntityBool(e.GetValue(n, QStringLiteral("LeftVisible")), true);
    TopVisible = EntityBool(e.GetValue(n, QStringLiteral("TopVisible")), true);
    RightVisible = EntityBool(e.GetValue(n, QStringLiteral("RightVisible")), true);
    BottomVisible = EntityBool(e.GetValue(n, QStringLiteral("BottomVisible")), true);
    ShowAsRichText = EntityBool(e.GetValue(n, QStringLiteral("ShowAsRichText")), ShowAsRichText);
    ShowPageNoText = EntityBool(e.GetValue(n, QStringLiteral("ShowPageNoText")), ShowPageNoText);
}

// The four border flags are not touched here; ReadProperties sets them.
void TCellElement::Reset()
{
    TShapeElement::Reset();
    Value = QVariant();
    TextRef.clear();
    TextContent.clear();
    Format.clear();
    Alignment = 0;
    FontName.clear();
    FontSize = 0;
    FontStyle = 0;
    FontColor = -1;
    ShowAsRichText = ShowPageNoText = false;
}

// A shallow load leaves the existing children alone. A deep one drops them first, so loading twice
// does not double them.
void TCellElement::LoadFromXML(TEntity& entity, TEntityNode node, bool deep)
{
    TElement::LoadFromXML(entity, node, deep);
    if (!deep) return;
    ClearChildren();
    for (TEntityNode c = entity.FirstChild(node); !entity.IsNull(c); c = entity.NextSibling(c)) {
        // The node's name is the class name that SaveToXML gave it. A node for which no element
        // can be created is skipped together with everything below it.
        std::unique_ptr<TElement> child = CreateElementOfClass(entity.GetValue(c, QStringLiteral("@@Name")).toString(), true);
        if (!child) continue;
        TElement* raw = child.release();
        // The child is attached before it loads, so its template and container are already set,
        // and what it reads comes after the bounds given by fitting. AddChild takes over the
        // ownership released just above.
        AddChild(raw, true);
        raw->LoadFromXML(entity, c, true);
    }
}

void TCellElement::SaveToXML(TEntity& entity, TEntityNode node, bool deep)
{
    WriteProperties(entity, node);
    if (!deep) return;
    for (auto& c : m_children) c->SaveToXML(entity, entity.AddChild(node, c->ClassName()), true);
}

namespace {

// Whether the face is an installed Latin one. Asked for every cell drawn and
// answered by a font database lookup that costs far more than the drawing:
// kept per face name.
bool drawsAsNamed(const QString& name)
{
    // One cache serves all threads, and the lock is held through the lookup as well. An answer is
    // kept until the process ends, so a face installed meanwhile is not noticed.
    static QMutex guard;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&guard);
    if (const auto it = known.constFind(name); it != known.constEnd()) return *it;
    const bool latin = QFontDatabase::hasFamily(name) && !QFontDatabase::writingSystems(name).contains(QFontDatabase::SimplifiedChinese);
    known.insert(name, latin);
    return latin;
}

} // namespace

// Name, size and style are each looked up on their own, from the cell outwards, and the nearest
// one set wins. A style of 0 counts as not set, so a plain cell inside a bold one is drawn bold.
// Styles are not merged: an italic cell inside a bold one is italic only.
QFont TCellElement::EffectiveFont() const
{
    QString name;
    int size = 0, style = 0;
    for (const TCellElement* c = this; c; c = c->Container()) {
        if (name.isEmpty()) name = c->FontName;
        if (!size) size = c->FontSize;
        if (!style) style = c->FontStyle;
    }
    if (name.isEmpty()) name = QStringLiteral("宋体");
    QFont font;
    // An installed Latin face draws as named. Otherwise (a Chinese face, or
    // one not installed) a Latin face draws the digits and letters, which so
    // stay searchable text in a PDF and keep the line height of a Latin
    // face, and the named face or a CJK face the rest.
    if (drawsAsNamed(name))
        font.setFamilies({name});
    else
        font.setFamilies({QStringLiteral("DejaVu Sans"), name, QStringLiteral("Noto Sans CJK SC")});
    // With no size anywhere up the chain, 9 points are used. The floor of 1 is there because Qt
    // does not accept a pixel size of 0 or less.
    font.setPixelSize(std::max(1, PointsToUnits(size ? size : 9)));
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
}

// Here -1 means not set, so 0 is a real colour that stops the search, and also the result when no
// cell up the chain has one.
int TCellElement::EffectiveFontColor() const
{
    for (const TCellElement* c = this; c; c = c->Container())
        if (c->FontColor != -1) return c->FontColor;
    return 0;
}

QString TCellElement::FormattedText() const { return FormatCellText(TextContent, Format, Value.isNull() ? QString() : Value.toString()); }

// Only fixed text has its names replaced. Text of a cell bound to a field is shown as the data
// gave it, apart from the format.
QString TCellElement::ShownText() const { return TextRef.isEmpty() ? ReplaceIndividuationNames(FormattedText()) : FormattedText(); }

// Paints the background first, then the text, the children and last the borders, so that children
// do not cover the lines. PageAllowed holds back the cell's own background, text and borders but
// not the children, which are drawn in either case.
void TCellElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    if (mode == dmDesign) {
        // The design view goes by DesignHide and the other modes by PrintEnable. Either return
        // leaves out the children as well.
        if (DesignHide) return;
        if (ElementKind == QStringLiteral("AREA")) {
            const QPen pen = canvas.pen();
            QPen dotted = pen;
            dotted.setStyle(Qt::DotLine);
            canvas.setPen(dotted);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(QRect(GetPageLeft(), GetPageTop(), GetWidth(), GetHeight()));
            canvas.setPen(pen);
        }
    } else if (!PrintEnable) {
        return;
    }
    const QRect rect(GetPageLeft(), GetPageTop(), GetWidth(), GetHeight());
    if (BrushColor != -1 && PageAllowed()) canvas.fillRect(rect, ColorOfNumber(BrushColor));
    QFont font = EffectiveFont();
    canvas.setPen(QPen(ColorOfNumber(EffectiveFontColor())));
    QString text = ShowAsRichText ? TextContent : ShownText();
    // The page line replaces whatever text the cell has: page 2 of 5 gives "第2页/共5页". A rich text
    // cell with a template is still drawn from TextContent.
    if (ShowPageNoText && m_template)
        text = QStringLiteral("第%1页/共%2页").arg(m_template->PageNumber).arg(m_template->PageCount);
    // Cells of a group, and master fields of more than 30 characters, are fitted to the cell:
    // first with smaller letters, then by cutting at the size reached. The 100 taken off the width
    // are the two margins of 50 that DrawText leaves. Other cells may run over their height.
    if (!GroupName.isEmpty() || (ElementKind == QStringLiteral("MASTERFIELD") && text.size() > 30)) {
        // Cut only what does not fit at a smaller letter either.
        if (!ShowAsRichText) font = shrunkToFit(font, canvas.device(), text, GetWidth() - 100, GetHeight());
        text = fitTextToRect(QFontMetrics(font, canvas.device()), text, GetWidth() - 100, GetHeight());
    }
    canvas.setFont(font);
    // On paper an input field stays blank, but its background, children and borders are still
    // drawn.
    const bool inputField = mode == dmPrint && ElementKind == QStringLiteral("INPUTFIELD");
    if (!inputField && PageAllowed()) {
        if (ShowAsRichText && m_template)
            m_template->DrawRichText(canvas, TextContent, mode, {rect.left(), rect.top(), rect.left() + GetWidth(), rect.top() + GetHeight()});
        else
            DrawText(canvas, text);
    }
    DrawChildren(canvas, mode);
    // The pen still has the font colour, or whatever a child left on the canvas, so the canvas is
    // prepared before the borders are drawn.
    PrepareCanvas(canvas);
    if (PageAllowed()) DrawBorders(canvas, GetPageLeft(), GetPageTop(), GetWidth(), GetHeight());
    RaiseUsedExtents();
}

// Centres the wrapped text vertically by measuring it first. In a cell 300 high, text of 200
// starts 50 below the top; text of 400 starts 50 above it and sticks out equally at both ends.
// Alignment 1 is right, 2 is centred and other values are left.
void TCellElement::DrawText(QPainter& canvas, const QString& text)
{
    canvas.setBrush(Qt::NoBrush);
    const QRect r(GetPageLeft() + 50, GetPageTop(), std::max(GetWidth() - 100, 1), GetHeight());
    const int align = Alignment == 1 ? Qt::AlignRight : Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    const QRect measured = canvas.boundingRect(QRect(r.left(), 0, r.width(), 1 << 20), textFlags | align, text);
    const int top = r.top() + (r.height() - measured.height()) / 2;
    canvas.drawText(QRect(r.left(), top, r.width(), measured.height()), textFlags | align, text);
    RaiseUsedExtents();
}

// Later children are painted over earlier ones, which is why the hit tests below walk the list
// backwards.
void TCellElement::DrawChildren(QPainter& canvas, TDrawMode mode)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->Visible) m_children[i]->Draw(canvas, mode);
}

void TCellElement::DrawBorders(QPainter& canvas, int left, int top, int width, int height)
{
    const int right = left + width, bottom = top + height;
    if (LeftVisible) canvas.drawLine(left, top, left, bottom);
    if (BottomVisible) canvas.drawLine(left, bottom, right, bottom);
    if (RightVisible) canvas.drawLine(right, bottom, right, top);
    if (TopVisible) canvas.drawLine(right, top, left, top);
}

// The deepest and topmost child wins over the cell itself. An AUTOTABLECELL cannot be selected,
// though its children can.
TElement* TCellElement::SelectableAt(int x, int y)
{
    if (DesignHide) return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (TElement* hit = (*it)->SelectableAt(x, y)) return hit;
    if (ElementKind == QStringLiteral("AUTOTABLECELL")) return nullptr;
    return TElement::SelectableAt(x, y);
}

// Differs from SelectableAt in two ways: invisible children are skipped, and an AUTOTABLECELL can
// itself be the answer.
TElement* TCellElement::ContainsAt(int x, int y)
{
    if (DesignHide) return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->Visible)
            if (TElement* hit = (*it)->ContainsAt(x, y)) return hit;
    return TElement::SelectableAt(x, y);
}

// Children are asked first, so where a child's edge lies on the cell's own, the child is returned.
TElement* TCellElement::EdgeAt(int side, int x, int y, int band, bool innerOnly)
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->Visible)
            if (TElement* hit = (*it)->EdgeAt(side, x, y, band, innerOnly)) return hit;
    return TElement::EdgeAt(side, x, y, band, innerOnly);
}

// An open but empty data set clears the text. A set that is closed, lacks the field or is asked
// for another kind leaves it alone, so several data sets can fill the same tree in turn. The
// children are visited even when the cell itself does not match.
void TCellElement::FillFromDataSet(TDataSet* dataSet, const QString& kind)
{
    if (!TextRef.isEmpty() && dataSet && dataSet->Active() && dataSet->FindField(TextRef) && kindMatches(*this, kind))
        TextContent = dataSet->IsEmpty() ? QString() : dataSet->FieldByName(NameFieldOf(*dataSet, TextRef)).DisplayText();
    for (auto& c : m_children) {
        if (auto* cell = dynamic_cast<TCellElement*>(c.get()))
            cell->FillFromDataSet(dataSet, kind);
        else if (auto* picture = dynamic_cast<TGraphElement*>(c.get()))
            picture->FillFromDataSet(dataSet, kind);
    }
}

// The child takes this cell's group, except for the two DETAILCALC kinds, which keep their own.
// Only the child's own GroupName is set, not that of elements already below it.
void TCellElement::placeChild(TElement* e, bool fit)
{
    e->SetTemplate(m_template);
    if (e->ElementKind != QStringLiteral("DETAILCALCLABEL") && e->ElementKind != QStringLiteral("DETAILCALCITEM")) e->GroupName = GroupName;
    e->SetContainer(this);
    if (fit) {
        // The raw place: a cell's setters would move its children too.
        TUnitRect b = GetBounds();
        e->SetLeft(b.Left);
        e->SetTop(b.Top);
        e->SetWidth(b.Width());
        e->SetHeight(b.Height());
    }
}

// Takes ownership of the raw pointer, so the caller must not delete it. TakeChild is the way to
// get it back alive.
void TCellElement::AddChild(TElement* element, bool fit)
{
    m_children.emplace_back(element);
    placeChild(element, fit);
}

// An index out of range is clamped: -1 inserts at the front, and one past the count appends.
void TCellElement::InsertChild(int index, TElement* element, bool fit)
{
    index = std::clamp(index, 0, ChildCount());
    m_children.emplace(m_children.begin() + index, element);
    placeChild(element, fit);
}

void TCellElement::ClearChildren() { m_children.clear(); }

int TCellElement::IndexOfChild(const TElement* element) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == element) return int(i);
    return -1;
}

// Gives ownership back to the caller, or null when the element is not a direct child. The
// container link is cleared, but the template and group stay as they were.
std::unique_ptr<TElement> TCellElement::TakeChild(TElement* element)
{
    const int i = IndexOfChild(element);
    if (i < 0) return nullptr;
    std::unique_ptr<TElement> out = std::move(m_children[size_t(i)]);
    m_children.erase(m_children.begin() + i);
    out->SetContainer(nullptr);
    return out;
}

// The returned owner is dropped at once, which destroys the element; the caller's pointer is
// dangling afterwards.
void TCellElement::RemoveChild(TElement* element) { TakeChild(element); }

void TCellElement::FreeChild(int index)
{
    if (index >= 0 && index < ChildCount()) m_children.erase(m_children.begin() + index);
}

// The target is the index in the finished list, as the element is taken out before it is put back:
// moving 0 to 2 in A, B, C, D gives B, C, A, D.
void TCellElement::MoveChild(int from, int to)
{
    if (from < 0 || from >= ChildCount()) return;
    to = std::clamp(to, 0, ChildCount() - 1);
    std::unique_ptr<TElement> e = std::move(m_children[size_t(from)]);
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + to, std::move(e));
}

// Searches depth first, testing a cell before the cells below it, and does not test the cell it is
// called on. A cell of the wrong kind is still searched inside.
TCellElement* TCellElement::FindByTextRef(const QString& textRef, const QString& kind)
{
    for (auto& c : m_children)
        if (auto* cell = dynamic_cast<TCellElement*>(c.get())) {
            if (cell->TextRef.compare(textRef, Qt::CaseInsensitive) == 0 && kindMatches(*cell, kind)) return cell;
            if (TCellElement* deeper = cell->FindByTextRef(textRef, kind)) return deeper;
        }
    return nullptr;
}

// The type is put in upper case on writing and on reading, because FillFromDataSet compares it
// exactly. A value set from code has to be in upper case already.
void TCaleCellElement::WriteProperties(TEntity& e, TEntityNode n)
{
    TCellElement::WriteProperties(e, n);
    if (!CaleType.isEmpty()) e.SetValue(n, QStringLiteral("CaleType"), CaleType.toUpper());
}

void TCaleCellElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TCellElement::ReadProperties(e, n);
    const QVariant v = e.GetValue(n, QStringLiteral("CaleType"));
    if (!v.isNull()) CaleType = v.toString().toUpper();
}

void TCaleCellElement::Reset()
{
    TCellElement::Reset();
    CaleType.clear();
}

// Walks the whole data set, which then stands past its last row; a caller that needs a certain
// record has to go back to it. Rows with a null are neither added nor counted: 10, null and 20
// give a SUM of 30 and an AVERAGE of 15. With another CaleType the text is left unchanged.
void TCaleCellElement::FillFromDataSet(TDataSet* dataSet, const QString& kind)
{
    if (!TextRef.isEmpty() && dataSet && dataSet->Active() && dataSet->FindField(TextRef) && kindMatches(*this, kind)) {
        // The reference is taken once and reads the value of whichever row the loop has reached.
        const TField& f = dataSet->FieldByName(TextRef);
        const bool numeric = IsNumericField(f);
        Currency sum;
        int count = 0;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
            if (numeric && !f.IsNull()) {
                sum = sum + f.AsCurrency();
                ++count;
            }
        if (CaleType == QStringLiteral("SUM"))
            TextContent = sum.toString();
        // An average over no number is left empty: there is nothing to divide.
        else if (CaleType == QStringLiteral("AVERAGE"))
            TextContent = count ? QString::number(sum.toDouble() / count, 'g', 15) : QString();
    }
    for (auto& c : m_children)
        if (auto* cell = dynamic_cast<TCellElement*>(c.get())) cell->FillFromDataSet(dataSet, kind);
}

TDesignSwitchElement::TDesignSwitchElement(bool borders) : TCellElement(borders) { ElementKind = QStringLiteral("AREA"); }

void TDesignSwitchElement::Reset()
{
    TCellElement::Reset();
    // The kind is set again after the base reset because SetHeight, SetBounds and Draw recognise
    // an area by it.
    ElementKind = QStringLiteral("AREA");
}

// This is where DesignHide follows ActiveGroup, so after a change of group it has to run before
// drawing in the design or hit testing.
void TDesignSwitchElement::Arrange(TDrawMode mode)
{
    for (auto& c : m_children) {
        c->Arrange(mode);
        c->DesignHide = c->GroupName != ActiveGroup;
    }
}

// The active group is set after the base call, since placeChild has just given the child the
// area's own GroupName.
void TDesignSwitchElement::AddChild(TElement* element, bool fit)
{
    TCellElement::AddChild(element, fit);
    element->GroupName = ActiveGroup;
}

// The area itself is never the answer, so a click on its empty part can go to something else at
// that point.
TElement* TDesignSwitchElement::SelectableAt(int x, int y)
{
    TElement* hit = TCellElement::SelectableAt(x, y);
    return hit == this ? nullptr : hit;
}

TElement* TDesignSwitchElement::ContainsAt(int x, int y)
{
    TElement* hit = TCellElement::ContainsAt(x, y);
    return hit == this ? nullptr : hit;
}

bool TDesignSwitchElement::HasGroup(const QString& group) const
{
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c->GroupName == group; });
}

// Without children the active group stays as it is. DesignHide is not updated here; Arrange does
// that.
void TDesignSwitchElement::ActivateFirstGroup()
{
    if (!m_children.empty()) ActiveGroup = m_children.front()->GroupName;
}

// Compares the exact class name, so an element of a derived class with another name is not found.
// The area keeps ownership of the result.
TElement* TDesignSwitchElement::FirstOfActiveGroup(const QString& className) const
{
    for (const auto& c : m_children)
        if (c->GroupName == ActiveGroup && c->ClassName() == className) return c.get();
    return nullptr;
}

} // namespace orvia::print
