#pragma once
// "服务回访单": the return visits of service demands. A new visit is the
// operator's on the server's day, for the demand handed in with its
// customer, department and person; the grades of satisfaction below are the
// demand's, one per kind in use, shared by all its visits and written with
// the visit's save.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::projects {

class TTBD004Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBD004Form(QWidget* parent = nullptr);
    ~TTBD004Form() override;
    static TBillFormDescriptor Describe();

    // What the opener hands in: the demand, the customer's unit, department and person to preset.
    QString ServiceDemandNo, PresetCustNo, PresetCustDeptNo, PresetCustManNo;
    // The visit shown last (its ID), for the opener to find again.
    Variant CurrentId;
    // Lists the visits of the demand handed in and reads its grades.
    void QueryDemand();
    // The demand's grades: WellKindNo, WellKindName, WellNo, WellName for each kind in use.
    TADODataSet Satisfaction;
    TDBGrid* SatisfactionGrid() const { return m_grid; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VBD004"); }
    QString GetKeyFieldName() const override { return QStringLiteral("ResponseRegNo"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterPost() override;
    bool CheckBeforePost() override;

    bool FormEditBefore() override;

private:
    void openSatisfaction();
    void showGradeName(TField& grade);
    void followCustomer();
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::projects
