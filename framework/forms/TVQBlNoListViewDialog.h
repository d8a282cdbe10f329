#pragma once
// A small dialog that lists bills handed in by its caller (the bills behind
// a balance, the bills that block a closing): the kind of the current row, a
// read-only grid sorted by its titles, and a double click on a bill number
// opening that bill.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"

#include <functional>

class QLineEdit;

namespace orvia {

class TDataSet;
class TDataSource;
class TDBGrid;

class TVQBlNoListViewDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQBlNoListViewDialog(QWidget* parent = nullptr);

    // Comma list of the fields to show; empty shows all.
    QString VisibleFields;
    void SetDataSet(TDataSet* dataSet);
    void SetCaption(const QString& text) { setWindowTitle(text); }
    TDBGrid* BlNoGrid() const { return m_grid; }
    QLineEdit* EditBlKindNm() const { return m_kindName; }
    QLineEdit* EditBlNo() const { return m_number; }
    // Opens the bill of a double-clicked number (kind, number); the bill opening by default.
    std::function<void(const QString&, const QString&)> OpenBillOf;
    // The double click on a cell of the column of that field.
    void CellDoubleClicked(const QString& fieldName);

protected:
    virtual void SetVisibleFields(TDataSet& dataSet);

private:
    void showCurrent();
    TDataSource* m_source;
    TDBGrid* m_grid;
    QLineEdit* m_kindName;
    QLineEdit* m_number;
    Event<TDataSet&>::Connection m_scroll;
};

} // namespace orvia
