// "收付种类编码设置" from the "资金管理" menu over the demo account set: a
// kind's current-account mark is changed and stored, never on kind "4" (the
// rule and the server both refuse it), and the bill kinds linked to a kind are
// linked and unlinked through the link dialog, a bill kind never belonging to
// two kinds.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TRevyDataFrame.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/kinds/TTAC008BlKindNoRelevancyForm.h"
#include "modules/cash/kinds/TTAS025Form.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class FundKindsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    std::unique_ptr<TTAS025Form> opened()
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TAS025"), -1));
        auto* form = qobject_cast<TTAS025Form*>(widget.get());
        EXPECT_NE(form, nullptr);
        if (!form) return {};
        widget.release();
        std::unique_ptr<TTAS025Form> owned(form);
        owned->resize(1000, 600);
        owned->show();
        QApplication::processEvents();
        return owned;
    }
    static QStringList items(const QTreeWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
        return out;
    }
    // Links and unlinks the bill kinds of the kind through its dialog and answers OK; the dialog's
    // candidates as it opened and the message of its save (empty when saved).
    std::pair<QStringList, QString> relink(TTAS025Form& form, const char* kind, QStringList link, QStringList unlink)
    {
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("GathPayKindNo"), Variant(QString::fromLatin1(kind))));
        std::pair<QStringList, QString> out;
        form.runLinkDialog = [&](TTAC008BlKindNoRelevancyForm& dialog) {
            out.first = items(*dialog.Candidates);
            for (const QString& b : link) EXPECT_TRUE(dialog.Link(b)) << b.toStdString();
            for (const QString& b : unlink) EXPECT_TRUE(dialog.Unlink(b)) << b.toStdString();
            out.second = dialog.Save();
            return out.second.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        form.N2->trigger();
        return out;
    }
    QStringList linkedTo(const char* kind)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo FROM TAC018 WHERE GathPayTypeNo = :K ORDER BY BlKindNo"),
                                    {{QStringLiteral("K"), Variant(QString::fromLatin1(kind))}});
        QStringList out;
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        return out;
    }
};

TEST_P(FundKindsTest, TheMarkOfAKindIsStoredButNeverOnTheKindOutsideTheCurrentAccounts)
{
    auto form = opened();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible()) << "kinds are not added";
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isVisible()) << "kinds are not deleted";
    EXPECT_FALSE(form->MasterControl(QStringLiteral("GathPayKindName"))->isEnabled());

    struct Case {
        const char* kind;
        bool mark;
        const char* refusal; // empty: saved
    };
    for (const Case& c : {Case{"3", false, ""}, Case{"3", true, ""}, Case{"4", true, "“非往来收付”种类的往来标识不允许设置为True"}, Case{"4", false, ""}}) {
        ASSERT_TRUE(editRow(*form, "GathPayKindNo", c.kind)) << c.kind;
        type(*form, "CAMark", Variant(c.mark));
        const QString message = post(*form);
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.kind << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.kind;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS025 WHERE GathPayKindNo = '%1' AND CAMark = 1").arg(QString::fromLatin1(c.kind))),
                  *c.refusal ? 0 : int(c.mark))
            << c.kind;
    }
    // With the form bypassed: a mark written on kind "4" fails the server's check, which the save queues in its batch.
    bills::execute(dm->DBConn, QStringLiteral("UPDATE TAS025 SET CAMark = 1 WHERE GathPayKindNo = '4'"));
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckGathPayKind;1"), {{QStringLiteral("@GathPayKindNo"), Variant("4")}}), Exception);
    EXPECT_NO_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckGathPayKind;1"), {{QStringLiteral("@GathPayKindNo"), Variant("3")}}));
}

TEST_P(FundKindsTest, ABillKindLinkedToOneKindIsNoCandidateForAnotherUntilItIsUnlinked)
{
    auto form = opened();
    ASSERT_NE(form, nullptr);
    // The demo links the receipts to kind "1": the frame beside the list shows them.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathPayKindNo"), Variant("1")));
    EXPECT_EQ(form->TAC018ADODataSet.RecordCount(), 2);
    EXPECT_EQ(linkedTo("1"), (QStringList{"TCB001_1", "TCB001_2"}));

    auto [candidates, saved] = relink(*form, "2", {QStringLiteral("TCB002_2")}, {});
    EXPECT_EQ(saved, QString());
    EXPECT_FALSE(candidates.contains(QStringLiteral("TCB001_1"))) << "linked to kind 1";
    EXPECT_FALSE(candidates.contains(QStringLiteral("TCB002_1"))) << "linked to kind 2 itself";
    EXPECT_EQ(linkedTo("2"), (QStringList{"TCB002_1", "TCB002_2"}));
    EXPECT_EQ(form->TAC018ADODataSet.RecordCount(), 2) << "the frame shows the saved links";

    // The server refuses the second kind whatever a client sends, and the old links stay.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("SaveKindBillKinds;1"),
                                      {{QStringLiteral("@GathPayKindNo"), Variant("2")}, {QStringLiteral("@BlKindNos"), Variant("TCB002_1,TCB001_1")}}),
                 Exception);
    EXPECT_EQ(linkedTo("2"), (QStringList{"TCB002_1", "TCB002_2"}));
    EXPECT_EQ(linkedTo("1"), (QStringList{"TCB001_1", "TCB001_2"}));

    EXPECT_EQ(relink(*form, "1", {}, {QStringLiteral("TCB001_1")}).second, QString());
    EXPECT_EQ(linkedTo("1"), QStringList{QStringLiteral("TCB001_2")});
    auto [again, savedAgain] = relink(*form, "2", {QStringLiteral("TCB001_1")}, {});
    EXPECT_TRUE(again.contains(QStringLiteral("TCB001_1")));
    EXPECT_EQ(savedAgain, QString());
    EXPECT_EQ(linkedTo("2"), (QStringList{"TCB001_1", "TCB002_1", "TCB002_2"}));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("fund-kinds")).isEmpty());
}

ORVIA_BOTH_BACKENDS(FundKindsTest);

} // namespace
