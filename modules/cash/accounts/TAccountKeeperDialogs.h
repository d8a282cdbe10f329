#pragma once
// The choices behind the account keepers: the accounts of the companies in
// use with a company tree beside them, chosen by keeper ("设置管理员账户")
// or for one keeper ("管理员帐户设置"), and the employees who may keep them
// ("选择账户管理员"). The keepers a choice gives are written on the server.

#include "framework/dialogs/pick/TPickDialog.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orvia {
class TADOConnection;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

// Runs every dialog of the keeper choices; empty: shown modally (tests answer them).
std::function<int(TPickDialog&)>& KeeperDialogRunner();
int RunKeeperDialog(TPickDialog& dialog);

// "选择账户管理员": the employees in use but the super user's, `preselected` chosen;
// the chosen employee numbers, or nothing when cancelled.
std::optional<QStringList> ChooseKeeperEmployees(QWidget* parent, TADOConnection& db, const QStringList& preselected);

// "设置管理员账户": accounts chosen with the keepers who are to keep them.
class TTAC010_1RecyFormEx : public TPickDialog {
    Q_OBJECT
public:
    explicit TTAC010_1RecyFormEx(TADOConnection& db, QWidget* parent = nullptr);
    static void RegisterDefinition();

    QLineEdit* OperationEmpNo = nullptr;
    QPushButton* HandlerNo = nullptr;
    // Reads the accounts, `preselected` chosen; the keepers are asked for when shown.
    void Open(const QStringList& preselected = {});
    // Asks for the keepers first, then runs the dialog; whether it was confirmed.
    bool Execute();
    // The employees' choice; with some chosen their accounts become the chosen ones.
    void ChooseAdministrators();
    QStringList Administrators() const { return m_administrators; }

private:
    void LoadAdministratorAccounts();
    TADOConnection& m_db;
    std::unique_ptr<TDataSet> m_accounts;
    QStringList m_administrators;
};

// "管理员帐户设置": the accounts of one keeper, the others of companies in use
// offered; "确定" writes his accounts in one transaction.
class TTAC010_1RecyForm : public TPickDialog {
    Q_OBJECT
public:
    explicit TTAC010_1RecyForm(TADOConnection& db, QWidget* parent = nullptr);
    static void RegisterDefinition();

    TvqLookUpComboBox2* OperationEmpNo = nullptr;
    // Reads the accounts with `employee`'s chosen (none: nobody chosen yet).
    void Open(const QString& employee);
    QString Employee() const;
    // The chosen employee's accounts become the chosen ones.
    void LoadAccountLists();
    // "确定": his accounts written; raises "存盘失败" with the reason (the lists read again).
    void Save();
    bool CheckAdministratorChosen();

private:
    TADOConnection& m_db;
    std::unique_ptr<TDataSet> m_accounts;
};

} // namespace orvia::modules::cash
