/*
 * Three small dialogs that each take one choice: a number, an operator sign or a viewing mode.
 * They close by setting a modal result, and the choice stays in the edit or radio buttons, so a
 * caller reads it after mrOk while the dialog object still exists. The number and mode dialogs
 * confirm through the shared okButton, while the sign dialog closes as soon as a sign is pressed.
 */
#include "modules/reports/budget/pickers/ChoiceDialogs.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

// Connects the cancel button as well, so a dialog that calls this needs no cancel handler of its
// own.
QPushButton* okButton(TvqDialog& dialog)
{
    QPushButton* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
    QObject::connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    return ok;
}

} // namespace

TvqSelectNumDlg::TvqSelectNumDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqSelectNumDlg"));
    setWindowTitle(QStringLiteral("选择数字"));
    auto* grid = new QGridLayout(ClientArea());
    VQNumEdit1 = new QLineEdit(ClientArea());
    VQNumEdit1->setObjectName(QStringLiteral("VQNumEdit1"));
    VQNumEdit1->setPlaceholderText(QStringLiteral("请输入数字"));
    // Allows up to four decimals, and standard notation rules out exponents such as 1e5.
    auto* validator = new QDoubleValidator(VQNumEdit1);
    validator->setDecimals(4);
    validator->setNotation(QDoubleValidator::StandardNotation);
    VQNumEdit1->setValidator(validator);
    grid->addWidget(VQNumEdit1, 0, 0, 1, 4);
    const QStringList keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "."};
    for (int i = 0; i < keys.size(); ++i) {
        auto* b = new QPushButton(keys[i], ClientArea());
        b->setObjectName(QStringLiteral("btnKey") + (keys[i] == u"." ? QStringLiteral("Dot") : keys[i]));
        // insert puts the key at the cursor, replaces selected text and checks the result against
        // the validator, so a second decimal point is not accepted.
        connect(b, &QPushButton::clicked, VQNumEdit1, [this, key = keys[i]] { VQNumEdit1->insert(key); });
        // Row 0 holds the edit, so keys start in row 1, three to a row: "7" (i = 0) sits at row 1,
        // column 0, and "." (i = 10) at row 4, column 1.
        grid->addWidget(b, 1 + i / 3, i % 3);
    }
    okButton(*this);
    VQNumEdit1->setFocus();
}

TvqSelectSignDlg::TvqSelectSignDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqSelectSignDlg"));
    setWindowTitle(QStringLiteral("选择运算符"));
    auto* grid = new QGridLayout(ClientArea());
    wwDBEdit1 = new QLineEdit(ClientArea());
    wwDBEdit1->setObjectName(QStringLiteral("wwDBEdit1"));
    wwDBEdit1->setReadOnly(true);
    grid->addWidget(wwDBEdit1, 0, 0, 1, 6);
    int column = 0;
    for (const char* sign : {"+", "-", "*", "/", "(", ")"}) {
        auto* b = new QPushButton(QString::fromLatin1(sign), ClientArea());
        b->setObjectName(QStringLiteral("btnSign%1").arg(column));
        // The sign is stored before the dialog is told to close, so it is in the edit when the
        // caller sees mrOk.
        connect(b, &QPushButton::clicked, this, [this, s = QString::fromLatin1(sign)] {
            wwDBEdit1->setText(s);
            setModalResult(mrOk);
        });
        grid->addWidget(b, 1, column++);
    }
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TTAF221_1_SelectCheckModeFrm::TTAF221_1_SelectCheckModeFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF221_1_SelectCheckModeFrm"));
    setWindowTitle(QStringLiteral("权限查看"));
    auto* area = new QVBoxLayout(ClientArea());
    ByOperator = new QRadioButton(QStringLiteral("查看员工能操作的报表"), ClientArea());
    ByOperator->setObjectName(QStringLiteral("RadioButton1"));
    ByOperator->setChecked(true);
    ByReport = new QRadioButton(QStringLiteral("查看可操作报表的员工"), ClientArea());
    ByReport->setObjectName(QStringLiteral("RadioButton2"));
    area->addWidget(ByOperator);
    area->addWidget(ByReport);
    okButton(*this);
    btnCancel()->setText(QStringLiteral("取消"));
}

// Gives 0 unless the user picks the second button, because the constructor checks ByOperator.
int TTAF221_1_SelectCheckModeFrm::GetMode() const { return ByReport->isChecked() ? 1 : 0; }

} // namespace orvia::modules::budget
