#pragma once
// "设施登记单": the facilities a registration brings in, each under a node of
// the kind-and-class tree with its name, short name and the count of its use
// numbers; registered by the operator on the server's day.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia {
class TGridColumnAutoFit;
}

namespace orvia::modules::facilities {

class TTDG008Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG008Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitGridAutoFit(TGridColumnAutoFit& fit) override;

private:
    bool m_shown = false;
    Event<TDataSet&>::Connection m_lineNew;
};

} // namespace orvia::modules::facilities
