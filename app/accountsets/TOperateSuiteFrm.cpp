#include "app/accountsets/TOperateSuiteFrm.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/TChangePrdFrm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace orvia {

QString SuiteOperation = QStringLiteral("new");

TConsoleMessageBoxFrm::TConsoleMessageBoxFrm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ConsoleMessageBoxFrm"));
    setFixedSize(352, 51);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("QWidget#ConsoleMessageBoxFrm{background:#DFDFDF;border:2px solid #4F578A;}"));
    LabelCaption = new QLabel(QStringLiteral("消息"), this);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    LabelCaption->setGeometry(51, 18, 290, 18);
}

void TConsoleMessageBoxFrm::ShowWaitBox()
{
    if (QWidget* main = QApplication::activeWindow()) move(main->geometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TConsoleMessageBoxFrm::CloseWaitBox() { hide(); }

TOperateSuiteFrm::TOperateSuiteFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("OperateSuiteFrm"));
    setWindowTitle(QStringLiteral("输入帐套名"));
    resize(461, 254);
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(30, 20, 30, 10);
    Label4 = new QLabel(QStringLiteral("产  品:"), ClientArea());
    MenuName = new QLineEdit(ClientArea());
    MenuName->setObjectName(QStringLiteral("MenuName"));
    MenuName->setReadOnly(true);
    btnSelMenu = new QPushButton(QStringLiteral("..."), ClientArea());
    btnSelMenu->setObjectName(QStringLiteral("btnSelMenu"));
    btnSelMenu->setFixedWidth(28);
    PrdCombo = new QComboBox(ClientArea());
    PrdCombo->setObjectName(QStringLiteral("PrdCombo"));
    PrdCombo->hide();
    Label1 = new QLabel(QStringLiteral("账套名:"), ClientArea());
    SuiteName = new QLineEdit(ClientArea());
    SuiteName->setObjectName(QStringLiteral("SuiteName"));
    IfDemo = new QCheckBox(QStringLiteral("演示账套"), ClientArea());
    IfDemo->setObjectName(QStringLiteral("IfDemo"));
    Dir = new QLineEdit(ClientArea());
    Dir->setObjectName(QStringLiteral("Dir"));
    Dir->setReadOnly(true);
    btndlg = new QPushButton(QStringLiteral("..."), ClientArea());
    btndlg->setObjectName(QStringLiteral("btndlg"));
    btndlg->setFixedWidth(28);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(MenuName, 0, 1);
    grid->addWidget(btnSelMenu, 0, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(SuiteName, 1, 1);
    grid->addWidget(Dir, 2, 1);
    grid->addWidget(btndlg, 2, 2);
    grid->addWidget(IfDemo, 3, 1);
    labelPassword = new QLabel(QStringLiteral("管理员密码:"), ClientArea());
    editPassword = new QLineEdit(ClientArea());
    editPassword->setObjectName(QStringLiteral("editPassword"));
    editPassword->setEchoMode(QLineEdit::Password);
    labelPassword2 = new QLabel(QStringLiteral("确认密码:"), ClientArea());
    editPassword2 = new QLineEdit(ClientArea());
    editPassword2->setObjectName(QStringLiteral("editPassword2"));
    editPassword2->setEchoMode(QLineEdit::Password);
    grid->addWidget(labelPassword, 4, 0);
    grid->addWidget(editPassword, 4, 1);
    grid->addWidget(labelPassword2, 5, 0);
    grid->addWidget(editPassword2, 5, 1);
    grid->setRowStretch(6, 1);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSelMenu, &QPushButton::clicked, this, [this] { btnSelMenuClick(); });
    connect(btndlg, &QPushButton::clicked, this, [this] {
        if (!ChooseBackupFile) return;
        Dir->setText(ChooseBackupFile());
        Dir->setFocus();
    });
}

TOperateSuiteFrm::~TOperateSuiteFrm() = default;

void TOperateSuiteFrm::FormCreate()
{
    TvqDialog::FormCreate();
    IfDemo->setChecked(true);
    ArrangeForMode();
}

void TOperateSuiteFrm::ArrangeForMode()
{
    if (SuiteOperation == u"restore") {
        setWindowTitle(QStringLiteral("恢复账套"));
        resize(width(), 170);
        // The account set beside "账套名:", the backup file beside "备份文件:".
        Label4->setText(QStringLiteral("  账套名:"));
        Label1->setText(QStringLiteral("备份文件:"));
        auto* grid = static_cast<QGridLayout*>(ClientArea()->layout());
        grid->addWidget(SuiteName, 0, 1);
        grid->addWidget(Dir, 1, 1);
        grid->addWidget(btndlg, 1, 2);
        MenuName->hide();
        btnSelMenu->hide();
        IfDemo->hide();
        Dir->show();
        btndlg->show();
        return;
    }
    setWindowTitle(QStringLiteral("新增账套"));
    resize(width(), 250);
    Dir->hide();
    btndlg->hide();
    IfDemo->show();
    QStringList products;
    try {
        GetProductList(products, true);
    } catch (const Exception&) {
        // Before a login the service's product list is not relayed: the product line of this program serves.
    }
    if (products.isEmpty()) products << QStringLiteral("Orvia ERPⅡ");
    PrdCombo->addItems(products);
    PrdCombo->setCurrentIndex(0);
}

void TOperateSuiteFrm::FormShow()
{
    TvqDialog::FormShow();
    const bool password = AskSuperUserPassword && SuiteOperation == u"new";
    for (QWidget* w : std::initializer_list<QWidget*>{labelPassword, editPassword, labelPassword2, editPassword2}) w->setVisible(password);
    if (SuiteName->isEnabled()) SuiteName->setFocus();
    else Dir->setFocus();
    if (PrdCombo->count() > 1) SelectBrand();
}

TChangePrdFrm& TOperateSuiteFrm::chooser()
{
    if (!m_chooser) {
        m_chooser = std::make_unique<TChangePrdFrm>(this);
        m_chooser->Initialize();
    }
    if (!m_chooser->ProductsOpen()) m_chooser->OpenProducts();
    return *m_chooser;
}

void TOperateSuiteFrm::btnSelMenuClick()
{
    TChangePrdFrm& choice = chooser();
    if (choice.ShowProducts(PresetGroupingNo) != mrOk) return;
    MenuName->setText(choice.SelectedProductName);
    if (PrdCombo->count() > 1) SelectBrand();
}

void TOperateSuiteFrm::SelectBrand()
{
    // The service's products carry no brand of their own: each is of this
    // program's line.
    const int i = PrdCombo->findText(QStringLiteral("Orvia"), Qt::MatchContains);
    if (i >= 0) PrdCombo->setCurrentIndex(i);
}

bool TOperateSuiteFrm::applyProduct(const QString& name)
{
    TChangePrdFrm& choice = chooser();
    choice.SetTargetSuites(name);
    if (!choice.SelectedGroupingNo.trimmed().isEmpty() && !choice.SelectedProductName.trimmed().isEmpty())
        return choice.ApplyProduct(choice.SelectedGroupingNo, choice.SelectedProductName);
    return choice.ApplyProduct(PresetGroupingNo, MenuName->text());
}

bool TOperateSuiteFrm::CheckInput(const QString& name)
{
    const auto refuse = [&](const QString& text, QWidget* focus) {
        MessageBox(this, text, QStringLiteral("提示"), MB_ICONINFORMATION);
        if (focus) focus->setFocus();
        return false;
    };
    if (name.isEmpty()) return refuse(QStringLiteral("请输入账套名称"), SuiteName);
    if (SuiteOperation == u"new") {
        // A service without products creates sets without one.
        if (MenuName->text().trimmed().isEmpty() && !chooser().Products().products.isEmpty())
            return refuse(QStringLiteral("请选择产品"), MenuName);
        if (PrdCombo->currentText().trimmed().isEmpty()) return refuse(QStringLiteral("请选择品牌"), PrdCombo);
        QStringList existing;
        GetSuiteNameList(existing);
        for (const QString& e : existing)
            if (e.toUpper() == name.toUpper()) {
                SuiteName->clear();
                return refuse(QStringLiteral("数据库中存在相同的账套名，请重新输入"), SuiteName);
            }
        if (AskSuperUserPassword) {
            // No password is built in: the new set's super user gets the one typed here.
            if (editPassword->text().size() < 6) return refuse(QStringLiteral("系统管理员密码不能为空，且不能少于6位！"), editPassword);
            if (editPassword->text() != editPassword2->text()) {
                editPassword2->clear();
                return refuse(QStringLiteral("密码和确认密码不符，请检查。"), editPassword2);
            }
        }
        return true;
    }
    if (IfUsedSuit(name))
        return refuse(QStringLiteral("有用户正在使用该账套，不能恢复。\r\n请等待所有用户退出程序，再执行。"), nullptr);
    if (Dir->text().trimmed().isEmpty()) return refuse(QStringLiteral("请选择备份文件"), Dir);
    return true;
}

void TOperateSuiteFrm::btnOKClick()
{
    const QString name = SuiteName->text().trimmed();
    if (!CheckInput(name)) return;
    if (SuiteOperation == u"new") {
        static const QRegularExpression rule(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!rule.match(name).hasMatch()) {
            MessageBox(this, QStringLiteral("账套名由字母、数字、下划线组成，且以字母开头。"), QStringLiteral("提示"), MB_ICONINFORMATION);
            SuiteName->setFocus();
            return;
        }
    } else if (MessageBox(this,
                          QStringLiteral("将备份数据恢复到现有账套中，现有数据将全部被覆盖（删除），\n\r恢复后该账套数据为备份前的数据，是否执行该操作？"),
                          QStringLiteral("提示"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;
    if (SuiteOperation == u"new") {
        TConsoleMessageBoxFrm wait;
        wait.LabelCaption->setText(QStringLiteral("正在创建账套，请稍等......"));
        wait.ShowWaitBox();
        ResultText = CreateSuite            ? CreateSuite(PrdCombo->currentText(), name, IfDemo->isChecked())
                     : AskSuperUserPassword ? ClientCreateSuite(PrdCombo->currentText(), name, IfDemo->isChecked(), editPassword->text())
                                            : ClientCreateSuite(PrdCombo->currentText(), name, IfDemo->isChecked());
        wait.CloseWaitBox();
        // The new set takes its product, when the service has products to give.
        const bool created = ResultText.startsWith(QStringLiteral("创建账套成功"));
        if (created && !chooser().Products().products.isEmpty() && !applyProduct(name)) ResultText.clear();
    } else {
        TConsoleMessageBoxFrm wait;
        wait.LabelCaption->setText(QStringLiteral("恢复账套前先备份，请稍等......"));
        wait.ShowWaitBox();
        QString file;
        GetBackupFileName(name, 2, file);
        if (ClientBackupSuite(name, file) != u"备份账套成功！") {
            ResultText = QStringLiteral("备份过程出错，不能恢复账套。");
        } else {
            wait.LabelCaption->setText(QStringLiteral("正在恢复账套，请稍等......"));
            wait.repaint();
            ResultText = ClientRestoreSuite(name, Dir->text()).toUpper() == u"OK" ? QStringLiteral("恢复账套成功。")
                                                                                  : QStringLiteral("恢复账套失败！");
        }
        wait.CloseWaitBox();
    }
    setModalResult(mrOk);
    hide();
}

} // namespace orvia
