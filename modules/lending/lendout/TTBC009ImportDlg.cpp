/*
 * Lets the user pick sales order lines for a lend-out, adding a kit chooser to the delivery import
 * dialog. GetWhereParams narrows the orders; for the order shown, RebuildDetailCopy collects the
 * kits of its lines and offers them. Choosing one runs chooseKit, which moves the ticks and the
 * filter to that kit. The inherited m_selectedCount must follow each tick changed here.
 */
#include "modules/lending/lendout/TTBC009ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <vector>

namespace orvia::modules::lending {

namespace {
const QString KitField = QStringLiteral("WholePrdNo");
const QString CheckField = QStringLiteral("check");
// No kit has this number: the chooser offers its "all" entry alone.
const QString NoKit = QStringLiteral("-99");
} // namespace

TTBC009ImportDlg::TTBC009ImportDlg(QWidget* parent) : TTBC003ImportDlg(parent)
{
    setObjectName(QStringLiteral("ImportTBC009FromTBB001Dlg"));
    // A lend-out line keeps no remark of its own.
    DetailSourceFields.remove(QStringLiteral(",Memo"));
    // The field is taken out of the source and the target list alike, so that the two still match.
    DetailTargetFields.remove(QStringLiteral(",Memo"));

    FQWholePrdNo = new TvqLookUpComboBox2(SelectGroup->parentWidget());
    FQWholePrdNo->setObjectName(QStringLiteral("FQWholePrdNo"));
    FQWholePrdNo->setDispatchCode(QStringLiteral("TAF078"));
    FQWholePrdNo->setDisplayNullText(QStringLiteral("  ") + TvqLookUpComboBox2::AllText);
    FQWholePrdNo->setLimitIDs(NoKit);
    if (auto* row = qobject_cast<QBoxLayout*>(SelectGroup->parentWidget()->layout())) {
        const int at = row->indexOf(SelectGroup) + 1;
        row->insertWidget(at, new QLabel(QStringLiteral("成套商品："), SelectGroup->parentWidget()));
        row->insertWidget(at + 1, FQWholePrdNo);
    }
    connect(FQWholePrdNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_resettingKit) Reported([this] { chooseKit(); });
    });
}

// A typed number returns at once, so the days are not even checked for being reversed; without
// one, reversed days raise an exception before any term is added.
TSqlCondition TTBC009ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("JcO"));
    c.sql(QStringLiteral("BlKindNo = 'TBB001'"));
    if (const QString number = Conditions.number->text(); !number.trimmed().isEmpty())
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(number);
    if (Conditions.DaysReversed()) throw Exception(purchasing::TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    purchasing::AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        c.sql(QStringLiteral(" AND ContractNo = ")).value(contract);
    return c;
}

// m_kit is cleared before the base rebuilds, because GetSelectFilter reads it and would narrow the
// new order to a kit of the previous one. Kits are offered once each in order of appearance: lines
// of K1, K2, none, K1 give "K1,K2".
void TTBC009ImportDlg::RebuildDetailCopy()
{
    // The lines of another order: all of them shown, the chooser limited to their kits.
    m_kit.clear();
    TTBC003ImportDlg::RebuildDetailCopy();
    QStringList kits;
    if (const TField* kit = ImportDetailEx.FindField(KitField)) {
        QSet<QString> seen;
        import::forEachRow(ImportDetailEx, [&] {
            const QString k = kit->AsString().trimmed();
            if (!k.isEmpty() && !seen.contains(k)) {
                seen.insert(k);
                kits << k;
            }
        });
    }
    // The guard keeps the reset of the chooser from running chooseKit, which would change the
    // ticks of the freshly loaded lines.
    m_resettingKit = true;
    FQWholePrdNo->setLimitIDs(kits.isEmpty() ? NoKit : kits.join(u','));
    FQWholePrdNo->SetValue(QString());
    m_resettingKit = false;
}

QString TTBC009ImportDlg::kitCondition() const
{
    if (m_kit.isEmpty()) return {};
    return KitField + QStringLiteral("=") + sql::quotedLiteral(m_kit);
}

// Joins the kit condition to the tick filter of the base; when one of them is empty the other
// stands alone.
QString TTBC009ImportDlg::GetSelectFilter() const
{
    const QString checks = TTBC003ImportDlg::GetSelectFilter();
    const QString kit = kitCondition();
    if (kit.isEmpty()) return checks;
    return checks.isEmpty() ? kit : kit + QStringLiteral(" and ") + checks;
}

// Returns the number of ticks really changed, not of lines seen, because chooseKit adds it to the
// selected count. With five lines shown and two ticked, clearing returns 2. Lines whose tick is
// null are skipped.
int TTBC009ImportDlg::setShownChecks(bool value)
{
    if (!ImportDetailEx.Active() || !ImportDetailEx.FindField(CheckField)) return 0;
    // Marked first: a changed tick may take the row out of a filter on the ticks.
    std::vector<TBookmark> shown;
    for (ImportDetailEx.First(); !ImportDetailEx.Eof(); ImportDetailEx.Next()) shown.push_back(ImportDetailEx.GetBookmark());
    int changed = 0;
    import::FilterLifted lifted(ImportDetailEx);
    for (const TBookmark& at : shown) {
        if (!ImportDetailEx.BookmarkValid(at)) continue;
        ImportDetailEx.GotoBookmark(at);
        TField& check = ImportDetailEx.FieldByName(CheckField);
        if (check.IsNull() || check.AsBoolean() == value) continue;
        ImportDetailEx.Edit();
        check.SetValue(value);
        ImportDetailEx.Post();
        ++changed;
    }
    return changed;
}

void TTBC009ImportDlg::chooseKit()
{
    if (!ImportDetailEx.Active()) return;
    // The old ticks are cleared while the previous filter still stands, so they are taken off the
    // count before the lines change. With two lines ticked and a kit of three unticked lines
    // chosen, the count goes 2, 0, 3.
    m_selectedCount -= setShownChecks(false);
    m_kit = FQWholePrdNo->Value();
    // Every line of the kit (or, for all, every line) shown and ticked, whatever the tick filter.
    const QString kit = kitCondition();
    ImportDetailEx.SetFilter(kit);
    ImportDetailEx.SetFiltered(!kit.isEmpty());
    m_selectedCount += setShownChecks(true);
    // Selecting the current index again brings back the tick filter, which the plain kit filter
    // above had replaced.
    SetSelectIndex(SelectIndex());
    ImportDetailEx.First();
    ActionImport->setEnabled(ImportAllowed());
}

} // namespace orvia::modules::lending
