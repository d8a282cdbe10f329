#pragma once
// A frame of one read-only grid of related data that forms put beside their
// main data (a customer's current-account entries, ...): the columns fitted,
// the user's column layout kept, and the order chosen by a title click kept
// when the data is opened again.

#include "platform/db/DataSet.h"

#include <QFrame>

#include <initializer_list>

namespace orvia {

class TDataSource;
class TDBGrid;

class TRevyDataFrame : public QFrame {
    Q_OBJECT
public:
    explicit TRevyDataFrame(QWidget* parent = nullptr);
    ~TRevyDataFrame() override;

    TDBGrid* RevyGridResult() const { return m_grid; }
    const QString& SortText() const { return m_sort; }
    // Binds the dataset once, after the frame is made.
    virtual void SetDataSet(TDataSet* dataSet);
    // Hides the fields of the open dataset and their columns (keys the lists keep but do not show).
    void HideFields(std::initializer_list<const char*> fieldNames);

protected:
    virtual void DataSetAfterOpen(TDataSet& dataSet);
    virtual void DataSetBeforeClose(TDataSet& dataSet);

private:
    class TvqRootForm* ownerForm() const;
    TDataSource* m_source;
    TDBGrid* m_grid;
    QString m_sort;
    Event<TDataSet&>::Connection m_afterOpen, m_beforeClose;
};

} // namespace orvia
