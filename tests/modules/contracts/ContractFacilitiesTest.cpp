// The demo's contract manager lists the facilities a sales contract covers
// and the files attached to it through its window over the data server: a
// facility row names its facility, a closed contract keeps its facilities as
// they are, and its attachments are still kept.
#include "tests/modules/contracts/ContractFormFixture.h"

#include "framework/forms/TBillAttachDialog.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/lines/TTAF310DetailForm.h"
#include "modules/contracts/lines/TTBF012DetailForm.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

const QString Equipment = QStringLiteral("HT2612150001");

// Adds nothing to its base; gtest names the suite after the fixture class, so the tests need one
// of their own.
class ContractFacilitiesTest : public ContractFormTest {
protected:
};

// Runs in two halves on one contract: a facility is saved while it is open, then its state is
// changed by SQL and the tabs are tried again.
TEST_P(ContractFacilitiesTest, FacilitiesNameTheirFacilityAndAClosedContractKeepsItsAttachments)
{
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("SS")));
    list(*form, Equipment);
    TTBF012DetailForm* facilities = form->Facilities();
    ASSERT_NE(facilities, nullptr);
    ASSERT_TRUE(facilities->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    // Takes whichever facility number is lowest, so the test is tied to no particular one; without
    // any facility it stops at the next line.
    const QString facility = text(QStringLiteral("SELECT MIN(EstablishmentNo) FROM TDG003"));
    ASSERT_FALSE(facility.isEmpty());
    QStringList said;
    // Runs in place of the edit window. The first save lacks the facility and is refused, the row
    // stays in the dataset, and the same row is then completed and saved again.
    facilities->runEditor = [&](TForm&) {
        TDataSet& rows = facilities->datasetDetail;
        rows.Append();
        type(rows, "Memo", QStringLiteral("一号展厅"));
        rows.Post();
        // Emptied before each save, so that lastBox() reports this save and not an earlier
        // message.
        boxes.requests.clear();
        facilities->ActPostExecute();
        said << lastBox();
        rows.Edit();
        type(rows, "EstablishmentNo", facility);
        rows.Post();
        boxes.requests.clear();
        facilities->ActPostExecute();
        said << lastBox();
        return int(mrOk);
    };
    facilities->Action(QStringLiteral("ActNew"))->Execute();
    // Two entries prove that the hook ran to its end, and they make the indexing below valid.
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(QStringLiteral("没有填写"))) << said[0].toStdString();
    EXPECT_EQ(said[1], QString());
    // The row carries number 1, so the refused first save used up none.
    EXPECT_EQ(text(QStringLiteral("SELECT EstablishmentNo || '/' || RowMark FROM TBF012 WHERE BlNo = '%1'").arg(Equipment)), facility + QStringLiteral("/1"));

    // Closed, the contract offers no facility action; its files are still attached through the tab.
    db->execute(QStringLiteral("UPDATE TBC046 SET BlActStateNo = 'Pause' WHERE BlNo = '%1'").arg(Equipment));
    // The state was changed behind the form's back; listing the contract again makes the form and
    // its tabs read it.
    list(*form, Equipment);
    EXPECT_FALSE(facilities->Action(QStringLiteral("ActNew"))->isEnabled());
    EXPECT_FALSE(facilities->Action(QStringLiteral("ActEdit"))->isEnabled());
    TTAF310DetailForm* attachments = form->Attachments();
    ASSERT_NE(attachments, nullptr);
    ASSERT_TRUE(attachments->Action(QStringLiteral("ActEdit"))->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("合同扫描件.txt"));
    {
        // The inner block destroys the QFile, which flushes and closes it before the dialog takes
        // the file by its path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("signed");
    }
    attachments->runAttachDialog = [&](TBillAttachDialog& dialog) {
        dialog.AddFiles({path});
        EXPECT_TRUE(dialog.SaveAttachments());
        return int(mrOk);
    };
    attachments->Action(QStringLiteral("ActEdit"))->Execute();
    ASSERT_EQ(attachments->datasetResult.RecordCount(), 1);
    // The attachment is kept under the bare file name, without the temporary directory's path.
    EXPECT_EQ(attachments->datasetResult.FieldByName(QStringLiteral("AttachName")).AsString(), QStringLiteral("合同扫描件.txt"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractFacilitiesTest);
