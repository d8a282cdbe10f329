// The attachments of a class, brand or category: the files added are listed
// with their place after the item's stored ones and written only by 确定,
// byte for byte; the numbers drawn for them are used up even when nothing is
// written; a long name is cut to whole characters keeping its extension; view
// mode offers nothing to change; a write the database refuses is shown and
// keeps the dialog with its list.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "modules/products/attachments/TTAF304Form.h"
#include "platform/ui/Action.h"
#include "protocol/DataPack.h"

#include <QPushButton>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks the attachment dialog from the user's side: it is opened on one item, its actions are
// executed, and the outcome is read from the dialog's own list and, by separate SQL, from table
// TAF304. Files to attach are made in a temporary directory and handed in through the ChooseFiles
// hook. The dialogs of a test share one data module, so what one of them stores or draws is met by
// the next.
class AttachmentsTest : public ProductsTest {
protected:
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The bytes are
    // flushed when f is destroyed at the return, so the path names a finished file.
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Item and mode are set before Initialize and PrepareView, so neither runs on default values.
    std::unique_ptr<TTAF304Form> dialog(int kind, const char* key, bool edit)
    {
        auto form = std::make_unique<TTAF304Form>();
        form->setDataModule(dm.get());
        form->StructureKind = kind;
        form->StructureKey = QString::fromLatin1(key);
        form->EditMode = edit;
        form->Initialize();
        form->show();
        form->PrepareView();
        return form;
    }
    // "name size place" per listed row.
    static QStringList rows(TDataSet& list)
    {
        QStringList out;
        // The walk leaves the cursor past the last row; a test that acts on a certain row
        // afterwards has to Locate it first.
        for (list.First(); !list.Eof(); list.Next())
            out << list.FieldByName(QStringLiteral("AttachName")).AsString() + u' ' + list.FieldByName(QStringLiteral("SizeFormat")).AsString()
                       + u' ' + list.FieldByName(QStringLiteral("ListSn")).AsString();
        return out;
    }
    QTemporaryDir m_files;
};

TEST_P(AttachmentsTest, SizesReadInTheirUnitAndLongNamesAreCutToWholeCharacters)
{
    // Units step by 1024 and two decimals are shown from KB up: 1536 / 1024 = 1.50. 1023 is the
    // last size still given in bytes.
    const std::pair<qint64, const char*> sizes[] = {
        {1023, "1023 字节"}, {1536, "1.50 KB"}, {2 * 1048576, "2.00 MB"}, {1073741824, "1.00 GB"}};
    for (const auto& [bytes, shown] : sizes) EXPECT_EQ(TTAF304Form::FormatSize(bytes), QString::fromUtf8(shown)) << bytes;

    EXPECT_EQ(TTAF304Form::StoredName(QStringLiteral("说明书.pdf")), QStringLiteral("说明书.pdf"));
    // U+56FE takes three bytes in UTF-8, so the name starts at 30 * 3 + 4 = 94 bytes. Fifteen
    // characters and the extension make 49; a sixteenth would make 52.
    const QString cut = TTAF304Form::StoredName(QString(30, QChar(0x56fe)) + QStringLiteral(".pdf"));
    EXPECT_LE(cut.toUtf8().size(), TTAF304Form::NameBytes);
    EXPECT_EQ(cut, QString(15, QChar(0x56fe)) + QStringLiteral(".pdf")) << "whole characters, the extension kept";
}

TEST_P(AttachmentsTest, AddedFilesFollowTheStoredOnesAndOnlyConfirmWritesThem)
{
    // The row of item 62 has the same kind as the two of 61, so it shows up if a query or a write
    // leaves out the item number.
    direct(QStringLiteral("INSERT INTO TAF304 (AttachID, PrdConfiType, PrdConfiNo, AttachName, AttachSize, ListSn) VALUES "
                          "('1', '2', '61', 'a.txt', 10, 1), ('2', '2', '61', 'b.txt', 20, 2), ('3', '2', '62', 'c.txt', 5, 1)"));
    // The length is given because the constructor would otherwise stop at the zero byte and hold
    // only the P.
    const QByteArray binary("P\0K\x03\x04\xff", 6);
    const QString longName = QString(30, QChar(0x56fe)) + QStringLiteral(".pdf");
    const QStringList files = {file(QStringLiteral("图纸.dwg"), binary), file(QStringLiteral("big.bin"), QByteArray(1536, 'x')),
                               file(longName, QByteArray("long")), m_files.filePath(QStringLiteral("gone.txt"))};

    auto form = dialog(2, "61", true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品品牌附件维护"));
    EXPECT_TRUE(form->ItemLookup(2)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ItemLookup(1)->isVisibleTo(form.get()));
    EXPECT_EQ(rows(form->EditList), QStringList({"a.txt 10 字节 1", "b.txt 20 字节 2"}));
    form->ChooseFiles = [&] { return files; };
    ASSERT_TRUE(form->ActAddAttach->Execute());
    const QStringList listed = {"a.txt 10 字节 1", "b.txt 20 字节 2", "图纸.dwg 6 字节 3", "big.bin 1.50 KB 4",
                                QString(15, QChar(0x56fe)) + QStringLiteral(".pdf 4 字节 5")};
    EXPECT_EQ(rows(form->EditList), listed) << "a missing file takes a place but no row";
    // Cancel: nothing is written, the four numbers are used up.
    form->btnCancel()->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF304")), 3);

    form = dialog(2, "61", true);
    form->ChooseFiles = [&] { return QStringList{files[0]}; };
    ASSERT_TRUE(form->ActADD->Execute());
    // The delete applies to the current row, so the cursor is put on a.txt first. The new file and
    // the deletion then both wait in the list for ActOK.
    ASSERT_TRUE(form->EditList.Locate(QStringLiteral("AttachName"), Variant(QStringLiteral("a.txt"))));
    ASSERT_TRUE(form->ActDelete->Execute());
    ASSERT_TRUE(form->ActOK->Execute());
    // A successful write also ends with mrCancel; a refused one leaves mrNone, as the last test
    // checks.
    EXPECT_EQ(form->ModalResult(), mrCancel);
    auto stored = bills::openRows(dm->DBConn, QStringLiteral("SELECT AttachID, AttachName, AttachText, AttachSize, ListSn FROM TAF304 "
                                                             "WHERE PrdConfiType = '2' AND PrdConfiNo = '61' ORDER BY ListSn"));
    QStringList got;
    for (stored->First(); !stored->Eof(); stored->Next())
        got << stored->FieldByName(QStringLiteral("AttachName")).AsString() + u'@' + stored->FieldByName(QStringLiteral("ListSn")).AsString();
    EXPECT_EQ(got, QStringList({"b.txt@2", "图纸.dwg@3"})) << "the place counts on from the stored rows";
    ASSERT_TRUE(stored->Locate(QStringLiteral("AttachName"), Variant(QStringLiteral("图纸.dwg"))));
    EXPECT_EQ(stored->FieldByName(QStringLiteral("AttachText")).AsBytes(), binary) << "a zero byte does not end the file";
    EXPECT_EQ(stored->FieldByName(QStringLiteral("AttachSize")).AsInteger(), 6);
    // The cancelled dialog drew four numbers, so even if counting began at 1 the next is 5 or
    // more.
    EXPECT_GT(stored->FieldByName(QStringLiteral("AttachID")).AsString().toInt(), 4) << "the cancelled numbers stay used";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF304 WHERE PrdConfiNo = '62'")), 1) << "another item's rows stay";
}

TEST_P(AttachmentsTest, ViewModeOffersNothingToChangeAndAFailedWriteKeepsTheList)
{
    direct(QStringLiteral("INSERT INTO TAF304 (AttachID, PrdConfiType, PrdConfiNo, AttachName, AttachSize, ListSn) VALUES "
                          "('1', '1', '111', 'a.txt', 10, 1)"));
    auto view = dialog(1, "111", false);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("商品类别附件查看"));
    EXPECT_EQ(rows(view->ViewList), QStringList({"a.txt 10 字节 1"}));
    for (TAction* a : {view->ActAddAttach, view->ActADD, view->ActDelete}) EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(view->panButton()->isVisibleTo(view.get()));

    auto form = dialog(3, "51", true);
    EXPECT_EQ(form->labKind->text(), QStringLiteral("商品品类:"));
    // A file the data server could not take in one request is refused before it is read.
    const QString huge = file(QStringLiteral("huge.iso"), {});
    // One byte above the limit, set without the test writing that much content. x.txt comes after
    // it in the choice to show that a refusal does not end the adding.
    ASSERT_TRUE(QFile::resize(huge, MaxMessageSize + 1));
    form->ChooseFiles = [&] { return QStringList{huge, file(QStringLiteral("x.txt"), "x")}; };
    boxes.requests.clear();
    ASSERT_TRUE(form->ActAddAttach->Execute());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(huge) && boxes.requests[0].text.contains(QStringLiteral("256.00 MB")))
        << boxes.requests[0].text.toStdString();
    // The database refuses the write.
    direct(QStringLiteral("DROP TABLE TAF304"));
    boxes.requests.clear();
    // Execute returns true even though the write fails, so the failure is read from the message
    // and from ModalResult. The ASSERT below guards last(), which needs a non-empty list.
    ASSERT_TRUE(form->ActOK->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("操作失败"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(form->ModalResult(), mrNone) << "the dialog stays";
    // Nothing was stored for this item: the refused file used up place 1 and x.txt got 2.
    EXPECT_EQ(rows(form->EditList), QStringList({"x.txt 1 字节 2"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(AttachmentsTest);
