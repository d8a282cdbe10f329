// What the form bases do without a database: the dialog templates' parts, the
// tab order by reading position, the object form's size limit and the chain
// of shown windows.

#include "framework/forms/FormRoutines.h"
#include "framework/forms/TVQQueryDlgFrm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Edits.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

class BigForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit BigForm(QWidget* parent = nullptr) : TvqRootForm(parent) { resize(1024, 700); }
    void SetPope() override { ++popes; }
    int popes = 0;
};

TEST(FormBases, TheDialogTemplatesCarryTheirNamedParts)
{
    TvqDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("对话框"));
    ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), nullptr);
    EXPECT_TRUE(dialog.PanelTitle()->isHidden());
    TVQQueryDlgFrm query;
    EXPECT_EQ(query.btnOK()->text(), QStringLiteral("确定"));
    EXPECT_EQ(query.GetQueryCondition(), QString());
    query.ShowAsWindow();
    QMetaObject::invokeMethod(query.btnOK(), "click");
    EXPECT_EQ(query.ModalResult(), 1);
}

struct TabCase {
    const char* name;
    std::vector<QPoint> positions; // of the edits, in creation order
    std::vector<int> expected;     // creation indexes in tab order
};

class TabOrder : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabOrder, FollowsReadingPosition)
{
    QWidget container;
    container.resize(400, 200);
    std::vector<TEdit*> edits;
    for (QPoint p : GetParam().positions) {
        auto* e = new TEdit(&container);
        e->setGeometry(p.x(), p.y(), 60, 20);
        edits.push_back(e);
    }
    const QList<QWidget*> order = RebuildTabOrder(&container);
    ASSERT_EQ(order.size(), qsizetype(GetParam().expected.size()));
    for (size_t i = 0; i < GetParam().expected.size(); ++i)
        EXPECT_EQ(order[qsizetype(i)], edits[size_t(GetParam().expected[i])]) << "place " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabOrder,
    ::testing::Values(TabCase{"RowThenColumn", {{200, 10}, {20, 10}, {100, 10}, {20, 40}}, {1, 2, 0, 3}},
                      TabCase{"TopsOneOrTwoPixelsApartGoByTop", {{300, 12}, {200, 11}, {100, 10}}, {2, 1, 0}},
                      TabCase{"Single", {{5, 5}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormBases, AHiddenObjectFormIsLimitedTo800By600AndGetsItsRights)
{
    QWidget* made = CreateObjectForm(&BigForm::staticMetaObject, QStringLiteral("TBC001"), ShowHidden);
    std::unique_ptr<QWidget> owned(made);
    auto* form = qobject_cast<BigForm*>(made);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->width(), 800);
    EXPECT_EQ(form->height(), 600);
    EXPECT_EQ(form->popes, 1);
    EXPECT_EQ(form->ObjectNo, -1); // no data module: the code is unknown
}

TEST(FormBases, TheNewestShownWindowLeadsTheChainAndClosingItBringsTheOtherBack)
{
    TvqRootForm first, second;
    first.ShowAsWindow();
    second.ShowAsWindow();
    EXPECT_EQ(TvqRootForm::ShownForms(), (QList<TvqRootForm*>{&first, &second}));
    second.ShowAsWindow(); // already in the chain: nothing changes
    EXPECT_EQ(TvqRootForm::ShownForms().size(), 2);
    second.hide();
    EXPECT_EQ(TvqRootForm::ShownForms(), (QList<TvqRootForm*>{&first}));
    EXPECT_FALSE(second.InTopMostChain());
    first.hide();
    EXPECT_TRUE(TvqRootForm::ShownForms().isEmpty());
}

} // namespace

#include "FormsBasicsTest.moc"
