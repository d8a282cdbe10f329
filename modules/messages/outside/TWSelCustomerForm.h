#pragma once
// "选择外部人员": the chooser of outside persons for a short message. The
// operator narrows the candidates by customer or supplier, class, unit, role,
// name and mobile-number group, moves persons into the chosen list and
// confirms. Units and persons come from the data server for the operator's
// range ("GetOutsidePersonRange"), so no leash text is ever put into SQL here.

#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/core/TFiltrNumGroup.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QHash>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace orvia::modules::messages {

class TWSelCustomerForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    struct Person {
        QString CustNo, CustNm, Name, MobileNo, CustManNo, CustManPartNo;
    };

    TWSelCustomerForm(TADOConnection& connection, QWidget* parent = nullptr);

    // Before showing: the chosen list starts empty or, with `load`, with those
    // of the receivers that lie in the operator's range.
    void LoadSelection(const TInfoManList& receivers, bool load);
    // After OK: the chosen persons as receivers of kind 2.
    const TInfoManList& Result() const { return m_result; }

    // "客户" or "供应商".
    void SetCustType(const QString& type);
    void SetRelatedOnly(bool on);
    void SetUnitSearch(const QString& text);
    void SetPersonSearch(const QString& text);
    // The unit row (0 is "<全部>").
    void SelectUnit(int row);
    void CheckClass(const QString& classNo, bool on);
    void CheckRole(const QString& roleNo, bool on);
    void SelectNumberGroup(int index);

    QStringList UnitNames() const;
    QStringList CandidateNumbers() const;
    QStringList ChosenNumbers() const;
    // ">" on a candidate; false (after saying why) when its number will not do.
    bool Add(const QString& custManNo);
    void AddAll();
    void Remove(const QString& custManNo);
    void RemoveAll();
    void Confirm();

    QRadioButton *CustTypeCustomer = nullptr, *CustTypeSupplier = nullptr;
    QCheckBox* CAUnitCheckBox = nullptr;
    QLabel *Label7 = nullptr, *UnitCount = nullptr, *PersonCount = nullptr, *ChosenCount = nullptr;
    QLineEdit *UnitSearch = nullptr, *PersonSearch = nullptr;
    QComboBox* NoGroupBox = nullptr;
    QTreeWidget *CustClsTree = nullptr, *SplClsTree = nullptr, *RoleTree = nullptr;
    QTableWidget *CustGrid = nullptr, *CallNoGrid = nullptr, *MainGrid = nullptr;
    QPushButton* BitBtn5 = nullptr;

private:
    void loadData();
    void reloadUnits();
    void applyPersonFilter();
    bool unitOfType(const QString& custNo) const;
    QSet<QString> visibleUnits() const;
    bool passesFilter(const Person& p) const;
    void fillChosen();
    const Person* person(const QString& custManNo) const;

    TADOConnection& m_connection;
    bool m_customers = true;
    bool m_relatedOnly = false;
    QString m_unitSearch, m_personSearch;
    int m_unitRow = 0;
    QSet<QString> m_checkedClasses, m_checkedRoles;
    QHash<QString, int> m_unitTypes;       // unit → CAUnitTypeNo
    QHash<QString, QString> m_unitNames;
    QStringList m_unitOrder;
    QHash<QString, QSet<QString>> m_customerClasses, m_supplierClasses; // unit → classes
    QSet<QString> m_topClasses;
    QSet<QString> m_myUnits;
    std::vector<Person> m_persons;        // the operator's range, in order
    QStringList m_chosen;                 // person numbers, in the order chosen
    QStringList m_shownUnits;             // the unit grid's rows after "<全部>"
    TFiltrNumGroup m_group;
    TInfoManList m_result;
};

} // namespace orvia::modules::messages
