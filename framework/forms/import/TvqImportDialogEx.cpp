/*
 * Runs an import whose result is handed to the caller instead of being written to a target.
 * Showing the form lifts the filters of the last import and arms the preset condition again, so
 * the next query uses it. Import then goes through three steps in a fixed order: check that a row
 * is ticked, filter both lists down to the choice, copy the lists. The filters set in the second
 * step are what the third hands on to the copies.
 */
#include "framework/forms/import/TvqImportDialogEx.h"

#include "framework/forms/TRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia {

TvqImportDialogEx::TvqImportDialogEx(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("vqImportDialogEx"));
    CheckAllOnScroll = false;
    RenumberAfterDetailSort();
}

TvqImportDialogEx::~TvqImportDialogEx() = default;

void TvqImportDialogEx::SetImportText(const TSqlCondition& condition) { m_preset = condition; }

void TvqImportDialogEx::SetImportText(const QString& condition)
{
    TSqlCondition c(QStringLiteral("ImpP"));
    if (!condition.trimmed().isEmpty()) c.sql(condition);
    m_preset = std::move(c);
}

void TvqImportDialogEx::FormCreate()
{
    TvqImportDialog::FormCreate();
    // m_ownRule keeps ownership and SetRule gets a bare pointer. When CreateRule gives nothing,
    // SetRule isn't called and the rule already set stays.
    if ((m_ownRule = CreateRule())) SetRule(m_ownRule.get());
    SetupImport();
    PrepareImport();
    // Set again after SetupImport and PrepareImport, so it is off whatever those two left in it.
    CheckAllOnScroll = false;
}

void TvqImportDialogEx::FormShow()
{
    {
        QuietMaster quiet(m_quietMaster);
        ImportMaster.SetFiltered(false);
    }
    ImportDetailEx.SetFiltered(false);
    // Reset before the base show, so a query started from there already runs the preset.
    m_presetRun = false;
    TvqImportDialog::FormShow();
}

void TvqImportDialogEx::Query()
{
    if (!m_presetRun && !m_preset.isEmpty()) {
        // Set before the run, so a further query in the same show takes the base path.
        m_presetRun = true;
        RunQuery(m_preset);
        return;
    }
    TvqImportDialog::Query();
}

void TvqImportDialogEx::RebuildDetailCopy()
{
    import::RenumberRows(ImportDetail);
    TvqImportDialog::RebuildDetailCopy();
}

void TvqImportDialogEx::CheckImport()
{
    bool ticked = false;
    import::forEachRow(ImportDetailEx, [&] {
        ticked = ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean();
        // Returning false ends the walk at the first ticked row. An empty list leaves ticked false
        // and is refused too.
        return !ticked;
    });
    if (!ticked) throw Exception(QStringLiteral("请选择明细记录！"));
}

void TvqImportDialogEx::Import()
{
    RunImport([this] {
        CheckImport();
        FilterChosenRows();
        CollectResultDataSets();
    });
}

void TvqImportDialogEx::FilterChosenRows()
{
    if (MasterKeyField.isEmpty() || DetailKeyField.isEmpty())
        throw Exception(QStringLiteral("没有指定来源单据和明细记录的关键字段。"));
    const QString detail = import::tickedKeyFilter(ImportDetailEx, QStringLiteral("check"), DetailKeyField);
    {
        QuietMaster quiet(m_quietMaster);
        // With the key field BlNo and a current bill A1 the filter reads BlNo='A1'. The master
        // must still stand on the chosen bill here.
        ImportMaster.SetFilter(MasterKeyField + u'=' + sql::quotedLiteral(ImportMaster.FieldByName(MasterKeyField).AsString()));
        ImportMaster.SetFiltered(true);
    }
    ImportDetailEx.SetFilter(detail);
    ImportDetailEx.SetFiltered(true);
}

void TvqImportDialogEx::CollectResultDataSets()
{
    // A move in the source list would load its rows again over the ticked ones:
    // the rows are copied first, and the list keeps still while it is; the
    // copies keep the lists' filters.
    import::copyRows(ImportDetailEx, m_resultDetail);
    {
        QuietMaster quiet(m_quietMaster);
        import::copyRows(ImportMaster, m_resultMaster);
    }
    for (auto [copy, list] : {std::pair<TDataSet*, TDataSet*>{&m_resultMaster, &ImportMaster}, std::pair<TDataSet*, TDataSet*>{&m_resultDetail, &ImportDetailEx}}) {
        copy->SetFilter(list->Filter());
        copy->SetFiltered(list->Filtered());
        copy->First();
    }
    // The order is fixed: source bill first, its rows second. The pointers lead to members, so
    // they last only as long as the dialog.
    m_results = {&m_resultMaster, &m_resultDetail};
}

} // namespace orvia
