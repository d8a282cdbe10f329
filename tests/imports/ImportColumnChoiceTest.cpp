// The column choice of the definition-driven imports on both backends: the
// choice kept per operator and import in TAS068, what a stored text means,
// required columns that stay chosen, and the moves of the dialog.

#include "tests/forms/FormsFixture.h"

#include "framework/forms/import/TDialogFilterColumnImport.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>

namespace orvia::testing {

namespace {

// Each test starts from a fresh four-column template without rows. The helpers fill a dialog from
// its grid and read TAS068 with plain SQL, so what was stored is checked apart from the dialog's
// own reading.
class ImportColumnChoiceTest : public FormsTest {
protected:
    // The template of an import: 名称, 编码, 金额, 备注.
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* f : {"Name", "Code", "Amount", "Memo"})
            templateRows.FieldDefs().Add(QString::fromLatin1(f), ftString, 50);
        templateRows.CreateDataSet();
        grid.SetDataSet(&templateRows);
        grid.Columns().RebuildFromFields(templateRows);
    }
    // Storage key and required fields are set before the fill, since the lists read right after it
    // already reflect both. Operator 1 is also the HandlerNo of the row a test inserts by hand;
    // the two must agree for that row to be found.
    void fill(TDialogFilterColumnImport& dialog, const QString& key, const QString& fixed = {})
    {
        dialog.SetChoiceStorage(dm->DBConn, QStringLiteral("1"), key);
        dialog.SetFixedFields(fixed);
        const QStringList money{QStringLiteral("Amount")};
        dialog.FillFromImportGrid(grid, fields, &money, captions);
    }
    // Element 0 holds the candidates and element 1 the chosen fields, comma-joined; an empty list
    // gives an empty string.
    QStringList lists(TDialogFilterColumnImport& dialog)
    {
        QStringList candidates, chosen;
        dialog.GetChoiceLists(candidates, chosen);
        return {candidates.join(u','), chosen.join(u',')};
    }
    // Doubling the quotes keeps a key such as ImportGrid' OR '1'='1 inside the literal. The
    // operator is not part of the condition, so a test should store a key for one operator only.
    QString stored(const QString& key)
    {
        return scalar(QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 30 AND TableMark = '%1'")
                          .arg(QString(key).replace(u'\'', QStringLiteral("''"))))
            .toString();
    }
    int rows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAS068 WHERE IndividuationType = 30")).toInt(); }

    TDataSet templateRows;
    TDBGrid grid;
    // Paired by index with captions: fields[2], Amount, goes with 金额.
    const QStringList fields{QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Amount"), QStringLiteral("Memo")};
    const QStringList captions{QStringLiteral("名称"), QStringLiteral("编码"), QStringLiteral("金额"), QStringLiteral("备注")};
};

TEST_P(ImportColumnChoiceTest, TheChoiceIsKeptPerImportAndReadBackTheNextTime)
{
    const QString first = QStringLiteral("ImportGrid2500");
    // A key as hostile text is stored as itself.
    const QString second = QStringLiteral("ImportGrid' OR '1'='1");
    {
        TDialogFilterColumnImport dialog;
        fill(dialog, first);
        EXPECT_EQ(lists(dialog), (QStringList{QString(), QStringLiteral("Name,Code,Amount,Memo")})) << "nothing stored: all chosen";
        EXPECT_TRUE(dialog.UseGroupBox->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.UseGroupBox->text(), QStringLiteral("金额字段"));
        // Memo and Code become candidates; a double click takes Code back.
        dialog.SelectItems().Find(QStringLiteral("Memo"))->SetSelected(true);
        // Selecting an item here moves it out of the chosen list to the candidates.
        dialog.SelectItems().Find(QStringLiteral("Code"))->SetSelected(true);
        dialog.BitBtn1Click();
        EXPECT_EQ(dialog.ModalResult(), mrOk);
    }
    // The candidates stand before the bar in the order they were moved, Memo then Code, and the
    // chosen fields after it.
    EXPECT_EQ(stored(first), QStringLiteral("Memo,Code|Name,Amount"));
    EXPECT_EQ(rows(), 1) << "the first use creates the row";
    {
        TDialogFilterColumnImport dialog;
        fill(dialog, first);
        // Reading back lists the candidates in template order, so the stored Memo,Code becomes
        // Code,Memo and row 0 below is Code.
        EXPECT_EQ(lists(dialog), (QStringList{QStringLiteral("Code,Memo"), QStringLiteral("Name,Amount")}));
        dialog.lbSelected->setCurrentRow(0);
        dialog.lbSelectedDblClick();
        EXPECT_EQ(lists(dialog)[0], QStringLiteral("Memo"));
        dialog.BitBtn1Click();
        TDialogFilterColumnImport other;
        fill(other, second);
        other.SelectItems().Find(QStringLiteral("Name"))->SetSelected(true);
        other.BitBtn1Click();
    }
    EXPECT_EQ(rows(), 2) << "two imports keep two rows";
    // Comparing the prefix alone leaves open where Code lands among the chosen fields. It also
    // shows that storing the second import did not touch the first row.
    EXPECT_TRUE(stored(first).startsWith(QStringLiteral("Memo|")));
    EXPECT_EQ(stored(second), QStringLiteral("Name|Code,Amount,Memo"));
}

TEST_P(ImportColumnChoiceTest, StoredTextsRequiredColumnsAndAnEmptyChoice)
{
    const QString key = QStringLiteral("ImportGrid2501");
    // A text without "|" reads as nothing stored.
    direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, FormsMark, TableMark) "
                          "VALUES ('1', 30, 'Name,Code', '', '%1')").arg(key));
    {
        TDialogFilterColumnImport dialog;
        fill(dialog, key);
        QStringList candidates, chosen;
        dialog.LoadStoredChoice(candidates, chosen);
        EXPECT_TRUE(candidates.isEmpty() && chosen.isEmpty());
        EXPECT_EQ(lists(dialog)[0], QString());
    }
    // A required column stored as a candidate stays chosen and cannot leave.
    direct(QStringLiteral("UPDATE TAS068 SET IndividuationText = 'Name,Memo|Code,Amount' WHERE TableMark = '%1'").arg(key));
    {
        TDialogFilterColumnImport dialog;
        fill(dialog, key, QStringLiteral("Name"));
        EXPECT_EQ(dialog.GetFixedFieldsText(), QStringLiteral("以下字段为必选字段:"));
        EXPECT_EQ(lists(dialog)[0], QStringLiteral("Memo"));
        EXPECT_TRUE(lists(dialog)[1].split(u',').contains(QStringLiteral("Name")));
        EXPECT_TRUE(dialog.SelectItems().Find(QStringLiteral("Name"))->Fixed);
    }
    // Nothing chosen: refused, nothing stored.
    {
        TDialogFilterColumnImport dialog;
        fill(dialog, key);
        for (const QString& f : fields)
            dialog.SelectItems().Find(f)->SetSelected(true);
        // Emptied so that the single request counted below comes from this click.
        boxes.requests.clear();
        dialog.BitBtn1Click();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, QStringLiteral("至少有一个显示字段"));
        EXPECT_NE(dialog.ModalResult(), mrOk);
    }
    // Still the text of the UPDATE: neither the fill that held Name back nor the refused click
    // wrote anything.
    EXPECT_EQ(stored(key), QStringLiteral("Name,Memo|Code,Amount"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ImportColumnChoiceTest);

} // namespace orvia::testing
