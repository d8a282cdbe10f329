// "责任中心" from the "资金管理" menu over the demo account set: a centre is
// saved numbered, in use and with its texts trimmed, never with a name or
// short name another centre has; its companies are set as chosen (the same
// choice writes nothing, a refused choice keeps the old links) and its
// departments linked by period, several at once, changed by the link and
// deleted after the question.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/dutycentre/TTCB026Form.h"
#include "modules/cash/dutycentre/TTCB026_ReleDeptDlg.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class DutyCentresTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    std::unique_ptr<TTCB026Form> opened(const char* code)
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<TTCB026Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        widget.release();
        std::unique_ptr<TTCB026Form> owned(form);
        owned->resize(1100, 700);
        owned->show();
        QApplication::processEvents();
        return owned;
    }
    QString centre(TTCB026Form& form, const char* name, const char* code)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "DutyCenterName", QString::fromUtf8(name));
        type(form, "DutyCenterCode", QString::fromLatin1(code));
        return post(form);
    }
    QString links(const char* sql) { return rows(QString::fromUtf8(sql)).join(u';'); }
    // The department links as "department/start/end" by department, the end "-" while open.
    QString deptLinks()
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT DeptNo, StartYearMonth, EndYearMonth FROM TCB027 ORDER BY DeptNo"));
        QStringList out;
        const auto day = [](const TField& f) { return f.IsNull() ? QStringLiteral("-") : f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")); };
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed() + u'/' + day(rows->Fields(1)) + u'/' + day(rows->Fields(2));
        return out.join(u';');
    }
    // The companies chosen in the chooser, as the user ticks them.
    void chooseCompanies(TTCB026Form& form, const char* companies)
    {
        form.runComChooser = [companies](TvqLookUpComboBox2& chooser) {
            if (*companies) chooser.SetValues(QString::fromLatin1(companies));
            else chooser.SetValue(QString());
            return true;
        };
        form.SetReleCom();
    }
};

TEST_P(DutyCentresTest, ACentreIsSavedNumberedInUseAndUniqueByNameAndShortName)
{
    auto form = opened("TCB026");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(centre(*form, " 华东中心 ", "HD "), QString());
    EXPECT_EQ(links("SELECT DutyCenterName || '/' || DutyCenterCode || '/' || StopUseState FROM TCB026"), QStringLiteral("华东中心/HD/1"));
    EXPECT_FALSE(text(QStringLiteral("SELECT DutyCenterNo FROM TCB026")).isEmpty()) << "numbered from the sequence";
    EXPECT_TRUE(centre(*form, "华东中心", "HB").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_TRUE(centre(*form, "华北中心", "HD").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_TRUE(centre(*form, "华北中心", "").endsWith(QStringLiteral(" 没有填写！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB026")), 1);
    // The second code opens the same form.
    EXPECT_NE(opened("TCB026_2"), nullptr);
}

TEST_P(DutyCentresTest, TheCompaniesAndDepartmentsOfACentreAreSetInOneWriteEach)
{
    auto form = opened("TCB026");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(centre(*form, "华东中心", "HD"), QString());
    ASSERT_FALSE(form->CurrentCentre().isEmpty());

    chooseCompanies(*form, "01,02");
    EXPECT_EQ(links("SELECT ComNo FROM TCB032 ORDER BY ComNo"), QStringLiteral("01;02"));
    EXPECT_EQ(form->datasetReleCom.RecordCount(), 2);
    const QString ids = links("SELECT ID FROM TCB032 ORDER BY ID");
    chooseCompanies(*form, "02,01");
    EXPECT_EQ(links("SELECT ID FROM TCB032 ORDER BY ID"), ids) << "the same choice writes nothing";
    // A failed write keeps the old links: the server refuses a company that does not exist.
    boxes.requests.clear();
    chooseCompanies(*form, "01,99");
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(links("SELECT ComNo FROM TCB032 ORDER BY ComNo"), QStringLiteral("01;02"));
    chooseCompanies(*form, "");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB032")), 0) << "an empty choice removes every company";

    const QString other = text(QStringLiteral("SELECT MIN(DeptNo) FROM TAF066 WHERE DeptNo <> '030101'"));
    ASSERT_FALSE(other.isEmpty());
    // Without a department the dialog refuses; two departments give two links, the end open.
    form->runDeptDialog = [&](TTCB026_ReleDeptDlg& dialog) {
        boxes.requests.clear();
        EXPECT_FALSE(dialog.Accept().isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择部门！"));
        dialog.ReleDeptNo->SetValues(QStringLiteral("030101,") + other);
        dialog.ReleStartYearMonth->setDate(QDate(2026, 11, 17));
        return dialog.Accept().isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    form->AddReleDept();
    QStringList expected{QStringLiteral("030101/2026-11-01/-"), other + QStringLiteral("/2026-11-01/-")};
    expected.sort();
    EXPECT_EQ(deptLinks(), expected.join(u';')) << "months are kept as their first day";
    EXPECT_EQ(form->datasetRele.RecordCount(), 2);

    // "变更" stores the link's months by its ID; the department stays.
    ASSERT_TRUE(form->datasetRele.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("030101"))));
    form->runDeptDialog = [](TTCB026_ReleDeptDlg& dialog) {
        EXPECT_FALSE(dialog.ReleDeptNo->isEnabled());
        dialog.EndSet->setChecked(true);
        dialog.ReleEndYearMonth->setDate(QDate(2027, 3, 9));
        return dialog.Accept().isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    form->ChangeReleDept();
    EXPECT_TRUE(deptLinks().contains(QStringLiteral("030101/2026-11-01/2027-03-01"))) << deptLinks().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB027 WHERE EndYearMonth IS NULL")), 1);

    ASSERT_TRUE(form->datasetRele.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("030101"))));
    boxes.answers = {IDOK};
    form->DelReleDept();
    EXPECT_EQ(links("SELECT DeptNo FROM TCB027"), other);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("duty-centres")).isEmpty());

    // A centre a receipt names stays; once no bill names it, it goes with its links.
    chooseCompanies(*form, "01");
    const QString no = form->CurrentCentre();
    direct(QStringLiteral("UPDATE TCB001 SET DutyCenterNo = '%1' WHERE GathBN = 'XSK2612230001'").arg(no));
    EXPECT_FALSE(deleteRow(*form, "DutyCenterNo", no.toLatin1().constData()).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB026")), 1);
    direct(QStringLiteral("UPDATE TCB001 SET DutyCenterNo = NULL WHERE GathBN = 'XSK2612230001'"));
    EXPECT_EQ(deleteRow(*form, "DutyCenterNo", no.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB026")) + count(QStringLiteral("SELECT COUNT(*) FROM TCB027")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCB032")),
              0);
}

ORVIA_BOTH_BACKENDS(DutyCentresTest);

} // namespace
