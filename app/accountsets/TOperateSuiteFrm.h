#pragma once
// The account-set dialog: the product and name of a new account set ("new"),
// or the account set and backup file of a restore ("restore"); it checks what
// was typed and runs the operation through the console commands. The wait box
// shows while the service program works.

#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

class TChangePrdFrm;

// "new" or "restore"; set before the dialog is made.
extern QString SuiteOperation;

class TConsoleMessageBoxFrm : public QWidget {
    Q_OBJECT
public:
    explicit TConsoleMessageBoxFrm(QWidget* parent = nullptr);
    QLabel* LabelCaption;
    void ShowWaitBox();
    void CloseWaitBox();
};

class TOperateSuiteFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TOperateSuiteFrm(QWidget* parent = nullptr);

    QLabel* Label4;
    QLineEdit* MenuName;
    QPushButton* btnSelMenu;
    QComboBox* PrdCombo;
    QLabel* Label1;
    QLineEdit* SuiteName;
    QCheckBox* IfDemo;
    QLineEdit* Dir;
    QPushButton* btndlg;
    QPushButton* btnOK;
    // From the server console: the new set's super-user password, typed twice.
    bool AskSuperUserPassword = false;
    QLabel* labelPassword;
    QLineEdit* editPassword;
    QLabel* labelPassword2;
    QLineEdit* editPassword2;
    // The restore's choice of a backup file (the console's file manager).
    std::function<QString()> ChooseBackupFile;
    QString ResultText;
    QString PresetGroupingNo;
    // Creates the account set itself in place of "CLIENTCREATESUITE" (the
    // embedded default's own folder); answers like the service program.
    std::function<QString(const QString& product, const QString& name, bool demo)> CreateSuite;

    void btnOKClick();
    // The product choice of the service's products; MenuName takes the one chosen.
    void btnSelMenuClick();
    TChangePrdFrm* ProductChooser() const { return m_chooser.get(); }
    ~TOperateSuiteFrm() override;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool CheckInput(const QString& name);
    void ArrangeForMode();
    // Selects the product line of PrdCombo that carries the product's brand.
    void SelectBrand();
    TChangePrdFrm& chooser();
    // Puts the chosen (or preset) product into the new account set.
    bool applyProduct(const QString& name);

    std::unique_ptr<TChangePrdFrm> m_chooser;
};

} // namespace orvia
