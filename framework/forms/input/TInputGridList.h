#pragma once
// The grids of a bill input form and the fields each may offer the operator:
// the visible fields of its dataset at the first show (not "RowNo"); a hidden
// field is marked never to be offered. A grid that takes the focus becomes the
// form's current grid, the one the column, print and list-information actions
// work on. The list information tells the data module the hidden columns of
// the current grid's row with their values.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace orvia {

class TDBGrid;
class TDataSet;
class TvqBaseInputForm;

class TInputGridList : public QObject {
public:
    struct Entry {
        QPointer<TDBGrid> grid;
        QStringList names, captions;
    };
    // A field with this tag is never offered, nor sent as list information.
    static constexpr int NeverOffered = -1;

    explicit TInputGridList(TvqBaseInputForm& form);
    // One entry per grid of the form, in the order they were made.
    void Build();
    // Fills the lists from the first grid on, up to the first one already
    // filled or without an open dataset.
    void InitFieldLists();
    // Takes the fields out of the grid's lists (columns the operator may not see).
    void RemoveFields(const TDBGrid* grid, const QStringList& fieldNames);
    // Takes out the fields the product's function configuration hides on the form's class.
    void RemoveConfigHiddenFields();
    // The grid's lists again, after its fields changed their visibility.
    void ClearGridFilter(TDBGrid* grid);
    const Entry* Find(const TDBGrid* grid) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The field names of the first grid that shows the dataset, as a comma
    // text; the dataset's visible fields when that list is empty.
    QString FieldList(const TDataSet& dataSet) const;
    // The list information of the grid's current row ("FieldList" of "from").
    static QString ListXml(const QString& from, TDBGrid& grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TvqBaseInputForm& m_form;
    std::vector<Entry> m_entries;
};

} // namespace orvia
