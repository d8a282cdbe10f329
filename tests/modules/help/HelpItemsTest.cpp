// The help items of a form over a real account set, and the column layout
// of the help labels.

#include "HelpFixture.h"

#include "modules/help/HelpItems.h"
#include "modules/help/HelpLabelLayout.h"
#include "modules/help/THelpLabel.h"

#include <QWidget>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

class HelpItemsTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        mainForm(901, QStringLiteral("TOrderForm"));
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("对象用途"), QStringLiteral("用途"), QStringLiteral("P1"), QStringLiteral(" 记录采购订单 "));
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("单价"), QStringLiteral("P2"), QStringLiteral("不含税单价"), 1);
        // A dialog of the window describes a field of the same name.
        direct(QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsStandardNo, FormsProgramNo, Type, ParentNo) VALUES "
                              "(901, 'TOrderForm.TPriceDialog', 'TOrderForm.TPriceDialog', 0, 'TOrderForm')"));
        helpItem(QStringLiteral("TOrderForm.TPriceDialog"), QStringLiteral("字段(名词)说明"), QStringLiteral("单价"), QStringLiteral("P3"), QStringLiteral("第二条同名"), 2);
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("税额"), QStringLiteral("P4"), QStringLiteral("税额说明"), 3);
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("空白"), QStringLiteral("P5"), QString(), 4);
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("操作"), QStringLiteral("审核"), QStringLiteral("P6"), QStringLiteral("审核单据"), 1);
        helpItem(QStringLiteral("TOtherForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("别的"), QStringLiteral("P7"), QStringLiteral("别的窗体"), 1);
        // The product switches off the field 税额 of the form.
        direct(QStringLiteral("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName) VALUES ('VOrder', 'Tax', '税额')"));
        direct(QStringLiteral("INSERT INTO TAS181 (PrdNo, FormsNo, TableNo, FieldNo) VALUES ('P1', 'TOrderForm', 'VOrder', 'Tax'), "
                              "('P2', 'TOrderForm', 'VOrder', 'Price')"));
        // Operations: the object lists 新增 (by alias 新建), 删除 and 打印; the product hides 删除 and stops 打印.
        direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('1', '新增'), ('2', '删除'), ('3', '打印'), ('4', '作废')"));
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleAlias, IfListHandleColumnbreak) VALUES "
                              "(901, '1', '新建', 0), (901, '2', NULL, NULL), (901, '3', NULL, 0), (901, '4', NULL, 1)"));
        direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) VALUES ('P1', 901, '2', 1), ('P1', 901, '3', 2)"));
        direct(QStringLiteral("INSERT INTO TAS169 (HandleType, HandleNo, HandleName, HandleDescr, ListSn) VALUES "
                              "(1, '1', '新建', '新建一张单据', 1), (1, '2', '删除', '删除单据', 2), (1, '3', '打印', '打印单据', 3), "
                              "(1, '4', '作废', '作废单据', 4), (2, '8', '权限设置', '设置权限', 5), (3, '1', '新建', '新建资料', 1)"));
    }
    static QStringList names(const THelpItems& items)
    {
        QStringList out;
        for (const THelpItem& i : items) out << i.HelpName + u'/' + i.StopUseState;
        return out;
    }
};

TEST_P(HelpItemsTest, TheFormsItemsLessWhatTheProductSwitchesOff)
{
    EXPECT_EQ(GetObjectMainForm(dm->DBConn, 901), QStringLiteral("TOrderForm"));
    EXPECT_EQ(GetObjectMainForm(dm->DBConn, 902), QString());
    const THelpItems items = LoadFormHelpItems(dm->DBConn, 901, QString(), false, QStringLiteral("P1"));
    // In class order; the dialog's 单价 and the item without text are left out,
    // 税额 is switched off for P1.
    EXPECT_EQ(names(items), (QStringList{QStringLiteral("用途/1"), QStringLiteral("审核/1"), QStringLiteral("单价/1")}));
    EXPECT_EQ(items[2].PhraseText, QStringLiteral("不含税单价"));
    EXPECT_EQ(items[2].ClsSn, hcField);
    EXPECT_EQ(items[0].ClsSn, hcDescription);
    // Another product keeps 税额; a named form gives only its own.
    EXPECT_EQ(LoadFormHelpItems(dm->DBConn, 901, QString(), false, QStringLiteral("P2")).size(), 4);
    EXPECT_EQ(names(LoadFormHelpItems(dm->DBConn, 901, QStringLiteral("TOtherForm"), false, QStringLiteral("P1"))),
              QStringList{QStringLiteral("别的/1")});
    EXPECT_TRUE(LoadFormHelpItems(dm->DBConn, 901, QStringLiteral("T' OR '1'='1"), false, QStringLiteral("P1")).isEmpty());
}

TEST_P(HelpItemsTest, TheObjectsListedOperationsWithTheirTypesDescriptions)
{
    const THelpItems items = FilterItems(LoadFormHelpItems(dm->DBConn, 901, QString(), true, QStringLiteral("P1")),
                                         [](const THelpItem& i) { return i.TypeNo == 2; });
    // 删除 is hidden, 打印 stopped, 作废 not listed (column break), 权限设置
    // comes with every object; the base type's 新建 is not the bill's.
    EXPECT_EQ(names(items), (QStringList{QStringLiteral("新建/1"), QStringLiteral("打印/0"), QStringLiteral("权限设置/1")}));
    EXPECT_EQ(items[0].HelpPhraseNo, QStringLiteral("2_1"));
    EXPECT_EQ(items[0].Cls, QStringLiteral("操作"));
    EXPECT_EQ(items[0].ClsSn, hcOperation);
    EXPECT_EQ(items[0].PhraseText, QStringLiteral("新建一张单据"));
    EXPECT_EQ(items[0].FormsNo, QStringLiteral("TOrderForm"));
}

ORVIA_BOTH_BACKENDS(HelpItemsTest);

TEST(HelpLabelLayout, ColumnsFitTheAreaWithTheLeastRoomLeft)
{
    struct Case {
        QList<int> widths;
        int area;
        QList<int> columns;
    } cases[] = {
        {{100, 100, 100, 100}, 945, {130, 130, 130, 130}},     // all fit in one row
        {{400, 100, 100, 100, 100}, 600, {430, 130}},          // the widest decides the count
        {{1200}, 945, {1230}},                                 // wider than the area: still one column
        {{200, 60, 60, 200, 60, 60}, 600, {230, 230}},         // two columns leave less room than three
        {{}, 945, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitLabelColumns(c.widths, c.area), c.columns) << c.area;
}

TEST(HelpLabelLayout, LabelsAreLaidOutRowByRowAndCarryTheirItems)
{
    QWidget panel;
    panel.setFixedWidth(400);
    QStringList clicked;
    const QList<THelpLabelRow> rows{{QStringLiteral("k1"), QStringLiteral("审核"), QStringLiteral("审核单据"), QStringLiteral("2"), QStringLiteral("1"), true},
                                    {QStringLiteral("k2"), QStringLiteral("打印"), QString(), QStringLiteral("2"), QStringLiteral("1"), false},
                                    {QStringLiteral("k3"), QStringLiteral("一个很长很长很长很长很长的操作名称"), QString(), QStringLiteral("2"), QStringLiteral("2"), true}};
    QList<THelpLabel*> labels = LayoutHelpLabels(&panel, rows, [&](THelpLabel* l) { clicked << l->Key; });
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[1]->text(), QStringLiteral("打印(已停用)"));
    EXPECT_FALSE(labels[1]->InUse());
    EXPECT_EQ(labels[0]->toolTip(), QStringLiteral("审核单据"));
    EXPECT_EQ(labels[0]->pos(), QPoint(30, 7));
    EXPECT_EQ(labels[2]->TypeCode, QStringLiteral("2"));
    EXPECT_GT(labels[2]->y(), labels[0]->y()) << "the long name takes a row of its own";
    EXPECT_EQ(panel.height(), labels[2]->y() + 30);
    emit labels[2]->clicked(labels[2]);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("k3")});
    // A hint wider than the help windows' hints wraps at their width, with its text as written.
    const QString longText = QString(QStringLiteral("单据审核后生效。")).repeated(8) + QStringLiteral("<a>");
    labels[1]->SetHint(longText);
    EXPECT_TRUE(labels[1]->toolTip().startsWith(QStringLiteral("<table width=\"253\">"))) << labels[1]->toolTip().toStdString();
    EXPECT_TRUE(labels[1]->toolTip().contains(QStringLiteral("&lt;a&gt;")));
    // Laid out again, the old labels go.
    LayoutHelpLabels(&panel, rows.mid(0, 1), {});
    EXPECT_EQ(panel.findChildren<THelpLabel*>().size(), 1);
}

} // namespace
