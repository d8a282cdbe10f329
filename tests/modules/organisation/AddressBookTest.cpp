// The staff address book on both backends: every employee a row and every
// communication kind a column (contacts of unknown employees left out); an
// employee's records are replaced by what the entry rows hold (a cleared
// one removed, none written without an employee), the entry rows never
// grow, the staff filter keeps the chosen employee and narrows the combos,
// and the export writes a SYLK file of its own name each time.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/contacts/TTAX017Form.h"
#include "modules/organisation/contacts/TTAX017Rule.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "platform/core/Gbk.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

class AddressBookTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        numberAbove({"TAX017"});
        direct(QStringLiteral("DELETE FROM TAX017"));
        direct(QStringLiteral("DELETE FROM TAX019"));
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES "
                              "('M1', '手机', 'SJ', 1), ('M2', '邮箱', 'YX', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('A1', 'AY', '安一', 1), ('A2', 'AE', '安二', 0), "
                              "('A3', 'AS', '安三', 1)"));
        direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'A1', 'M1', '13800000001'), "
                              "(2, 'A1', 'M2', 'a1@example.com'), (3, 'GONE', 'M1', '13899999999'), (4, 'A2', 'M2', 'a2@example.com')"));
    }
    QString cellOf(TTAX017Form& form, const char* emp, const char* column)
    {
        if (!form.DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(QString::fromLatin1(emp)))) return QStringLiteral("(no row)");
        return form.DataSetCommu.FieldByName(QString::fromLatin1(column)).AsString();
    }
    QStringList shown(TTAX017Form& form)
    {
        QStringList out;
        for (form.DataSetCommu.First(); !form.DataSetCommu.Eof(); form.DataSetCommu.Next())
            out << form.DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString();
        out.sort();
        return out.filter(QRegularExpression(QStringLiteral("^A")));
    }
    static void enter(TTAX017Form& form, const char* kind, const QString& value)
    {
        ASSERT_TRUE(form.DataSetAppend.Locate(QStringLiteral("MessageClsNo"), Variant(QString::fromLatin1(kind))));
        form.DataSetAppend.Edit();
        form.DataSetAppend.FieldByName(QStringLiteral("MessageReg")).SetValue(value);
        form.DataSetAppend.Post();
    }
    int contacts(const char* emp) { return count(QStringLiteral("SELECT COUNT(*) FROM TAX017 WHERE ManNo = '%1'").arg(QLatin1String(emp))); }
};

TEST_P(AddressBookTest, TheSheetHasAColumnAKindAndTheEmployeesInServiceFirst)
{
    auto form = make<TTAX017Form>();
    EXPECT_EQ(form->ResultGrid()->DataSet(), &form->DataSetCommu);
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("M1")).DisplayLabel(), QStringLiteral("手机"));
    EXPECT_EQ(shown(*form), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")})) << "in service, the employee without a contact too";
    EXPECT_EQ(cellOf(*form, "A1", "M2"), QStringLiteral("a1@example.com"));
    EXPECT_TRUE(cellOf(*form, "A3", "M1").isEmpty());
    EXPECT_EQ(cellOf(*form, "GONE", "M1"), QStringLiteral("(no row)"));

    // Another staff filter keeps the chosen employee when he is still shown and narrows the combos.
    ASSERT_TRUE(form->DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A3"))));
    form->SetStaffFilter(2);
    EXPECT_EQ(shown(*form).size(), 3);
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString(), QStringLiteral("A3"));
    form->SetStaffFilter(3);
    EXPECT_EQ(shown(*form), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(form->LabelAppEmp->text(), QStringLiteral("离职员工:"));
    EXPECT_TRUE(form->AppEmpNo->Filter().contains(QStringLiteral("'A2'")));
    EXPECT_FALSE(form->AppEmpNo->Filter().contains(QStringLiteral("'A1'")));
    EXPECT_TRUE(form->Action(QStringLiteral("actNX"))->isChecked());
}

TEST_P(AddressBookTest, AnEmployeesEntryRowsReplaceHisRecordsAndNeverGrow)
{
    auto form = make<TTAX017Form>();
    ASSERT_TRUE(form->DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->EditingEmployee(), QStringLiteral("A1"));
    ASSERT_EQ(form->DataSetAppend.RecordCount(), 2) << "one row a kind";
    // The grid adds no row of its own.
    form->DataSetAppend.Last();
    form->DataSetAppend.Append();
    EXPECT_EQ(form->DataSetAppend.RecordCount(), 2);
    enter(*form, "M1", QStringLiteral(" 13700000001 "));
    enter(*form, "M2", QStringLiteral("  "));
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(contacts("A1"), 1) << "the cleared record goes";
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = 'A1'")), QStringLiteral("13700000001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = 'A1'")).toString(), QStringLiteral(" 13700000001 "))
        << "kept as entered";
    EXPECT_EQ(cellOf(*form, "A1", "M1"), QStringLiteral(" 13700000001 ")) << "the sheet is read again";
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString(), QStringLiteral("A1"));

    // Every value cleared: every record goes. No employee: nothing is written.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    enter(*form, "M1", QString());
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(contacts("A1"), 0);
    const int all = count(QStringLiteral("SELECT COUNT(*) FROM TAX017"));
    form->LoadEmployeeContacts(QString());
    enter(*form, "M1", QStringLiteral("13000000000"));
    TTAX017Rule::SaveContacts(dm->DBConn, form->DataSetAppend);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX017")), all);
}

TEST_P(AddressBookTest, EachExportWritesASylkFileOfItsOwnName)
{
    auto form = make<TTAX017Form>();
    QStringList opened;
    form->OpenExport = [&](const QString& file) { opened << file; };
    const QString first = form->ExportAddressBook();
    const QString second = form->ExportAddressBook();
    EXPECT_NE(first, second);
    EXPECT_EQ(opened, (QStringList{first, second}));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".slk")));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("员工通讯录")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList records = fromGbk(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(records.value(0), QStringLiteral("ID;PKARVO Tarno;N;E"));
    EXPECT_TRUE(records.contains(QStringLiteral("C;K\"手机\""))) << "the titles";
    EXPECT_TRUE(records.contains(QStringLiteral("C;K\"13800000001\""))) << "a text cell";
    EXPECT_TRUE(records.contains(QStringLiteral("F;SLRTBM2;FG0C;Y1;X1")));
    EXPECT_EQ(records.value(records.size() - 2), QStringLiteral("E"));
    QFile::remove(first);
    QFile::remove(second);
}

TEST_P(AddressBookTest, TheEmployeeFormShowsTheAddressBookOfItsCurrentEmployeeAlone)
{
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo) VALUES ('A1', '01')"));
    auto employees = make<TTAF074_ERPForm>();
    ASSERT_TRUE(employees->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A1"))));
    QStringList seen;
    employees->RunDialog = [&](TForm& dialog) {
        auto* book = qobject_cast<TTAX017Form*>(&dialog);
        ASSERT_NE(book, nullptr);
        seen = shown(*book);
        EXPECT_EQ(book->windowTitle(), QStringLiteral("通讯信息"));
        EXPECT_FALSE(book->AppEmpNo->isEnabled());
        EXPECT_FALSE(book->Action(QStringLiteral("actQuery"))->isVisible());
    };
    ASSERT_TRUE(employees->Action(QStringLiteral("actCommInfo"))->Execute());
    EXPECT_EQ(seen, QStringList{QStringLiteral("A1")});
}

} // namespace

ORVIA_BOTH_BACKENDS(AddressBookTest);
