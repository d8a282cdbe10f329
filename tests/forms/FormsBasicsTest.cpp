// What the form bases do without a database: the dialog templates' parts, the
// tab order by reading position, the object form's size limit and the chain
// of shown windows.

#include "framework/forms/BillOpening.h"
#include "framework/forms/CompactPanelLayout.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TLicenseRootForm.h"
#include "framework/forms/TVQQueryDlgFrm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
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

TEST(FormBases, TheSkinnedFormDrawsItsFrameAndShowsItsTitleOnlyAsAWindow)
{
    TLicenseRootForm window;
    window.resize(300, 200);
    window.ShowAsWindow();
    EXPECT_EQ(window.BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_EQ(window.FrameWidth(), 4);
    EXPECT_TRUE(window.TitlePanel()->isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // The frame follows the border style; without one there is neither frame nor title.
    const struct {
        TFormBorderStyle style;
        int frame;
    } styles[] = {{TFormBorderStyle::bsNone, 0},       {TFormBorderStyle::bsSingle, 2},
                  {TFormBorderStyle::bsDialog, 2},     {TFormBorderStyle::bsToolWindow, 2},
                  {TFormBorderStyle::bsSizeToolWin, 4}, {TFormBorderStyle::bsSizeable, 4}};
    for (const auto& c : styles) {
        window.SetBorderStyle(c.style);
        EXPECT_EQ(window.FrameWidth(), c.frame) << int(c.style);
        EXPECT_EQ(window.TitlePanel()->isVisible(), c.frame > 0) << int(c.style);
        EXPECT_EQ(window.TitlePanel()->geometry().topLeft(), QPoint(c.frame, c.frame)) << int(c.style);
        EXPECT_EQ(window.contentsMargins().left(), c.frame) << int(c.style);
    }
    // The border of a sizeable form resizes it: the cursor says which way.
    const auto cursorAt = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), window.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        return window.cursor().shape();
    };
    EXPECT_EQ(cursorAt({1, 100}), Qt::SizeHorCursor);
    EXPECT_EQ(cursorAt({150, 198}), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt({298, 198}), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorAt({150, 100}), Qt::ArrowCursor);
    window.SetBorderStyle(TFormBorderStyle::bsDialog);
    EXPECT_EQ(cursorAt({1, 100}), Qt::ArrowCursor);
    QWidget host;
    auto* inside = new TLicenseRootForm(&host);
    host.show();
    inside->show();
    EXPECT_EQ(inside->FrameWidth(), 0);
    EXPECT_FALSE(inside->TitlePanel()->isVisible());

    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    boxes.answers = {IDNO};
    EXPECT_EQ(QelMessageBox(QStringLiteral("继续？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION, 0), IDNO);
    EXPECT_EQ(QelMessageBox(QStringLiteral("不显示"), QString(), MB_OK, 3), 0);
    QelShowMessage(QStringLiteral("完成"), 0);
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[1].caption, QStringLiteral("提示"));
    EXPECT_EQ(boxes.requests[1].flags, MB_OK);
}

TEST(FormBases, TheSourceBillIsFilteredByItsKindsRuleWithValuesQuoted)
{
    struct Case {
        const char* kind;
        const char* number;
        const char* column;
        const char* expected;
    } cases[] = {
        {"TBC002", "B'1", "BlNo", "BlNo='B''1'"},
        {"TBC001_4", "B1", "BlNo", "1=1 and Blno= 'B1'"},
        {"TBB003", "77", "InvNo", "1=1 and InvBookNo in (SELECT InvBookNo FROM TBB004 WHERE InvNo in ('77'))"},
        {"TBB003", "K9", "InvBookNo", "1=1 and InvBookNo in ('K9')"},
        {"TBB003", "B1", "Memo", "BlNo='B1'"},
        {"XSFP", "12", "InvNo", "1=1 and InvBookNo = (select top 1 InvBookNo from tbb004 where InvNo=12)"},
        {"TCC001", "5", "VoucherID", "VoucherID=5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenBillCondition(QString::fromLatin1(c.kind), QString::fromLatin1(c.number), QString::fromLatin1(c.column),
                                    QStringLiteral("BlNo")),
                  QString::fromLatin1(c.expected))
            << c.kind;
    // A voucher or invoice number that is no number never reaches the SQL.
    EXPECT_THROW(OpenBillCondition(QStringLiteral("TCC001"), QStringLiteral("1 OR 1=1"), {}, QStringLiteral("BlNo")),
                 EConvertError);
    EXPECT_EQ(MappedBillKind(QStringLiteral("tcc009")), QStringLiteral("TCC010_2"));
}

} // namespace

#include "FormsBasicsTest.moc"

// --- closing the gaps of hidden controls --------------------------------------------------

TEST(CompactPanelLayout, RowsBelowAHiddenBandMoveUpUnlessTheyWouldCoverAControlThatStays)
{
    QWidget panel;
    panel.resize(600, 300);
    auto place = [&](int x, int y, int w, int h) {
        auto* e = new QWidget(&panel);
        e->setGeometry(x, y, w, h);
        return e;
    };
    // Three rows of label + edit; the middle row is switched off.
    QWidget* label1 = place(10, 10, 60, 20);
    QWidget* edit1 = place(80, 10, 150, 20);
    QWidget* label2 = place(10, 40, 60, 20);
    QWidget* edit2 = place(80, 40, 150, 20);
    QWidget* label3 = place(10, 70, 60, 20);
    QWidget* edit3 = place(80, 70, 150, 20);
    // A hidden control lying under a shown one leaves no gap; one beside the rows is apart.
    QWidget* under = place(20, 12, 30, 15);
    QWidget* right = place(300, 40, 100, 20);
    label2->hide();
    edit2->hide();
    under->hide();
    CompactPanelLayout(panel);
    EXPECT_EQ(label1->y(), 10);
    EXPECT_EQ(edit1->y(), 10);
    EXPECT_EQ(label3->y(), 40) << "the row below moved into the gap";
    EXPECT_EQ(edit3->y(), 40);
    EXPECT_EQ(right->y(), 40) << "outside the band's columns nothing moves";
    EXPECT_EQ(under->y(), 12);

    // Moving up would put the row over a control that stays: it goes back down.
    QWidget panel2;
    panel2.resize(600, 300);
    auto* gone = new QWidget(&panel2);
    gone->setGeometry(10, 40, 200, 20);
    auto* below = new QWidget(&panel2);
    below->setGeometry(10, 70, 300, 20);
    auto* stays = new QWidget(&panel2);
    stays->setGeometry(220, 45, 100, 20); // right of the band, in the moved row's way
    gone->hide();
    CompactPanelLayout(panel2);
    EXPECT_EQ(below->y(), 70);
}

TEST(CompactPanelLayout, AFramedRadioGroupGivesUpItsFrameAndControlsOfALayoutStay)
{
    QWidget panel;
    panel.resize(400, 300);
    auto* group = new TRadioGroup(QStringLiteral("方式"), &panel);
    group->setGeometry(10, 10, 200, 60);
    auto* small = new TRadioGroup(QStringLiteral("小"), &panel);
    small->setGeometry(10, 100, 200, 25);
    CompactPanelLayout(panel);
    EXPECT_TRUE(group->isFlat());
    EXPECT_EQ(group->geometry(), QRect(10, 19, 200, 51)) << "shrinks by at most 9 pixels from the top";
    EXPECT_FALSE(small->isFlat()) << "25 pixels or less keep the frame";

    QWidget held;
    auto* layout = new QVBoxLayout(&held);
    auto* a = new QWidget;
    auto* b = new QWidget;
    layout->addWidget(a);
    layout->addWidget(b);
    held.resize(200, 200);
    a->hide();
    const QRect before = b->geometry();
    CompactPanelLayout(held);
    EXPECT_EQ(b->geometry(), before);
}

