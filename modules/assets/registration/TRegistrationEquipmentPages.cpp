/*
 * Adds two equipment pages to the registration form: one for typing into the equipment rows of the
 * bill being entered, one showing the stored rows of the list's current bill. The input page is a
 * filtered clone of the form's detail rows, so it has no data of its own to save; edits pending on
 * either side are posted when the user changes tabs. The stored page is queried again whenever the
 * result list opens or scrolls.
 */
#include "modules/assets/registration/TRegistrationEquipmentPages.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/registration/TTCD003FrmEx.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

struct Shown {
    const char* field;
    const char* caption;
    bool readOnly;
};

// Shows the fields named, in their order and with their captions; hides the rest.
void showOnly(TDataSet& rows, std::initializer_list<Shown> shown)
{
    // Hiding everything first keeps helper columns, such as ID and RowMark of the stored rows, out
    // of the grid while code can still read them.
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    int at = 0;
    for (const Shown& s : shown)
        if (TField* f = rows.FindField(QLatin1String(s.field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(s.caption));
            f->SetReadOnly(s.readOnly);
            // The position advances only for fields that exist, so a missing one leaves no gap:
            // without Price, PrimalValue takes index 4 instead of 5.
            f->SetIndex(at++);
        }
}

// Builds a page holding one grid and adds it as a tab. With a null tab widget the page is still
// made, but without a parent and in no tab.
TDBGrid* pageGrid(QTabWidget* pages, const char* pageName, const char* gridName, const QString& caption, QWidget** made = nullptr)
{
    auto* page = new QWidget(pages);
    if (made) *made = page;
    page->setObjectName(QLatin1String(pageName));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TDBGrid(page);
    grid->setObjectName(QLatin1String(gridName));
    column->addWidget(grid, 1);
    if (pages) {
        pages->addTab(page, caption);
        // The tab bar appears only once there is more than one page to switch between.
        pages->tabBar()->setVisible(pages->count() > 1);
    }
    return grid;
}

} // namespace

TRegistrationEquipmentPages::TRegistrationEquipmentPages(TTCD003FrmEx& form) : m_form(form)
{
    InputGrid = pageGrid(form.PgCtlDetail(), "TabEquipmentInput", "GridTCF002", QStringLiteral("设备明细"), &InputPage);
    InputGrid->SetDataSet(&datasetTCF002);
    ResultGrid = pageGrid(form.PageControl1(), "TabEquipmentRows", "GridTCF002Result", QStringLiteral("设备明细"));
    ResultGrid->SetReadOnly(true);
    ResultGrid->SetDataSet(&datasetTCF002Result);
    if (QTabWidget* pages = form.PgCtlDetail())
        QObject::connect(pages, &QTabWidget::currentChanged, pages, [this, pages](int index) {
            TDataSet& rows = m_form.datasetDetail;
            // Entering the input page clones the rows afresh. Leaving it posts the clone's pending
            // edit, so a model or remark just typed reaches the shared rows before the bill's own
            // grid is used.
            if (pages->widget(index) == InputPage) RebuildInput();
            else if (datasetTCF002.Active() && (datasetTCF002.State() == dsEdit || datasetTCF002.State() == dsInsert)) datasetTCF002.Post();
            if (rows.Active() && (rows.State() == dsEdit || rows.State() == dsInsert)) rows.Post();
        });
    m_links.push_back(form.datasetResult.AfterScroll.connect([this](TDataSet&) { LoadResult(); }));
    m_links.push_back(form.datasetResult.AfterOpen.connect([this](TDataSet&) { LoadResult(); }));
}

TRegistrationEquipmentPages::~TRegistrationEquipmentPages() = default;

void TRegistrationEquipmentPages::RebuildInput()
{
    TDataSet& rows = m_form.datasetDetail;
    // The pending row is posted before cloning, so the values last typed in the bill's grid show
    // on this page.
    if (rows.Active() && (rows.State() == dsEdit || rows.State() == dsInsert)) rows.Post();
    // Closing comes before the Active check, so a closed bill leaves this page empty instead of
    // showing the previous bill's rows.
    datasetTCF002.Close();
    if (!rows.Active()) return;
    datasetTCF002.Clone(rows);
    // The filter is set on the clone alone; the bill's own grid goes on showing its other rows.
    datasetTCF002.SetFilter(QStringLiteral("MARK = 'true'"));
    datasetTCF002.SetFiltered(true);
    const bool entering = m_form.GetFormState() == FormStates::Append || m_form.GetFormState() == FormStates::Edit;
    showOnly(datasetTCF002, {{"RowNo", "行号", true},
                             {"BankrollNo", "资产编码", true},
                             {"EquipmentName", "资产名称", true},
                             {"Num", "数量", true},
                             {"Price", "单价", true},
                             {"PrimalValue", "原值", true},
                             {"Type2", "设备型号", !entering},
                             {"Memo2", "设备备注", !entering},
                             {"CfgMessage", "配置信息", true}});
    // Outside Append and Edit the whole grid is locked. While entering, only Type2 and Memo2
    // accept typing, since the other columns are marked read-only above.
    InputGrid->SetReadOnly(!entering);
}

// Reads the stored rows by bill number. The outer join keeps a row whose code has no match in
// TAD040, with an empty name. The unit price is worked out in the query: a Sum of 900 over a Num
// of 3 gives 300, and a zero or null Num gives 0 instead of a division error.
void TRegistrationEquipmentPages::LoadResult()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    TDataSet& list = m_form.datasetResult;
    const bool any = list.Active() && !list.IsEmpty();
    datasetTCF002Result.Close();
    datasetTCF002Result.SetConnection(&dm->DBConn);
    datasetTCF002Result.SetCommandText(QStringLiteral(
        "SELECT E.RowNo, E.BankrollEquipmentNo, A.EquipmentName, E.Num, "
        "CASE WHEN COALESCE(E.Num, 0) <> 0 THEN E.Sum / E.Num ELSE 0 END AS Price, E.Sum, E.InDt, E.Memo, E.ID, E.BlNo, E.RowMark "
        "FROM TCF002 E LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = E.BankrollEquipmentNo WHERE E.BlNo = :BlNo ORDER BY E.RowNo"));
    // An empty or closed list binds null. A comparison with null matches nothing, so the query
    // still opens with its columns but no rows.
    datasetTCF002Result.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(
        any ? Variant(list.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()) : Variant::null());
    datasetTCF002Result.Open();
    showOnly(datasetTCF002Result, {{"RowNo", "行号", true},
                                   {"BankrollEquipmentNo", "设备编码", true},
                                   {"EquipmentName", "设备名称", true},
                                   {"Num", "数量", true},
                                   {"Price", "单价", true},
                                   {"Sum", "金额", true},
                                   {"InDt", "购置日期", true},
                                   {"Memo", "备注", true}});
}

} // namespace orvia::modules::assets
