#pragma once
// "客户分配": many units assigned to one employee at once. The candidates
// are the units in use that are not linked to the chosen employee, the chosen
// list those that are; the class tree, the target kind and the name filter
// narrow the candidates. In edit mode ("分配") units move across, and OK
// writes the difference in one transaction: the links taken out deleted, the
// links put in made as the link form makes them (number, the employee's
// department, start and who entered them). A unit moved in and back is in
// neither list and writes nothing.

#include "framework/forms/relation/TSimpleRelatFrom.h"

class QCheckBox;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TCAUnitTrees;

class TTAD006_KForm : public TSimpleRelatFrom {
    Q_OBJECT
public:
    explicit TTAD006_KForm(QWidget* parent = nullptr);

    // "1" customers, "2" suppliers; any other value: no tree part and no kind restriction.
    QString UnitKind = QStringLiteral("1");
    TvqLookUpComboBox2* FEmpNo = nullptr;
    QLineEdit* FQNm = nullptr;
    QCheckBox* IfCheck = nullptr;
    QWidget* PanelDCustKind = nullptr;
    TvqLookUpComboBox2* FDCustKindNo = nullptr;
    QWidget* Panel6 = nullptr;
    TCAUnitTrees* CAUnitTrees1 = nullptr;

    // Whether an OK saved during this showing (the modal result at close).
    bool Saved() const { return m_saved; }
    // Both lists read again for the chosen employee.
    void ReloadLists();
    void FEmpNoChange();
    void ActEditExecute() override;
    void ActOkExecute() override;
    void ActCancelExecute() override;
    void ActCloseExecute() override;
    void SetEditMode(uint8_t mode) override;
    void ShowRecordCount(TDataSet& dataSet) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetOrderBy() override { return QStringLiteral("CAUnitCode"); }
    QString GetVisibleFields() override { return QStringLiteral("CAUnitCode,CAUnitNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF071"); }
    QString GetRelationWhere() override;
    QString GetCandidateFilter() override;
    bool SaveRelation() override;
    QString GetCandidateWhereEx() override { return QStringLiteral("1=2"); }
    QString GetKeyFieldName() override { return QStringLiteral("CAUnitNo"); }

private:
    QString employee() const;
    void refillTrees();
    QString m_rememberedEmp;
    bool m_firstShow = true;
    bool m_saved = false;
    bool m_filling = false;
};

} // namespace orvia::modules::customers
