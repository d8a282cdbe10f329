/*
 * Builds and runs what the out-account windows have in common. The layout helpers create the query
 * row, the tick pages and the saved list; the pages tick by a key of kind and number, and the key
 * column stays hidden in the grid. SaveTickedRows walks clones of the pages, copies the ticked
 * rows into an empty detail set and lets the window's rule save them; DeleteSavedOutAccount loads
 * a saved bill and has the same kind of rule delete it. Failures of the rule are shown to the user
 * and come back as an empty number or false.
 */
#include "modules/ledger/outaccount/OutAccountPages.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {
constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;

// Gives a rule its context before SaveBill. The form must have a data module; both callers check
// that first.
void prepareRule(TTCC012Rule& rule, TvqStandardForm& form, int handle, int mode)
{
    rule.OwnerForm = &form;
    rule.OperatorNo = form.DataModule()->LoginInfo.HandlerNo;
    rule.ObjectNo = form.ObjectNo;
    rule.HandleNo = handle;
    rule.SetSaveHandle(mode, handle);
}
} // namespace

const QString OutAccountMarkField = QStringLiteral("Mark");
const QString OutAccountKeyField = QStringLiteral("BillKey");

// Both parts are trimmed and joined by a bar, e.g. TCB002_1 and 0007 give TCB002_1|0007, the shape
// of the BillKey column in the window's queries.
QString OutAccountKey(const QString& kind, const QString& no) { return kind.trimmed() + u'|' + no.trimmed(); }

void OpenEmptyRows(TADODataSet& rows, TADOConnection& conn, const QString& source)
{
    rows.Close();
    rows.SetConnection(&conn);
    rows.SetLockType(ltBatchOptimistic);
    // The condition holds for no row, so the open brings the fields alone, ready for appending or
    // for setting up a grid.
    rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(source));
    rows.Open();
}

void ShowPageColumns(TDBGrid& grid, TDataSet& rows, const FieldPairs& shown)
{
    std::vector<std::pair<QString, QString>> titles;
    for (const auto& [name, title] : shown) {
        titles.emplace_back(QString::fromLatin1(name), QString::fromUtf8(title));
        // A field the view lacks is passed over here, so one list can serve views that differ.
        TField* f = rows.FindField(QString::fromLatin1(name));
        if (!f) continue;
        f->SetDisplayLabel(QString::fromUtf8(title));
        if (f->DataType() == ftDateTime) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Amounts are recognised by name: UnTxSum and SaleSumTote fit the suffixes, and Tax is
        // named outright.
        if (f->FieldName().endsWith(QStringLiteral("Sum")) || f->FieldName().endsWith(QStringLiteral("Tote")) || f->FieldName() == QStringLiteral("Tax"))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    ShowOnlyColumns(grid, titles);
    if (TField* key = rows.FindField(OutAccountKeyField)) key->SetVisible(false);
}

QString ErrorTextOf(const std::exception& e)
{
    // The program's own exceptions carry their text as a QString; others give bytes, read as
    // UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

OutAccountFrame LayOutAccountFrame(TvqStandardForm& form, QVBoxLayout& outer, QHBoxLayout& query, std::function<void()> queryBills,
                                   std::function<void()> save, std::function<void()> remove)
{
    QWidget* area = form.ClientArea();
    const auto dateEdit = [area, &query](const char* caption, const char* name) {
        query.addWidget(new QLabel(QString::fromUtf8(caption), area));
        auto* d = new QDateEdit(area);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        query.addWidget(d);
        return d;
    };
    OutAccountFrame frame;
    frame.from = dateEdit("业务日期:", "dtFrom");
    frame.to = dateEdit("至:", "dtTo");
    frame.outDay = dateEdit("出帐日期:", "OutAccountTime");
    for (auto [name, caption, work] : {std::tuple{"BitBtnQueryTogether", "查询", &queryBills}, {"BtnOutAccount", "出帐", &save}, {"BtnDelete", "删除", &remove}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), area);
        b->setObjectName(QString::fromLatin1(name));
        // The connection keeps its own copy of the function, so the pointers to this call's
        // parameters need not outlive it.
        QObject::connect(b, &QPushButton::clicked, &form, *work);
        query.addWidget(b);
    }
    query.addStretch(1);
    outer.addLayout(&query);
    frame.split = new QSplitter(Qt::Vertical, area);
    outer.addWidget(frame.split, 1);
    return frame;
}

TVQTogetherPage* AddTickPage(QSplitter& split, TADODataSet& rows, const OutAccountPageDecl& decl)
{
    rows.SetLockType(ltBatchOptimistic);
    // The tick is a calculated field added to the rows, not a column read from the view, and it is
    // created before the page is bound to it.
    rows.CreateField(OutAccountMarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    auto* page = new TVQTogetherPage(&split);
    page->setObjectName(QString::fromLatin1(decl.name));
    page->SetDataSet(&rows);
    page->SetCountCaption(QString::fromUtf8(decl.caption) + QStringLiteral(" (%1)"));
    page->SetSelection(OutAccountMarkField, OutAccountKeyField);
    return page;
}

TDBGrid* AddSavedList(QSplitter& split)
{
    auto* savedBox = new QWidget(&split);
    auto* savedLayout = new QVBoxLayout(savedBox);
    savedLayout->setContentsMargins(0, 0, 0, 0);
    savedLayout->addWidget(new QLabel(QStringLiteral("出帐记录"), savedBox));
    auto* grid = new TDBGrid(savedBox);
    grid->setObjectName(QStringLiteral("gridResult"));
    grid->SetReadOnly(true);
    savedLayout->addWidget(grid, 1);
    return grid;
}

bool TickRow(TGridSelect* select, TADODataSet& rows, const QString& kind, const QString& no)
{
    if (!select || !rows.Active()) return false;
    // The search runs on a clone, which leaves the current row of the grid where it was.
    TDataSet clone;
    clone.Clone(rows);
    const Variant key(OutAccountKey(kind, no));
    if (!clone.Locate(OutAccountKeyField, key)) return false;
    select->Select(key);
    return true;
}

QString SaveTickedRows(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& company, const QDate& day,
                       const std::vector<TickedPage>& pages)
{
    TvqDM* dm = form.DataModule();
    if (!dm) return {};
    TADODataSet master, detail, list;
    OpenEmptyRows(master, dm->DBConn, QStringLiteral("TCC012"));
    OpenEmptyRows(detail, dm->DBConn, QStringLiteral("TCC013"));
    OpenEmptyRows(list, dm->DBConn, QStringLiteral("VCC012"));
    // The rule is made over the three sets while they are still empty, so it is in place before
    // the first row is appended.
    auto rule = makeRule(dm->DBConn, &master, &detail, &list);
    prepareRule(*rule, form, AppendHandle, SaveModes::Append);
    try {
        master.Append();
        master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(company));
        master.FieldByName(QStringLiteral("OutAccountDt")).SetValue(Variant(DateTime::fromQDate(day)));
        master.Post();
        // Numbers run on across the pages: two ticked rows on the first and one on the second
        // become 1, 2 and 3.
        int rowNo = 0;
        for (const TickedPage& page : pages) {
            // A page without a selection or with closed rows adds nothing; the others are still
            // gathered.
            if (!page.select || !page.rows->Active()) continue;
            TDataSet clone;
            clone.Clone(*page.rows);
            for (clone.First(); !clone.Eof(); clone.Next()) {
                if (!page.select->IsSelected(clone.FieldByName(OutAccountKeyField).Value())) continue;
                detail.Append();
                ++rowNo;
                detail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(rowNo));
                detail.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(rowNo));
                // Each pair names the page's field and then the detail field, so Sum of a page
                // lands in SaleSum.
                for (const auto& [from, to] : *page.copied)
                    detail.FieldByName(QString::fromLatin1(to)).SetValue(clone.FieldByName(QString::fromLatin1(from)).Value());
                detail.Post();
            }
        }
        rule->SaveBill(SaveModes::Append);
    } catch (const std::exception& e) {
        form.MessageBox(&form, ErrorTextOf(e), form.GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    // Nothing above fills OutAccountNo; the number is read back after the rule has saved.
    return master.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed();
}

bool DeleteSavedOutAccount(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& outAccountNo)
{
    TvqDM* dm = form.DataModule();
    if (!dm || outAccountNo.isEmpty()) return false;
    if (form.MessageBox(&form, QStringLiteral("确定要删除出帐记录%1吗？").arg(outAccountNo), form.GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    TADODataSet master, detail, list;
    OpenEmptyRows(list, dm->DBConn, QStringLiteral("VCC012"));
    for (auto [rows, table] : {std::pair{&master, "TCC012"}, {&detail, "TCC013"}}) {
        rows->SetConnection(&dm->DBConn);
        rows->SetLockType(ltBatchOptimistic);
        rows->SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE OutAccountNo = :No").arg(QString::fromLatin1(table)));
        rows->Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(outAccountNo));
        rows->Open();
        // The keys of the loaded rows, as the save deletes them.
        QString keys;
        // IDs 12 and 15 give "12,15,". The list travels in the filter text, and filtering is not
        // switched on here.
        for (rows->First(); !rows->Eof(); rows->Next()) keys += rows->FieldByName(QStringLiteral("ID")).AsString() + u',';
        rows->First();
        rows->SetFilter(keys);
    }
    // A number that finds no master row ends here, without a message.
    if (master.IsEmpty()) return false;
    auto rule = makeRule(dm->DBConn, &master, &detail, &list);
    prepareRule(*rule, form, DeleteHandle, SaveModes::Delete);
    try {
        rule->SaveBill(SaveModes::Delete);
    } catch (const std::exception& e) {
        form.MessageBox(&form, ErrorTextOf(e), form.GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::ledger
