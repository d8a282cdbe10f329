#include "app/console/forms/TChangePrdFrm.h"

#include "framework/controls/TGrapicButton.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

TDescrForm::TDescrForm(QWidget* parent) : TConsoleRootExForm(parent)
{
    setObjectName(QStringLiteral("DescrForm"));
    setWindowTitle(QStringLiteral("产品分类说明"));
    setWindowFlags(Qt::Window);
    resize(516, 264);
    auto* layout = new QVBoxLayout(ClientArea());
    ExpRichEdit = new QTextEdit(ClientArea());
    ExpRichEdit->setObjectName(QStringLiteral("ExpRichEdit"));
    ExpRichEdit->setReadOnly(true);
    ExpRichEdit->setFrameShape(QFrame::NoFrame);
    layout->addWidget(ExpRichEdit);
}

void TDescrForm::SetDescription(const QString& text) { ExpRichEdit->setPlainText(text); }

TChangePrdFrm::TChangePrdFrm(QWidget* parent) : TStandForm(parent)
{
    setObjectName(QStringLiteral("ChangePrdFrm"));
    setWindowTitle(QStringLiteral("产品选择"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(726, 453);
    auto* layout = new QVBoxLayout(ClientArea());
    TabControlReg = new QTabWidget(ClientArea());
    TabControlReg->setObjectName(QStringLiteral("TabControlReg"));
    layout->addWidget(TabControlReg, 1);
    auto* bar = new QHBoxLayout;
    DiscBtn = new QPushButton(QStringLiteral("产品分类说明"), ClientArea());
    DiscBtn->setObjectName(QStringLiteral("DiscBtn"));
    DiscBtn->setFlat(true);
    SpeedButton2 = new QPushButton(QStringLiteral("取消"), ClientArea());
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    bar->addWidget(DiscBtn);
    bar->addStretch();
    bar->addWidget(SpeedButton2);
    layout->addLayout(bar);
    connect(DiscBtn, &QPushButton::clicked, this, [this] { DiscBtnClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        Chosen = true; // Cancel always closes
        setModalResult(mrCancel);
    });
    connect(TabControlReg, &QTabWidget::currentChanged, this,
            [this](int i) { DiscBtn->setText(TabControlReg->tabText(i) + QStringLiteral("说明")); });
}

void TChangePrdFrm::OpenProducts()
{
    m_products = ClientProducts();
    m_open = true;
}

QString TChangePrdFrm::HintOf(const ProductRow& p)
{
    return QStringLiteral("产品编号：") + p.groupingNo + QStringLiteral("\n\r\n\r") +
           (p.descr.isEmpty() ? QStringLiteral("产品说明:无") : QStringLiteral("产品说明：") + p.descr);
}

QString TChangePrdFrm::ConfirmationOf(const ProductRow& p)
{
    QString text = QStringLiteral("产品编号:") + p.groupingNo + QStringLiteral("\n\n") + QStringLiteral("产品名称:") + p.menuSuiteName;
    if (!p.descr.isEmpty() && p.descr != u"无") text += QStringLiteral("\n\n") + QStringLiteral("产品说明:") + p.descr;
    return text;
}

void TChangePrdFrm::BuildProductPages()
{
    if (TabControlReg->count() > 0) return;
    for (const ProductClass& c : m_products.classes) {
        auto* panel = new QFrame(TabControlReg);
        panel->setObjectName(QStringLiteral("Page_") + c.clsNo);
        panel->setStyleSheet(QStringLiteral("QFrame#%1{background:white;border-top:1px solid #9BB1D6;}").arg(panel->objectName()));
        TabControlReg->addTab(panel, c.clsName);
        FillProductButtons(panel, c.clsNo);
    }
    if (TabControlReg->count() > 0) {
        TabControlReg->setCurrentIndex(0);
        DiscBtn->setText(TabControlReg->tabText(0) + QStringLiteral("说明"));
    }
}

void TChangePrdFrm::FillProductButtons(QWidget* panel, const QString& clsNo)
{
    for (TGrapicButton* b : panel->findChildren<TGrapicButton*>()) {
        Buttons.removeAll(b);
        delete b;
    }
    static const QPixmap picture = TGrapicButton::DefaultPicture();
    int n = 0;
    for (const ProductRow& p : m_products.products) {
        if (p.prdClsNo != clsNo) continue;
        auto* b = new TGrapicButton(panel);
        b->setObjectName(QStringLiteral("Product_") + p.groupingNo);
        b->Tag = p.menuSuiteNo.toInt();
        b->GroupingNo = p.groupingNo;
        b->SetButtonText(p.menuSuiteName);
        b->SetGraphic(picture);
        b->setToolTip(HintOf(p));
        b->move(30 + (n / 9) * 240, 18 + (n % 9) * 40);
        connect(b, &TGrapicButton::clicked, this, [this, b] { ProductButtonClick(b); });
        Buttons << b;
        ++n;
    }
    const int next = 18 + (n % 9) * 40;
    if (n > 0 && next + 25 > panel->height()) resize(width(), std::max(height(), next + 97));
}

int TChangePrdFrm::ShowProducts(const QString& groupingNo)
{
    BuildProductPages();
    for (TGrapicButton* b : Buttons)
        if (!groupingNo.isEmpty() && b->GroupingNo.toUpper() == groupingNo.toUpper()) {
            b->SetSelected(true);
            SelectedGroupingNo = b->GroupingNo;
            SelectedProductName = b->Text();
        }
    return ShowModal();
}

void TChangePrdFrm::ProductButtonClick(TGrapicButton* button)
{
    SelectedGroupingNo = button->GroupingNo;
    SelectedProductName = button->Text();
    ProductRow row;
    for (const ProductRow& p : m_products.products)
        if (p.groupingNo == button->GroupingNo) row = p;
    row.groupingNo = button->GroupingNo;
    row.menuSuiteName = button->Text();
    if (MessageBox(this, ConfirmationOf(row), QStringLiteral("产品选择"), 0x141, 0) != IDOK) return;
    for (TGrapicButton* b : Buttons) b->SetSelected(false);
    button->SetSelected(true);
    Chosen = true;
    setModalResult(mrOk);
}

void TChangePrdFrm::DiscBtnClick()
{
    const QString page = TabControlReg->tabText(TabControlReg->currentIndex());
    QString exp;
    for (const ProductClass& c : m_products.classes)
        if (c.clsName == page) exp = c.exp;
    if (!m_descr) m_descr = new TDescrForm(this);
    m_descr->SetDescription(QStringLiteral("    ") + (exp.isEmpty() ? QStringLiteral("无产品说明!") : exp));
    m_descr->ShowAsWindow();
}

void TChangePrdFrm::FormCloseQuery(bool& canClose)
{
    if (Chosen || ModalResult() == mrOk) return;
    canClose = false;
    ShowMsg(QStringLiteral("请选择产品！"), 0);
}

void TChangePrdFrm::SetTargetSuites(const QString& databaseCommaText)
{
    m_targets = fromCommaText(databaseCommaText);
    m_targets.removeAll(QString());
}

bool TChangePrdFrm::ApplyProduct(const QString& groupingNo, const QString& productName)
{
    if (m_open && m_products.products.isEmpty()) {
        ShowMsg(QStringLiteral("没有可选择的产品！"), 0);
        return false;
    }
    if (groupingNo.trimmed().isEmpty()) return false;
    if (!m_open) OpenProducts();
    bool known = false;
    for (const ProductRow& p : m_products.products) known = known || p.groupingNo == groupingNo;
    if (!known) throw EDatabaseError(QStringLiteral("产品“") + productName + QStringLiteral("”不存在。"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool result = false;
    for (const QString& suite : m_targets) {
        // The service switches one set in one transaction; a failure leaves it as it was.
        if (ClientChangeProduct(suite, groupingNo) != u"OK") {
            QApplication::restoreOverrideCursor();
            MessageBox(this, QStringLiteral("产品选择失败，请升级账套。"), QStringLiteral("提示"), MB_ICONQUESTION, 0);
            return result;
        }
        result = true;
    }
    QApplication::restoreOverrideCursor();
    Chosen = true;
    return result;
}

} // namespace orvia
