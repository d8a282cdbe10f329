#pragma once
// "设置工艺流程": the routing of a product, one per product: its name, code
// and description, and the operations it runs through in sequence with their
// standard work times, "总工时:" their sum. While it is entered, "下填"
// copies a step's time down, "排序" reorders the steps, and "导入" takes the
// routing of another product.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace orvia {
class TDatasetX;
}

namespace orvia {
class TVQTaxiDialog;
class TvqLookUpComboBox2;
} // namespace orvia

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
    // "下填": the current step's standard work time into it and every step after it.
    void ActFillValuesExecute();
    // "排序": the steps in the order the user gives them in the order dialog (through the seam when set).
    bool ActSortExecute();
    std::function<int(TVQTaxiDialog&)> runSort;
    // "导入": the head texts and steps of the product's routing replace the entered ones, once the user agrees.
    bool ImportRoutingFrom(const QString& product);
    TvqLookUpComboBox2* CopyPrd = nullptr;
    // While open job tickets follow the edited routing, its operations stay: only times, sequence, requirements and the head change.
    bool OperationsLocked() const { return m_locked; }

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_stepHelpers;
    Event<TDataSet&>::Connection m_stepNew, m_stepPost, m_stepDelete;
    bool m_locked = false;
    QLabel* m_total = nullptr;
};

} // namespace orvia::modules::production
