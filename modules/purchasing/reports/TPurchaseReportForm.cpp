/*
 * Supplies building blocks from which purchase reports put together their condition page and
 * refresh panel. The party-type choice and its party chooser are tied through members that
 * FilterParties reads. The supplier-class helpers share one function switch and do nothing while
 * it is off. Controls of the refresh panel recalculate the pages when the user changes them, and
 * the payment-state boxes keep themselves consistent through Clicked.
 */
#include "modules/purchasing/reports/TPurchaseReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TReportPage.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

namespace orvia::modules::purchasing {

void TPurchaseReportForm::NamePurchaseReport(const char* className, const char* title, const char* procedure, const char* logKind)
{
    NameReport(className, title, procedure);
    LogBlKindNo = QString::fromLatin1(logKind);
}

// The members are set before the handlers are connected, as FilterParties reads them. They hold a
// single chooser, so a form can use this once, and `parties` must live as long as the form.
TRadioGroup* TPurchaseReportForm::AddPartyType(const char* caption, const QStringList& items, const QStringList& values,
                                               TvqLookUpComboBox2& parties, const QStringList& allTypes)
{
    m_partyType = AddRadio("SquareManTypeNo", caption, items, values);
    m_parties = &parties;
    m_allTypes = allTypes;
    connect(m_partyType, &TRadioGroup::itemIndexChanged, this, [this](int) {
        // The party chosen so far may not belong to the new type, so it is cleared before the
        // filter changes.
        m_parties->SetValue(QString());
        FilterParties();
    });
    parties.OnDropDown = [this] { FilterParties(); };
    FilterParties();
    return m_partyType;
}

// A value outside the allowed types counts as all of them, as does a missing choice.
QString TPurchaseReportForm::PartyType() const
{
    const QString type = m_partyType ? m_partyType->Value().trimmed() : QString();
    return m_allTypes.contains(type) ? type : QString();
}

// With types 1 and 2 allowed and none chosen, the filter is two comparisons joined by "or"; with 2
// chosen it is that one alone. "All" therefore still means the allowed types, not every party.
void TPurchaseReportForm::FilterParties()
{
    if (!m_parties) return;
    QStringList any;
    const QString type = PartyType();
    for (const QString& t : type.isEmpty() ? m_allTypes : QStringList{type})
        any << QStringLiteral("(SquareManTypeNo = %1)").arg(sql::quotedLiteral(t));
    m_parties->setFilter(any.join(QStringLiteral(" or ")));
    m_parties->setFiltered(true);
}

bool TPurchaseReportForm::SupplierClassesInUse()
{
    TvqDM* dm = DataModule();
    return IsFunctionInUse(QStringLiteral("117"), dm ? &dm->DBConn : nullptr);
}

void TPurchaseReportForm::AddSupplierClassItems(TSelectItems& items, int levelKind)
{
    if (!SupplierClassesInUse()) return;
    AddClassItems(items, QStringLiteral("SELECT ID, Name FROM VAF040_1 WHERE PID IS NULL OR PID = '' ORDER BY NoPath"), "Spl", levelKind,
                  QStringLiteral("SELECT NoPath FROM VAF040_1 WHERE NoPath LIKE %1"));
    // The supplier-class levels are named "Spl<n>SplNo" / "Spl<n>SplNm" in the level rows.
    for (int i = 0; i < items.Count(); ++i)
        if (TSelectItem& item = items.Item(i); item.GroupIndex == levelKind && item.TagName.startsWith(u"Spl")) {
            item.FieldName = item.TagName + QStringLiteral("SplNo");
            item.NameField = item.TagName + QStringLiteral("SplNm");
        }
}

// Returns null while supplier classes are off; AddSupplierClassTerm accepts that, so callers can
// pass the result on untested.
TvqLookUpTreeView* TPurchaseReportForm::AddSupplierClassTree(const char* name)
{
    if (!SupplierClassesInUse()) return nullptr;
    return AddTree(name, "供应商分类:", QStringLiteral("SELECT * FROM VAF040_1 ORDER BY NoPath"), "NoPath");
}

void TPurchaseReportForm::AddSupplierClassTerm(ReportTerms& terms, TvqLookUpTreeView* tree)
{
    // Whether the tree itself is enabled: the whole window is disabled while a run reads its conditions.
    if (!tree || !tree->isEnabledTo(tree->window())) return;
    // When the tree yields no selection, no term is added and suppliers are not restricted.
    if (auto suppliers = TreeKeys(*tree, QStringLiteral("SELECT SplNo FROM VAF040_2 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("CAUnitNo"), *suppliers});
}

TRadioGroup* TPurchaseReportForm::AddRefreshChoice(const char* name, const char* caption, const QStringList& items)
{
    auto* row = new QWidget(PanelRefresh);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(caption), row));
    auto* radio = new TRadioGroup(QString(), row);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setItems(items);
    radio->setColumns(int(items.size()));
    // Selected before the handler is connected, so building the panel does not start a
    // recalculation. Pages is tested in the handler because a choice can be made before there are
    // any.
    radio->setItemIndex(0);
    layout->addWidget(radio);
    PanelRefresh->layout()->addWidget(row);
    connect(radio, &TRadioGroup::itemIndexChanged, this, [this](int) {
        if (Pages) Pages->Recalculate();
    });
    return radio;
}

QCheckBox* TPurchaseReportForm::AddRefreshBox(const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), PanelRefresh);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    PanelRefresh->layout()->addWidget(box);
    // clicked is emitted for the user's clicks but not for setChecked, so code can set the box
    // without recalculating the pages.
    connect(box, &QCheckBox::clicked, this, [this] {
        if (Pages) Pages->Recalculate();
    });
    return box;
}

// Unlike AddRefreshBox, the box starts unchecked and has no handler, so the caller connects
// whatever it needs.
QCheckBox* TPurchaseReportForm::AddBox(QHBoxLayout& row, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), TabSheet1);
    box->setObjectName(QString::fromLatin1(name));
    row.addWidget(box);
    return box;
}

QString TPurchaseReportForm::NothingText()
{
    ReportTerms nothing;
    nothing.Add({ReportTerm::Nothing, {}, {}});
    return nothing.Text();
}

bool TPurchaseReportForm::DaysGiven(const char* missing)
{
    // A picker the form does not have counts as given; one that is present must be filled.
    if ((DateTimePickerFrom && DateTimePickerFrom->isEmpty()) || (DateTimePickerTo && DateTimePickerTo->isEmpty())) {
        MessageBox(this, QString::fromUtf8(missing), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Expects the box to have toggled already. Clicking All always leaves it checked and clears the
// states, so it cannot be switched off by itself. Otherwise All follows the count: one or two
// states uncheck it, none or all three check it.
void TPaymentStateBoxes::Clicked(QCheckBox* box)
{
    if (box == All) {
        All->setChecked(true);
        for (QCheckBox* state : {State1, State2, State3}) state->setChecked(false);
        return;
    }
    const int checked = int(State1->isChecked()) + int(State2->isChecked()) + int(State3->isChecked());
    All->setChecked(checked == 0 || checked == 3);
}

// Goes by the state boxes, not by All: three checked states give "1", "2" and "3", while All on
// its own gives an empty list.
QStringList TPaymentStateBoxes::Chosen() const
{
    QStringList states;
    for (const auto& [box, state] : {std::pair{State1, "1"}, {State2, "2"}, {State3, "3"}})
        if (box->isChecked()) states << QString::fromLatin1(state);
    return states;
}

} // namespace orvia::modules::purchasing
