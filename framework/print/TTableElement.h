/*
 * Builds printed tables from nested cells: rows and tables are themselves cells and share one kind
 * of child list. SetBounds passes a new outer rectangle down to the rows, and Arrange then sets
 * positions and totals from the visible children. Width changes find a column by the right edge
 * that Arrange left, so they belong on an arranged table.
 */
#pragma once
// Rows of cells laid out left to right, and tables: rows stacked top to
// bottom, with columns (the cells at one place in every row), line settings
// and the column operations of the designer.

#include "framework/print/TCellElement.h"

namespace orvia::print {

// The width follows from the visible cells; the height is the row's own and is given to each of
// them.
class TRowElement : public TCellElement {
public:
    explicit TRowElement(bool borders = false);
    QString ClassName() const override { return QStringLiteral("TRowElement"); }
    void Reset() override;
    void AddCell(TCellElement* cell) { AddChild(cell, false); }
    TCellElement* GetCell(int index) const;
    void Arrange(TDrawMode mode) override;
    void SetBounds(const TUnitRect& r) override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
};

class TTableElement : public TCellElement {
public:
    using TCellElement::TCellElement;
    QString ClassName() const override { return QStringLiteral("TTableElement"); }
    void Arrange(TDrawMode mode) override;
    void SetBounds(const TUnitRect& r) override;
    TRowElement* Row(int index) const;
};

// Holds the line settings for the whole table. The setters copy them into the cells, so a single
// cell's own choice lasts only until the next ApplyLineSettings.
class TRowColTableElement : public TTableElement {
public:
    using TTableElement::TTableElement;
    QString ClassName() const override { return QStringLiteral("TRowColTableElement"); }
    // Taken from the last row by SetBounds; 0 is the default and is not written.
    int RowHeight = 0;
    bool ShowHead = true;
    void SetHLineShow(bool on);
    void SetVLineShow(bool on);
    void SetCellPenWidth(int width);
    bool HLineShow() const { return m_hLine; }
    bool VLineShow() const { return m_vLine; }
    int CellPenWidth() const { return m_cellPenWidth; }
    void ApplyLineSettings();

    // Null when the table has no rows.
    virtual TRowElement* HeadRow() const;
    TCellElement* FindHeadCell(const QString& field) const;
    int HeadCellIndex(const QString& field) const;
    void AddRow(TRowElement* row) { AddChild(row, false); }
    void MoveColumn(int from, int to);
    void MoveColumnTo(TCellElement* head, int index);
    void MoveColumnNextTo(TCellElement* target, TCellElement* moved);
    void SetColumnWidth(TCellElement* head, int width);
    void AdjustColumnWidth(TCellElement* head, int width);

    void Reset() override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void LoadFromXML(TEntity& entity, TEntityNode node, bool deep) override;
    void SetBounds(const TUnitRect& r) override;

protected:
    // ReadProperties changes these without touching the cells; LoadFromXML then applies them.
    bool m_hLine = true, m_vLine = true;
    int m_cellPenWidth = 0;
};

// A table the user fills by hand in the designer.
class TFreeRowColTableElement : public TRowColTableElement {
public:
    explicit TFreeRowColTableElement(bool borders = false);
    QString ClassName() const override { return QStringLiteral("TFreeRowColTableElement"); }
    void Reset() override;
};

} // namespace orvia::print
