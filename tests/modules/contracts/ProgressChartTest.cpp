// The progress chart offscreen: grey cells where an item's period covers a
// date point, periods of ISO weeks, the 200-day limit of the day view, and
// going down into an item's children and back up.
#include "tests/modules/ModuleFormsFixture.h"

#include "modules/contracts/progress/TvqGranttForm.h"

#include <QAbstractItemModel>
#include <QTableView>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

class ProgressChartTest : public ModuleFormsTest {
protected:
    std::unique_ptr<TvqGranttForm> chart(std::vector<TGanttItem> items)
    {
        auto form = std::make_unique<TvqGranttForm>();
        form->setDataModule(dm.get());
        form->resize(900, 500);
        form->show();
        form->SetItems(std::move(items));
        return form;
    }
    static QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }
    // Per row: the name and the titles of its grey columns, as the grid shows them.
    static QStringList grey(TvqGranttForm& form)
    {
        QAbstractItemModel* m = form.Grid()->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells{m->index(r, 0).data().toString()};
            for (int c = TvqGranttForm::LeadingColumns; c < m->columnCount() - 1; ++c)
                if (m->index(r, c).data(Qt::UserRole + 1).toBool()) cells << m->headerData(c, Qt::Horizontal).toString();
            out << cells.join(u' ');
        }
        return out;
    }
};

TEST_P(ProgressChartTest, ItemsAreGreyWhereTheirPeriodsCoverTheColumns)
{
    auto form = chart({{"1", "", "设计", d("2024-01-01"), d("2024-01-10")},
                       {"2", "", "施工", d("2024-01-05"), d("2024-01-20")},
                       {"3", "", "验收", d("2024-01-10"), {}},
                       {"4", "", "未定", {}, {}},
                       {"5", "1", "方案", d("2024-01-01"), d("2024-01-03")}});
    EXPECT_EQ(grey(*form).join(u';'), QStringLiteral("设计 01-01 01-05 01-10;施工 01-05 01-10 01-20;验收 01-10 01-20;未定"));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("BtnUp"))->isVisible());

    // Down into the design's children and back; an item without children leaves the level.
    form->GoDown(1);
    EXPECT_EQ(form->Chart().Level(), QString());
    form->GoDown(0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("设计进度查看"));
    EXPECT_EQ(grey(*form).join(u';'), QStringLiteral("方案 01-01 01-03"));
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("BtnUp"))->isVisible());
    form->GoUp();
    EXPECT_EQ(grey(*form).size(), 4);
}

TEST_P(ProgressChartTest, TheDayViewShowsAtMost200DaysInIsoWeeks)
{
    auto form = chart({{"1", "", "施工", d("2026-12-30"), d("2027-01-06")}});
    ASSERT_TRUE(form->SetByPeriods(true));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetRange(d("2027-01-01"), d("2027-07-21"))); // 201 days
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(TGanttChart::DaySpanMessage));
    EXPECT_TRUE(form->SetRange(d("2027-01-01"), d("2027-07-20")));

    // Week 1 of 2027 starts on Monday 4 January; 30 December is in week 53 of 2026.
    ASSERT_TRUE(form->SetRange(d("2026-12-30"), d("2027-01-12")));
    form->SetUnit(TGanttChart::Unit::Week, TGanttChart::Upper::Year, true);
    QStringList columns;
    for (const auto& c : form->Chart().Columns()) columns << c.Date.toString(QStringLiteral("MM-dd")) + u'=' + c.Title;
    EXPECT_EQ(columns.join(u' '), QStringLiteral("12-30=2026|第53周 01-04=2027|第1周 01-11=2027|第2周"));
    EXPECT_EQ(grey(*form).join(u';'), QStringLiteral("施工 2026\n第53周 2027\n第1周"));

    // Back to the date points, and a day view over too long a range is refused, staying on the points.
    ASSERT_TRUE(form->SetByPeriods(false));
    ASSERT_TRUE(form->SetRange(d("2026-01-01"), d("2027-12-31")));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetByPeriods(true));
    EXPECT_EQ(form->Chart().ViewMode, TGanttChart::Mode::Points);
}

} // namespace

ORVIA_BOTH_BACKENDS(ProgressChartTest);
