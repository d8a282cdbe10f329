// The serial-number query of delivered equipment: a summary of the equipment
// with its counts beside the serial numbers, narrowed by customer, by the
// customer's department, by the summary's equipment and by the typed serial
// text, with the guarantee period as years, months and days.

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

namespace orvia::pick {

namespace {

// The leading space is part of the value. It is both the text shown and the key of the total row,
// so the grid and the row test compare with this constant and not with a trimmed text.
const QString AllEquipment = QStringLiteral(" 全部");
// Keeps the equipment number behind the name shown in the summary's first column; filtering and
// reselecting go by the number.
constexpr int EquipmentRole = Qt::UserRole + 1;

QDate dateOf(const QString& text)
{
    // Only the first ten characters count, so "2024-03-05 00:00:00" gives 5 March 2024. Any other
    // form gives an invalid date, for which guaranteePeriodText returns an empty text.
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

// The summary: per customer and equipment, per equipment over all customers
// (customer empty) and the total " 全部", each with its count.
struct EquipmentSummary {
    struct Row {
        QString customer;
        QString equipment;
        int count = 0;
    };
    std::vector<Row> rows;
    // From equipment number to name; a number without an entry is shown as the number itself.
    QHash<QString, QString> names;

    // Starts from empty lists, so it can run at every preparation of the dialog without doubling
    // rows. The customer rows come first, then the sums per equipment, then the total.
    void load(TADOConnection& c)
    {
        rows.clear();
        names.clear();
        auto named = bills::openRows(c, QStringLiteral("SELECT EquipmentNo, EquipmentName FROM TAD040"));
        for (named->First(); !named->Eof(); named->Next())
            names.insert(named->FieldByName(QStringLiteral("EquipmentNo")).AsString().trimmed(),
                         named->FieldByName(QStringLiteral("EquipmentName")).AsString());
        // The outer joins keep a TBD008 row that has no serial number or no customer, and COUNT(*)
        // counts it as one.
        auto counted = bills::openRows(c, QStringLiteral(
            "SELECT TBD007.UserNo, TBD008.EquipmentNo, COUNT(*) AS Num FROM TBD008 "
            "LEFT OUTER JOIN TBD009 ON TBD008.EquipmentRegNo = TBD009.EquipmentRegNo AND TBD008.RowMark = TBD009.TBD008RowMark "
            "LEFT OUTER JOIN TBD007 ON TBD008.EquipmentRegNo = TBD007.EquipmentRegNo "
            "GROUP BY TBD007.UserNo, TBD008.EquipmentNo ORDER BY TBD007.UserNo, TBD008.EquipmentNo"));
        // The map is ordered, so the all-customer rows come out sorted by equipment number.
        std::map<QString, int> overall;
        int total = 0;
        for (counted->First(); !counted->Eof(); counted->Next()) {
            Row r{counted->FieldByName(QStringLiteral("UserNo")).AsString().trimmed(),
                  counted->FieldByName(QStringLiteral("EquipmentNo")).AsString().trimmed(),
                  counted->FieldByName(QStringLiteral("Num")).AsInteger()};
            // Summed before the row is moved from, and also for rows without a customer. With 3
            // pieces of E1 at customer A and 2 without a customer, the list gets A/E1/3, then E1/5
            // for all customers and the total 5.
            overall[r.equipment] += r.count;
            total += r.count;
            // A row without a customer is left out here, because an empty customer marks the
            // all-customer rows added below.
            if (!r.customer.isEmpty()) rows.push_back(std::move(r));
        }
        for (const auto& [equipment, count] : overall) rows.push_back({QString(), equipment, count});
        rows.push_back({QString(), AllEquipment, total});
    }
};

// A customer named by a "UserNo=..." part of the caller's condition (parts
// joined by " and "), without its quotes.
QString customerOfCondition(const QString& condition)
{
    // The first fitting part wins: "StopUseState = 1 and UserNo='C01'" gives C01.
    for (const QString& part : condition.split(QStringLiteral(" and "), Qt::SkipEmptyParts, Qt::CaseInsensitive)) {
        const QString p = part.trimmed();
        if (!p.startsWith(QStringLiteral("UserNo"), Qt::CaseInsensitive)) continue;
        const qsizetype eq = p.indexOf(u'=');
        // The whole name before "=" must be UserNo, so "UserNo2 = 5" and a part without "=" are
        // passed over.
        if (eq < 0 || p.left(eq).trimmed().compare(QStringLiteral("UserNo"), Qt::CaseInsensitive) != 0) continue;
        QString v = p.mid(eq + 1).trimmed();
        v.remove(u'\'');
        return v.trimmed();
    }
    return {};
}

// Puts the summary grid into the side panel and ties it to the customer box and the serial list.
// The customer decides which summary rows show, and the summary's current row in turn narrows the
// serials.
void buildSerialQuery(TPickDialog& d)
{
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("GridTBD008"));
    auto* model = new QStandardItemModel(grid);
    model->setHorizontalHeaderLabels({QStringLiteral("设备"), QStringLiteral("数量")});
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    d.SidePanel()->addWidget(grid, 1);
    // Found by the name given in the definition's values, so the two must agree. Without the box
    // the summary stays on the all-customer rows.
    auto* customer = d.findChild<QComboBox*>(QStringLiteral("CustBox"));
    // Shared by the lambdas below, which outlive this function.
    auto summary = std::make_shared<EquipmentSummary>();

    // The summary's rows of the chosen customer, or the all-customer rows and the total.
    const auto fillSummary = [summary, model, customer, grid] {
        // Read before the rows are removed, because removing them also drops the current index.
        const QString current = grid->currentIndex().data(EquipmentRole).toString();
        const QString wanted = customer ? customer->currentData().toString() : QString();
        model->removeRows(0, model->rowCount());
        for (const EquipmentSummary::Row& r : summary->rows) {
            // An empty customer equals only the all-customer rows and the total.
            if (r.customer != wanted) continue;
            auto* name = new QStandardItem(r.equipment == AllEquipment ? r.equipment : summary->names.value(r.equipment, r.equipment));
            name->setData(r.equipment, EquipmentRole);
            model->appendRow({name, new QStandardItem(QString::number(r.count))});
        }
        // Selects the same equipment again if the new customer has it. Otherwise no row is
        // current, and the row test then lets all equipment through.
        const QModelIndexList again = model->match(model->index(0, 0), EquipmentRole, current, 1, Qt::MatchExactly);
        if (!again.isEmpty()) grid->setCurrentIndex(again.first());
    };
    d.AddPrepareStep([&d, summary, fillSummary, customer] {
        if (d.Connection()) summary->load(*d.Connection());
        if (customer) {
            const QString named = customerOfCondition(d.request.condition);
            // A customer who is not in the box gives -1, and the box keeps its choice.
            const int at = named.isEmpty() ? -1 : customer->findData(named);
            // Keeps the box's handler from filling and filtering during the preparation; the
            // summary is filled once, below.
            const QSignalBlocker block(customer);
            if (at >= 0) customer->setCurrentIndex(at);
        }
        fillSummary();
    });
    // No current row and the total row both mean no narrowing by equipment.
    d.AddRowTest([grid](const PickRowSet& rows, int r) {
        const QString equipment = grid->currentIndex().data(EquipmentRole).toString();
        return equipment.isEmpty() || equipment == AllEquipment
            || rows.Value(r, QStringLiteral("EquipmentNo")).trimmed() == equipment;
    });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, &d, [&d] { d.Refilter(); });
    // The summary is filled first, since the row test run by Refilter reads its current row.
    if (customer) QObject::connect(customer, &QComboBox::currentIndexChanged, &d, [&d, fillSummary] {
        fillSummary();
        d.Refilter();
    });
}

} // namespace

QString guaranteePeriodText(const QDate& start, const QDate& end)
{
    // A missing or unreadable date leaves the cell empty.
    if (!start.isValid() || !end.isValid()) return {};
    // The days between, read as a date from the first of January 1900.
    const QDate v = QDate(1900, 1, 1).addDays(start.daysTo(end));
    // Both end days count: equal dates stay on 1 January 1900 and give "1天". From 1 January 2023
    // to 1 February 2024 are 396 days, which lead to 1 February 1901 and give "1年1月1天".
    const int years = v.year() - 1900;
    // An end before the start falls into 1899 or earlier.
    if (years < 0) return QStringLiteral("无效值");
    QString text;
    if (years != 0) text += QString::number(years) + QStringLiteral("年");
    // January stands for no full month, so the month is reduced by one and left out at zero. The
    // day is never zero and is always written.
    if (v.month() != 1) text += QString::number(v.month() - 1) + QStringLiteral("月");
    text += QString::number(v.day()) + QStringLiteral("天");
    return text;
}

void registerEquipmentPickers()
{
    PickDefinition serials = gridPicker(QStringLiteral("TEquipmentPlusForm"), QStringLiteral("设备序列号查询"),
                                        {QStringLiteral("TBD009")});
    serials.columns = {{QStringLiteral("Name"), QStringLiteral("序列号")},
                       {QStringLiteral("UsedDeptNm"), QStringLiteral("使用部门")},
                       {QStringLiteral("UsedManNm"), QStringLiteral("使用人员")},
                       {QStringLiteral("GuaranteeStartDt"), QStringLiteral("保修起始日期")},
                       {QStringLiteral("GuaranteeCourse"), QStringLiteral("保修终止日期")},
                       {QStringLiteral("GuaranteeDay"), QStringLiteral("保修期"), [](const PickRowSet& rows, int r) {
                            // Computed from the row's two date columns, so the query needs no
                            // column for the period.
                            return guaranteePeriodText(dateOf(rows.Value(r, QStringLiteral("GuaranteeStartDt"))),
                                                       dateOf(rows.Value(r, QStringLiteral("GuaranteeCourse"))));
                        }}};
    serials.searchFields = {QStringLiteral("Name")};
    // The name "CustBox" is used in two more places: buildSerialQuery looks the box up by it, and
    // the department box below names it as the box it depends on.
    serials.values = {{QStringLiteral("CustBox"), QStringLiteral("客户:"), QStringLiteral("UserNo"),
                       QStringLiteral("SELECT CAUnitNo AS ID, CAUnitNm AS Name FROM TAF071 WHERE StopUseState = 1 "
                                      "ORDER BY CAUnitCode")},
                      // The chosen customer's departments; without a customer the box is cleared and disabled.
                      {QStringLiteral("CustDeptNo"), QStringLiteral("部门:"), QStringLiteral("UsedDept"),
                       QStringLiteral("SELECT CustDeptNo AS ID, CustDeptName AS Name, CustNo FROM TAD003 "
                                      "ORDER BY CustDeptName"),
                       QStringLiteral("CustBox"), QStringLiteral("CustNo")}};
    // OK is disabled while the list has no row.
    serials.mayTake = [](const TPickDialog&, const QString&) { return true; };
    // Adds the equipment summary, which the plain grid picker does not have.
    serials.build = buildSerialQuery;
    RegisterPickDefinition(std::move(serials));
}

} // namespace orvia::pick
