// Choosing operators and objects for rights over a real account set: the
// operator dialog making operators of employees moved into the chosen list
// (or refusing to), the confirmation before an unfixed operation setting,
// the object dialog of a copy offering the source operator's objects alone,
// the rights setting form's batch choice of objects and application, a copy
// of rights, and restrictions and operations set in two linked steps.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/system/SystemModule.h"
#include "modules/system/rights/OperatorChooser.h"
#include "modules/system/rights/TTAQ001_AffirmHandlerObjectFrm.h"
#include "modules/system/rights/TTAQ001_AllForm.h"
#include "modules/system/rights/TTAQ001_SelectObjectForm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QTextEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Seeds three employees beside the base fixture's data. 0003 gets the login 3 and the right 104 on
// the invoices, while 0004 and 0005 have no login. In the operator dialog an operator is therefore
// listed by login, as "3", and a plain employee by a minus sign and the employee number, as
// "-0004".
class OperatorChoiceTest : public RightsFormsTest {
protected:
    // The early return is needed because a skip or a fatal failure in the base SetUp only leaves
    // that function. Without the check, the inserts below would run against a database or data
    // module that may not have been set up.
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterPickers();
        registerSystemModule();
        for (const char* row : {"('0003', 'E3', '张三', 1)", "('0004', 'E4', '李四', 1)", "('0005', 'E5', '王五', 1)"})
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ") + QString::fromUtf8(row));
        // Only 0003 is linked to a login, which is what divides operators from employees in the
        // tests. The right on the invoices makes operator 3 usable as the source of a copy.
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
        // Replaces the question for a new operator's first password, so that no window waits for
        // input. The names it was asked for stay in askedFor, and an empty askedFor afterwards
        // proves that the question was not reached. The lambda holds this fixture's address, so
        // TearDown has to remove it.
        SetFirstPasswordQuestion([this](QWidget*, const QString& names) {
            askedFor = names;
            return std::optional<QString>(QStringLiteral("secret1"));
        });
    }
    void TearDown() override
    {
        // The callback outlives the test unless it is cleared, and it would then write into a
        // destroyed fixture. The login number goes back to 1 because some tests switch to operator
        // 2. The null check covers a base SetUp that stopped before making the data module.
        SetFirstPasswordQuestion(nullptr);
        if (dm) dm->LoginInfo.LoginID = 1;
        RightsFormsTest::TearDown();
    }
    // Reads the login from the database rather than from a form. An empty string means that the
    // employee has no operator row, and the tests use that to show that nobody was registered.
    QString loginOf(const char* empNo)
    {
        auto row = db->query(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '%1'").arg(QString::fromLatin1(empNo)));
        return row->next() ? row->getString(0).trimmed() : QString();
    }
    // Runs `work` on the dialog once it is shown.
    template <class Dialog>
    static void whenShown(QWidget* owner, std::function<void(Dialog*)> work)
    {
        // A zero timer fires once an event loop runs, which here is the loop of the modal dialog.
        // The call must therefore come before the blocking call that opens the dialog. The active
        // modal window is tried first, then a child of the owner. A failed ASSERT leaves only this
        // lambda, so results are passed out through captured variables and checked after the
        // blocking call.
        QTimer::singleShot(0, owner, [owner, work] {
            Dialog* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!d) d = owner->findChild<Dialog*>();
            ASSERT_NE(d, nullptr);
            work(d);
        });
    }
    QString askedFor;
};

// Answers the modal windows as they come up, each kind once, in any nesting.
class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;
    // Polls from a timer because a modal window blocks the test body while its own event loop
    // still delivers timeouts. The driver has to exist before the blocking call and live until it
    // returns.
    ModalDriver()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // A window that was already answered stays active until it closes, and the following
            // ticks must not spend another step on it. Two steps for one class thus need two
            // separate windows.
            if (!w || w == m_last) return;
            for (auto& [name, step] : m_steps)
                if (w->inherits(name.constData()) && step) {
                    // Everything the loop needs is settled before the step runs. A moved-from
                    // std::function has no specified state, so the slot is emptied by hand to keep
                    // it from running twice. The step may itself call on(), which can reallocate
                    // the vector and leave name and step dangling, hence the return straight after
                    // the call.
                    m_last = w;
                    Step run = std::move(step);
                    step = nullptr;
                    run(w);
                    return;
                }
        });
        m_timer.start();
    }
    // The name is compared through QObject::inherits, so it must be the full meta-object name with
    // its namespaces, and derived classes match too. Steps for the same class are used up in the
    // order they were added.
    void on(const char* className, Step step) { m_steps.emplace_back(QByteArray(className), std::move(step)); }

private:
    QTimer m_timer;
    // A QPointer turns null when its window is destroyed, so a later dialog that happens to get
    // the same address is not mistaken for the answered one.
    QPointer<QWidget> m_last;
    std::vector<std::pair<QByteArray, Step>> m_steps;
};

// Walks the chosen list through its three cases: an operator moves silently, an employee moves
// after a yes and gets a login, and a refused question moves nothing. The pick dialog runs inside
// ChooseOperators, so the lambda registered first does the work and the checks on the database
// follow once the call returns.
TEST_P(OperatorChoiceTest, EmployeesMovedIntoTheChoiceBecomeOperatorsFirst)
{
    QWidget owner;
    QStringList offered;
    int questions = 0;
    whenShown<TPickDialog>(&owner, [&](TPickDialog* d) {
        offered = d->CandidateIds();
        // The number of boxes is taken before the move, so boxes from earlier steps do not count.
        // Moving "3" must leave it unchanged.
        questions = int(boxes.requests.size());
        ASSERT_TRUE(d->SetCurrentId(QStringLiteral("3")));
        d->AddCurrent();
        EXPECT_EQ(int(boxes.requests.size()), questions) << "an operator moves without a question";
        boxes.fallback = IDYES;
        ASSERT_TRUE(d->SetCurrentId(QStringLiteral("-0004")));
        d->AddCurrent();
        EXPECT_EQ(lastBox(), QStringLiteral("“李四”不是操作者，是否将其设置为操作者？"));
        // Moving all: the question names only the employees who are no operators.
        boxes.fallback = IDNO;
        // Operator 2 and employee 0005 are still on the left here. The question names only 王五, yet
        // the no stops the whole move: operator 2 needs no question and stays behind as well, so
        // the chosen list keeps its two entries.
        d->AddAll();
        EXPECT_EQ(lastBox(), QStringLiteral("以下员工不是操作者:\n王五\n\n是否将其设置为操作者？"));
        EXPECT_EQ(d->ChosenIds().size(), 2) << "refused: nothing more moved";
        d->AcceptSelection();
    });
    const std::optional<QStringList> chosen = ChooseOperators(&owner, dm.get(), OperatorChoice{});
    EXPECT_TRUE(offered.contains(QStringLiteral("2")) && offered.contains(QStringLiteral("-0005")));
    EXPECT_FALSE(offered.contains(QStringLiteral("1"))) << "the super user is nobody's to choose";
    // The new login is given out during the dialog, so it is looked up instead of being written as
    // a fixed number. The result must hold this login in place of "-0004", after "3" in the order
    // of choosing.
    const QString made = loginOf("0004");
    ASSERT_FALSE(made.isEmpty()) << "李四 is an operator now";
    EXPECT_EQ(askedFor, QStringLiteral("李四"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (QStringList{"3", made}));
    EXPECT_TRUE(loginOf("0005").isEmpty());

    // Operators alone, some left out.
    OperatorChoice only;
    // Without employees the entries with a minus sign disappear, and the exclusion removes 3. That
    // leaves 2 and the login made above, which also shows that the new operator is read from the
    // database on the next opening. Rejecting the dialog gives an empty optional rather than an
    // empty list.
    only.employeesToo = false;
    only.excluded = {QStringLiteral("3")};
    whenShown<TPickDialog>(&owner, [&](TPickDialog* d) {
        offered = d->CandidateIds();
        d->reject();
    });
    EXPECT_FALSE(ChooseOperators(&owner, dm.get(), only).has_value());
    EXPECT_EQ(offered, (QStringList{"2", made}));
}

TEST_P(OperatorChoiceTest, AnOperatorWithoutTheRegisterRightMakesNoOperatorAndAnEmptyChoiceIsRefused)
{
    // Both the connection's login and the number in the data module are switched, so that the
    // rights are judged for operator 2. TearDown puts the number back.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    QWidget owner;
    bool selfShown = true;
    whenShown<TPickDialog>(&owner, [&](TPickDialog* d) {
        // Every question would be answered with yes, so the refusal below comes from the missing
        // right and not from a declined question. The first AcceptSelection has nothing chosen. It
        // leaves the dialog open, which lets the same lambda go on.
        boxes.fallback = IDYES;
        d->AcceptSelection();
        EXPECT_EQ(lastBox(), QStringLiteral("请选择操作者！"));
        ASSERT_TRUE(d->SetCurrentId(QStringLiteral("-0005")));
        d->AddCurrent();
        EXPECT_EQ(lastBox(), QStringLiteral("您没有新增操作者的权限!"));
        EXPECT_TRUE(d->ChosenIds().isEmpty());
        // "本人" takes the operator's own row.
        auto* self = d->findChild<QPushButton*>(QStringLiteral("BtnSelectSelf"));
        ASSERT_NE(self, nullptr);
        // The button's state is read while the dialog still exists and is checked after
        // ChooseOperators returns.
        selfShown = !self->isHidden();
        self->click();
        EXPECT_EQ(d->ChosenIds(), QStringList{"2"});
        d->AcceptSelection();
    });
    const std::optional<QStringList> chosen = ChooseOperators(&owner, dm.get(), OperatorChoice{});
    EXPECT_TRUE(selfShown);
    EXPECT_EQ(chosen.value_or(QStringList()), QStringList{"2"});
    EXPECT_TRUE(loginOf("0005").isEmpty());
    EXPECT_TRUE(askedFor.isEmpty());
}

// The last argument of Execute is false here, which puts the confirmation window before the
// setting form. The return value tells the two ways out apart: 0 when the confirmation is
// cancelled, and the setting form's own result, mrCancel in the second half, once that form was
// reached.
TEST_P(OperatorChoiceTest, AnUnfixedSettingIsConfirmedFirstAndACancelledConfirmationShowsNothing)
{
    TTAQ001_SetPopeForm form;
    form.setDataModule(dm.get());
    QStringList shownOperators, shownObjects;
    bool nameRow = true;
    whenShown<TTAQ001_AffirmHandlerObjectFrm>(&form, [&](TTAQ001_AffirmHandlerObjectFrm* a) {
        // Both datasets are walked to the end and copied into lists, because the confirmation
        // window is gone by the time the checks run. Logins "2,3" and the number of the receipts
        // must appear there as names.
        for (a->DataSetHandler.First(); !a->DataSetHandler.Eof(); a->DataSetHandler.Next())
            shownOperators << a->DataSetHandler.FieldByName(QStringLiteral("Name")).AsString();
        for (a->DataSetObject.First(); !a->DataSetObject.Eof(); a->DataSetObject.Next())
            shownObjects << a->DataSetObject.FieldByName(QStringLiteral("Name")).AsString();
        nameRow = !a->PanApplyName->isHidden();
        a->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
    });
    EXPECT_EQ(form.Execute(TTAQ001_SetPopeForm::ByOperator, QString(), QStringLiteral("2,3"), QString::number(Receipts),
                           QString(), QStringLiteral("Modify"), false),
              0);
    EXPECT_EQ(shownOperators, (QStringList{"采购员", "张三"}));
    EXPECT_EQ(shownObjects, QStringList{"进货单"});
    EXPECT_FALSE(nameRow) << "only an application has a name";
    EXPECT_FALSE(form.isVisible());

    // Confirmed, the setting form opens for what the confirmation holds.
    QString caption;
    whenShown<TTAQ001_AffirmHandlerObjectFrm>(&form, [&](TTAQ001_AffirmHandlerObjectFrm* a) {
        EXPECT_FALSE(a->PanApplyName->isHidden());
        a->EditApplyName1->setText(QStringLiteral("补开权限"));
        // Queued before the OK click, so it is still waiting when the confirmation closes and runs
        // in the event loop of the setting form that follows. The caption is read there, and the
        // form is then ended with mrCancel so that Execute can return.
        QTimer::singleShot(0, &form, [&] {
            caption = form.windowTitle();
            form.setModalResult(mrCancel);
        });
        a->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_EQ(form.Execute(TTAQ001_SetPopeForm::ByOperator, QString(), QStringLiteral("2"), QString::number(Receipts),
                           QString(), QStringLiteral("Apply"), false),
              mrCancel);
    EXPECT_EQ(form.EditApplyName1->text(), QStringLiteral("补开权限"));
    EXPECT_EQ(form.GetOperators(), QStringLiteral("2"));
    EXPECT_TRUE(caption.contains(QStringLiteral("采购员"))) << caption.toStdString();
}

// Covers two ways of narrowing a choice of objects, by the source of a copy and by the batch
// choice of the rights form, and then the application's name prompt and the help questions on the
// same form.
TEST_P(OperatorChoiceTest, ACopyOffersTheSourcesObjectsAloneAndTheBatchChoiceNarrowsTheRights)
{
    TTAQ001_SelectHandlerObjectForm copy;
    copy.setDataModule(dm.get());
    copy.SetCopySource(QStringLiteral("3")); // holds a right on the invoices of system 3 alone
    copy.Init(QString(), QString(), {});
    QStringList systems;
    // Each tree item carries its system number in the user role, so the list shows which branches
    // remain. System 3 holds the invoices, on which the source has its right. System 2 has none of
    // the source's objects at this point and must be absent.
    for (QTreeWidgetItemIterator it(copy.ObjectTreeView); *it; ++it) systems << (*it)->data(0, Qt::UserRole).toString();
    EXPECT_TRUE(systems.contains(QStringLiteral("3")));
    EXPECT_FALSE(systems.contains(QStringLiteral("2"))) << "a system without the source's objects goes";
    copy.SelectSystem(QStringLiteral("3"));
    EXPECT_EQ(copy.Candidates(), QStringList{QString::number(Invoices)});

    // Both objects in system 2: the batch choice keeps the rows of the chosen one.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 2)").arg(Invoices));
    TTAQ001_PopeForm form;
    form.setDataModule(dm.get());
    form.show();
    form.SelectSystem(QStringLiteral("2"));
    form.SelectOperator(2);
    ASSERT_EQ(form.PopeOperDataSet.RecordCount(), 2);
    QStringList offered;
    form.BeforeDialog = [&](QWidget* dialog) {
        auto* objects = qobject_cast<TTAQ001_SelectHandlerObjectForm*>(dialog);
        ASSERT_NE(objects, nullptr);
        // BeforeDialog is called before the dialog runs, so the choice and the click are put off
        // until its event loop is turning. The dialog pointer is captured by value because the
        // local variable is gone by then.
        QTimer::singleShot(0, objects, [&, objects] {
            objects->SelectSystem(QStringLiteral("2"));
            offered = objects->Candidates();
            objects->SetChosen(QString::number(Invoices), true);
            objects->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    };
    form.BatchSelect();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(form.BatchObjects(), QStringList{QString::number(Invoices)});
    ASSERT_EQ(form.PopeOperDataSet.RecordCount(), 1);
    EXPECT_EQ(form.PopeOperDataSet.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Invoices);

    // An application is named first; cancelled, nothing follows and no administrator is asked for.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // Taken just before the call, so an unchanged count after the name prompt is rejected proves
    // that no message or question followed.
    const qsizetype before = boxes.requests.size();
    bool asked = false;
    QTimer::singleShot(0, &form, [&] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        asked = true;
        input->reject();
    });
    form.ApplyRights();
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxes.requests.size(), before);

    // Help the installation lacks leads to the question of the help centre.
    boxes.fallback = IDNO;
    for (auto [action, question] : {std::pair{"VQ_2_ActHelpCol", "该对象没有字段说明，是否进入帮助中心？"},
                                    {"VQ_2_ActHelpVideo", "该对象没有视频介绍，是否进入帮助中心？"}}) {
        auto* a = form.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        EXPECT_EQ(lastBox(), QString::fromUtf8(question));
    }
}

// Runs a whole copy through one Execute call: pick the source, choose the objects, pick the
// targets, save the restriction, post the rights. Operator 3 gives the right 104 and a restriction
// to company 01, and operator 2 must end up with both while the source loses nothing.
TEST_P(OperatorChoiceTest, ACopyGivesTheSourcesRightsAndRestrictionsToTheTargets)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    // The row was inserted directly, behind the dataset's back. Closing the dataset drops what it
    // has already read, so that the new setting is seen when it is opened again.
    dm->DataSetTAS114.Close();
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComNm, StopUseState) VALUES ('01', '总公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (3, %1, '01', '-1', '-1')")
               .arg(Invoices));
    boxes.fallback = IDYES;
    TTAQ001_SetPopeForm form;
    form.setDataModule(dm.get());
    QStringList sources;
    QString leashCaption;
    int companyScope = -1;
    ModalDriver driver;
    // Answers the first of two pick dialogs of the same class. The source is a single choice, so
    // making it current is enough, whereas the targets below must be moved into the chosen list.
    // The second step is added only when the object dialog appears, after this one has been used
    // up.
    driver.on("orvia::TPickDialog", [&](QWidget* w) {
        auto* d = static_cast<TPickDialog*>(w);
        sources = d->CandidateIds();
        ASSERT_TRUE(d->SetCurrentId(QStringLiteral("3")));
        d->AcceptSelection();
    });
    form.BeforeDialog = [&](QWidget* dialog) {
        if (auto* objects = qobject_cast<TTAQ001_SelectHandlerObjectForm*>(dialog)) {
            objects->SelectSystem(QStringLiteral("3"));
            objects->SetChosen(QString::number(Invoices), true);
            QTimer::singleShot(0, objects, [objects] { objects->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
            // Then the targets.
            driver.on("orvia::TPickDialog", [](QWidget* w) {
                auto* d = static_cast<TPickDialog*>(w);
                d->SetCurrentId(QStringLiteral("2"));
                d->AddCurrent();
                d->AcceptSelection();
            });
        } else if (auto* leash = qobject_cast<TTAQ001_SetLeashForm*>(dialog)) {
            leashCaption = leash->windowTitle();
            companyScope = leash->ComGroup->checkedId();
            // The caption and the company scope can be read at once, but the save closes the
            // dialog and so has to wait until it is running.
            QTimer::singleShot(0, leash, [leash] { leash->ActSaveLeash->trigger(); });
        }
    };
    driver.on("orvia::modules::system::TTAQ001_SetPopeForm", [&](QWidget*) { form.ActPost->trigger(); });
    EXPECT_EQ(form.Execute(TTAQ001_SetPopeForm::ByOperator, QString(), QString(), QString(), QString(), QStringLiteral("CopyPope"),
                           false),
              mrOk)
        << lastBox().toStdString();
    EXPECT_EQ(sources, (QStringList{"2", "3"})) << "the source is an operator holding rights";
    EXPECT_EQ(form.SourceOperator(), QStringLiteral("3"));
    EXPECT_EQ(leashCaption, QStringLiteral("设置复制的约束"));
    EXPECT_EQ(companyScope, int(TTAQ001_SetLeashForm::Chosen)) << "the source's restriction is offered";
    EXPECT_EQ(rights(2, Invoices), QSet<QString>{"104"});
    auto row = db->query(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = 2 AND ObjectNo = %1").arg(Invoices));
    ASSERT_TRUE(row->next()) << "the copy keeps the restriction";
    EXPECT_EQ(row->getString(0).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(rights(3, Invoices), QSet<QString>{"104"}) << "the source keeps his";
}

// The window keeps its two steps in order: a missing restriction must be agreed to in Init, and
// the operations open after the restriction is saved. Declining makes Init return false with no
// restriction form created.
TEST_P(OperatorChoiceTest, RestrictionsComeBeforeOperationsInTheTwoStepWindow)
{
    // Operator 2 holds a right on the invoices without a restriction.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(Invoices));
    TTAQ001_AllForm form;
    form.setDataModule(dm.get());
    const QString invoices = QString::number(Invoices);
    boxes.fallback = IDNO;
    EXPECT_FALSE(form.Init(0, QString(), QString(), QStringLiteral("2"), QStringLiteral("销售发票"), invoices, invoices));
    EXPECT_EQ(lastBox(), QStringLiteral("设置操作前必须先设置约束，是否继续？"));
    EXPECT_EQ(form.LeashForm(), nullptr) << "declined: nothing is prepared";

    boxes.fallback = IDYES;
    ASSERT_TRUE(form.Init(0, QString(), QString(), QStringLiteral("2"), QStringLiteral("销售发票"), invoices, invoices));
    EXPECT_TRUE(form.OnLeashStep());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("约束申请"));
    form.ShowOperStep();
    EXPECT_EQ(lastBox(), QStringLiteral("请先保存约束！"));
    EXPECT_TRUE(form.OnLeashStep());

    // Saving the restriction leads to the operations.
    form.LeashForm()->ActSaveLeash->trigger();
    EXPECT_FALSE(form.OnLeashStep());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("操作申请"));
    TDataSet& matrix = form.PopeForm()->PopeOperDataSet;
    ASSERT_EQ(matrix.RecordCount(), 1);
    // The matrix has one column per operation, named f and the operation's number, so f104 stands
    // for the right 104. It starts ticked from the row inserted above. Clearing and posting it
    // must delete that right, while the restriction saved in the first step stays.
    matrix.Edit();
    EXPECT_TRUE(matrix.FieldByName(QStringLiteral("f104")).AsBoolean());
    matrix.FieldByName(QStringLiteral("f104")).SetAsBoolean(false);
    matrix.Post();
    form.PopeForm()->ActPost->trigger();
    EXPECT_TRUE(rights(2, Invoices).isEmpty());
    auto row = db->query(QStringLiteral("SELECT COUNT(*) FROM TAQ010 WHERE LoginID = 2 AND ObjectNo = %1").arg(Invoices));
    ASSERT_TRUE(row->next());
    EXPECT_EQ(row->getString(0), QStringLiteral("1")) << "the restriction saved in the first step";
    // Posting removed the right, so it is put back before the next Init. The restriction row is
    // still there, which is why this Init asks nothing.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(Invoices));

    // With every restriction in place nothing is asked; an examination still
    // reaches the operations only through saving the restrictions.
    const qsizetype asked = boxes.requests.size();
    ASSERT_TRUE(form.Init(0, QString(), QStringLiteral("ExamApply"), QStringLiteral("2"), QStringLiteral("销售发票"), invoices,
                          invoices));
    EXPECT_EQ(boxes.requests.size(), asked);
    EXPECT_TRUE(form.OnLeashStep());
    form.ShowOperStep();
    EXPECT_EQ(lastBox(), QStringLiteral("请先保存约束！"));

    // The object chooser of the rights form keeps to the branch it starts on.
    TTAQ001_SelectObjectForm objects;
    objects.setDataModule(dm.get());
    // A known system limits the tree to that one branch. An unknown one must not leave the tree
    // empty, so the chooser then shows several branches.
    objects.Init(QString(), QStringLiteral("2"), {});
    QStringList systems;
    for (QTreeWidgetItemIterator it(objects.ObjectTreeView); *it; ++it) systems << (*it)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(systems, QStringList{"2"});
    objects.Init(QString(), QStringLiteral("no such system"), {});
    EXPECT_GT(objects.ObjectTreeView->topLevelItemCount(), 1);
}

// Operator 2 has a right on the invoices but no restriction, so ticking the object opens the
// restriction dialog. An object stays chosen only if the restriction was saved.
TEST_P(OperatorChoiceTest, TickingAnObjectOffersTheRestrictionsTheTargetsLack)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(Invoices));
    TTAQ001_SelectHandlerObjectForm dialog;
    dialog.setDataModule(dm.get());
    dialog.SetTargets(QStringLiteral("2"), QStringLiteral("Modify"));
    int shown = 0;
    dialog.BeforeDialog = [&](QWidget* w) {
        auto* leash = qobject_cast<TTAQ001_SetLeashForm*>(w);
        ASSERT_NE(leash, nullptr);
        // The third showing saves; the others are closed.
        const bool save = ++shown == 3;
        QTimer::singleShot(0, leash, [leash, save] {
            if (save) leash->ActSaveLeash->trigger();
            else leash->setModalResult(mrCancel);
        });
    };
    dialog.Init(QString(), QString(), {});
    dialog.SelectSystem(QStringLiteral("3"));
    // Closed without a restriction, then declined: the object is not chosen.
    boxes.answers = {IDNO};
    dialog.SetChosen(QString::number(Invoices), true);
    EXPECT_EQ(lastBox(), QStringLiteral("采购员没有销售发票的约束，\n\n是否进行设置？"));
    EXPECT_TRUE(dialog.Values().isEmpty());
    // Closed again, asked again, saved the second time: chosen.
    boxes.answers = {IDYES, IDYES};
    dialog.SetChosen(QString::number(Invoices), true);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(dialog.Values(), QString::number(Invoices));
}

TEST_P(OperatorChoiceTest, RowsOfARestrictionSettingAreMarkedAgainAfterTheNextChange)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 2)").arg(Invoices));
    boxes.fallback = IDYES;
    TTAQ001_PopeForm form;
    form.setDataModule(dm.get());
    form.show();
    form.SelectSystem(QStringLiteral("2"));
    form.SelectOperator(2);
    TDataSet& matrix = form.PopeOperDataSet;
    ASSERT_EQ(matrix.RecordCount(), 2);
    // Walks the whole matrix and so leaves its cursor at the end. It collects the objects whose
    // rows are ticked, to compare the marks after the rights were read again.
    auto markedObjects = [&] {
        QStringList out;
        for (matrix.First(); !matrix.Eof(); matrix.Next())
            if (matrix.FieldByName(QStringLiteral("IfEdit")).AsBoolean()) out << matrix.FieldByName(QStringLiteral("ObjectNo")).AsString();
        return out;
    };
    // Only the receipts are ticked out of two rows. After the restriction is saved and the next
    // change has read the matrix afresh, exactly this mark must be back, and the invoices must
    // stay unmarked.
    ASSERT_TRUE(matrix.Locate(QStringLiteral("ObjectNo"), Receipts));
    matrix.Edit();
    matrix.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(true);
    matrix.Post();
    ModalDriver driver;
    driver.on("orvia::modules::system::TTAQ001_SetLeashForm",
              [](QWidget* w) { static_cast<TTAQ001_SetLeashForm*>(w)->ActSaveLeash->trigger(); });
    form.ModifyLeash();
    // The next change reads the rights again and marks the restricted object's row again.
    driver.on("orvia::modules::system::TTAQ001_SetPopeForm",
              [](QWidget* w) { static_cast<TTAQ001_SetPopeForm*>(w)->ActPost->trigger(); });
    form.ModifyRights();
    EXPECT_EQ(markedObjects(), QStringList{QString::number(Receipts)});
}

TEST_P(OperatorChoiceTest, AnUnfixedSettingAsksForTheRestrictionsItsPairsLack)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    boxes.fallback = IDYES;
    TTAQ001_SetPopeForm form;
    form.setDataModule(dm.get());
    int restrictionShown = 0;
    bool saveRestriction = false;
    // Closes or saves the restriction dialog according to saveRestriction, and counts the
    // showings. The flag is copied when the dialog comes up, so a later change of the variable
    // does not affect a timer already queued.
    form.BeforeDialog = [&](QWidget* w) {
        if (auto* leash = qobject_cast<TTAQ001_SetLeashForm*>(w)) {
            ++restrictionShown;
            const bool save = saveRestriction;
            QTimer::singleShot(0, leash, [leash, save] {
                if (save) leash->ActSaveLeash->trigger();
                else leash->setModalResult(mrCancel);
            });
        }
    };
    bool settingShown = false;
    // Each run gets its own driver, because a step is used up by the first window it answers. The
    // driver ends with the lambda, after Execute has returned.
    auto run = [&] {
        ModalDriver driver;
        driver.on("orvia::modules::system::TTAQ001_AffirmHandlerObjectFrm",
                  [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
        driver.on("orvia::modules::system::TTAQ001_SetPopeForm", [&](QWidget*) {
            settingShown = true;
            form.setModalResult(mrCancel);
        });
        return form.Execute(TTAQ001_SetPopeForm::ByOperator, QString(), QStringLiteral("2"), QString::number(Invoices), QString(),
                            QStringLiteral("Modify"), false);
    };
    // Closing the restriction dialog once ends Execute with 0, even though every question would be
    // answered with yes. The dialog is not offered a second time, and the setting form is not
    // reached.
    EXPECT_EQ(run(), 0) << "the restriction was not set";
    EXPECT_EQ(restrictionShown, 1);
    EXPECT_FALSE(settingShown);
    saveRestriction = true;
    EXPECT_EQ(run(), mrCancel);
    EXPECT_EQ(restrictionShown, 2);
    EXPECT_TRUE(settingShown);
    // With the restriction in place it is not asked again.
    settingShown = false;
    EXPECT_EQ(run(), mrCancel);
    EXPECT_EQ(restrictionShown, 2);
    EXPECT_TRUE(settingShown);
}

TEST_P(OperatorChoiceTest, AnApplicationPutsTheStepButtonsIntoTheStepsAndOtherModesBackOnTop)
{
    // Gives operator 3 a restriction on the invoices, so that Init has nothing to ask in the modes
    // below.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (3, %1, '-1')").arg(Invoices));
    TTAQ001_AllForm form;
    form.setDataModule(dm.get());
    const QString invoices = QString::number(Invoices);
    auto inside = [&](const char* button, QWidget* step) {
        auto* b = form.findChild<QWidget*>(QString::fromLatin1(button));
        return b && step && step->isAncestorOf(b);
    };
    QWidget* top = form.findChild<QWidget*>(QStringLiteral("PanTop"));
    // The same form is initialised again and again, with the application mode both before and
    // after another one. This shows that the buttons move into the steps, back to the top panel
    // and into the steps again, not just that they start in the right place.
    for (const char* mode : {"Apply", "", "Apply", "ExamApply"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(form.Init(0, QString(), QString::fromLatin1(mode), QStringLiteral("3"), QStringLiteral("销售发票"), invoices,
                              invoices));
        const bool apply = QLatin1String(mode) == QLatin1String("Apply");
        EXPECT_EQ(inside("BtnSetOper", form.LeashForm()), apply) << "操作设置 where the restriction form saves";
        EXPECT_EQ(inside("BtnSetLeash", form.PopeForm()), apply) << "约束设置 beside the operation form's save";
        EXPECT_EQ(inside("BtnSetOper", top), !apply);
        EXPECT_EQ(inside("BtnSetLeash", top), !apply);
    }
    // An application takes the restriction entered in its first step along.
    ASSERT_TRUE(form.Init(0, QString(), QStringLiteral("Apply"), QStringLiteral("3"), QStringLiteral("销售发票"), invoices, invoices));
    EXPECT_TRUE(form.LeashForm()->Applying());
    // The six months are typed in but not saved. In other modes ShowOperStep refuses an unsaved
    // restriction. For an application it goes on and hands the entry to the operation form as a
    // single record in FDataSetLash.
    form.LeashForm()->TimeGroup->button(TTAQ001_SetLeashForm::MovingMonths)->setChecked(true);
    form.LeashForm()->MonthEdit->setText(QStringLiteral("6"));
    form.ShowOperStep();
    TDataSet& kept = form.PopeForm()->FDataSetLash;
    ASSERT_TRUE(kept.Active());
    ASSERT_EQ(kept.RecordCount(), 1);
    EXPECT_EQ(kept.FieldByName(QStringLiteral("LeashMonth")).AsString(), QStringLiteral("6"));
}

// Starts with operator 3 and the invoices, a pair that already has its restriction. Adding
// operator 2 creates one new pair, and the setting form must ask for that pair alone.
TEST_P(OperatorChoiceTest, ChangesInsideTheSettingFormAskOnlyForTheNewPairsAndARefusalUndoesThem)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    dm->DataSetTAS114.Close();
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (3, %1, '-1', '-1', '-1')")
               .arg(Invoices));
    TTAQ001_SetPopeForm form;
    form.setDataModule(dm.get());
    form.Init(TTAQ001_SetPopeForm::ByOperator, QString(), QStringLiteral("3"), QString::number(Invoices),
              QStringLiteral("销售发票"), QStringLiteral("Modify"), QStringLiteral("4"));
    // The restriction panel shows the current row's restriction when asked to.
    form.ShowLeash();
    // ShowLeash only brings up the check box. The panel stays hidden until the box is ticked, and
    // its text and heading then follow the current row.
    EXPECT_FALSE(form.CheckBoxShowLeash->isHidden());
    EXPECT_TRUE(form.PanLeash->isHidden());
    form.CheckBoxShowLeash->setChecked(true);
    EXPECT_FALSE(form.PanLeash->isHidden());
    EXPECT_FALSE(form.MemoLeash->toPlainText().isEmpty());
    EXPECT_EQ(form.LabelLeashName->text(), QStringLiteral("销售发票约束"));

    int restrictionShown = 0;
    bool saveRestriction = false;
    form.BeforeDialog = [&](QWidget* w) {
        if (auto* leash = qobject_cast<TTAQ001_SetLeashForm*>(w)) {
            ++restrictionShown;
            EXPECT_EQ(leash->Operators(), QStringLiteral("2")) << "only the new operator is asked for";
            const bool save = saveRestriction;
            QTimer::singleShot(0, leash, [leash, save] {
                if (save) leash->ActSaveLeash->trigger();
                else leash->setModalResult(mrCancel);
            });
        }
    };
    QStringList offered;
    // Opens the operator dialog of the form, adds operator 2 if it can be made current, and
    // accepts. Once 2 is chosen already, it accepts the list unchanged, which the last call relies
    // on.
    auto choose = [&] {
        whenShown<TPickDialog>(&form, [&](TPickDialog* d) {
            offered = d->CandidateIds();
            // Operator 2 is added unless chosen already.
            if (d->SetCurrentId(QStringLiteral("2"))) d->AddCurrent();
            d->AcceptSelection();
        });
        return form.SelectOperators();
    };
    EXPECT_FALSE(choose()) << "the new operator's restriction was not set";
    EXPECT_FALSE(offered.contains(QStringLiteral("4"))) << "an excluded operator is not offered";
    EXPECT_EQ(restrictionShown, 1);
    // Operator 2 had been added when the restriction dialog was closed, so the form has to go back
    // to "3" and report no changed restriction. The second attempt saves and gives "3,2", with the
    // new operator at the end.
    EXPECT_EQ(form.GetOperators(), QStringLiteral("3")) << "the refused change is undone";
    EXPECT_FALSE(form.LeashChanged);
    saveRestriction = true;
    boxes.fallback = IDYES;
    EXPECT_TRUE(choose());
    EXPECT_EQ(restrictionShown, 2);
    EXPECT_EQ(form.GetOperators(), QStringLiteral("3,2"));
    EXPECT_TRUE(form.LeashChanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010 WHERE LoginID = 2 AND ObjectNo = %1").arg(Invoices)).toInt(), 1);
    // The pairs checked already are not asked for again.
    EXPECT_TRUE(choose());
    EXPECT_EQ(restrictionShown, 2);
}

// A TEST_P body runs only once its suite is instantiated, and this line does so for every test
// above.
ORVIA_BOTH_BACKENDS(OperatorChoiceTest);

} // namespace
