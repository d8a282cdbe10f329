#pragma once
// The chooser of the stock bills made from a bill: the caller fills its list
// (BlKindNo, BlKindName, BlNo, AffMark), gives it a title and runs it; the
// ticked bills come back as a list of quoted numbers. A click on a number
// opens that bill; OK needs at least one tick.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

namespace orvia {

class TDataSource;
class TDBGrid;
class TGridSelect;

class TOutInDepotForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TOutInDepotForm(QWidget* parent = nullptr);
    ~TOutInDepotForm() override;

    TADODataSet datasetOutInDepot;
    // Opens the list (its statement and connection set by the caller) and a fresh choice.
    void OpenList();
    TDBGrid* GridResult() const { return m_grid; }
    TGridSelect* Choice() const { return m_choice.get(); }
    // The ticked numbers, each in single quotes, comma-separated.
    QString TickedList() const;
    // "确定": closes with OK when a bill is ticked.
    void Confirm();
    // A click on a cell of the column of that field.
    void CellClicked(const QString& fieldName);
    // Opens a bill (kind, number); the bill opening by default.
    std::function<void(const QString&, const QString&)> OpenBillOf;

private:
    TDataSource* m_source;
    TDBGrid* m_grid;
    std::unique_ptr<TGridSelect> m_choice;
};

} // namespace orvia
