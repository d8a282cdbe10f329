// A picture of every styled control, for people to look at (scripts/screens).
#include "framework/controls/TDatePickerBetween.h"
#include "framework/controls/TGridStyle.h"
#include "framework/controls/TLabelTabControl.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSplitterEx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "platform/ui/Components.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TitlePanel.h"
#include "platform/ui/style/TButtonStyle.h"
#include "platform/ui/style/TTabControlStyle.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

// The test fails only when a picture cannot be obtained. The look itself is compared with nothing,
// so a changed style still has to be judged by eye.
TEST(Screenshot, StyleGallery)
{
    QWidget gallery;
    gallery.setObjectName("StyleGallery");
    // The selector names this one widget, so the background does not cascade into the child
    // controls and hide their own styles.
    gallery.setStyleSheet(QStringLiteral("QWidget#StyleGallery { background: #e7eef8; }"));
    auto* outer = new QVBoxLayout(&gallery);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* title = new TTitlePanel(&gallery);
    title->SetTitleText(QStringLiteral("控件样式_一览_F1 帮助"));
    title->SetHintText(QStringLiteral(" 样式一览"));
    outer->addWidget(title);

    auto* body = new TSplitterEx(TSplitterEx::alLeft);
    outer->addWidget(body, 1);

    // Left: folding panels stacked as a side bar.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(2, 2, 2, 2);
    // Created without a parent: adding it to the side layout below hands it over to the side
    // widget, and so in the end to the gallery.
    auto* kinds = new TvqFoldingPanel;
    kinds->SetTitleText(QStringLiteral("类别"));
    auto* kindList = new QListWidget(kinds);
    kindList->addItems({QStringLiteral("原材料"), QStringLiteral("半成品"), QStringLiteral("产成品")});
    CreateListBoxStyle(kindList);
    auto* kindLayout = new QVBoxLayout(kinds);
    kindLayout->setContentsMargins(2, 2, 2, 2);
    kindLayout->addWidget(kindList);
    auto* navigation = new TvqFoldingPanel;
    navigation->SetTitleText(QStringLiteral("导航名称"));
    navigation->SetShowCheck(true);
    sideLayout->addWidget(kinds, 1);
    sideLayout->addWidget(navigation);
    // One panel stays open and this one is folded, so the picture shows both states.
    navigation->DoExpand(false);
    body->addWidget(side);

    // Right: buttons, edits and the three kinds of tabs.
    auto* right = new QWidget;
    auto* grid = new QGridLayout(right);
    auto* normal = new QPushButton(QStringLiteral("确定"));
    auto* focused = new QPushButton(QStringLiteral("保存"));
    auto* disabled = new QPushButton(QStringLiteral("删除"));
    disabled->setEnabled(false);
    auto* login = new QPushButton(QStringLiteral("登录"));
    SetButtonStyles(right);
    CreateButtonStyle(login, {QColor(196, 196, 196), QColor(196, 196, 196), QColor(180, 180, 180),
                              QColor(196, 196, 196)});
    grid->addWidget(normal, 0, 0);
    grid->addWidget(focused, 0, 1);
    grid->addWidget(disabled, 0, 2);
    grid->addWidget(login, 0, 3);
    auto* edit = new QLineEdit(QStringLiteral("华东电子有限公司"));
    CreateEditStyle(edit);
    auto* date = new QDateEdit(QDate(2024, 3, 15));
    CreateDatePickerStyle(date);
    grid->addWidget(edit, 1, 0, 1, 2);
    grid->addWidget(date, 1, 2, 1, 2);

    // Fills a tab widget with the same four pages, so the two styles can be compared side by side.
    // It returns its argument, which lets the creation and the filling stand in one declaration.
    // The fixed height keeps the nearly empty pages from taking up the window.
    auto addTabs = [](QTabWidget* tabs, bool flat) {
        tabs->setDocumentMode(flat);
        for (const char* caption : {"基本信息", "明细", "附件", "审批"})
            tabs->addTab(new QLabel(QString::fromUtf8(caption)), QString::fromUtf8(caption));
        tabs->setFixedHeight(90);
        return tabs;
    };
    auto* cards = addTabs(new QTabWidget, false);
    cards->setCurrentIndex(1);
    CreateTabControlStyle(cards);
    auto* flat = addTabs(new QTabWidget, true);
    // The tag is set before the style is created. Together with document mode and the current tab
    // it is what sets this widget apart from the first.
    setTag(flat, 1);
    CreateTabControlStyle(flat);
    auto* tabSet = new QTabBar;
    for (const char* caption : {"一月", "二月", "三月"})
        tabSet->addTab(QString::fromUtf8(caption));
    CreateTabSetStyle(tabSet);
    grid->addWidget(cards, 2, 0, 1, 4);
    grid->addWidget(flat, 3, 0, 1, 4);
    grid->addWidget(tabSet, 4, 0, 1, 4);
    // Row 5 holds nothing and takes all the spare height, so rows 0 to 4 stay together at the top.
    grid->setRowStretch(5, 1);
    body->addWidget(right);

    gallery.resize(720, 460);
    gallery.show();
    // Sizes are set once the window has its real width, because a splitter scales them to the room
    // it has. 200 + 516 = 716, which leaves 4 of the 720 pixels for the handle.
    body->setSizes({200, 516});
    // Focus is requested just before the picture is taken, to show the focused look beside the
    // normal and the disabled one.
    focused->setFocus();
    const QImage picture(saveScreenshot(&gallery, "style_gallery"));
    ASSERT_FALSE(picture.isNull());

    // The small windows by themselves.
    {
        // The picture is taken while the scope object is alive; the end of the block destroys that
        // object before the loading form is shown.
        WaitBoxScope wait(QStringLiteral("正在查询,请稍侯......"));
        EXPECT_FALSE(QImage(saveScreenshot(wait.box(), "style_wait_box")).isNull());
    }
    // The form has to be captured between the show and hide calls.
    ShowLoadingForm(QStringLiteral("系统正在初始化，请等待..."));
    EXPECT_FALSE(QImage(saveScreenshot(loadingForm(), "style_loading_form")).isNull());
    HideLoadingForm();
}

// Like the style gallery, this checks that a picture exists, and also that the grid's side box is
// open in it.
TEST(Screenshot, PanelsGallery)
{
    QWidget gallery;
    gallery.setObjectName("PanelsGallery");
    gallery.setStyleSheet(QStringLiteral("QWidget#PanelsGallery { background: #e7eef8; }"));
    auto* outer = new QVBoxLayout(&gallery);
    auto* tabs = new TLabelTabControl;
    tabs->Items = {QStringLiteral("单据设置"), QStringLiteral("分组设置"), QStringLiteral("审批流程")};
    tabs->SeparatorText = QStringLiteral(">");
    tabs->SetSpacing(20);
    tabs->setFixedHeight(24);
    // Build makes the options from the items and separator set above. The selection comes
    // afterwards, because before that there is no option for index 1 to refer to.
    tabs->Build();
    tabs->SetSelectedIndex(1);
    outer->addWidget(tabs);

    auto* body = new TSplitterEx(TSplitterEx::alLeft);
    outer->addWidget(body, 1);
    // A navigation tree with check boxes.
    TDataSet areas;
    for (const char* f : {"ID", "PID", "Name", "NoPath", "ListSn"}) areas.CreateField(QString::fromLatin1(f), ftString, 40);
    areas.CreateDataSet();
    // The columns are ID, parent ID, name and a path made of the IDs from the root down: 上海 is 11
    // below 1, so its path is /1/11/. ListSn is not listed here but counted up while the rows are
    // appended.
    const char* rows[][4] = {{"1", "", "华东", "/1/"}, {"11", "1", "上海", "/1/11/"}, {"12", "1", "江苏", "/1/12/"},
                             {"2", "", "华北", "/2/"}, {"21", "2", "北京", "/2/21/"}};
    int sn = 0;
    // An empty parent ID is stored as null, not as an empty string. The test on *r[1] sees the
    // terminating zero of "" and takes the null branch, as for 华东 and 华北.
    for (const auto& r : rows)
        areas.AppendRecord({QString::fromUtf8(r[0]), *r[1] ? Variant(QString::fromUtf8(r[1])) : Variant::null(),
                            QString::fromUtf8(r[2]), QString::fromUtf8(r[3]), QString::number(++sn)});
    auto* tree = new TSigleNaviTreeView;
    // The extra nodes and the check boxes are configured before the tree is filled. The value 11
    // is set after that, and refers to the ID of 上海; expanding the tree brings that child node
    // into the picture.
    tree->AddRootNode = true;
    tree->AddUnTypeNode = true;
    tree->AddUnTypeText = QStringLiteral("未分类");
    tree->SetMutilCheck(true);
    tree->FillFromRows(areas);
    tree->SetValues(QStringLiteral("11"));
    tree->expandAll();
    body->addWidget(tree);

    // A grid whose hidden columns show in its side box, and a date range under it.
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    TDataSet products;
    products.CreateField("PrdCode", ftString, 10).SetDisplayLabel(QStringLiteral("编码"));
    products.CreateField("PrdNm", ftString, 20).SetDisplayLabel(QStringLiteral("名称"));
    products.CreateField("Spec", ftString, 20).SetDisplayLabel(QStringLiteral("规格型号"));
    products.CreateField("Remark", ftString, 40).SetDisplayLabel(QStringLiteral("备注"));
    products.CreateDataSet();
    products.AppendRecord({"A01", QStringLiteral("螺丝"), QStringLiteral("M6×20"), QStringLiteral("镀锌")});
    products.AppendRecord({"A02", QStringLiteral("螺母"), QStringLiteral("M6"), QString()});
    auto* grid = new TDBGrid;
    grid->setObjectName("gridProducts");
    rightLayout->addWidget(grid, 1);
    // No columns are added by hand: the grid gets them from the dataset, so they can be looked up
    // by field and hidden only after this call.
    grid->SetDataSet(&products);
    grid->Columns().FindColumnByField("Spec")->SetVisible(false);
    grid->Columns().FindColumnByField("Remark")->SetVisible(false);
    auto* dates = new QWidget;
    auto* from = new QDateEdit(QDate(2024, 1, 1), dates);
    auto* to = new QDateEdit(QDate(2024, 3, 31), dates);
    // The holder has no layout, so the pickers are placed by hand. For the same reason it needs
    // the fixed height below, as it has no size hint to give the surrounding layout.
    from->setGeometry(0, 4, 120, 22);
    to->setGeometry(130, 4, 120, 22);
    dates->setFixedHeight(30);
    new TDatePickerBetween(dates, from, to, QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
    rightLayout->addWidget(dates);
    body->addWidget(right);

    gallery.resize(720, 380);
    gallery.show();
    body->setSizes({200, 516});
    // The style panel takes over the grid's place in its parent, so the grid must already be in
    // the layout.
    TGridStyle* side = CreateGridStyle(grid);
    products.First();
    // After a move the side box refreshes only with a short delay. Calling this directly fills it
    // before the picture is taken, with the specification and remark of the first record.
    side->ShowRecord();
    const QImage picture(saveScreenshot(&gallery, "panels_gallery"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(side->IsOpen());
}
