// The page rights dialog over a real account set: the pages of an object with
// their operations as tick columns, the rights held (those of operations no
// longer offered left out), a tab per page, editing with its snapshot,
// operators chosen anew, and a save that replaces the shown pages' rights;
// one page, no page, an operator who administers nothing else; the opening
// routine and the rights setting form's entry; a picture.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/forms/rights/RightsViews.h"
#include "framework/forms/rights/TDetailPagePepoFrm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>

using namespace orvia;
using namespace orvia::testing;

namespace {

class PageRightsFormTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES "
                              "('0003', 'E3', '张三', 1), ('0004', 'E4', '李四', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3), (4, '0004', 3)"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104'), (3, %1, '104'), "
                              "(4, %1, '104')")
                   .arg(Receipts));
        direct(QStringLiteral("INSERT INTO TAQ020 (ObjectNo, SepPagesNo, SepPagesName, ListNo) VALUES "
                              "(%1, 'HTFJ', '附件', 2), (%1, 'HTTK', '条款', 1)")
                   .arg(Receipts));
        direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo IN ('101', '102', '208')"));
        direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('101', '增行'), ('102', '删行'), ('208', '票据')"));
        // 208 belongs to the bank bills, which the product does not use.
        direct(QStringLiteral("INSERT INTO TAQ015 (ObjectNo, SepPagesNo, HandleNo, ListNo) VALUES "
                              "(%1, 'HTTK', '102', 2), (%1, 'HTTK', '101', 1), (%1, 'HTTK', '208', 3), (%1, 'HTFJ', '101', 1)")
                   .arg(Receipts));
        direct(QStringLiteral("DELETE FROM TAQ016"));
        direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES "
                              "(2, %1, 'HTTK', '102'), (3, %1, 'HTFJ', '101'), (3, %1, 'HTTK', '999'), (3, %1, 'HTTK', '208')")
                   .arg(Receipts));
    }
    std::unique_ptr<TDetailPagePepoFrm> open(int objectNo, const QString& pages)
    {
        auto form = std::make_unique<TDetailPagePepoFrm>();
        form->setDataModule(dm.get());
        form->Load(objectNo, pages);
        form->show();
        return form;
    }
    static QStringList fields(TDataSet& ds)
    {
        QStringList out;
        for (int i = 0; i < ds.FieldCount(); ++i) out << ds.Fields(i).FieldName();
        return out;
    }
    // Each row: the employee and his ticked columns.
    static QStringList rows(TDataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QString row = ds.FieldByName(QStringLiteral("EmpNo")).AsString();
            for (int i = 2; i < ds.FieldCount(); ++i)
                if (ds.Fields(i).AsBoolean()) row += u' ' + ds.Fields(i).FieldName();
            out << row;
        }
        return out;
    }
    static QStringList shownTitles(TDBGrid& grid)
    {
        QStringList out;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i].Visible()) out << grid.Columns()[i].Title();
        return out;
    }
    static QStringList tabs(QTabBar& bar)
    {
        QStringList out;
        for (int i = 0; i < bar.count(); ++i) out << bar.tabText(i);
        return out;
    }
    QStringList stored()
    {
        QStringList out;
        auto r = db->query(QStringLiteral("SELECT LoginID, SepPagesNo, HandleNo FROM TAQ016 ORDER BY LoginID, SepPagesNo, HandleNo"));
        while (r->next()) out << r->getString(0) + u':' + r->getString(1).trimmed() + u'=' + r->getString(2).trimmed();
        return out;
    }
    static void tick(TDataSet& ds, const char* empNo, const char* field, bool on)
    {
        ASSERT_TRUE(ds.Locate(QStringLiteral("EmpNo"), QString::fromLatin1(empNo)));
        ds.Edit();
        ds.FieldByName(QString::fromLatin1(field)).SetAsBoolean(on);
        ds.Post();
    }
};

TEST_P(PageRightsFormTest, RightsOfEveryPageAreShownEditedAndSavedWhole)
{
    auto form = open(Receipts, QString());
    TDataSet& grid = form->ResultDataSet;
    EXPECT_EQ(form->windowTitle(), dm->GetBillKindName(dm->GetBillKindOfObject(Receipts)) + QStringLiteral("细表权限"));
    EXPECT_EQ(form->Pages(), QStringList({"HTTK", "HTFJ"}));
    EXPECT_EQ(fields(grid), QStringList({"EmpNo", "EmpNm", "HTTK_F101", "HTTK_F102", "HTFJ_F101"}))
        << "pages and operations in their order, the bank bills' operation left out";
    EXPECT_EQ(rows(grid), QStringList({"0002 HTTK_F102", "0003 HTFJ_F101"})) << "an operation no page offers is not shown";
    EXPECT_EQ(form->ChosenEmployees(), QStringList({"0002", "0003"}));
    EXPECT_EQ(tabs(*form->TabControl1), QStringList({"全部", "条款", "附件"}));
    EXPECT_EQ(form->CurrentPage(), QStringLiteral("AllPage"));
    EXPECT_EQ(shownTitles(*form->DBGridEh1), QStringList({"姓名", "条款|增行", "条款|删行", "附件|增行"}));
    EXPECT_EQ(form->DBGridEh1->FrozenCols(), 1);
    EXPECT_TRUE(form->CanAdminister());
    EXPECT_TRUE(form->ActSetDetailPope->isVisible());
    EXPECT_TRUE(form->ActClose->isVisible());
    EXPECT_FALSE(form->ActOK->isVisible());

    // A page's tab: its columns titled by the operation alone.
    form->SelectPage(QStringLiteral("HTTK"));
    EXPECT_EQ(form->CurrentPage(), QStringLiteral("HTTK"));
    EXPECT_EQ(shownTitles(*form->DBGridEh1), QStringList({"姓名", "增行", "删行"}));

    // Editing: the tab stays; "全选" ticks the page's columns of every row; "取消" puts the ticks back.
    form->StartEditing();
    EXPECT_EQ(form->Mode(), TDetailPagePepoFrm::Editing);
    EXPECT_TRUE(form->ActOK->isVisible() && form->ActSelectEmp->isVisible() && form->ActCancel->isVisible());
    EXPECT_FALSE(form->ActClose->isVisible() || form->ActUnSelectAll->isVisible());
    form->SelectPage(QStringLiteral("AllPage"));
    EXPECT_EQ(form->CurrentPage(), QStringLiteral("HTTK"));
    EXPECT_EQ(form->TabControl1->tabText(form->TabControl1->currentIndex()), QStringLiteral("条款"));
    form->SetAllTicks(true);
    EXPECT_EQ(rows(grid), QStringList({"0002 HTTK_F101 HTTK_F102", "0003 HTTK_F101 HTTK_F102 HTFJ_F101"}));
    EXPECT_TRUE(form->ActUnSelectAll->isVisible());
    EXPECT_FALSE(form->ActSelectAll->isVisible());
    form->CancelEditing();
    EXPECT_EQ(form->Mode(), TDetailPagePepoFrm::Viewing);
    EXPECT_EQ(rows(grid), QStringList({"0002 HTTK_F102", "0003 HTFJ_F101"}));

    // Operators chosen anew among those holding a right on the object: one
    // leaves, a new one comes with nothing ticked.
    form->StartEditing();
    QStringList offered, preset;
    form->ChooseEmployees = [&](TDataSet& candidates, QStringList& chosen) {
        for (candidates.First(); !candidates.Eof(); candidates.Next())
            offered << candidates.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        preset = chosen;
        chosen = {QStringLiteral("0003"), QStringLiteral("0004")};
        return true;
    };
    form->SelectEmployees();
    offered.sort();
    EXPECT_EQ(offered, QStringList({"0002", "0003", "0004"}));
    EXPECT_EQ(preset, QStringList({"0002", "0003"}));
    EXPECT_EQ(rows(grid), QStringList({"0003 HTFJ_F101", "0004"}));
    ASSERT_TRUE(grid.Locate(QStringLiteral("EmpNo"), QStringLiteral("0004")));
    EXPECT_EQ(grid.FieldByName(QStringLiteral("EmpNm")).AsString(), QStringLiteral("李四"));
    tick(grid, "0004", "HTTK_F101", true);

    // The save replaces every right of the shown pages: the operator taken
    // out loses his, and so do the operations not offered.
    ASSERT_TRUE(form->Save()) << lastBox().toStdString();
    EXPECT_EQ(lastBox(), QStringLiteral("保存成功!"));
    EXPECT_EQ(form->Mode(), TDetailPagePepoFrm::Viewing);
    EXPECT_EQ(stored(), QStringList({"3:HTFJ=101", "4:HTTK=101"}));

    // The picture of the dialog while editing every page.
    form->SelectPage(QStringLiteral("AllPage"));
    form->StartEditing();
    form->resize(720, 360);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("page-rights-setting")).isEmpty());
    form->CancelEditing();
}

TEST_P(PageRightsFormTest, OnePageNoPageAndAnOperatorWhoAdministersNothingHere)
{
    // One page asked for: no "全部" tab, that page current.
    {
        auto form = open(Receipts, QStringLiteral("HTFJ"));
        EXPECT_EQ(tabs(*form->TabControl1), QStringList{"附件"});
        EXPECT_EQ(form->CurrentPage(), QStringLiteral("HTFJ"));
        EXPECT_EQ(fields(form->ResultDataSet), QStringList({"EmpNo", "EmpNm", "HTFJ_F101"}));
        EXPECT_EQ(rows(form->ResultDataSet), QStringList{"0003 HTFJ_F101"});
        // Saving the one page leaves the other page's rights alone.
        form->StartEditing();
        tick(form->ResultDataSet, "0003", "HTFJ_F101", false);
        ASSERT_TRUE(form->Save()) << lastBox().toStdString();
        EXPECT_EQ(stored(), QStringList({"2:HTTK=102", "3:HTTK=208", "3:HTTK=999"}));
    }
    // No pages: no tabs, no rows, no operation columns; "全选" only swaps its buttons.
    {
        auto form = open(Invoices, QString());
        EXPECT_FALSE(form->TabControl1->isVisible());
        EXPECT_EQ(fields(form->ResultDataSet), QStringList({"EmpNo", "EmpNm"}));
        EXPECT_TRUE(form->ResultDataSet.IsEmpty());
        form->StartEditing();
        boxes.requests.clear();
        form->SetAllTicks(true);
        EXPECT_TRUE(boxes.requests.isEmpty());
        EXPECT_TRUE(form->ActUnSelectAll->isVisible());
    }
    // An operator of another system sees the rights but cannot set them.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '3' WHERE LoginID = 2"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    {
        auto form = open(Receipts, QString());
        EXPECT_FALSE(form->CanAdminister());
        EXPECT_FALSE(form->ActSetDetailPope->isVisible());
        form->StartEditing();
        EXPECT_EQ(form->Mode(), TDetailPagePepoFrm::Viewing);
        EXPECT_FALSE(form->Save());
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
}

TEST_P(PageRightsFormTest, TheRoutineOpensTheDialogOnTheObjectsPages)
{
    EXPECT_THROW(ShowDetailPagePope(QStringLiteral("x"), QString()), Exception);
    TvqRootForm owner;
    owner.setDataModule(dm.get());
    QStringList pages;
    QTimer::singleShot(0, &owner, [&] {
        auto* dialog = qobject_cast<TDetailPagePepoFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        pages = dialog->Pages();
        dialog->ActClose->trigger();
    });
    ShowDetailPagePope(QString::number(Receipts), QStringLiteral("HTTK"), &owner);
    EXPECT_EQ(pages, QStringList{"HTTK"});
}

// The rights setting form offers "细表权限" on an object with detail pages
// and opens the dialog on all of them.
TEST_P(PageRightsFormTest, TheRightsSettingFormOpensTheObjectsPages)
{
    for (const int object : {Invoices, Receipts}) {
        modules::system::TTAQ001_PopeForm form;
        form.setDataModule(dm.get());
        form.OpenForObject(object);
        form.show();
        TAction* pages = form.findChild<TAction*>(QStringLiteral("ActSetDetailPope"));
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->isVisible(), object == Receipts) << object;
        if (object != Receipts) continue;
        EXPECT_EQ(pages->text(), QStringLiteral("细表权限"));
        QStringList shown;
        QTimer::singleShot(0, &form, [&] {
            auto* dialog = qobject_cast<TDetailPagePepoFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->Pages();
            dialog->ActClose->trigger();
        });
        pages->trigger();
        EXPECT_EQ(shown, QStringList({"HTTK", "HTFJ"}));
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(PageRightsFormTest);
