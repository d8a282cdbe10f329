#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Look.h"
#include "platform/ui/PopupCombo.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TitlePanel.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A small input form of the kind the bill forms are made of.
class DemoForm : public TForm {
public:
    DemoForm()
    {
        setObjectName("DemoForm");
        setCaption(QStringLiteral("销售订单"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* title = new TTitlePanel(this);
        title->SetTitleText(QStringLiteral("销售订单_新增_F8 保存"));
        title->SetHintText(QStringLiteral(" 销售订单"));
        outer->addWidget(title);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(10, 8, 10, 10);
        outer->addLayout(grid);
        auto label = [this](const QString& text) { return new TLabel(text, this); };
        auto* billNo = new TEdit(this);
        billNo->setText("XS20240001");
        billNo->setReadOnly(true);
        auto* customer = new TEdit(this);
        customer->setText(QStringLiteral("华东电子有限公司"));
        customer->setRequired(true);
        customer->setQuoteGuard(true);
        auto* date = new TDateEdit(this);
        date->setValue(Variant(DateTime::fromDate(2024, 3, 15)));
        auto* emptyDate = new TDateEdit(this);
        auto* dept = new TPopupCombo(this);
        dept->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        dept->setItems({QStringLiteral("01\t采购部"), QStringLiteral("02\t销售部"), QStringLiteral("03\t财务部")});
        dept->setItemIndex(1);
        auto* amount = new TNumEdit(this);
        amount->setDisplayFormat("#,##0.00");
        amount->setValue(123456.5);
        auto* remark = new TMemo(this);
        remark->setPlainText(QStringLiteral("请于月底前发货，运费由对方承担。"));
        remark->setFixedHeight(48);
        auto* check = new TCheckBox(QStringLiteral("含税"), this);
        check->setChecked(true);
        grid->addWidget(label(QStringLiteral("单据编号")), 1, 0);
        grid->addWidget(billNo, 1, 1);
        grid->addWidget(label(QStringLiteral("客户名称")), 1, 2);
        grid->addWidget(customer, 1, 3);
        grid->addWidget(label(QStringLiteral("开单日期")), 2, 0);
        grid->addWidget(date, 2, 1);
        grid->addWidget(label(QStringLiteral("交货日期")), 2, 2);
        grid->addWidget(emptyDate, 2, 3);
        grid->addWidget(label(QStringLiteral("部门")), 3, 0);
        grid->addWidget(dept, 3, 1);
        grid->addWidget(label(QStringLiteral("金额")), 3, 2);
        grid->addWidget(amount, 3, 3);
        grid->addWidget(label(QStringLiteral("备注")), 4, 0);
        grid->addWidget(remark, 4, 1, 1, 3);
        grid->addWidget(check, 5, 1);
        auto* ok = new QPushButton(QStringLiteral("确定"), this);
        auto* cancel = new QPushButton(QStringLiteral("取消"), this);
        grid->addWidget(ok, 6, 2);
        grid->addWidget(cancel, 6, 3);
        for (int c : {1, 3})
            grid->setColumnStretch(c, 1);
        resize(560, 300);
    }
};

QImage renderText(const QString& text, const QFont& font)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

TEST(Look, DefaultFontIsTheChineseUiFontAndHasItsGlyphs)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(QFontInfo(font).family(), uiFontFamily());
    const QFontMetrics fm(font);
    for (QChar c : QStringLiteral("单据编号确定取消提示错误"))
        EXPECT_TRUE(fm.inFont(c)) << int(c.unicode());
    // Two different characters draw differently: no shared "missing" box.
    EXPECT_NE(renderText(QStringLiteral("中"), font), renderText(QStringLiteral("国"), font));
}

TEST(Screenshot, DemoFormIsSavedAsPng)
{
    DemoForm form;
    form.ShowAsWindow();
    const QString path = saveScreenshot(&form, "demo_form");
    EXPECT_TRUE(path.startsWith(screensDirectory()));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form.grab().size());
    EXPECT_THROW(saveScreenshot(&form, "../outside"), Exception);
}
