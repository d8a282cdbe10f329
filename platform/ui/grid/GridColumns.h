#pragma once
// The columns of a data grid: a collection of its own, apart from the fields
// of the dataset. A column names its field and carries what the grid shows:
// title ("a|b" for a title of two levels), width, visibility, order, Tag,
// read-only, alignment, display format and a footer.

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TGridCellEditor;

class TDataSet;
class TField;
class TDBGridColumns;

// What a footer cell shows: nothing, the sum of the column's field over the
// rows of the dataset's view, the number of those rows, or a fixed text.
enum TFooterValueType : uint8_t { fvtNon = 0, fvtSum = 1, fvtCount = 3, fvtStaticText = 5 };

struct TColumnFooter {
    TFooterValueType ValueType = fvtNon;
    QString Value;         // the text of a static footer
    QString DisplayFormat; // of a sum; empty: the column's format
    Qt::Alignment Alignment = {}; // empty: the column's
};

class TColumn {
public:
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name);
    // The field in the grid's dataset (matched ignoring case), or null.
    TField* Field() const;

    // The title; "|" separates the levels of a title spanning several columns.
    QString Title() const;
    void SetTitle(const QString& title);
    // The title's levels ("a|b" gives a, b).
    QStringList TitleLevels() const;

    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // Position in the collection; setting it moves the column.
    int Index() const;
    void SetIndex(int index);
    intptr_t Tag() const { return m_tag; }
    void SetTag(intptr_t tag) { m_tag = tag; }
    // Read-only columns are not edited even when the field could be.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // A check column whose field is null shows an empty cell, not an unticked box.
    bool NullShowsEmpty() const { return m_nullShowsEmpty; }
    void SetNullShowsEmpty(bool on) { m_nullShowsEmpty = on; }
    // The alignment of the cells; 0 means by the field's kind (numbers right).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    // Overrides the field's display format when not empty ("#,##0.00").
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);

    const TColumnFooter& Footer() const { return m_footer; }
    void SetFooter(const TColumnFooter& footer);
    void SetFooterValueType(TFooterValueType type);
    void SetFooterText(const QString& text);

    TDBGridColumns* Collection() const { return m_owner; }

    // The column's own cell editor; none: the grid's editor for the field's type.
    const std::shared_ptr<TGridCellEditor>& Editor() const { return m_editor; }
    void SetEditor(std::shared_ptr<TGridCellEditor> editor) { m_editor = std::move(editor); }

private:
    friend class TDBGridColumns;
    explicit TColumn(TDBGridColumns* owner) : m_owner(owner) {}

    TDBGridColumns* m_owner;
    QString m_fieldName;
    QString m_title;
    int m_width = 80;
    bool m_visible = true;
    intptr_t m_tag = 0;
    bool m_readOnly = false;
    bool m_nullShowsEmpty = false;
    Qt::Alignment m_alignment;
    QString m_displayFormat;
    TColumnFooter m_footer;
    std::shared_ptr<TGridCellEditor> m_editor;
};

class TDBGridColumns {
public:
    // What changed, for the grid: the set or order of shown columns, the
    // look of one column (title, format), its width, or its footer.
    enum class Change : uint8_t { Structure, Look, Width, Footer };

    TDBGridColumns() = default;
    TDBGridColumns(const TDBGridColumns&) = delete;
    TDBGridColumns& operator=(const TDBGridColumns&) = delete;

    int Count() const { return int(m_items.size()); }
    TColumn& Items(int index) const { return *m_items.at(size_t(index)); }
    TColumn& operator[](int index) const { return Items(index); }
    TColumn& Add(const QString& fieldName = {});
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    int IndexOf(const TColumn* column) const;
    // The first column showing that field (ignoring case), or null.
    TColumn* FindColumnByField(const QString& fieldName) const;

    // Replaces the columns by one per visible field of the dataset, titled by
    // the fields' display labels and as wide as their display widths.
    void RebuildFromFields(const TDataSet& dataSet);

    // The dataset whose fields the columns name (set by the grid).
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }

    // Told after every change (the grid listens).
    std::function<void(TColumn* column, Change change)> OnChange;
    // Between these, changes are told once, at the last EndUpdate.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

private:
    friend class TColumn;
    void changed(TColumn* column, Change change)
    {
        if (m_updating > 0)
            m_pending = true;
        else if (OnChange)
            OnChange(column, change);
    }

    std::vector<std::unique_ptr<TColumn>> m_items;
    int m_updating = 0;
    bool m_pending = false;
    TDataSet* m_dataSet = nullptr;
};

// Pixels of a field's display width (characters) in the grid's font.
int defaultColumnWidth(const TField& field, int averageCharWidth);

} // namespace orvia
