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
#include "modules/organisation/contacts/TTAX017_1Form.h"
#include "modules/organisation/contacts/TTAX017_1_KForm.h"
#include "domain/reports/ReportTerms.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include "platform/core/Gbk.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// The fixture stores a small address book that the tests change through the forms and then check
// in the tables. A1 is in service with a phone and a mail address, A2 has left and has mail only,
// A3 is in service without any contact, and one contact names GONE, for whom no employee is
// inserted. The helpers read the sheet, fill the entry rows and count stored records, so a test
// can compare what a form shows with what the database holds.
class AddressBookTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method only, so it has to be
        // asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        numberAbove({"TAX017"});
        // The tests count whole tables and entry rows, so contacts and kinds from elsewhere must
        // go first. The employee table is not cleared, which is why shown() filters its result.
        direct(QStringLiteral("DELETE FROM TAX017"));
        direct(QStringLiteral("DELETE FROM TAX019"));
        // These two kinds become the columns M1 and M2 of the sheet and the two entry rows of an
        // employee.
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES "
                              "('M1', '手机', 'SJ', 1), ('M2', '邮箱', 'YX', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('A1', 'AY', '安一', 1), ('A2', 'AE', '安二', 0), "
                              "('A3', 'AS', '安三', 1)"));
        direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'A1', 'M1', '13800000001'), "
                              "(2, 'A1', 'M2', 'a1@example.com'), (3, 'GONE', 'M1', '13899999999'), (4, 'A2', 'M2', 'a2@example.com')"));
    }
    // The text "(no row)" keeps a missing employee apart from an empty cell: A3 gives an empty M1,
    // GONE gives "(no row)".
    QString cellOf(TTAX017Form& form, const char* emp, const char* column)
    {
        if (!form.DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(QString::fromLatin1(emp)))) return QStringLiteral("(no row)");
        return form.DataSetCommu.FieldByName(QString::fromLatin1(column)).AsString();
    }
    // Walks the sheet's own dataset and so moves its current row. The result is sorted, so the
    // order on the sheet is not tested, and it is limited to numbers beginning with A because
    // other employees may stand in the table.
    QStringList shown(TTAX017Form& form)
    {
        QStringList out;
        for (form.DataSetCommu.First(); !form.DataSetCommu.Eof(); form.DataSetCommu.Next())
            out << form.DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString();
        out.sort();
        return out.filter(QRegularExpression(QStringLiteral("^A")));
    }
    // A template because the address book and the personal data dialog each have their own
    // DataSetAppend. Post ends the edit of the row; the tests store the rows afterwards through
    // the form or the rule. A failed ASSERT leaves this helper only, not the calling test.
    template <class Form>
    static void enter(Form& form, const char* kind, const QString& value)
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
    // The column's field name is the number of the kind, its title the name of the kind.
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("M1")).DisplayLabel(), QStringLiteral("手机"));
    EXPECT_EQ(shown(*form), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")})) << "in service, the employee without a contact too";
    EXPECT_EQ(cellOf(*form, "A1", "M2"), QStringLiteral("a1@example.com"));
    EXPECT_TRUE(cellOf(*form, "A3", "M1").isEmpty());
    EXPECT_EQ(cellOf(*form, "GONE", "M1"), QStringLiteral("(no row)"));

    // Another staff filter keeps the chosen employee when he is still shown and narrows the combos.
    ASSERT_TRUE(form->DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A3"))));
    // Filter 2 shows employees in service and those who left, so A1, A2 and A3 make three; filter
    // 3 further down leaves A2 alone.
    form->SetStaffFilter(2);
    EXPECT_EQ(shown(*form).size(), 3);
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString(), QStringLiteral("A3"));
    form->SetStaffFilter(3);
    EXPECT_EQ(shown(*form), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(form->LabelAppEmp->text(), QStringLiteral("离职员工:"));
    // The combo's filter is a text with the shown employee numbers in quotes, so looking for the
    // quoted number is enough to tell who can be chosen.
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
    // One value has blanks around it and the other nothing but blanks. The first is stored as
    // typed, the second counts as cleared and removes its record.
    enter(*form, "M1", QStringLiteral(" 13700000001 "));
    enter(*form, "M2", QStringLiteral("  "));
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(contacts("A1"), 1) << "the cleared record goes";
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = 'A1'")), QStringLiteral("13700000001"));
    // The query through text on the line above gives the value without its outer blanks; scalar
    // gives it as stored, so this line is the one that proves the blanks were kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = 'A1'")).toString(), QStringLiteral(" 13700000001 "))
        << "kept as entered";
    EXPECT_EQ(cellOf(*form, "A1", "M1"), QStringLiteral(" 13700000001 ")) << "the sheet is read again";
    EXPECT_EQ(form->DataSetCommu.FieldByName(QStringLiteral("EmpNo")).AsString(), QStringLiteral("A1"));

    // Every value cleared: every record goes. No employee: nothing is written.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The entry row of M2 is already empty after the first save, so clearing M1 leaves nothing to
    // store for A1.
    enter(*form, "M1", QString());
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(contacts("A1"), 0);
    // The whole table is counted because a record written without an employee would not show in a
    // count for A1.
    const int all = count(QStringLiteral("SELECT COUNT(*) FROM TAX017"));
    form->LoadEmployeeContacts(QString());
    enter(*form, "M1", QStringLiteral("13000000000"));
    // Calling the rule directly shows that the rule itself writes nothing without an employee,
    // whatever the form's own action might check before.
    TTAX017Rule::SaveContacts(dm->DBConn, form->DataSetAppend);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX017")), all);
}

TEST_P(AddressBookTest, EachExportWritesASylkFileOfItsOwnName)
{
    auto form = make<TTAX017Form>();
    QStringList opened;
    // The hook takes the place of opening the file, so no spreadsheet program starts and the test
    // learns which names were handed on.
    form->OpenExport = [&](const QString& file) { opened << file; };
    const QString first = form->ExportAddressBook();
    const QString second = form->ExportAddressBook();
    EXPECT_NE(first, second);
    EXPECT_EQ(opened, (QStringList{first, second}));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".slk")));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("员工通讯录")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as GBK, since the titles and names in it are Chinese text. Records are
    // whole lines, so contains() compares a complete record and not a part of one.
    const QStringList records = fromGbk(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(records.value(0), QStringLiteral("ID;PKARVO Tarno;N;E"));
    EXPECT_TRUE(records.contains(QStringLiteral("C;K\"手机\""))) << "the titles";
    EXPECT_TRUE(records.contains(QStringLiteral("C;K\"13800000001\""))) << "a text cell";
    EXPECT_TRUE(records.contains(QStringLiteral("F;SLRTBM2;FG0C;Y1;X1")));
    // The file ends with a line break, so the split leaves an empty last entry and the closing E
    // record is the one before it.
    EXPECT_EQ(records.value(records.size() - 2), QStringLiteral("E"));
    // Every export makes a new name, so files left here would pile up from run to run.
    QFile::remove(first);
    QFile::remove(second);
}

TEST_P(AddressBookTest, TheEmployeeFormShowsTheAddressBookOfItsCurrentEmployeeAlone)
{
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo) VALUES ('A1', '01')"));
    auto employees = make<TTAF074_ERPForm>();
    ASSERT_TRUE(employees->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A1"))));
    QStringList seen;
    // The hook receives the dialog in place of its modal run and checks it while it exists. A
    // failed ASSERT leaves the lambda only; seen then stays empty and the comparison at the end
    // fails as well, as it does when the dialog never opens.
    employees->RunDialog = [&](TForm& dialog) {
        auto* book = qobject_cast<TTAX017Form*>(&dialog);
        ASSERT_NE(book, nullptr);
        seen = shown(*book);
        EXPECT_EQ(book->windowTitle(), QStringLiteral("通讯信息"));
        // With the employee combo disabled and the query hidden, the operator cannot move from
        // this employee to another.
        EXPECT_FALSE(book->AppEmpNo->isEnabled());
        EXPECT_FALSE(book->Action(QStringLiteral("actQuery"))->isVisible());
    };
    ASSERT_TRUE(employees->Action(QStringLiteral("actCommInfo"))->Execute());
    EXPECT_EQ(seen, QStringList{QStringLiteral("A1")});
}

TEST_P(AddressBookTest, AnOperatorKeepsHisOwnPersonalDataInOneSaveAndNoOneElses)
{
    constexpr int Operator = 2;
    // The login fills LoginInfo, from which the test takes the operator's own employee number. It
    // stays in force for the whole test, so the later save for A1 is made by the same operator.
    ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    ASSERT_FALSE(me.isEmpty());
    direct(QStringLiteral("DELETE FROM TAX017 WHERE ManNo = '%1'").arg(me));
    // He starts with a mail record and no phone, so one save has to insert M1 and remove M2 as
    // well as store the description and the photo.
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (9, '%1', 'M2', 'me@example.com')").arg(me));
    auto dialog = make<TTAX017_1_KForm>();
    dialog->OpenPerson(me);
    dialog->SetEditable(true);
    ASSERT_EQ(dialog->DataSetAppend.RecordCount(), 2) << "every kind, also one without a record";
    enter(*dialog, "M1", QStringLiteral("13600000002"));
    enter(*dialog, "M2", QString());
    // A description of blanks is stored as an empty text. The check below would give "(null)" for
    // NULL, and scalar does not trim, so it tells both other outcomes apart.
    dialog->SSelfDescr->setPlainText(QStringLiteral("   "));
    QImage photo(40, 50, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    dialog->SetPhoto(photo);
    boxes.requests.clear();
    // On failure the text of the last message box is printed, which names the refusal.
    ASSERT_TRUE(dialog->actOkExecute()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = '%1'").arg(me)), QStringLiteral("13600000002"));
    EXPECT_EQ(contacts(me.toLatin1().constData()), 1) << "the cleared record goes";
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelfDescr FROM TAF074 WHERE EmpNo = '%1'").arg(me)).toStringOr(QStringLiteral("(null)")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1' AND EmpPhoto IS NOT NULL").arg(me)), 1);

    // Another employee's data is refused by the server and stays; the dialog keeps the input.
    dialog->OpenPerson(QStringLiteral("A1"));
    dialog->SetEditable(true);
    enter(*dialog, "M1", QStringLiteral("13500000000"));
    boxes.requests.clear();
    EXPECT_FALSE(dialog->actOkExecute());
    EXPECT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageReg FROM TAX017 WHERE ManNo = 'A1' AND MessageClsNo = 'M1'")), QStringLiteral("13800000001"));
    // The value is looked up in the entry rows, not in the table: the refused number is still
    // there, so the operator need not type it again.
    EXPECT_EQ(dialog->DataSetAppend.Lookup(QStringLiteral("MessageClsNo"), Variant(QStringLiteral("M1")), QStringLiteral("MessageReg")).toString(),
              QStringLiteral("13500000000"));

    // A photo over the limit is refused before anything is written.
    QImage noise(1400, 1400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, QRandomGenerator::global()->generate());
    dialog->OpenPerson(me);
    dialog->SetEditable(true);
    dialog->SetPhoto(noise);
    boxes.requests.clear();
    EXPECT_FALSE(dialog->actOkExecute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！"));
}

TEST_P(AddressBookTest, TheListShowsTheRecordsItIsAskedForAndOpensAPersonReadOnly)
{
    auto list = make<TTAX017_1Form>();
    EXPECT_EQ(list->LabelCount->text(), QString::number(list->spMessages.RecordCount()));
    EXPECT_TRUE(list->spMessages.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("A1"))));
    ReportTerms terms;
    // An equality on EmpNo leaves the two contacts SetUp stored for A1, one a kind.
    terms.Add({ReportTerm::Equals, QStringLiteral("EmpNo"), {QStringLiteral("A1")}});
    list->OpenList(terms.Text());
    EXPECT_EQ(list->spMessages.RecordCount(), 2);
    EXPECT_EQ(list->LabelCount->text(), QStringLiteral("2"));
    // A term over a column the rows lack is refused, never run.
    ReportTerms wrong;
    // The column name is itself a piece of SQL. Were it put into the query unchecked, the DELETE
    // could run; the exception and the two contacts still counted for A1 show that the name is
    // compared with the columns first.
    wrong.Add({ReportTerm::Equals, QStringLiteral("1=1; DELETE FROM TAX017 --"), {QStringLiteral("x")}});
    EXPECT_ANY_THROW(list->OpenList(wrong.Text()));
    EXPECT_EQ(contacts("A1"), 2);

    // Opened again with the valid term after the refusal, so that the double click below falls on
    // a row of A1.
    list->OpenList(terms.Text());
    // This flag hides the fixture's shown() within the test. It proves that the hook ran, as its
    // checks would otherwise pass unseen.
    bool shown = false;
    list->RunDialog = [&](TForm& dialog) {
        auto* person = qobject_cast<TTAX017_1_KForm*>(&dialog);
        ASSERT_NE(person, nullptr);
        shown = true;
        EXPECT_EQ(person->Person(), QStringLiteral("A1"));
        EXPECT_FALSE(person->Editable());
        EXPECT_TRUE(person->SSelfDescr->isReadOnly());
        EXPECT_EQ(person->btnCancel->text(), QStringLiteral("关闭"));
        // isVisibleTo tells whether the button would be seen if the dialog were shown. Plain
        // isVisible is false for each child of a dialog not yet shown and would prove nothing.
        EXPECT_FALSE(person->btOk->isVisibleTo(person));
    };
    list->gridResultDblClick();
    EXPECT_TRUE(shown);
}

} // namespace

// Cases written with TEST_P run only once they are given parameters; this line does so for both
// backends.
ORVIA_BOTH_BACKENDS(AddressBookTest);
