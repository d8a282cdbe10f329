#pragma once
// "外部单位部门表" over the departments of every unit: the list of all
// departments, queried by unit name, department number and name. A unit
// chosen in the input panel offers only its addresses and takes the first
// of them; the address form opened from the address box opens on that unit.
// Opened from a lookup for one unit (TVQMDBLUToNewForm) the form holds that
// unit's departments alone and new ones are its own.

#include "modules/customers/rows/TUnitRowsForm.h"

class QLineEdit;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::customers {

class TTAD003Form : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqDBLookUpComboBox2* vqDBLookUpComboBox21 = nullptr; // the unit
    TvqDBLookUpComboBox2* ExteriorUnitAddressNo = nullptr;
    QLineEdit *QCustNm = nullptr, *QCustDeptNo = nullptr, *QCustDeptName = nullptr;

    // The unit changed: its addresses offered, the first of them taken.
    void vqDBLookUpComboBox21Change();
    // Before the address form opened from the address box shows: it opens on the chosen unit.
    void SendUnitToAddressForm(QWidget* form);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DoFormCreate() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::customers
