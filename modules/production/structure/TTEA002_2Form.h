#pragma once
// "设置工艺流程": the routing of a product, one per product: its name, code
// and description, and the operations it runs through in sequence with their
// standard work times, "总工时:" their sum.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QStringList>

#include <memory>
#include <vector>

class QLabel;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::production {

class TTEA002_2Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA002_2Form(QWidget* parent = nullptr);
    ~TTEA002_2Form() override;
    static TBillFormDescriptor Describe();

    // The operations chosen in the operation dialog, in the user's order: the steps of operations not
    // chosen go, a chosen operation keeps its step or gets a new one, and each takes its place as its
    // sequence number and row number.
    void ApplyChosenOperations(const QStringList& operations);
    // The sum of the steps' standard work times, as "总工时:" shows it.
    QLabel* TotalWorkTime() const { return m_total; }
    void RecalcTotalWorkTime();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_stepHelpers;
    Event<TDataSet&>::Connection m_stepNew, m_stepPost, m_stepDelete;
    QLabel* m_total = nullptr;
};

} // namespace orvia::modules::production
