/*
 * Renders real windows to image files and checks the results by loading them again. A demo form
 * binds one control per field to a single dataset record through a shared data source, so its
 * picture shows filled controls. The tests save the form, the open list of its combo and a message
 * box through saveScreenshot, which returns the path of the written file. A separate font test
 * makes sure that Chinese text in such pictures is drawn with real glyphs.
 */
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Look.h"
#include "platform/ui/MessageBox.h"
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

// A small bill input form of the kind the module forms are made of, its
// controls showing the current record of a dataset.
class DemoForm : public TForm {
public:
    // Works from the data outwards: fields, record and data source come first, then the title
    // strip and the grid of bound controls. The widgets get this form as their parent, directly or
    // through a layout, so the form deletes them.
    DemoForm()
    {
        setObjectName("DemoForm");
        setCaption(QStringLiteral("销售订单"));
        data.CreateField("BlNo", ftString, 20);
        data.CreateField("CustName", ftString, 40).SetRequired(true);
        data.CreateField("BlDate", ftDateTime);
        data.CreateField("DeliverDate", ftDateTime);
        data.CreateField("DeptNo", ftString, 10);
        data.CreateField("TxSum", ftFloat).SetDisplayFormat("#,##0.00");
        data.CreateField("Remark", ftString, 200);
        data.CreateField("Taxed", ftBoolean);
        data.CreateDataSet();
        // Values are matched to fields by position, in the order of the CreateField calls, so a
        // field added above needs its value at the same place here. The null belongs to
        // DeliverDate, the fourth field.
        data.AppendRecord({"XS20240001", QStringLiteral("华东电子有限公司"), Variant(DateTime::fromDate(2024, 3, 15)),
                           Variant::null(), "02", 123456.5, QStringLiteral("请于月底前发货，运费由对方承担。"), true});
        data.FieldByName("BlNo").SetReadOnly(true); // numbered by the system
        source.setDataSet(&data);

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* title = new TTitlePanel(this);
        title->SetTitleText(QStringLiteral("销售订单_新增_F8 保存"));
        title->SetHintText(QStringLiteral(" 销售订单"));
        outer->addWidget(title);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(10, 8, 10, 10);
        outer->addLayout(grid);
        // Returns the control with its own static type, not as a plain QWidget. That lets
        // creation, binding and addWidget share one expression, and it lets remark still be used
        // as a memo afterwards.
        auto bind = [this](auto* control, const char* field) {
            control->setDataSource(&source);
            control->setDataField(field);
            return control;
        };
        auto label = [this](const QString& text) { return new TLabel(text, this); };
        dept = new TDBComboBox(this);
        dept->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        dept->setMapList(true);
        // Each item is a caption and a code with a tab between them. The record holds "02" in
        // DeptNo, which is the code behind the second caption.
        dept->setItems({QStringLiteral("采购部\t01"), QStringLiteral("销售部\t02"), QStringLiteral("财务部\t03"),
                        QStringLiteral("仓储部\t04")});
        bind(dept, "DeptNo");
        auto* remark = bind(new TDBMemo(this), "Remark");
        remark->setFixedHeight(48);
        grid->addWidget(label(QStringLiteral("单据编号")), 1, 0);
        grid->addWidget(bind(new TDBEdit(this), "BlNo"), 1, 1);
        grid->addWidget(label(QStringLiteral("客户名称")), 1, 2);
        grid->addWidget(bind(new TDBEdit(this), "CustName"), 1, 3);
        grid->addWidget(label(QStringLiteral("开单日期")), 2, 0);
        grid->addWidget(bind(new TDBDateEdit(this), "BlDate"), 2, 1);
        grid->addWidget(label(QStringLiteral("交货日期")), 2, 2);
        grid->addWidget(bind(new TDBDateEdit(this), "DeliverDate"), 2, 3);
        grid->addWidget(label(QStringLiteral("部门")), 3, 0);
        grid->addWidget(dept, 3, 1);
        grid->addWidget(label(QStringLiteral("金额")), 3, 2);
        grid->addWidget(bind(new TDBNumEdit(this), "TxSum"), 3, 3);
        grid->addWidget(label(QStringLiteral("备注")), 4, 0);
        // The memo takes one row and three columns, so it runs under both input columns and the
        // label between them.
        grid->addWidget(remark, 4, 1, 1, 3);
        grid->addWidget(bind(new TDBCheckBox(QStringLiteral("含税"), this), "Taxed"), 5, 1);
        auto* ok = new QPushButton(QStringLiteral("确定"), this);
        auto* cancel = new QPushButton(QStringLiteral("取消"), this);
        grid->addWidget(ok, 6, 2);
        grid->addWidget(cancel, 6, 3);
        // Only the input columns 1 and 3 take up spare width; the label columns keep the width
        // their text needs.
        for (int c : {1, 3})
            grid->setColumnStretch(c, 1);
        resize(560, 300);
    }
    // The data source points at this dataset. Members are destroyed in reverse order, so with this
    // declaration order the source goes first and does not outlive what it points to.
    TDataSet data;
    TDataSource source;
    TDBComboBox* dept;
};

// Draws the text centred, in black on a small white image of fixed size and format, so two results
// can be compared pixel by pixel and differ only through the glyphs.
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
    // QFontInfo reports the family that was really matched, while QFont itself would only repeat
    // the requested name.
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
    // grab renders the form anew, so the saved picture has to cover the whole form at the same
    // pixel size.
    EXPECT_EQ(image.size(), form.grab().size());
    // A name that climbs out of the screenshot directory has to raise an exception.
    EXPECT_THROW(saveScreenshot(&form, "../outside"), Exception);

    // The open list of the department combo is a window of its own.
    form.dept->setFocus();
    form.dept->DropDown();
    // Stops the test if the list did not open, since panel() is used as the picture's source next.
    ASSERT_TRUE(form.dept->isDroppedDown());
    const QString popup = saveScreenshot(form.dept->panel(), "demo_combo_list");
    EXPECT_FALSE(QImage(popup).isNull());
    EXPECT_EQ(QApplication::focusWidget(), form.dept);
}

TEST(Screenshot, MessageBoxPicture)
{
    MessageBoxDialog box;
    box.SetText(QStringLiteral("单据已被审核，不能删除。\n是否查看审批流程?"));
    box.SetCaption(captionHint());
    box.SetStyle(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // show returns at once, whereas exec would wait for an answer that nobody gives here.
    box.show();
    const QImage image(saveScreenshot(&box, "demo_message_box"));
    ASSERT_FALSE(image.isNull());
    // Compared as a lower bound, because the width may grow with the text.
    EXPECT_GE(image.width(), MessageBoxDialog::MinWidth);
}
