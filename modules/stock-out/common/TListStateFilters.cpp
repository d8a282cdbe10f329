/*
 * Narrows a loaded bill list through combo boxes in a strip above it. Add pairs a box with a test,
 * a change of the box calls the refresh callback, and the handler connected by Hook runs the tests
 * on the rows filtered then. The handler reads the choices afresh for each row, so boxes may be
 * added before or after Hook.
 */
#include "modules/stock-out/common/TListStateFilters.h"

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::stock_out {

TListStateFilters::TListStateFilters(TvqQueryInputForm& form, std::function<void()> refreshList)
    : QObject(&form), m_form(form), m_refreshList(std::move(refreshList))
{
    QWidget* list = form.ResultGrid() ? form.ResultGrid()->parentWidget() : nullptr;
    m_strip = new QFrame(list ? list : &form);
    m_strip->setObjectName(QStringLiteral("panListStates"));
    m_strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    if (auto* column = list ? qobject_cast<QBoxLayout*>(list->layout()) : nullptr) column->insertWidget(0, m_strip);
}

TListStateFilters::~TListStateFilters() { m_filter = {}; }

QComboBox* TListStateFilters::Add(const QString& caption, const QString& name, const QStringList& states, Test accepts)
{
    auto* row = static_cast<QHBoxLayout*>(m_strip->layout());
    auto* label = new QLabel(caption, m_strip);
    auto* box = new QComboBox(m_strip);
    box->setObjectName(name);
    box->addItem(QStringLiteral("全部"));
    box->addItems(states);
    label->setBuddy(box);
    // The stretch added by the constructor stays last: inserting at count minus one puts label and
    // box in front of it, keeping the choices left-aligned in the order added.
    row->insertWidget(row->count() - 1, label);
    row->insertWidget(row->count() - 1, box);
    m_choices.push_back({box, std::move(accepts)});
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (m_refreshList) m_refreshList();
    });
    return box;
}

TListStateFilters::Test TListStateFilters::ByState(const QString& field)
{
    return [field](TDataSet& row, int index) {
        const TField* state = row.FindField(field);
        // Index 2 passes rows holding 1; a null passes at index 1 only. A row without the field
        // passes at no index.
        return state && (state->IsNull() ? 0 : state->AsInteger()) == index - 1;
    };
}

void TListStateFilters::SetShown(QComboBox* choice, bool shown)
{
    choice->setVisible(shown);
    for (auto* label : m_strip->findChildren<QLabel*>())
        if (label->buddy() == choice) label->setVisible(shown);
}

void TListStateFilters::SetEnabled(QComboBox* choice, bool enabled)
{
    choice->setEnabled(enabled);
    for (auto* label : m_strip->findChildren<QLabel*>())
        if (label->buddy() == choice) label->setEnabled(enabled);
}

void TListStateFilters::Hook()
{
    if (m_hooked) return;
    m_hooked = true;
    // After the framework's quick filter, whose rule takes every row it does not refuse.
    m_filter = m_form.datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        for (const Choice& c : m_choices) {
            const int index = c.box->currentIndex();
            if (index <= 0 || !c.box->isEnabled()) continue;
            // A test can only refuse: a row turned down earlier stays out, and its remaining tests
            // are not run.
            accept = accept && c.accepts(row, index);
        }
    });
}

} // namespace orvia::modules::stock_out
