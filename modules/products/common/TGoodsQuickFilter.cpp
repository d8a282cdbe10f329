/*
 * Narrows a form's list on the client by the text of an edit. Each change of the text makes the
 * list filter again, and the handler hooked by Attach then asks Accepts about the rows. Until
 * Attach has run, typing changes the filter flag but no row is judged by the text.
 */
#include "modules/products/common/TGoodsQuickFilter.h"

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::products {

TGoodsQuickFilter::TGoodsQuickFilter(TvqBaseCustomizeTableForm& form, const QString& editName, const QString& caption,
                                     QStringList fields, Match match)
    : m_form(form), m_fields(std::move(fields)), m_match(match)
{
    QWidget* bar = form.QueryBoxPanel();
    m_edit = new QLineEdit(bar);
    m_edit->setObjectName(editName);
    if (auto* row = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr) {
        row->addWidget(new QLabel(caption, bar));
        row->addWidget(m_edit);
    }
    QObject::connect(m_edit, &QLineEdit::textChanged, &form, [this] {
        TDataSet& list = m_form.datasetResult;
        if (!list.Active()) return;
        const bool filtered = list.Filtered();
        // The flag goes off first so that setting it again is a real change and the rows are
        // judged against the new text. A filter that was already on stays on when the text is
        // cleared.
        list.SetFiltered(false);
        list.SetFiltered(filtered || Active());
        m_form.ShowRecordCount();
    });
}

bool TGoodsQuickFilter::Active() const { return !m_edit->text().trimmed().isEmpty(); }

bool TGoodsQuickFilter::Accepts(TDataSet& row) const
{
    if (!Active()) return true;
    // AsTyped keeps outer blanks: "ab " does not match the value "ab", while the other modes
    // search for "ab".
    QString typed = m_match == Match::AsTyped ? m_edit->text() : m_edit->text().trimmed();
    if (m_match == Match::UpperCase) typed = typed.toUpper();
    for (const QString& field : m_fields) {
        TField* f = row.FindField(field);
        QString value = f && !f->IsNull() ? f->AsString() : QString();
        // An empty field refuses the row once the loop reaches it, so an empty first field hides
        // the row even if the second holds the text.
        if (m_match == Match::TrimmedFilled && value.trimmed().isEmpty()) return false;
        if (m_match == Match::UpperCase) value = value.toUpper();
        if (value.contains(typed, Qt::CaseSensitive)) return true;
    }
    return false;
}

void TGoodsQuickFilter::Hold()
{
    if (Active()) m_form.datasetResult.SetFiltered(true);
}

void TGoodsQuickFilter::Attach()
{
    // A form can be shown repeatedly; the handler must be hooked just once.
    if (m_attached) return;
    m_attached = true;
    // The rule can only refuse further rows; one refused by an earlier handler stays refused.
    m_rule = m_form.datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = accept && Accepts(row); });
}

} // namespace orvia::modules::products
