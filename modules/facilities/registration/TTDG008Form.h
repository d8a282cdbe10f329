#pragma once
// "设施登记单": the facilities a registration brings in, each under a node of
// the kind-and-class tree with its name, short name and the count of its use
// numbers; registered by the operator on the server's day.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>

namespace orvia {
class TGridColumnAutoFit;
}

namespace orvia::modules::facilities {

class TTDG008_1Form;

class TTDG008Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG008Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "添加设施": the series of the add-facility window, as lines of the bill being entered; the
    // names it skipped are told. Runs the window (tests answer it); none: shown modally.
    void AddFacilities();
    std::function<int(TTDG008_1Form&)> runAddWindow;

    // From the facility desk: a new bill on show whose lines stand under the node (a class, or "Kind" and a kind number).
    void OpenForNode(const QString& node);
    // From the facility desk: the bills that registered the facilities under the node.
    void ShowBranch(const QString& node);

protected:
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitGridAutoFit(TGridColumnAutoFit& fit) override;

private:
    bool m_shown = false;
    QString m_deskNode;
    Event<TDataSet&>::Connection m_lineNew;
};

} // namespace orvia::modules::facilities
