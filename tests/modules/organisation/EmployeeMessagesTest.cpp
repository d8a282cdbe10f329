// The communication records of the employee forms: the entry's "通讯信息"
// tab (the home telephone only in the HR edition) and "修改员工通讯信息" write
// an employee's records kind by kind after his save, under the address
// book's right, which the data server checks: an operator holding it keeps
// them, one without it is offered nothing and cannot write. The navigation's
// folding panels share the height and never all stay folded.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/employees/TTAF074Form.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

constexpr int Operator = 2;
constexpr int AddressBook = 1954;
constexpr int Employees = 1903;

class EmployeeMessagesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        numberAbove({"TAX017"});
        addTwoCompanies();
        direct(QStringLiteral("DELETE FROM TAX017"));
        direct(QStringLiteral("DELETE FROM TAX019"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES "
                              "('10', 'ZB', '总部', NULL, '/10/', '/总部/', 3, 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'A1', '张一', 1), ('E2', 'A2', '张二', 1)"));
        direct(QStringLiteral("INSERT INTO TAF182 (ID, EmpNo, ComNo, Start1Dt, Start1State) VALUES (901, 'E1', '01', '2026-01-01', 1), "
                              "(902, 'E2', '01', '2026-01-01', 1)"));
        direct(QStringLiteral("INSERT INTO TAF183 (ID, EmpNo, DeptNo, Start1dt, StopUseState) VALUES (901, 'E1', '10', '2026-01-01', 1), "
                              "(902, 'E2', '10', '2026-01-01', 1)"));
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES ('1', '手机', 'SJ', 1), "
                              "('2', '家庭电话', 'JT', 1), ('3', '邮箱', 'YX', 1)"));
        direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'E1', '1', '13900000001'), "
                              "(2, 'E1', '2', '0571-1')"));
    }
    void grant(int object, std::initializer_list<const char*> handles)
    {
        for (const char* h : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '%3')").arg(Operator).arg(object).arg(QLatin1String(h)));
    }
    void logInAsOperator() { ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted); }
    // The employee form as the menu opens it, listing every employee.
    template <class Form>
    std::unique_ptr<Form> openList(const char* code)
    {
        auto form = open<Form>(code, 900, 600);
        if (!form) return nullptr;
        form->runPasswordDialog = [](QString&) { return false; };
        form->ShowAll();
        return form;
    }
    static QStringList kinds(TTAF074_ERPForm& form)
    {
        QStringList out;
        for (form.DataSetAppend.First(); !form.DataSetAppend.Eof(); form.DataSetAppend.Next())
            out << form.DataSetAppend.FieldByName(QStringLiteral("MessageClsName")).AsString();
        return out;
    }
    static QString shownValue(TTAF074_ERPForm& form, const char* kind)
    {
        return form.DataSetAppend.Lookup(QStringLiteral("MessageClsNo"), Variant(QString::fromLatin1(kind)), QStringLiteral("MessageReg")).toString();
    }
    static void enter(TTAF074_ERPForm& form, const char* kind, const QString& value)
    {
        ASSERT_TRUE(form.DataSetAppend.Locate(QStringLiteral("MessageClsNo"), Variant(QString::fromLatin1(kind))));
        form.DataSetAppend.Edit();
        form.DataSetAppend.FieldByName(QStringLiteral("MessageReg")).SetValue(value);
        form.DataSetAppend.Post();
    }
    QString record(const char* emp, const char* kind)
    {
        return text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = '%1' AND MessageClsNo = '%2'").arg(QLatin1String(emp), QLatin1String(kind)));
    }
    int records(const QString& emp) { return count(QStringLiteral("SELECT COUNT(*) FROM TAX017 WHERE ManNo = '%1'").arg(emp)); }
    // "修改员工通讯信息" on the employee's row, the values entered in its window and 确定 pressed.
    QString editInWindow(TTAF074_ERPForm& form, const char* emp, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QString::fromLatin1(emp))));
        QString caption;
        form.RunDialog = [&](TForm& window) {
            caption = window.windowTitle();
            EXPECT_TRUE(form.PanelEmpMes->isVisibleTo(&window));
            EXPECT_FALSE(form.GridAppend->ReadOnly());
            for (const auto& [kind, value] : values) enter(form, kind, QString::fromUtf8(value));
            if (auto* ok = window.findChild<TAction*>(QStringLiteral("ActEditOk"))) ok->Execute();
        };
        TAction* edit = form.Action(QStringLiteral("ActEditMes"));
        edit->actionList()->UpdateActions();
        EXPECT_TRUE(edit->isEnabled());
        edit->Execute();
        form.RunDialog = nullptr;
        return caption;
    }
};

TEST_P(EmployeeMessagesTest, TheEntryWritesTheTypedRecordsKindByKindAfterTheEmployeesSave)
{
    auto form = openList<TTAF074_ERPForm>("TAF074");
    ASSERT_TRUE(form);
    ASSERT_NE(form->PageControl1, nullptr);
    EXPECT_EQ(form->PageControl1->tabText(form->PageControl1->indexOf(form->PanelEmpMes)), QStringLiteral("通讯信息"));
    // The list shows no empty number columns.
    for (int i = 0; i < form->ResultGrid()->Columns().Count(); ++i) {
        const TColumn& c = form->ResultGrid()->Columns()[i];
        if (c.FieldName().compare(QLatin1String("EmpNo"), Qt::CaseInsensitive) == 0 || c.FieldName().compare(QLatin1String("ManNo"), Qt::CaseInsensitive) == 0)
            EXPECT_FALSE(c.Visible()) << c.FieldName().toStdString();
    }

    // A new employee: every kind but the home telephone, empty; what is typed is his after the save.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(kinds(*form), (QStringList{"手机", "邮箱"}));
    EXPECT_FALSE(form->wwDBEdit1->isVisible()) << "the number is given on save";
    EXPECT_EQ(form->AppEmpNo->text(), QString());
    type(*form, "EmpNm", QStringLiteral("王五"));
    EXPECT_EQ(form->AppEmpNo->text(), QStringLiteral("王五")) << "the name follows the typing";
    type(*form, "EmpCode", QStringLiteral("WW"));
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("10")));
    EXPECT_FALSE(form->GridAppend->ReadOnly());
    enter(*form, "1", QStringLiteral("13700000007"));
    EXPECT_FALSE(saveScreenshot(form->PageControl1->window(), QStringLiteral("employee-form-communication")).isEmpty());
    EXPECT_EQ(post(*form), QString());
    const QString wang = text(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNm = '王五'"));
    ASSERT_FALSE(wang.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = '%1'").arg(wang)), QStringLiteral("13700000007"));
    EXPECT_GT(count(QStringLiteral("SELECT ID FROM TAX017 WHERE ManNo = '%1'").arg(wang)), 1000) << "a new number";

    // An edit shows his records; clearing one removes it, a new kind adds one, the home telephone stays.
    ASSERT_TRUE(editRow(*form, "EmpNo", "E1"));
    EXPECT_EQ(form->AppEmpNo->text().left(2), QStringLiteral("张一"));
    EXPECT_EQ(shownValue(*form, "1"), QStringLiteral("13900000001"));
    enter(*form, "1", QString());
    enter(*form, "3", QStringLiteral("e1@example.com"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(record("E1", "1"), QString());
    EXPECT_EQ(record("E1", "3"), QStringLiteral("e1@example.com"));
    EXPECT_EQ(record("E1", "2"), QStringLiteral("0571-1")) << "never written by this form";
    EXPECT_EQ(records(QStringLiteral("E1")), 2);

    // Browsing, the tab is read-only and follows the list row.
    EXPECT_TRUE(form->GridAppend->ReadOnly());
}

TEST_P(EmployeeMessagesTest, TheWindowOfTheActionWritesTheCurrentEmployeesRecordsAndTheListShowsThem)
{
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('79', '通讯列', 1)"));
    auto form = openList<TTAF074_ERPForm>("TAF074");
    ASSERT_TRUE(form);
    EXPECT_EQ(editInWindow(*form, "E2", {{"1", "13600000002"}, {"3", "e2@example.com"}}), QStringLiteral("设置员工通讯信息 录入窗"));
    EXPECT_EQ(record("E2", "1"), QStringLiteral("13600000002"));
    EXPECT_EQ(record("E2", "3"), QStringLiteral("e2@example.com"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E2"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DB_MESCOL1")).AsString(), QStringLiteral("13600000002"));
    // The panel is back on its tab, read-only; a second change replaces the value, not adds one.
    EXPECT_GE(form->PageControl1->indexOf(form->PanelEmpMes), 0);
    EXPECT_TRUE(form->GridAppend->ReadOnly());
    editInWindow(*form, "E2", {{"1", "13600000003"}});
    EXPECT_EQ(record("E2", "1"), QStringLiteral("13600000003"));
    EXPECT_EQ(records(QStringLiteral("E2")), 2);

    // The HR edition offers the home telephone too, after the photo and the personal data.
    auto hr = openList<TTAF074Form>("TAF074_RL");
    ASSERT_TRUE(hr);
    ASSERT_TRUE(hr->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    ASSERT_TRUE(hr->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(kinds(*hr), (QStringList{"手机", "家庭电话", "邮箱"}));
    EXPECT_EQ(shownValue(*hr, "2"), QStringLiteral("0571-1"));
    EXPECT_EQ(hr->PageControl1->tabText(hr->PageControl1->count() - 1), QStringLiteral("通讯信息"));
    EXPECT_EQ(hr->PageControl1->tabText(0), QStringLiteral("员工相片"));
    // Its list shows the name ahead of the grouped columns, and no codes behind the names.
    int name = -1, firstGrouped = -1;
    for (int i = 0; i < hr->ResultGrid()->Columns().Count(); ++i) {
        const TColumn& c = hr->ResultGrid()->Columns()[i];
        if (c.FieldName() == u"EmpNm" && c.Visible()) name = i;
        if (firstGrouped < 0 && c.Visible() && c.Title().contains(u'|')) firstGrouped = i;
        for (const char* code : {"EmpNo", "ManNo", "ComNo", "DeptNo", "PostNo", "ListSn"})
            if (c.FieldName().compare(QLatin1String(code), Qt::CaseInsensitive) == 0) EXPECT_FALSE(c.Visible()) << code;
    }
    EXPECT_GE(name, 0);
    EXPECT_LT(name, firstGrouped);
    enter(*hr, "2", QStringLiteral("0571-2"));
    EXPECT_EQ(post(*hr), QString());
    EXPECT_EQ(record("E1", "2"), QStringLiteral("0571-2"));
}

TEST_P(EmployeeMessagesTest, AnOperatorHoldingTheAddressBookKeepsTheRecordsThroughTheServer)
{
    grant(Employees, {"101", "104", "201", "203"});
    grant(AddressBook, {"104", "201", "203"});
    logInAsOperator();
    auto form = openList<TTAF074_ERPForm>("TAF074");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->CanEditMessages());
    editInWindow(*form, "E1", {{"1", ""}, {"3", "e1@example.com"}});
    EXPECT_EQ(record("E1", "1"), QString()) << "removed";
    EXPECT_EQ(record("E1", "3"), QStringLiteral("e1@example.com")) << "added";
    editInWindow(*form, "E1", {{"3", "e1@example.org"}});
    EXPECT_EQ(record("E1", "3"), QStringLiteral("e1@example.org")) << "changed";

    // A new employee's records go with his save.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EmpNm", QStringLiteral("赵六"));
    type(*form, "EmpCode", QStringLiteral("ZL"));
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("10")));
    enter(*form, "1", QStringLiteral("13500000005"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo IN (SELECT EmpNo FROM TAF074 WHERE EmpNm = '赵六')")),
              QStringLiteral("13500000005"));
}

TEST_P(EmployeeMessagesTest, AnOperatorWithoutTheAddressBookIsOfferedNothingAndTheServerRefusesHisWrites)
{
    grant(Employees, {"101", "104", "201", "203"});
    logInAsOperator();
    auto form = openList<TTAF074_ERPForm>("TAF074");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->CanEditMessages());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    TAction* edit = form->Action(QStringLiteral("ActEditMes"));
    edit->actionList()->UpdateActions();
    EXPECT_FALSE(edit->isEnabled());

    // He still saves the employee; the records are shown, not typed, and stay.
    ASSERT_TRUE(editRow(*form, "EmpNo", "E1"));
    EXPECT_TRUE(form->GridAppend->ReadOnly());
    type(*form, "EmpCode", QStringLiteral("ZY"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT EmpCode FROM TAF074 WHERE EmpNo = 'E1'")), QStringLiteral("ZY"));
    EXPECT_EQ(record("E1", "1"), QStringLiteral("13900000001"));

    // Forced past the form, the server refuses and nothing is written.
    form->LoadMessageValues(QStringLiteral("E1"));
    enter(*form, "1", QStringLiteral("13000000000"));
    enter(*form, "3", QStringLiteral("x@example.com"));
    boxes.requests.clear();
    EXPECT_FALSE(form->SaveMessageValues(QStringLiteral("E1")));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("员工通讯信息没有保存：")));
    EXPECT_EQ(record("E1", "1"), QStringLiteral("13900000001"));
    EXPECT_EQ(records(QStringLiteral("E1")), 2);
}

TEST_P(EmployeeMessagesTest, TheFoldingPanelsShareTheNavigationAndTheLastOneFoldedOpensTheNext)
{
    auto form = make<TTAF074Form>();
    form->resize(900, 640);
    TvqFoldingPanel* panels[] = {form->TopFold, form->MidFold, form->BotFold};
    for (TvqFoldingPanel* p : panels) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->Expanded());
    }
    const auto settle = [&] { QCoreApplication::processEvents(); form->PanelNagavition->layout()->activate(); };
    settle();
    const int whole = form->PanelNagavition->height();
    // All three open: a third each.
    for (TvqFoldingPanel* p : panels) EXPECT_NEAR(p->height(), whole / 3, 12) << p->objectName().toStdString();
    // The company folded: the departments a third, the classes the rest; the company's title on top.
    form->TopFold->SetExpanded(false);
    settle();
    EXPECT_EQ(form->TopFold->height(), form->TopFold->FoldedHeight());
    EXPECT_LT(form->TopFold->y(), form->MidFold->y());
    EXPECT_NEAR(form->MidFold->height(), (whole - form->TopFold->height()) / 3, 12);
    EXPECT_GT(form->BotFold->height(), form->MidFold->height());
    // The departments folded too: the classes fill the navigation, folded titles above.
    form->MidFold->SetExpanded(false);
    settle();
    EXPECT_GT(form->BotFold->height(), whole - 2 * form->TopFold->FoldedHeight() - 12);
    // The last open one folded: the next in the cycle (company after classes) opens.
    form->BotFold->SetExpanded(false);
    EXPECT_TRUE(form->TopFold->Expanded());
    EXPECT_FALSE(form->MidFold->Expanded());
    form->TopFold->SetExpanded(false);
    EXPECT_TRUE(form->MidFold->Expanded());

    // The ERP edition has the two: folding the company while the departments are folded opens
    // them; folding the departments while the company is folded leaves both folded.
    auto erp = make<TTAF074_ERPForm>();
    EXPECT_FALSE(erp->BotFold->isVisibleTo(erp.get()));
    erp->MidFold->SetExpanded(false);
    erp->TopFold->SetExpanded(false);
    EXPECT_TRUE(erp->MidFold->Expanded());
    erp->MidFold->SetExpanded(false);
    EXPECT_FALSE(erp->TopFold->Expanded());
    EXPECT_FALSE(erp->MidFold->Expanded());
}

TEST_P(EmployeeMessagesTest, TheUserDragsTheSplitterBetweenCompanyAndDepartment)
{
    auto form = make<TTAF074_ERPForm>();
    form->resize(900, 640);
    const auto settle = [&] { QCoreApplication::processEvents(); form->PanelNagavition->layout()->activate(); QCoreApplication::processEvents(); };
    settle();
    QSplitter* splitter = form->SplitterNavigation;
    ASSERT_NE(splitter, nullptr);
    const int whole = splitter->height();
    // The company a third, the departments the rest.
    EXPECT_NEAR(form->TopFold->height(), whole / 3, 12);
    EXPECT_NEAR(form->MidFold->height(), whole * 2 / 3, 12);
    // The handle between them dragged 80 pixels down, with the mouse.
    QSplitterHandle* handle = splitter->handle(splitter->indexOf(form->MidFold));
    ASSERT_TRUE(handle && handle->isVisible());
    const int before = form->TopFold->height();
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(0, 80), handle->mapToGlobal(grip + QPoint(0, 80)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 80));
    settle();
    EXPECT_NEAR(form->TopFold->height(), before + 80, 4);
    EXPECT_NEAR(form->TopFold->height() + form->MidFold->height(), whole - splitter->handleWidth(), 4);
    // A taller window keeps the company's share the user chose, not a third.
    form->resize(900, 840);
    settle();
    EXPECT_GT(form->TopFold->height(), splitter->height() / 3 + 40);
    // A fold shares the height anew: the departments fill what the company's title leaves.
    form->TopFold->SetExpanded(false);
    settle();
    EXPECT_EQ(form->TopFold->height(), form->TopFold->FoldedHeight());
    EXPECT_NEAR(form->MidFold->height(), splitter->height() - form->TopFold->height() - splitter->handleWidth(), 4);
}

} // namespace

ORVIA_BOTH_BACKENDS(EmployeeMessagesTest);
