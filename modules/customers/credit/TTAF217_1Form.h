#pragma once
// "信誉设置  新增": one credit line of the same values for each customer
// handed in. The valid-until date, the amount and the period are required
// (in that order); the lines are saved together or not at all, and the
// dialog ends with OK however it is closed.

#include "modules/customers/credit/CreditRoutines.h"

#include <QDialog>
#include <functional>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace orvia {
class TLeastDialog;
class TvqLookUpComboBox2;
class TvqRootForm;
}

namespace orvia::modules::customers {

class TTAF217_1Form : public QDialog {
    Q_OBJECT
public:
    explicit TTAF217_1Form(TvqRootForm& host);

    QStringList CustNoList;
    QListWidget* CustNoListBox = nullptr;
    QLineEdit* CredStandingSum = nullptr;
    QDateEdit* VolidPeriod = nullptr;
    QLineEdit* CredStandingPeriodLimit = nullptr;
    QRadioButton *FixedCredit = nullptr, *TemporaryCredit = nullptr;
    // The names of the departments chosen; DeptNos holds their numbers.
    QLineEdit* OperationDeptList = nullptr;
    QString DeptNos;
    // The companies offered are those the operator may create credit lines for.
    TvqLookUpComboBox2* OperationCom = nullptr;
    // The department chooser; RunChooser shows it (tests answer it), empty: modal.
    void DeptListCustomDlg();
    std::function<int(TLeastDialog&)> RunChooser;

    // Shows the customers' names.
    void LoadCustomers();
    // Checks and saves; answers the message shown (empty: saved, or the save's failure shown and the dialog closed).
    QString btnSaveClick();

private:
    QString say(int phrase);
    TvqRootForm& m_host;
};

} // namespace orvia::modules::customers
