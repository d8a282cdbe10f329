#pragma once
// "收入支付管理": the granted income rows with what is paid of them, by pay
// state and business month. The ticked rows of one granting company and one
// payment kind are paid in "收入支付"; the direct payments of the ticked rows
// are taken back in "取消支付". Beside the list, the payments of the current row.

#include "framework/forms/TvqRootForm.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace orvia::modules::payroll {

class TTCE006Form;
class TTCE006_CancelPayForm;

class TTCE006_DetailForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE006_DetailForm(QWidget* parent = nullptr);

    QComboBox* QPayState = nullptr;
    QComboBox* QIncomState = nullptr; // 全部, 已审批, 未审批
    QDateEdit *FOperateYMFrom = nullptr, *FOperateYMTo = nullptr;
    // "归属年月" (the months above, on at first) and "登记日期" (the bills' entry days) exclude each other.
    QCheckBox *CheckOperateDt = nullptr, *CheckRecDt = nullptr;
    QDateEdit *QSignDtFrom = nullptr, *QSignDtTo = nullptr;
    QListWidget* QDeptNo = nullptr; // checked departments: their rows and those of the departments below them
    QListWidget* QIncomeKindNo = nullptr; // checked income kinds
    QLineEdit* QIncomManNo = nullptr;     // an income person's employee number
    QTabBar* TabPaymentKind = nullptr; // the payment kinds of the rows listed, and "全部"
    QTableWidget* Rows = nullptr;
    QTableWidget* Payments = nullptr;

    // "查询": the granted rows of the chosen months and pay state.
    void Query();
    void CheckDepartment(const QString& deptNo, bool on = true);
    void CheckIncomeKind(const QString& kindNo, bool on = true);
    // The KeyID of each listed row, in list order.
    QStringList ListedKeys() const;
    // A column of a listed row, by its field.
    QString Listed(const QString& key, const char* field) const;
    void Tick(const QString& key, bool ticked = true);
    QStringList TickedKeys() const;
    // "支付" and "取消支付".
    void Pay();
    void CancelPay();
    // "导出": the listed columns and rows to an Excel file chosen (ChooseExportFile, else the file dialog).
    void Export();
    std::function<std::optional<QString>()> ChooseExportFile;
    // A double click on a row opens its registration bill (OpenRegistration when set, else the bill's window).
    std::function<void(const QString& blNo)> OpenRegistration;

    // Act in the dialogs instead of showing them modally (tests drive them so).
    std::function<void(TTCE006Form&)> OnPayDialog;
    std::function<void(TTCE006_CancelPayForm&)> OnCancelDialog;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void showPayments(int row);
    void fillKindTabs();
    void filterKind();
    bool shown_ = false;
};

// "取消支付": the direct payments of the ticked rows, all ticked at first;
// "确定" takes the ticked ones back.
class TTCE006_CancelPayForm : public QDialog {
    Q_OBJECT
public:
    TTCE006_CancelPayForm(TADOConnection& connection, QWidget* parent = nullptr);
    // The direct payments of the rows of the keys; false when there are none.
    bool OpenPayments(const QStringList& keys);
    QTableWidget* Rows = nullptr;
    QPushButton* btnPost = nullptr;
    void Post();

private:
    TADOConnection& connection_;
};

} // namespace orvia::modules::payroll
