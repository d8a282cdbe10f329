// What the data module does for the windows: the field list of a form's
// current row in a value list, the column fitters of the open grids with
// their default widths from the data dictionary, the maintenance forms of
// code tables checked against the operator's rights, and the workstation's
// facts.

#include "tests/support/AdoFixture.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/dialogs/CodeEntryForm.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/FieldListXml.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/Workstation.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ValueListEditor.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHostAddress>
#include <QSysInfo>
#include <QWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

// A code table's maintenance form; counts the live ones.
class TestCodeForm : public QWidget {
    Q_OBJECT
public:
    // The form is registered by its meta-object alone, and Qt can construct an object from one
    // only through a constructor marked Q_INVOKABLE.
    Q_INVOKABLE TestCodeForm() { ++live; }
    ~TestCodeForm() override { --live; }
    static inline int live = 0;
};

// Code and Name of a few products, as loaded from the database.
std::unique_ptr<TDataSet> products()
{
    // The three rows share the code A1 and differ only in their two-character names, so the width
    // tests know the widest text of both columns beforehand.
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    ds->CreateDataSet();
    for (const char* name : {"螺丝", "螺母", "垫圈"})
        ds->AppendRecord({Variant(QStringLiteral("A1")), Variant(QString::fromUtf8(name))});
    ds->UpdateBatch();
    ds->First();
    return ds;
}

// Pending show and layout events have to run before a test measures columns, hence the call to
// processEvents.
void show(TDBGrid& grid)
{
    grid.resize(640, 260);
    grid.show();
    QApplication::processEvents();
}

// The count is passed as text so that a test can give one that is no number, such as "x". For the
// name Num the element gets the caption "Num的标题" and the value "Num值". Names go in unescaped, so
// they must not hold characters that XML reserves.
QString fieldList(const char* from, const char* count, const QStringList& names)
{
    QString xml = QStringLiteral("<FieldList from=\"%1\" count=\"%2\">").arg(QString::fromUtf8(from), QString::fromUtf8(count));
    for (const QString& n : names)
        xml += QStringLiteral("<Field name=\"%1\" caption=\"%1的标题\" value=\"%1值\"/>").arg(n);
    return xml + QStringLiteral("</FieldList>");
}

// Gives each row as "key=value" in the viewer's order, so that one comparison covers captions,
// values and their order.
QStringList rows(const TValueListEditor& viewer)
{
    QStringList out;
    for (int r = 0; r < viewer.RowCount(); ++r) out << viewer.Key(r) + u'=' + viewer.Value(r);
    return out;
}

TEST(DataModuleFieldList, EachFormsListReplacesTheRowsAndAChangedSourceIsToldOnce)
{
    TvqDM dm;
    int told = 0;
    dm.OnFieldListSourceChange = [&] { ++told; };

    // Without a viewer only the count is reset.
    dm.FieldCount = 5;
    // The text says 2, yet the count falls from 5 to 0 and no source is taken: without a viewer
    // the content of the list is not used.
    dm.LoadParamXML(fieldList("FrmA", "2", {"PrdNm", "Num"}));
    EXPECT_EQ(dm.FieldCount, 0);
    EXPECT_EQ(dm.GetFieldListSource(), QString());
    EXPECT_EQ(told, 0);

    TValueListEditor viewer;
    dm.FieldValueViewer = &viewer;
    // The steps share one module and one viewer, so told is a running total and a step's
    // expectation depends on those before it.
    struct Step {
        QString text;
        QStringList rows;
        QString source;
        int count;
        int told;
    };
    // The count comes from the attribute and not from the rows: "x" gives 0 although one row is
    // loaded, and a missing attribute gives 0 as well. An empty text clears the rows and the
    // source.
    const Step steps[] = {
        {fieldList("FrmA", "2", {"PrdNm", "Num"}), {"PrdNm的标题=PrdNm值", "Num的标题=Num值"}, "FrmA", 2, 1},
        // The same form again: new rows, no notification.
        {fieldList("FrmA", "1", {"Memo"}), {"Memo的标题=Memo值"}, "FrmA", 1, 1},
        {fieldList("FrmB", "x", {"Qty"}), {"Qty的标题=Qty值"}, "FrmB", 0, 2},
        {QString(), {}, QString(), 0, 3},
        // Cleared again: told again.
        {QString(), {}, QString(), 0, 4},
        {QStringLiteral("<FieldList from=\"FrmC\"/>"), {}, "FrmC", 0, 5},
    };
    for (const Step& s : steps) {
        dm.LoadParamXML(s.text);
        EXPECT_EQ(rows(viewer), s.rows) << s.text.toStdString();
        EXPECT_EQ(dm.GetFieldListSource(), s.source) << s.text.toStdString();
        EXPECT_EQ(dm.FieldCount, s.count) << s.text.toStdString();
        EXPECT_EQ(told, s.told) << s.text.toStdString();
        EXPECT_EQ(dm.FieldNames.size(), s.rows.size());
    }
    // FieldNames takes the name attributes in document order, not the captions that the viewer
    // shows as keys.
    dm.LoadParamXML(fieldList("FrmA", "2", {"PrdNm", "Num"}));
    EXPECT_EQ(dm.FieldNames, QStringList({"PrdNm", "Num"}));
}

TEST(DataModuleFieldList, MalformedTextRaisesAfterTheListWasClearedAndItsUpdateEnded)
{
    TvqDM dm;
    TValueListEditor viewer;
    dm.FieldValueViewer = &viewer;
    int told = 0;
    dm.OnFieldListSourceChange = [&] { ++told; };
    dm.LoadParamXML(fieldList("FrmA", "2", {"PrdNm", "Num"}));
    // The first text breaks off only after a readable source and field, the second has no element,
    // the third closes the wrong one. None may leave a partial list: even the readable FrmB and
    // its field A are not taken over.
    for (const char* bad : {"<FieldList from=\"FrmB\" count=\"1\"><Field name=\"A\">", "not xml", "<a></b>"}) {
        EXPECT_THROW(dm.LoadParamXML(QString::fromUtf8(bad)), EFormatError) << bad;
        // The viewer's updates are suspended during a load; if the exception skipped the end of
        // that update, the viewer would stay frozen.
        EXPECT_TRUE(viewer.updatesEnabled()) << bad;
        EXPECT_EQ(viewer.RowCount(), 0) << bad;
        EXPECT_TRUE(dm.FieldNames.isEmpty()) << bad;
        EXPECT_EQ(dm.FieldCount, 0) << bad;
        // A failed load empties the rows but keeps the last good source. That is why told stays at
        // 1 after three failures, the one notice being from the first load.
        EXPECT_EQ(dm.GetFieldListSource(), QStringLiteral("FrmA")) << bad;
    }
    EXPECT_EQ(told, 1);
    // The viewer draws again and takes the next list.
    dm.LoadParamXML(fieldList("FrmA", "1", {"Memo"}));
    EXPECT_EQ(viewer.RowCount(), 1);
}

TEST(DataModuleWorkstation, OperatingSystemNamesByPlatformAndVersion)
{
    struct Case {
        TOSPlatform platform;
        int major, minor;
        const char* service;
        const char* text;
    };
    // The service text is appended unchanged. Known names bring their own trailing space, so an
    // empty service gives "Windows 2003 ", while "Unknown" has none and runs into the text, as in
    // "UnknownB". For Win9x 4.0 the letter B is recognised despite the blanks around it, but the
    // blanks still appear in the result. An unlisted minor version such as NT 5.3 does not fall
    // back to a neighbour.
    const Case cases[] = {
        {TOSPlatform::NT, 3, 51, "", "Windows NT3 "},
        {TOSPlatform::NT, 4, 0, "Service Pack 6", "Windows NT4 Service Pack 6"},
        {TOSPlatform::NT, 5, 0, "Service Pack 4", "Windows 2000 Service Pack 4"},
        {TOSPlatform::NT, 5, 1, "Service Pack 3", "Windows Xp Service Pack 3"},
        {TOSPlatform::NT, 5, 2, "", "Windows 2003 "},
        {TOSPlatform::NT, 6, 1, "Service Pack 1", "UnknownService Pack 1"},
        {TOSPlatform::NT, 5, 3, "", "Unknown"},
        {TOSPlatform::Win9x, 4, 0, " B ", "Windows 97  B "},
        {TOSPlatform::Win9x, 4, 0, "C", "Windows 95 C"},
        {TOSPlatform::Win9x, 4, 10, "A", "Windows 98SE A"},
        {TOSPlatform::Win9x, 4, 10, "", "Windows 98 "},
        {TOSPlatform::Win9x, 4, 90, "", "Windows ME "},
        {TOSPlatform::Win9x, 5, 0, "", "Unknown"},
        {TOSPlatform::Other, 4, 0, "B", "UnknownB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OSVersionText(c.platform, c.major, c.minor, QString::fromUtf8(c.service)), QString::fromUtf8(c.text))
            << c.major << '.' << c.minor << " [" << c.service << ']';
}

TEST(DataModuleWorkstation, FactsAreReadWhenTheModuleIsMadeAndNoExtensionIsMade)
{
    TvqDM dm;
    const QString host = QSysInfo::machineHostName();
    EXPECT_EQ(dm.ComputerName, host.isEmpty() ? QStringLiteral("Unknown") : host);
    EXPECT_FALSE(QHostAddress(dm.LocalIP).isNull()) << dm.LocalIP.toStdString();
    // This is the bare "Unknown" of the table above: no named system and no service text.
    EXPECT_EQ(dm.OSVersion, QStringLiteral("Unknown"));
    // Making the module does not configure the database; the connection string stays empty until a
    // caller sets it, as connected() does further down.
    EXPECT_EQ(dm.DBConn.ConnectionString(), QString());

    EXPECT_EQ(dm.ExtObject, nullptr);
    // Without an extension the call is answered with 0 instead of failing, so callers need no
    // check of their own.
    EXPECT_EQ(dm.CallExtObject(QStringLiteral("anything")), 0);
    struct Ext : IExtObject {
        int Call(const QString& text) override { return int(text.size()); }
    };
    dm.ExtObject = std::make_shared<Ext>();
    EXPECT_EQ(dm.CallExtObject(QStringLiteral("abc")), 3);
}

TEST(DataModuleWorkstation, AHeirsExtensionIsTheOneMadeAfterConstruction)
{
    struct Ext : IExtObject {
        int Call(const QString& text) override { return int(text.size()) * 10; }
    };
    // While TvqDM's constructor runs, C++ would not dispatch a virtual call to this override. The
    // module therefore has to ask for the extension after construction, or the heir's version
    // would never be used.
    struct ExtendedDM : TvqDM {
        int made = 0;
        std::shared_ptr<IExtObject> CreateExtObject() override
        {
            ++made;
            return std::make_shared<Ext>();
        }
    };
    ExtendedDM dm;
    // Three characters times 10 give 30, which proves that the heir's object answered and not the
    // default result of 0.
    EXPECT_EQ(dm.CallExtObject(QStringLiteral("abc")), 30);
    EXPECT_NE(dm.GetExtObject(), nullptr);
    // Both CallExtObject and GetExtObject needed the extension, but the first result is kept and
    // CreateExtObject is not called again.
    EXPECT_EQ(dm.made, 1); // asked once
}

// A fitter that writes down each fit with the table name it had.
struct RecordingFitter : IGridColumnFitter {
    RecordingFitter(QString name, const QObject* grid, TDataSet* ds, QStringList& log)
        : name(std::move(name)), grid(grid), ds(ds), log(log)
    {
    }
    const QObject* Grid() const override { return grid; }
    TDataSet* DataSet() const override { return ds; }
    QString TableName() const override { return table; }
    void SetTableName(const QString& t) override { table = t; }
    // Logs the table name held at the moment of the fit, as "c:TBC001", or "b:" while none is set.
    // All fitters write to one list, so the log also shows the order in which they ran.
    void AutoFit() override { log << name + u':' + table; }
    QString name;
    const QObject* grid;
    TDataSet* ds;
    QString table;
    QStringList& log;
};

TEST(DataModuleFitters, RefitsRunFromTheLastRegisteredAndOnlyForTheirDatasetOrGrid)
{
    TvqDM dm;
    QObject gridA, gridB, gridC;
    TDataSet orders, lines;
    QStringList log;
    // Fitters a and c share a dataset while b has another, so one refit shows both the filter and
    // the order.
    RecordingFitter a(QStringLiteral("a"), &gridA, &orders, log), b(QStringLiteral("b"), &gridB, &lines, log),
        c(QStringLiteral("c"), &gridC, &orders, log);
    for (IGridColumnFitter* f : {static_cast<IGridColumnFitter*>(&a), static_cast<IGridColumnFitter*>(&b),
                                 static_cast<IGridColumnFitter*>(&c)})
        dm.RegisterAutoFit(f);

    // Registration was a, b, c; walking back from the end reaches c first, passes over b because
    // its dataset is lines, and ends with a.
    dm.RefitDataSetGrids(&orders, QStringLiteral("TBC001"));
    EXPECT_EQ(log, QStringList({"c:TBC001", "a:TBC001"}));
    log.clear();
    // An empty name keeps the one each fitter has.
    dm.RefitDataSetGrids(&orders, QString());
    // No refit has given b a name yet, so an empty name leaves it empty and the log reads "b:".
    dm.RefitGrid(&gridB, QString());
    dm.RefitGrid(&gridB, QStringLiteral("VBC046_1"));
    EXPECT_EQ(log, QStringList({"c:TBC001", "a:TBC001", "b:", "b:VBC046_1"}));
    log.clear();

    // A fitter registered twice leaves by its last registration first.
    dm.RegisterAutoFit(&a);
    dm.UnregisterAutoFit(&a);
    // The list was a, b, c, a before the removal. Taking the last a keeps the older registration
    // in its place; the next removal takes that one too and leaves b, c. The registry holds plain
    // pointers, so a fitter must be unregistered before it is destroyed if refits can still
    // follow.
    EXPECT_EQ(dm.AutoFits(), std::vector<IGridColumnFitter*>({&a, &b, &c}));
    dm.UnregisterAutoFit(&a);
    dm.UnregisterAutoFit(&a); // no longer listed: nothing happens
    EXPECT_EQ(dm.AutoFits(), std::vector<IGridColumnFitter*>({&b, &c}));
    dm.RefitDataSetGrids(&orders, QString());
    EXPECT_EQ(log, QStringList({"c:TBC001"}));
}

// Fixture for the tests that need a database with an installed account set and an operator logged
// in through a module of its own.
class DataModuleWindowsTest : public AdoTest {
protected:
    bool serverRequiresLogin() const override { return true; }

    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the installation would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::registerAccountSetProcedures();
        schema::installAccountSet(*db);
    }

    // The operator is added through the fixture's own connection, then logs in through the
    // module's. The login is checked with EXPECT because ASSERT can only be used in functions that
    // return void.
    std::unique_ptr<TvqDM> connected(int loginId)
    {
        auto dm = std::make_unique<TvqDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        addOperator(*db, loginId, QStringLiteral("pw"));
        EXPECT_EQ(dm->Permission->Login(loginId, QStringLiteral("pw")), LoginAccepted) << "login " << loginId;
        return dm;
    }
};

TEST_P(DataModuleWindowsTest, FittersTakeDefaultWidthsFromTheDictionaryOfTheirTableAfterATranslation)
{
    // The row of TBX002 is a decoy: its width of 30 for the same field name would show if the
    // lookup ignored the table.
    direct(QString::fromUtf8("INSERT INTO TAS002 (TableName, FieldName, FieldDisplayName, DefaultWidth) VALUES "
                             "('TBX001', 'Name', '商品名称', 12), ('TBX001', 'Code', '编码', 0), "
                             "('TBX002', 'Name', '别的', 30)"));
    direct(QString::fromUtf8("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName, DefaultWidth) VALUES "
                             "('VBX001', 'Code', '视图编码', 8)"));
    auto dm = connected(1);
    // Two separate datasets with the same content, so that a refit meant for one can be seen to
    // leave the other's grid alone.
    auto lines = products();
    auto others = products();
    TDBGrid grid, other;
    grid.SetDataSet(lines.get());
    other.SetDataSet(others.get());
    show(grid);
    show(other);
    auto* fit = new TGridColumnAutoFit(&grid, dm.get());
    auto* otherFit = new TGridColumnAutoFit(&other, dm.get());
    // Constructing a fitter registers it with the module; the test makes no call to
    // RegisterAutoFit.
    ASSERT_EQ(dm->AutoFits().size(), 2u);

    // Expected widths are computed from the fonts in use, so they hold on machines with different
    // fonts. Titles are measured with the header's font and texts with the grid's.
    const QFontMetrics cells(grid.font());
    const auto width = [&](TDBGrid& g, const char* field) {
        return g.Columns().FindColumnByField(QString::fromLatin1(field))->Width();
    };
    // Without a table: as wide as the widest title or text.
    fit->AutoFit();
    const QFontMetrics titles(grid.titleHeader()->font());
    EXPECT_EQ(width(grid, "Name"), std::max(titles.horizontalAdvance(QStringLiteral("Name")),
                                            cells.horizontalAdvance(QString::fromUtf8("螺丝")))
                                       + TGridColumnAutoFit::Margin);

    // The translation gives the captions of TBX001 and refits the grids of
    // the dataset only, which now take the dictionary's default widths.
    TDatasetTranslation translation(lines.get(), 0);
    // Translating twice by the same name must leave the same captions and widths as doing it once.
    translation.TranslateFields(QStringLiteral("TBX001"));
    translation.TranslateFields(QStringLiteral("TBX001"));
    EXPECT_EQ(lines->FieldByName(QStringLiteral("Name")).DisplayLabel(), QString::fromUtf8("商品名称"));
    // The refit hands the table name on to the fitter. The other fitter keeps its empty name
    // because its grid shows a different dataset.
    EXPECT_EQ(fit->TableName(), QStringLiteral("TBX001"));
    EXPECT_EQ(otherFit->TableName(), QString());
    // A default width counts characters, measured as that many "测". Twelve of them outdo the
    // four-character caption and the two-character names.
    EXPECT_EQ(width(grid, "Name"), cells.horizontalAdvance(QString(12, u'测')) + TGridColumnAutoFit::Margin);
    // A default width of 0 adds nothing: the new title or the texts.
    EXPECT_EQ(width(grid, "Code"), std::max(titles.horizontalAdvance(QString::fromUtf8("编码")),
                                            cells.horizontalAdvance(QStringLiteral("A1")))
                                       + TGridColumnAutoFit::Margin);

    // A view's name reads the dictionary of views.
    dm->RefitGrid(&other, QStringLiteral("VBX001"));
    // The 8 comes from TAS005. This dataset was never translated, so the refit alone supplied the
    // name.
    EXPECT_EQ(width(other, "Code"), cells.horizontalAdvance(QString(8, u'测')) + TGridColumnAutoFit::Margin);

    // Switched off, or on a closed dataset, a fit changes nothing.
    grid.Columns().FindColumnByField(QStringLiteral("Name"))->SetWidth(5);
    fit->Active = false;
    fit->AutoFit();
    EXPECT_EQ(width(grid, "Name"), 5);
    // Switched on again, so that only the closed dataset can be what stops the next fit.
    fit->Active = true;
    lines->Close();
    fit->AutoFit();
    EXPECT_EQ(width(grid, "Name"), 5);

    // A fitter freed with its grid leaves the registry.
    delete otherFit;
    EXPECT_EQ(dm->AutoFits(), std::vector<IGridColumnFitter*>({fit}));
    // Both fitters are deleted by hand while grid and module still exist, since the registry they
    // leave belongs to the module.
    delete fit;
    EXPECT_TRUE(dm->AutoFits().empty());
}

TEST_P(DataModuleWindowsTest, AMaintenanceFormNeedsTheRightToAddOrEditOnItsObject)
{
    // Ties the code table TXF066 to object 3066, the number under which the rights below are
    // granted.
    direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('TXF066', 'Depts', 3066)"));
    // Logins 2 and 3 hold one sufficient handle each, 101 or 201. Login 4 holds 104 on the right
    // object and 101 on another, so neither row may open the form.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3066, '101'), (3, 3066, '201'), "
                          "(4, 3066, '104'), (4, 3067, '101')"));
    direct(QString::fromUtf8("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (1017, '您没有此操作的权限。')"));
    RegisterBillClass(QStringLiteral("TXF066"), &TestCodeForm::staticMetaObject);

    struct Case {
        int loginId;
        bool opens;
    };
    // Login 1 has no row in TAQ001 and is still let in, while login 5, also without one, is
    // refused.
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const Case& c : cases) {
        auto dm = connected(c.loginId);
        dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
        InstallCodeEntryForms(*dm);
        // The presenter records message boxes instead of showing them, so a refusal does not wait
        // for a click. It is declared before the scope that points to it and therefore outlives
        // it.
        RecordingMessagePresenter boxes;
        ScopedMessagePresenter scope(&boxes);
        // The caller owns the returned form. The pointer frees it at the end of each round, before
        // the module goes, which brings the live count back to 0 for the next case.
        std::unique_ptr<QWidget> form(dm->CodeTableDispatch.GetCodeNewForm(QStringLiteral("TXF066")));
        EXPECT_EQ(form != nullptr, c.opens) << "login " << c.loginId;
        EXPECT_EQ(TestCodeForm::live, c.opens ? 1 : 0) << "a refused form is freed";
        if (form) {
            EXPECT_NE(qobject_cast<TestCodeForm*>(form.get()), nullptr);
        }
        // ASSERT stops here on a wrong count, because the text check below reads the first
        // request.
        ASSERT_EQ(boxes.requests.size(), c.opens ? 0 : 1) << "login " << c.loginId;
        if (!c.opens) {
            EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8("您没有此操作的权限。"));
        }
        // Whether the form opens or is refused, no override cursor may remain on the application.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    auto dm = connected(1);
    InstallCodeEntryForms(*dm);
    try {
        // No class is registered for TXF999. That raises an exception naming the code, whereas
        // missing rights give a message box and a null form.
        dm->CodeTableDispatch.GetCodeNewForm(QStringLiteral("TXF999"));
        ADD_FAILURE() << "a code without a form raises";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("单据种类TXF999没有找到指定的单据对象。"));
    }
}

TEST_P(DataModuleWindowsTest, TermsReadAtLoginRenameTheDictionaryCaptions)
{
    // The pairs apply in the order read, each on the result of the one before.
    direct(QString::fromUtf8("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('往来', '往来单位'), "
                             "('单位', '客商')"));
    direct(QString::fromUtf8("INSERT INTO TAS002 (TableName, FieldName, FieldDisplayName, DefaultWidth) VALUES "
                             "('TBX003', 'Name', '往来名称', 0)"));
    auto dm = connected(1);
    // The terms are read here, so their rows have to be in the table before this call.
    dm->InitAfterLogin();
    struct Case {
        const char* text;
        const char* shown;
    };
    // "往来" first becomes "往来单位", then the second pair turns its "单位" into "客商", giving "往来客商". The
    // "往来" still in the result is not replaced again. Text without a term and empty text come back
    // unchanged.
    for (const Case& c : {Case{"往来", "往来客商"}, Case{"往来与往来", "往来客商与往来客商"}, Case{"单位", "客商"},
                          Case{"商品", "商品"}, Case{"", ""}})
        EXPECT_EQ(ReplaceIndividuationNames(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;

    auto lines = products();
    TDatasetTranslation translation(lines.get(), 0);
    translation.TranslateFields(QStringLiteral("TBX003"));
    // Terms are applied to the caption from the dictionary: "往来名称" passes through "往来单位名称" to
    // "往来客商名称".
    EXPECT_EQ(lines->FieldByName(QStringLiteral("Name")).DisplayLabel(), QString::fromUtf8("往来客商名称"));

    // A field's own text handler runs first; a NULL keeps what it gave.
    TField& name = lines->FieldByName(QStringLiteral("Name"));
    // Connected before the terms are attached, so that the handler order can be tested. The
    // variable keeps the connection for the rest of the test.
    auto own = name.OnGetText.connect([](TField& f, QString& text, bool) {
        if (f.IsNull()) text = QString::fromUtf8("（无）");
    });
    AttachIndividuationNames(QStringLiteral("FrmTest"), *lines, QStringLiteral("Name"));
    // A field name the dataset lacks is passed over without an exception.
    AttachIndividuationNames(QStringLiteral("FrmTest"), *lines, QStringLiteral("NoSuchField"));
    lines->Edit();
    name.SetValue(Variant::null());
    // The replacement must leave a NULL alone; otherwise it would overwrite the text the field's
    // own handler has just set.
    EXPECT_EQ(name.DisplayText(), QString::fromUtf8("（无）"));
    name.SetValue(Variant(QString::fromUtf8("往来")));
    EXPECT_EQ(name.DisplayText(), QString::fromUtf8("往来客商"));
    EXPECT_EQ(name.AsString(), QString::fromUtf8("往来")) << "only the shown text changes";
    lines->Cancel();

    // The terms are the process's: later tests see none.
    direct(QStringLiteral("DELETE FROM TAS186"));
    // Loading replaces the terms held so far, so reading the emptied table clears them.
    LoadIndividuationNames(dm->DBConn);
    EXPECT_EQ(ReplaceIndividuationNames(QString::fromUtf8("往来")), QString::fromUtf8("往来"));
}

// Tests declared with TEST_P run only once they are instantiated, which this does for each
// backend.
ORVIA_BOTH_BACKENDS(DataModuleWindowsTest);

} // namespace

#include "DataModuleWindowsTest.moc"
