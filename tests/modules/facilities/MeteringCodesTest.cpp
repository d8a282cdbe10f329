// The base data of metering as its users keep it, and the menu "设施计量" of
// a demo account set: a new unit, type or meter is numbered from its counter
// and in use; its name and abbreviation are required and held by no other
// record, stopped ones included; a record other records name is not deleted.
// As the demo operator every entry of the menu opens its form over the demo
// rows (whose facility counts are those of their numbers and uses), and the
// meter picker lists "全部" and the types flat.
#include "tests/modules/facilities/MeteringFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/facilities/desk/TTDG003Form.h"
#include "modules/facilities/metering/TMeteringCodeForms.h"
#include "platform/ui/Screenshot.h"

#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>

using namespace orvia;
using namespace orvia::modules::facilities;
using namespace orvia::testing;

namespace {

// Drives the code forms, the facility menu and the meter picker against a live account set. The
// test of single records starts from the few rows of MeteringTest and posts, refuses and deletes
// through forms made from the class registry. The menu and picker tests start from the demo rows
// instead, over a connection logged in as the demo operator, so that the server judges their
// statements by his rights. Forms get their data module before they are initialized or shown, and
// what they answer is compared with the rows read back in SQL.
class MeteringCodesTest : public MeteringTest {};


// One pass per code table over the same steps: a blank name, a taken name, a good record, a
// refused delete and an allowed one. Each pass removes the record it added, so the next one finds
// the rows of the fixture.
TEST_P(MeteringCodesTest, ARecordIsNumberedUniqueByNameAndAbbreviationAndKeptWhileNamed)
{
    // `further` holds the fields a record needs besides name and abbreviation. `namedKey` is a
    // record that `namedBy` refers to: U2 is the unit of T2, T2 is the type of M2 and M3, and M1
    // is named by the bill posted below.
    const struct {
        const char *code, *table, *number, *name, *abbreviation;
        std::vector<std::pair<const char*, Variant>> further;
        const char *takenName, *takenCaption, *namedKey, *namedBy;
    } table[] = {
        {"TCG002", "TCG002", "MeasUnitNo", "MeasUnitName", "MeasUnitCode", {}, "吨", "计量单位名称", "U2", "计量设备类型"},
        {"TCG001", "TCG001", "MeasEquipmentTypeNo", "MeasEquipmentTypeName", "EquipmentTypeCode",
         {{"MeasUnitNo", Variant("U1")}, {"Price", Variant(Currency::fromDouble(2.5))}, {"ServiceChargeNo", Variant("S1")}}, "水表", "设备类型名称",
         "T2", "计量设备"},
        {"TCG003", "TCG003", "MeasEquipmentNo", "MeasEquipmentName", "MeasEquipmentCode",
         {{"CustNo", Variant("K2")}, {"MeasEquipmentTypeNo", Variant("T1")}}, "一号水表", "设备名称", "M1", "计量登记单"},
    };
    // A reading of M1, so that the meter is named.
    auto bills = open();
    // Box 1 makes it an opening bill of meters; M1 has no earlier reading to start from, which an
    // ordinary bill would be refused for.
    typeBill(*bills, day(2026, 12, 1), 1, {{"M1", 100}});
    // Fatal, because without this bill nothing would name M1 and the last row's delete would no
    // longer be refused.
    ASSERT_EQ(post(*bills), QString());
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(row.code))->newInstance());
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->resize(900, 600);
        form->Initialize();
        form->show();
        // Fills a new record but leaves it unposted, so that each caller can check its own answer
        // from post(). The ASSERT inside leaves only the lambda, not the test.
        const auto typeRecord = [&](const QString& name, const QString& abbreviation) {
            ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            // The field reads the other way round from its name: 1 is in use, 0 is stopped.
            EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("StopUseState")).AsBoolean()) << "in use";
            type(*form, row.name, name);
            type(*form, row.abbreviation, abbreviation);
            for (const auto& [f, v] : row.further) type(*form, f, v);
        };
        // Required: a name of blanks is none.
        typeRecord(QStringLiteral("  "), QStringLiteral("X1"));
        EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写！")));
        // Taken, also by a stopped record.
        direct(QStringLiteral("UPDATE %1 SET StopUseState = 0").arg(QLatin1String(row.table)));
        // Only the name collides here: X1 is free, since the refused record before it was not
        // written. For the same reason X1 can be used once more for the good record below.
        typeRecord(QString::fromUtf8(row.takenName), QStringLiteral("X1"));
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(row.takenCaption) + QStringLiteral("字段值不允许重复！")));
        // Back in use before the next rows of the table, whose records name U1 and T1.
        direct(QStringLiteral("UPDATE %1 SET StopUseState = 1").arg(QLatin1String(row.table)));
        typeRecord(QStringLiteral("新记录"), QStringLiteral("X1"));
        EXPECT_EQ(post(*form), QString());
        // The abbreviation finds the new record, as no fixture row has X1. The number is 1001 in
        // each pass because each table counts for itself.
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'X1'").arg(QLatin1String(row.number), QLatin1String(row.table),
                                                                            QLatin1String(row.abbreviation))),
                  QStringLiteral("1001"));
        // Named by another record: kept.
        form->Query(QStringLiteral("1=1"));
        // The refusal has to name the kind of record that stands in the way, not just fail.
        EXPECT_TRUE(deleteRow(*form, row.number, row.namedKey).contains(QString::fromUtf8(row.namedBy)));
        // The message alone would not prove that the row was kept.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(row.table), QLatin1String(row.number),
                                                                                    QLatin1String(row.namedKey))),
                  1);
        // The new record is named by nothing, so it goes. This also shows that the refusal above
        // came from the reference and not from a general ban on deleting.
        EXPECT_EQ(deleteRow(*form, row.number, "1001"), QString());
        form->close();
    }
}

// Stands on ModuleFormsTest rather than MeteringTest, so the rows M1 to M4 and their types are not
// there; the counts expected below are those of the demo rows.
class MeteringMenuTest : public ModuleFormsTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before the database is touched.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerFacilitiesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        // Logs in the connection the forms and the tests' own statements use; 0 means success. The
        // refused DELETE in the menu test depends on this login.
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(seed::seeded::OperatorLoginId)), 0);
        // logIn is given only the connection, so the data module is told separately who is
        // working. HandlerNo is later handed to each form's rule.
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    }
};

TEST_P(MeteringMenuTest, EveryEntryOpensItsFormOverTheDemoRowsAsTheDemoOperator)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '设施计量'"));
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    // The entry keeps its object number as text, hence the CONVERT in the join. An entry whose
    // object has no bill kind drops out and would be missed in the list of codes at the end.
    // ListSn gives the menu order that list is compared in.
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                                              "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                                              "WHERE E.CatalogNo = :Cat ORDER BY E.ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList codes;
    // Rows each form shows, by code, gathered in the loop and compared once after it.
    std::map<QString, int> listed;
    for (; !entries->Eof(); entries->Next()) {
        const int objectNo = entries->Fields(0).AsString().toInt();
        const QString code = entries->Fields(1).AsString().trimmed();
        codes << code;
        SCOPED_TRACE(code.toStdString());
        // Made as the main window makes the form of a menu entry: its object, the operator's rights.
        const QMetaObject* formClass = GetBillClass(code);
        ASSERT_NE(formClass, nullptr);
        std::unique_ptr<QObject> made(formClass->newInstance(Q_ARG(QWidget*, nullptr)));
        if (auto* desk = qobject_cast<TTDG003Form*>(made.get())) {
            // The desk: the staff's uses first, then a kind with use numbers, its facilities and their numbers.
            desk->setDataModule(dm.get());
            desk->Permission = dm->Permission;
            desk->ObjectNo = objectNo;
            desk->resize(1100, 700);
            desk->show();
            // The staff's view has to be left through the second tab before the facilities can be
            // counted.
            EXPECT_TRUE(desk->EmployeeView());
            desk->KindTabs()->setCurrentIndex(1);
            desk->UsedGroup(TTDG003Form::All)->click();
            EXPECT_TRUE(desk->PairShown());
            // Counted after the click on All, so the choice of uses does not narrow it.
            listed[code] = desk->dsTDG003.RecordCount();
            EXPECT_FALSE(saveScreenshot(desk, QStringLiteral("facility-desk")).isEmpty());
            continue;
        }
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->Permission = dm->Permission;
        form->ObjectNo = objectNo;
        // The rights are looked up by object number and handed over before SetPope and Initialize;
        // the checks on adding and deleting below rest on them.
        form->TakeRights(dm->Permission->RightsOn(objectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        form->Initialize();
        form->resize(1000, 600);
        form->show();
        // The number from the menu and the one found from the form's bill kind must agree, or the
        // rights taken above would belong to another object.
        EXPECT_EQ(dm->GetObjectNoOfBillKind(form->GetBlKindNo()), objectNo);
        if (code != u"TCG001" && code != u"TDG001") EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->isEnabled()) << "he may add";
        // -1 marks a result set that was not opened, which 0 would confuse with an empty one. No
        // expected count is -1, so each of these forms must have opened its rows.
        listed[code] = form->datasetResult.Active() ? form->datasetResult.RecordCount() : -1;
        static const std::map<QString, const char*> pictures{{"TCG003", "meter-register"}, {"TCG004", "metering-bill"},
                                                             {"TDG007", "facility-use-bills"}, {"TDG008", "facility-registration"}};
        if (const auto picture = pictures.find(code); picture != pictures.end())
            EXPECT_FALSE(saveScreenshot(form, QString::fromLatin1(picture->second)).isEmpty());
        if (code == u"TCG001" || code == u"TDG001") {
            // He keeps types and kinds but deletes none: the form offers no delete, and the server refuses a crafted one.
            TAction* remove = form->Action(QStringLiteral("actDelete"));
            // Hidden or disabled is enough; only a button both visible and enabled would offer the
            // delete.
            EXPECT_FALSE(remove->isVisible() && remove->isEnabled());
            const int before = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(code));
            // Sent past the form on the operator's own connection. It has no WHERE, so the count
            // after it would drop to 0 if the server let it through.
            EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("DELETE FROM %1").arg(code)));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(code)), before);
        }
        form->close();
    }
    // Compared in menu order, while the map below is sorted by code.
    EXPECT_EQ(codes, (QStringList{"TCG002", "TCG001", "TCG003", "TCG004", "TDG001", "TDG007", "TDG008", "TDG003"}));
    EXPECT_EQ(listed, (std::map<QString, int>{{"TCG001", 3}, {"TCG002", 2}, {"TCG003", 6}, {"TCG004", 3}, {"TDG001", 2}, {"TDG003", 3}, {"TDG007", 3},
                                              {"TDG008", 2}}))
        << "the kinds in use: \":启用设施\" is checked";
    // The demo's counts are those of its numbers and uses: free, lent and stopped.
    EXPECT_EQ(rows(QStringLiteral("SELECT F.EstablishmentNo FROM TDG003 F WHERE F.TotalNum <> (SELECT COUNT(*) FROM TDG005 U WHERE "
                                  "U.EstablishmentNo = F.EstablishmentNo) OR F.UsedNum <> (SELECT COUNT(*) FROM TDG006 R INNER JOIN TDG005 U ON "
                                  "U.UsedNoNo = R.UsedNoNo WHERE U.EstablishmentNo = F.EstablishmentNo AND R.UsedState = 1 AND U.UsedStateNo = 1) "
                                  "OR F.StopUseNum <> (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = F.EstablishmentNo AND U.StartState = 0)")),
              QStringList());
    // The query above also finds nothing when the table is empty or all counts are 0. The totals
    // rule that out: 18 numbers, 5 in use, 1 stopped.
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(TotalNum) || '/' || SUM(UsedNum) || '/' || SUM(StopUseNum) FROM TDG003")), QStringLiteral("18/5/1"));
}

TEST_P(MeteringMenuTest, TheMeterPickerListsEveryTypeFlatAfterAll)
{
    // The pickers must be registered before one can be created by its name.
    RegisterPickers();
    std::unique_ptr<TPickDialog> dialog(CreatePicker(QStringLiteral("TVQTCG003MutiSelDlg")));
    ASSERT_NE(dialog, nullptr);
    TCodeTableDispatch& dispatch = dm->CodeTableDispatch;
    dialog->SetCodeTableDispatch(&dispatch);
    // The dialog gets only a raw pointer to this view, so the view has to stay alive while
    // candidates are asked for.
    auto view = dispatch.GetCodeView(QStringLiteral("TCG003"));
    dialog->request.dispatchCode = QStringLiteral("TCG003");
    dialog->request.source = view.get();
    dialog->request.multiple = true;
    // Reads the request, so it comes after the fields are set and before the tree is looked at.
    dialog->Prepare();
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("TreeView"));
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    QStringList nodes;
    for (int i = 0; i < model->rowCount(); ++i) {
        nodes << model->item(i)->text();
        // A child is listed with a leading dash: 工业电表 placed below 电表 would appear as "-工业电表" and
        // fail the comparison.
        for (int j = 0; j < model->item(i)->rowCount(); ++j) nodes << u'-' + model->item(i)->child(j)->text();
    }
    EXPECT_EQ(nodes, (QStringList{"全部", "水表", "电表", "工业电表"}));
    // With no type chosen yet, the six meters of the demo rows are all candidates.
    EXPECT_EQ(dialog->CandidateIds().size(), 6);
    // Exact, so that a longer name containing 水表 is no hit, and recursive, so that the search does
    // not itself depend on the tree being flat.
    const QModelIndexList water = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("水表"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(water.size(), 1);
    tree->setCurrentIndex(water.first());
    EXPECT_EQ(dialog->CandidateIds(), (QStringList{"1", "3", "6"}));
}

} // namespace

// A TEST_P suite runs only once it is instantiated, so each fixture needs a line of its own.
ORVIA_BOTH_BACKENDS(MeteringCodesTest);
ORVIA_BOTH_BACKENDS(MeteringMenuTest);
