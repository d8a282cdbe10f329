// Column classes of a grid kept per operator in the account set: the
// column-class dialog, the routine module forms store a class with, and the
// tab bar that switches a form's grid between its classes.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/controls/TFieldGroupNavi.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/dialogs/ColumnClasses.h"
#include "framework/dialogs/TDialogFilterColumnEx.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEx.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ColumnClassesTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        dm->LoginInfo.LoginID = 7;
        dm->LoginInfo.HandlerNo = "E7";
        TGetDataThread loader(*dm);
        loader.WaitFor();
        ASSERT_EQ(loader.Error(), QString());
        for (const char* f : {"PrdNo", "PrdNm", "Num", "Price", "Memo"}) {
            data.CreateField(QString::fromLatin1(f), ftString, 20);
            data.FieldByName(QString::fromLatin1(f)).SetDisplayLabel(QString::fromLatin1(f) + "T");
        }
        data.CreateDataSet();
        form.setObjectName("TAF068Form");
        auto* box = new QVBoxLayout(&form);
        grid = new TDBGrid(&form);
        grid->setObjectName("DBGridEh1");
        box->addWidget(grid);
        grid->SetDataSet(&data);
    }

    QString stored()
    {
        return scalar("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = 'E7' AND IndividuationType = 19 AND "
                      "FormsMark = 'TAF068Form' AND TableMark = 'TAF068FormDBGridEh1'")
            .toString();
    }
    void store(const QString& text) { dm->LayoutStore().saveColumnSchemes("E7", "TAF068Form", "TAF068FormDBGridEh1", text); }
    static QStringList entries(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QStringList visibleColumns() const
    {
        QStringList out;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i].Visible()) out << grid->Columns()[i].FieldName();
        return out;
    }
    // Answers the next class-name dialog with the name (or cancels it).
    static void answerName(const QString& name, bool ok = true)
    {
        QTimer::singleShot(0, [name, ok] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == "ClassNameDialog" && w->isVisible()) {
                    w->findChild<QLineEdit*>("ClassGroupName")->setText(name);
                    w->findChild<QPushButton*>(ok ? "btnYes" : "btnCancel")->click();
                    return;
                }
        });
    }

    std::unique_ptr<TDM> dm;
    TDataSet data;
    TForm form;
    TDBGrid* grid = nullptr;
};

TEST_P(ColumnClassesTest, TheFirstCallMakesTheStandardClassAtOnceWithEveryColumnShown)
{
    TDialogFilterColumnEx dialog(dm->LayoutStore(), dm->Phrases.get());
    dialog.Prepare(*grid, nullptr, nullptr, 0, QString(), "DBGridEh1", "TAF068Form", "E7");
    EXPECT_EQ(stored(), "标准模式||PrdNo,PrdNm,Num,Price,Memo") << "written before the dialog is even confirmed";
    EXPECT_EQ(dialog.ClassTabControl->count(), 1);
    EXPECT_FALSE(dialog.ClassTabControl->isVisibleTo(&dialog)) << "one class needs no tabs";
    EXPECT_EQ(entries(dialog.lbUnselect), (QStringList{"PrdNoT", "PrdNmT", "NumT", "PriceT", "MemoT"}));
    EXPECT_FALSE(dialog.ActEditClass->isEnabled());
    EXPECT_FALSE(dialog.ActDelClass->isEnabled()) << "the standard class can be neither renamed nor deleted";
}

TEST_P(ColumnClassesTest, StoredClassesShowInTheirOrderAChangedClassHoldsItsTabAndOkWritesEveryClass)
{
    store("标准模式||;简要|Memo|Price,PrdNo");
    TDialogFilterColumnEx dialog(dm->LayoutStore());
    dialog.Prepare(*grid, nullptr, nullptr, 1, QString(), "DBGridEh1", "TAF068Form", "E7");
    ASSERT_EQ(dialog.CurrentClassName(), "简要");
    EXPECT_EQ(entries(dialog.lbUnselect), (QStringList{"PriceT", "PrdNoT"})) << "the stored order";
    EXPECT_EQ(entries(dialog.lbSelected), (QStringList{"MemoT"}));
    EXPECT_EQ(entries(dialog.lbUnVisible), (QStringList{"PrdNmT", "NumT"})) << "named in neither list: hidden";

    dialog.lbUnselect->item(1)->setSelected(true);
    dialog.actUp->trigger();
    ASSERT_TRUE(dialog.Modified());
    dialog.ClassTabControl->setCurrentIndex(0);
    EXPECT_EQ(dialog.CurrentClassName(), "简要") << "changes are written before another class is shown";

    dialog.BitBtn1Click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(dialog.CurrentPage, "简要");
    EXPECT_EQ(stored(), "标准模式||;简要|Memo|PrdNo,Price");
    dialog.ClassTabControl->setCurrentIndex(0);
    EXPECT_EQ(dialog.CurrentClassName(), "标准模式") << "after OK the tabs change again";
    EXPECT_EQ(entries(dialog.lbUnselect).size(), 5);
}

TEST_P(ColumnClassesTest, ClassesAreAddedRenamedAndDeletedWithTheirNamesChecked)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    store("标准模式||;简要|Memo|Price,PrdNo;明细||Num");
    TDialogFilterColumnEx dialog(dm->LayoutStore());
    dialog.Prepare(*grid, nullptr, nullptr, 0, QString(), "DBGridEh1", "TAF068Form", "E7");

    answerName("简要");
    dialog.ActAddClassExecute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, "已经存在名称相同的分页。");
    EXPECT_EQ(dialog.ClassTabControl->count(), 3);

    answerName("汇总");
    dialog.ActAddClassExecute();
    EXPECT_EQ(dialog.CurrentPage, "汇总");
    EXPECT_EQ(stored(), "标准模式||PrdNo,PrdNm,Num,Price,Memo;简要|Memo|Price,PrdNo;明细||Num;汇总||PrdNo,PrdNm,Num,Price,Memo")
        << "a new class shows every column";

    dialog.ClassTabControl->setCurrentIndex(1);
    answerName("简要二");
    dialog.ActEditClassExecute();
    EXPECT_EQ(dialog.ClassTabControl->tabText(1), "简要二");
    EXPECT_EQ(stored(), "标准模式||PrdNo,PrdNm,Num,Price,Memo;简要二|Memo|Price,PrdNo;明细||Num;汇总||PrdNo,PrdNm,Num,Price,Memo")
        << "only the renamed class changes";

    boxes.answers = {IDCANCEL, IDOK};
    dialog.ActDelClassExecute();
    EXPECT_EQ(boxes.requests.last().text, "您确实想删除简要二分类模式吗？");
    EXPECT_EQ(dialog.ClassTabControl->count(), 4) << "cancelled";
    dialog.ActDelClassExecute();
    EXPECT_EQ(stored(), "标准模式||PrdNo,PrdNm,Num,Price,Memo;明细||Num;汇总||PrdNo,PrdNm,Num,Price,Memo");
    EXPECT_EQ(dialog.CurrentClassName(), "标准模式");
}

TEST_P(ColumnClassesTest, DeletingTheLastClassLeavesAFreshStandardClass)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    store("简要|Memo|Price");
    TDialogFilterColumnEx dialog(dm->LayoutStore());
    dialog.Prepare(*grid, nullptr, nullptr, 0, QString(), "DBGridEh1", "TAF068Form", "E7");
    dialog.ActDelClassExecute();
    EXPECT_EQ(stored(), "标准模式||PrdNo,PrdNm,Num,Price,Memo") << "with every column, so that applying it shows them";
    EXPECT_EQ(dialog.ClassTabControl->count(), 1);
}

TEST(ColumnClassNames, TheNameDialogRefusesWhatTheStoredTextCannotHold)
{
    const std::pair<QString, QString> cases[] = {
        {"", "必须填写分类名称!"},      {"  ", "必须填写分类名称!"},
        {"a;b", "分类名称不能存在分号!"}, {"a|b", "分类名称不能存在单竖线!"},
        {"简要 视图", ""},
    };
    for (const auto& [name, refusal] : cases) EXPECT_EQ(TDialogFilterColumnEx::NameRefusal(name), refusal) << name.toStdString();
}

TEST_P(ColumnClassesTest, ModuleFormsStoreAClassOnlyIntoTheirOwnRowOrANewOne)
{
    grid->Columns().FindColumnByField("Memo")->SetVisible(false);
    ASSERT_TRUE(SaveGridColumnClass(*grid, "TAF068Form", "DBGridEh1", "E7", dm->LayoutStore(), "简要"));
    EXPECT_EQ(stored(), "简要|Memo|PrdNo,PrdNm,Num,Price") << "no row yet: a row with only that class";
    grid->Columns().FindColumnByField("Price")->SetVisible(false);
    EXPECT_FALSE(SaveGridColumnClass(*grid, "TAF068Form", "DBGridEh1", "E7", dm->LayoutStore(), "无此分类"));
    EXPECT_EQ(stored(), "简要|Memo|PrdNo,PrdNm,Num,Price") << "a class the row does not hold changes nothing";
    ASSERT_TRUE(SaveGridColumnClass(*grid, "TAF068Form", "DBGridEh1", "E7", dm->LayoutStore(), "简要"));
    EXPECT_EQ(stored(), "简要|Price,Memo|PrdNo,PrdNm,Num");
}

// Names are values of the query, whatever they hold: a "%2" in a form's or an
// operator's name finds that row again and writes no second one.
TEST_P(ColumnClassesTest, NamesHoldingPlaceholdersReadAndWriteTheirOwnRow)
{
    IGridLayoutStore& store = dm->LayoutStore();
    store.saveColumnSchemes("E%2", "F%3orm", "T%1", "甲||PrdNo");
    store.saveColumnSchemes("E%2", "F%3orm", "T%1", "乙||PrdNo");
    EXPECT_EQ(store.loadColumnSchemes("E%2", "F%3orm", "T%1"), "乙||PrdNo");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAS068 WHERE HandlerNo = 'E%2'").toInt(), 1);
}

TEST_P(ColumnClassesTest, TheTabBarAppliesTheChosenClassAndTellsTheLayoutKeeper)
{
    store("标准模式||;简要|Memo|Price,PrdNo");
    TInterCurGrid current;
    auto* keeper = new TGridEx(&form, grid, current, dm->LayoutStore(), "E7");
    TFieldGroupNavi navi(dm->LayoutStore(), &form);
    navi.SetLayoutKeeper(keeper);
    navi.LoadGroups("E7", "TAF068Form", nullptr);
    navi.RefreshTabs();
    EXPECT_TRUE(navi.TabPanel->isVisibleTo(&form)) << "two classes: the bar shows";
    EXPECT_EQ(navi.CurrentClass(), "标准模式");
    EXPECT_EQ(keeper->SchemeName, "标准模式");

    navi.TabControl->setCurrentIndex(1);
    EXPECT_EQ(keeper->SchemeName, "简要");
    EXPECT_EQ(visibleColumns(), (QStringList{"Price", "PrdNo"}));

    grid->Columns().FindColumnByField("PrdNo")->SetIndex(0);
    navi.SaveCurrentPage();
    EXPECT_EQ(stored(), "标准模式||;简要|Memo|PrdNo,Price") << "the side list stays, the shown ones follow the grid";

    store("简要|Memo|Price,PrdNo");
    navi.RefreshTabs();
    EXPECT_FALSE(navi.TabPanel->isVisibleTo(&form)) << "one class: no bar";
}

TEST_P(ColumnClassesTest, TheDialogRoutineAnswersTheChosenClassOrNothingAfterACancel)
{
    store("标准模式||;简要|Memo|Price,PrdNo");
    auto press = [](const char* button) {
        QTimer::singleShot(0, [button] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->findChild<QPushButton*>(button)->click();
        });
    };
    TGroupProcess groups(QStringLiteral("TAF068Form"), grid);
    press("BitBtn1");
    EXPECT_EQ(ShowFilterColumnDialog(*grid, dm->LayoutStore(), "E7", 1, QString(), &groups, "DBGridEh1", "TAF068Form"), "简要");
    press("btnCancel");
    EXPECT_EQ(ShowFilterColumnDialog(*grid, dm->LayoutStore(), "E7", 0, QString(), nullptr, "DBGridEh1", "TAF068Form"), QString());
}

ORVIA_BOTH_BACKENDS(ColumnClassesTest);

} // namespace
