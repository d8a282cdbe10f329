// The layout model over a small test report form (a condition page and a
// filter panel with the control kinds layouts keep), on each backend: each
// case of tests/reports/layouts/<case>/ holds the three fragments its state
// must give; the state restored from them must come back as it was.
// ORVIA_UPDATE_GOLDEN=1 writes the files anew.

#include "tests/forms/FormsFixture.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <functional>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The same number goes into ReportObjectNo of each row that store writes and into each
// TReportTemplate below, so a row and the model that loads it name one report object. Change both
// by changing this constant.
constexpr int LayoutObject = 3590;

// The test report form: the query page and the filter panel.
struct TTestReportForm {
    // Declared before page and filters because their initializers take its address. Both are its
    // children, so Qt deletes them, and the controls added to them, when the window goes out of
    // scope.
    QWidget window;
    QWidget* page = new QWidget(&window);
    QWidget* filters = new QWidget(&window);
    TSelectItems groups;
    TTestReportForm()
    {
        // The object name ties the page to its fragment: the stored row in
        // ARowAsTheEarlierProgramWroteItStillReads wraps its controls in an element called
        // TabSheet1, so renaming the page breaks that match.
        page->setObjectName(QStringLiteral("TabSheet1"));
        filters->setObjectName(QStringLiteral("RefreshPanel"));
        page->setGeometry(0, 0, 600, 200);
        filters->setGeometry(0, 200, 600, 60);
        // Placed just left of (90, 10), where several cases put a lookup box. Its text is 客户 with
        // a full-width colon, while the condition order checked in the last test holds 客户 without
        // it.
        auto* label = new QLabel(QStringLiteral("客户："), page);
        label->setObjectName(QStringLiteral("LCustomer"));
        label->move(10, 12);
    }
    // The parent owns the new control, so callers keep only a borrowed pointer. The object name is
    // what the cases pass to findChild later, and it also names the control's element in the
    // filter fragment.
    template <class W> W* add(const char* name, QWidget* parent, QPoint at)
    {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        w->move(at);
        return w;
    }
};

// Fills the item in place through the reference Add returns. The field name CAUnitNo must stay
// equal to the element in the last test's total fragment and to the CheckedGroupFields expected
// there.
void addGroup(TSelectItems& groups)
{
    TSelectItem& g = groups.Add();
    g.Caption = QStringLiteral("客户");
    g.FieldName = QStringLiteral("CAUnitNo");
    g.NameField = QStringLiteral("CAUnitNm");
}

QString goldenRoot() { return QStringLiteral(ORVIA_LAYOUT_GOLDEN); }

// Puts the three fragments into one text under "-- " headings, so a single golden file covers a
// case and a difference shows which fragment it is in. Callers run CaptureState first, as the
// getters are read here without refreshing anything.
QString fragments(const TReportTemplate& t)
{
    return QStringLiteral("-- conditions\n") + t.GetFilterComponentsXml() + QStringLiteral("\n-- groups\n") + t.GetTotalFieldXml() +
           QStringLiteral("\n-- columns\n") + t.GetListFieldXml() + u'\n';
}

// The fragments with each element's attributes in name order: the writer's
// order of attributes is its own.
QString normalized(const QString& text)
{
    // Works line by line, so the order of elements and their text still count and only attribute
    // order is levelled. For example <QMemo Left="90" Enabled="True">x</QMemo> becomes
    // <QMemo>x</QMemo>  @ Enabled="True" Left="90".
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        // The match takes in the blank before the name, so removing it leaves no gap in the
        // element; that is also why captured(0) is trimmed before sorting.
        static const QRegularExpression attribute(QStringLiteral("\\s([A-Za-z_]+)=\"([^\"]*)\""));
        QStringList attributes;
        for (auto it = attribute.globalMatch(line); it.hasNext();)
            attributes << it.next().captured(0).trimmed();
        attributes.sort();
        QString bare = line;
        bare.remove(attribute);
        // Makes a second pass harmless. A line already normalized loses its attributes and is left
        // ending in "  @"; dropping that mark before it is appended again gives the same line, so
        // a golden file can be read in either form.
        static const QRegularExpression mark(QStringLiteral("\\s+@\\s*$"));
        bare.remove(mark);
        out << bare + (attributes.isEmpty() ? QString() : QStringLiteral("  @ ") + attributes.join(u' '));
    }
    return out.join(u'\n');
}

// An ASSERT in here leaves only this helper, so after a missing golden file the calling test still
// goes on to store and restore the case.
void compareGolden(const QString& name, const QString& given)
{
    const QString actual = normalized(given);
    const QString path = goldenRoot() + u'/' + name + QStringLiteral("/fragments.xml");
    // Being set is enough, whatever the value: 0 writes the files too. In this mode nothing is
    // compared, and the path does not depend on the backend, so the run that comes last leaves its
    // text.
    if (qEnvironmentVariableIsSet("ORVIA_UPDATE_GOLDEN")) {
        QDir().mkpath(goldenRoot() + u'/' + name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    // Both sides go through normalized, so neither a changed attribute order nor a file saved with
    // raw fragments counts as a difference.
    EXPECT_EQ(actual.toStdString(), normalized(QString::fromUtf8(in.readAll())).toStdString()) << name.toStdString();
}

class LayoutModelTest : public ProgramPath<FormsTest> {
protected:
    // Stores the fragments as a layout row of the object and answers its number.
    int store(const QString& filter, const QString& total, const QString& list, int number = 3591)
    {
        // The cases reuse number 3591 by default, so the row of the case before has to go first.
        direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo = %1").arg(number));
        // The three fragments go in through one arg call, which replaces %3 to %5 in a single
        // pass; chained calls would take a "%4" inside a fragment's own text for a placeholder.
        // These places have no quotes in the statement because quotedLiteral supplies them.
        direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportFilterComponentMessage, "
                              "ReportTotalField, ReportListField) VALUES (%1, 'golden', '%2', %3, %4, %5)")
                   .arg(number)
                   .arg(LayoutObject)
                   .arg(sql::quotedLiteral(filter), sql::quotedLiteral(total), sql::quotedLiteral(list)));
        return number;
    }
};

} // namespace

TEST_P(LayoutModelTest, EachCasesStateGivesItsFragmentsAndComesBackFromThem)
{
    // Holds the date at 2026-12-15 for every case, since month-from-first-day checks dates worked
    // out from the current day.
    const ScopedTestClock clock(DateTime::fromParts(2026, 12, 15, 10, 30, 0));
    // Each case is four steps run in this order by the loop below. Where a value is kept, spoil
    // must set something other than what state set, or check would pass even if the restore did
    // nothing.
    const struct {
        const char* name;
        std::function<void(TTestReportForm&, TReportTemplate&)> build;  // the controls, before the first snapshot
        std::function<void(TTestReportForm&, TReportTemplate&)> state;  // the state to keep
        std::function<void(TTestReportForm&)> spoil;                    // the state changed before the restore
        std::function<void(TTestReportForm&)> check;                    // the state back
    } cases[] = {
        {"lookup-two-values",
         [](TTestReportForm& f, TReportTemplate&) { f.add<TvqLookUpComboBox2>("QCom", f.page, {90, 10}); },
         [](TTestReportForm& f, TReportTemplate&) { f.page->findChild<TvqLookUpComboBox2*>(QStringLiteral("QCom"))->SetRawMultiValues(QStringLiteral("01,02")); },
         [](TTestReportForm& f) { f.page->findChild<TvqLookUpComboBox2*>(QStringLiteral("QCom"))->SetRawMultiValues(QStringLiteral("09")); },
         [](TTestReportForm& f) {
             // The value set as "01,02" has to come back as two keys in the same order, not as one
             // key holding a comma.
             EXPECT_EQ(f.page->findChild<TvqLookUpComboBox2*>(QStringLiteral("QCom"))->ChosenKeys(), (QStringList{"01", "02"}));
         }},
        {"edit-blank-comma",
         [](TTestReportForm& f, TReportTemplate&) { f.add<TEdit>("QMemo", f.page, {90, 40}); },
         [](TTestReportForm& f, TReportTemplate&) { f.page->findChild<TEdit*>(QStringLiteral("QMemo"))->setText(QStringLiteral("华东 商贸,上海 <分部> & \"总部\"")); },
         [](TTestReportForm& f) { f.page->findChild<TEdit*>(QStringLiteral("QMemo"))->clear(); },
         [](TTestReportForm& f) {
             // The text mixes a blank and a comma with angle brackets, an ampersand and quotes,
             // which have a meaning of their own in XML, so equality shows they survive both
             // writing and reading.
             EXPECT_EQ(f.page->findChild<TEdit*>(QStringLiteral("QMemo"))->text(), QStringLiteral("华东 商贸,上海 <分部> & \"总部\""));
         }},
        {"current-user",
         [](TTestReportForm& f, TReportTemplate&) { f.add<TvqLookUpComboBox2>("QEmp", f.filters, {90, 10}); },
         [](TTestReportForm& f, TReportTemplate&) { f.filters->findChild<TvqLookUpComboBox2*>(QStringLiteral("QEmp"))->SetValue(TvqLookUpComboBox2::CurrentUserKey); },
         [](TTestReportForm& f) { f.filters->findChild<TvqLookUpComboBox2*>(QStringLiteral("QEmp"))->SetRawMultiValues(QStringLiteral("E1")); },
         [](TTestReportForm& f) { EXPECT_EQ(f.filters->findChild<TvqLookUpComboBox2*>(QStringLiteral("QEmp"))->Value(), TvqLookUpComboBox2::CurrentUserKey); }},
        {"month-from-first-day",
         [](TTestReportForm& f, TReportTemplate&) {
             f.add<TDateEdit>("QFrom", f.page, {90, 70});
             f.add<TDateEdit>("QTo", f.page, {300, 70});
         },
         [](TTestReportForm& f, TReportTemplate& t) {
             // The kinds decide the restored dates: with the clock at 2026-12-15, {3, 1} must give
             // 2026-12-01 and {3, 2} must give 2026-12-15.
             t.DateKinds.insert(QStringLiteral("QFrom"), {3, 1});
             t.DateKinds.insert(QStringLiteral("QTo"), {3, 2});
             // A date the check must not find again: the kind wins over the day that stood in the
             // edit at capture, just as it wins over the 2021 date set by spoil.
             f.page->findChild<TDateEdit*>(QStringLiteral("QFrom"))->setDate(QDate(2020, 5, 5));
         },
         [](TTestReportForm& f) { f.page->findChild<TDateEdit*>(QStringLiteral("QFrom"))->setDate(QDate(2021, 1, 1)); },
         [](TTestReportForm& f) {
             EXPECT_EQ(f.page->findChild<TDateEdit*>(QStringLiteral("QFrom"))->date(), QDate(2026, 12, 1)) << "the first of the server's month";
             EXPECT_EQ(f.page->findChild<TDateEdit*>(QStringLiteral("QTo"))->date(), QDate(2026, 12, 15));
         }},
        {"unnamed-trees",
         [](TTestReportForm& f, TReportTemplate&) {
             (new TvqLookUpTreeView(f.page))->move(90, 100);
             (new TvqLookUpTreeView(f.page))->move(300, 100);
         },
         [](TTestReportForm&, TReportTemplate&) {}, [](TTestReportForm&) {},
         [](TTestReportForm& f) {
             QStringList names;
             for (auto* tree : f.page->findChildren<TvqLookUpTreeView*>(QString(), Qt::FindDirectChildrenOnly))
                 names << tree->objectName();
             // The build step gives the trees no object name, so these come from the model,
             // numbered from 0 in the order the trees were created.
             EXPECT_EQ(names, (QStringList{"TV99889988TV0", "TV99889988TV1"}));
         }},
        {"empty-order-and-groups",
         [](TTestReportForm& f, TReportTemplate&) {
             f.add<QCheckBox>("QStopped", f.page, {90, 130});
             addGroup(f.groups);
         },
         [](TTestReportForm& f, TReportTemplate& t) {
             // Emptied after SnapshotInitial and before CaptureState, so the check box has to come
             // back without any condition order to lean on.
             t.ConditionOrder.clear();
             f.page->findChild<QCheckBox*>(QStringLiteral("QStopped"))->setChecked(true);
         },
         [](TTestReportForm& f) { f.page->findChild<QCheckBox*>(QStringLiteral("QStopped"))->setChecked(false); },
         [](TTestReportForm& f) { EXPECT_TRUE(f.page->findChild<QCheckBox*>(QStringLiteral("QStopped"))->isChecked()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestReportForm form;
        // Declared after form, so it is destroyed first and the pointers set below stay valid for
        // as long as it lives.
        TReportTemplate layouts(dm->DBConn, LayoutObject);
        layouts.ConditionSheet = form.page;
        layouts.RefreshPanel = form.filters;
        layouts.GroupItems = &form.groups;
        c.build(form, layouts);
        // Comes after build because the controls must exist when the first state is taken, and
        // before state so that the kept values are not part of it.
        layouts.SnapshotInitial();
        c.state(form, layouts);
        layouts.CaptureState();
        compareGolden(QString::fromLatin1(c.name), fragments(layouts));
        // The fragments are stored before spoil runs, so the row holds the captured state and the
        // restore has only the database to take it from.
        const int number = store(layouts.GetFilterComponentsXml(), layouts.GetTotalFieldXml(), layouts.GetListFieldXml());
        c.spoil(form);
        ASSERT_TRUE(layouts.ApplyTemplate(number));
        c.check(form);
    }
}

TEST_P(LayoutModelTest, FirstPlacesWinAndNumberZeroIsTheDefaultsOrTheFirstState)
{
    TTestReportForm form;
    auto* memo = form.add<TEdit>("QMemo", form.page, {90, 40});
    TReportTemplate layouts(dm->DBConn, LayoutObject);
    layouts.ConditionSheet = form.page;
    layouts.RefreshPanel = form.filters;
    // Three different texts mark three sources: 初始 for the first state, 默认 for the defaults and 布局
    // for the stored layout. Each check below can therefore tell which one was applied.
    memo->setText(QStringLiteral("初始"));
    layouts.SnapshotInitial();
    memo->setText(QStringLiteral("默认"));
    layouts.SnapshotDefaults();

    // A layout that moved the edit: its value comes back, its place does not.
    memo->move(300, 150);
    memo->setText(QStringLiteral("布局"));
    layouts.CaptureState();
    const int number = store(layouts.GetFilterComponentsXml(), layouts.GetTotalFieldXml(), layouts.GetListFieldXml());
    memo->setText(QString());
    ASSERT_TRUE(layouts.ApplyTemplate(number));
    EXPECT_EQ(memo->text(), QStringLiteral("布局"));
    // The edit stood at (300, 150) when the layout was captured; (90, 40) is its place at
    // SnapshotInitial.
    EXPECT_EQ(memo->pos(), QPoint(90, 40));

    // Number 0: the defaults through ApplyTemplate, the first state through the grid variant.
    ASSERT_TRUE(layouts.ApplyTemplate(0));
    EXPECT_EQ(memo->text(), QStringLiteral("默认"));
    ASSERT_TRUE(layouts.ApplyTemplateToGrid(0));
    EXPECT_EQ(memo->text(), QStringLiteral("初始"));
    // Values only: the layout's value, its Enabled left alone.
    memo->setEnabled(false);
    // The edit was enabled when the layout was captured and is disabled now, so a restore that
    // also applied Enabled would switch it on again. The text changing from 初始 to 布局 shows that
    // the values did arrive.
    ASSERT_TRUE(layouts.ApplyFilterComponents(number));
    EXPECT_EQ(memo->text(), QStringLiteral("布局"));
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(layouts.ApplyTemplate(3599)) << "no such layout: nothing changes";
    EXPECT_EQ(memo->text(), QStringLiteral("布局"));
}

TEST_P(LayoutModelTest, ARowAsTheEarlierProgramWroteItStillReads)
{
    // Its line breaks and indentation, its lists with "@#@", class names of its
    // own controls and a condition entry in hexadecimal.
    TTestReportForm form;
    // Names and places repeat those in the fragment below, while the classes differ: QMemo is a
    // TEdit here and TwwDBEdit there, so the entry has to find its control in spite of the class
    // name.
    auto* memo = form.add<TEdit>("QMemo", form.page, {90, 40});
    auto* com = form.add<TvqLookUpComboBox2>("QCom", form.page, {90, 10});
    auto* from = form.add<TDateEdit>("QFrom", form.page, {90, 70});
    addGroup(form.groups);
    TReportTemplate layouts(dm->DBConn, LayoutObject);
    layouts.ConditionSheet = form.page;
    layouts.RefreshPanel = form.filters;
    layouts.GroupItems = &form.groups;
    layouts.SnapshotInitial();
    const QString filter = QStringLiteral(
        "<FilterStr>\r\n  <TabSheet1 ClassName=\"TTabSheet\">\r\n"
        "    <QMemo Left=\"90\" Top=\"40\" ClassName=\"TwwDBEdit\" Visible=\"True\" Enabled=\"True\">上海</QMemo>\r\n"
        "    <QCom Left=\"90\" Top=\"10\" ClassName=\"TvqLookUpComboBox2\" Visible=\"True\" Enabled=\"True\" LimitIDs=\"\" Text=\"两家\">01@#@02</QCom>\r\n"
        "    <QFrom Left=\"90\" Top=\"70\" ClassName=\"TwwDBDateTimePicker\" Visible=\"True\" Enabled=\"True\" DateType=\"5\" ControlIndex=\"1\">2019-03-02</QFrom>\r\n"
        "  </TabSheet1>\r\n</FilterStr> <ListSn>\r\n  <BFCDBBA7 />\r\n</ListSn>");
    const int number = store(filter, QStringLiteral("<TatolField>\r\n  <CAUnitNo Fixed=\"False\" LevelChecked=\"\" />\r\n</TatolField>"),
                             QStringLiteral("<VisibleField />"));
    {
        // The clock is fixed only around ApplyTemplate, so the date must be worked out during that
        // call; by the time of the checks the scope has ended.
        const ScopedTestClock clock(DateTime::fromParts(2026, 12, 15, 10, 30, 0));
        ASSERT_TRUE(layouts.ApplyTemplate(number));
    }
    EXPECT_EQ(memo->text(), QStringLiteral("上海"));
    // The keys come from the element's content, 01@#@02, split at the old separator, and not from
    // its Text attribute.
    EXPECT_EQ(com->ChosenKeys(), (QStringList{"01", "02"}));
    // The row's own date, 2019-03-02, is not used: DateType 5 with ControlIndex 1 gives the first
    // day of the clock's year.
    EXPECT_EQ(from->date(), QDate(2026, 1, 1)) << "本年 from its first day";
    EXPECT_EQ(layouts.ConditionOrder, QStringList{QStringLiteral("客户")});
    // Expected although LevelChecked is empty in the stored element, so an empty value there must
    // not drop the group.
    EXPECT_EQ(layouts.CheckedGroupFields, QStringLiteral("CAUnitNo"));
}

ORVIA_BOTH_BACKENDS(LayoutModelTest);
