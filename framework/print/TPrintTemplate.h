#pragma once
// A page layout for printing one or more records: paper size and
// orientation and an ordered list of elements, in units of 0.01 mm. It stores
// itself as XML ("PrintTemplate" with one child per element, named after the
// element's class) and renders all its pages, one record after another,
// breaking pages where its elements ask (MorePrint stacks records on a sheet,
// MoreColumnPrint puts them in a grid).

#include "framework/print/TElement.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QIODevice;

namespace orvia {
class TDataSet;
}

namespace orvia::print {

class TTemplatePages;

// 1000 units are 38 screen pixels; halves go to the even neighbour.
int PixelsToMM100(int pixels);
int MM100ToPixels(int units);
// A new element of a registered class (the sixteen element classes), or none.
std::unique_ptr<TElement> CreateElementOfClass(const QString& className, bool borders = true);

class TPrintTemplate {
public:
    TPrintTemplate();
    virtual ~TPrintTemplate();
    TPrintTemplate(const TPrintTemplate&) = delete;
    TPrintTemplate& operator=(const TPrintTemplate&) = delete;

    int PaperWidth = 0, PaperHeight = 0;
    int Orientation = 0; // 0 portrait, 1 landscape
    std::set<int> PageSet; // empty: every page
    int PageNumber = 1, PageCount = 1, BlockNumber = 1;
    int PrintsLeft = -1;
    QString PermitBillKind, PermitBillNos, PermitOperator;
    double PermitTime = 0;
    bool MorePrint = false, MoreColumnPrint = false;
    int UsedHeight = 0, UsedWidth = 0, OffsetX = 0, OffsetY = 0;
    int ColumnsPerPage = 1, RowsPerPage = 1;
    int ColumnSpace = 500, RowSpace = 500;
    QStringList CountedTables;
    // The text printed under the lowest element while printing (the
    // program's title and the print time); empty in design mode.
    QString StampText;

    // The pages drawn on while rendering (set by RenderTemplate).
    TTemplatePages* Pages() const { return m_pages; }
    void SetPages(TTemplatePages* pages) { m_pages = pages; }

    virtual void BeforeDrawPage(TDrawMode) {}
    virtual void BeforeAdvancePage(QPainter&, TDrawMode) {}
    virtual void AdvancePage(QPainter& canvas, TDrawMode mode);
    virtual void AfterAdvancePage(QPainter&, TDrawMode) {}
    virtual void DrawPage(QPainter& canvas, TDrawMode mode);
    virtual void WriteProperties(TEntity& entity);
    virtual void ReadProperties(TEntity& entity);
    virtual bool NextRecord() { return false; }

    virtual void LoadFromEntity(TEntity& entity);
    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromFile(const QString& fileName);
    void SaveToEntity(TEntity& entity);
    QByteArray SaveToBytes();
    void SaveToFile(const QString& fileName);
    virtual void Prepare(QPainter& canvas, TDrawMode mode);
    // The designer's drawing: the screen mapping (1000 units to 38 pixels), then Prepare.
    void DrawToCanvas(QPainter& canvas, TDrawMode mode);
    void ClearElements();
    virtual void DrawRichText(QPainter& canvas, const QString& text, TDrawMode mode, const TUnitRect& rect);

    void AddElement(TElement* element); // takes ownership
    void InsertElement(int index, TElement* element);
    void DeleteElement(TElement* element);
    std::unique_ptr<TElement> DetachElement(TElement* element);
    TElement* GetElement(int index) const { return m_elements[size_t(index)].get(); }
    int ElementCount() const { return int(m_elements.size()); }
    int IndexOfElement(const TElement* element) const;
    void MoveElement(int from, int to);
    TElement* FindElementByName(const QString& name, const QString& kind = QString()) const;
    TElement* ElementAt(int x, int y) const;
    TElement* ElementContaining(int x, int y) const;
    TElement* EdgeAt(int side, int x, int y, int band, bool innerOnly) const;
    void SetPermitInfo(const QString& billKind, const QString& billNos, const QString& operatorNo, double printTime);

    // Shows the pages in the preview window, from which they print under the
    // permit rule; the prints left come back from it.
    void Preview();
    // Prints every page on the printer chosen, without the window and without
    // the permit rule: a caller that prints bills this way claims their
    // permits before and confirms or releases them after.
    void Print();
    // What serves the two: the print windows, which register it (none: both do nothing).
    using PreviewService = std::function<void(TPrintTemplate&, bool show)>;
    static void SetPreviewService(PreviewService service);

    bool PageAllowed() const { return PageSet.empty() || PageSet.count(PageNumber); }

protected:
    void drawRecord(QPainter& canvas, TDrawMode mode);
    std::vector<std::unique_ptr<TElement>> m_elements;
    TEntityNode m_root = nullptr;
    TTemplatePages* m_pages = nullptr;
};

// The comma text of the fields of the top-level cells (a name field first
// where the data set has one).
QString GetTemplateFieldList(const TPrintTemplate& printTemplate, const TDataSet* dataSet);

} // namespace orvia::print
