#pragma once
// "按公司查看明细": the income of chosen registration bills per employee, by
// granting company (the tree) and income kind (the tabs), each employee's signed
// total shown again under the kind's payment kind and, negated, under its
// reducing payment kind. Reads only.

#include <QDialog>
#include <QStringList>

class QLabel;
class QTabBar;
class QTableWidget;
class QTreeWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE001_1Form : public QDialog {
    Q_OBJECT
public:
    explicit TTCE001_1Form(TADOConnection& connection, QWidget* parent = nullptr);

    // The bills shown (their numbers); none shows no rows.
    void SetBillNos(const QStringList& bills);
    // Reads the rows again for the company and kind chosen.
    void QueryByCompany();

    QTreeWidget* TreeCom = nullptr;   // the root "全部" (all companies), a node per granting company
    QTabBar* TabIncomeKind = nullptr; // a tab per income kind, "全部" with two kinds or more
    QTableWidget* Rows = nullptr;
    QLabel* Footer = nullptr;

private:
    void fillCompanies();
    void fillKinds();
    void showPaymentColumns();

    TADOConnection& connection_;
    QStringList bills_;
};

} // namespace orvia::modules::payroll
