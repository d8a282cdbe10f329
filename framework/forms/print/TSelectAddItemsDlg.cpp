#include "framework/forms/print/TSelectAddItemsDlg.h"

#include "framework/forms/print/DialogRunner.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "framework/print/CellText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TSelectAddItemsDlg&)>& runner()
{
    static std::function<int(TSelectAddItemsDlg&)> r;
    return r;
}

} // namespace

TSelectAddItemsDlg::TSelectAddItemsDlg(QWidget* parent) : QDialog(parent), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("SelectAddItemsDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TSelectAddItemsDlg::FillFields(TDataSet& ds) { fill(ds, false); }

void TSelectAddItemsDlg::FillNumericFields(TDataSet& ds) { fill(ds, true); }

void TSelectAddItemsDlg::fill(TDataSet& ds, bool numericOnly)
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_names.clear();
    m_labels.clear();
    const QStringList allowed = AllowedFields.isEmpty() ? QStringList() : AllowedFields.toUpper().split(u',');
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        const QString label = f.DisplayLabel();
        if (label == QStringLiteral("NULL") || label == f.FieldName()) continue;
        if (!allowed.isEmpty() && !allowed.contains(f.FieldName().toUpper())) continue;
        if (numericOnly && !print::IsNumericField(f)) continue;
        const QString shown = numericOnly ? label : ReplaceIndividuationNames(label);
        f.SetDisplayLabel(shown);
        auto* box = new QCheckBox(shown, this);
        m_grid->addWidget(box, int(m_boxes.size()) / 5, int(m_boxes.size()) % 5);
        m_boxes << box;
        m_names << f.FieldName();
        m_labels << shown;
    }
}

QStringList TSelectAddItemsDlg::GetCheckedFieldNames() const
{
    QStringList out;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked()) out << m_names[i];
    return out;
}

QStringList TSelectAddItemsDlg::GetCheckedLabels() const
{
    QStringList out;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked()) out << m_labels[i];
    return out;
}

void TSelectAddItemsDlg::SetRunner(std::function<int(TSelectAddItemsDlg&)> r) { runner() = std::move(r); }

bool TSelectAddItemsDlg::Execute() { return RunDialog(*this, runner()) == QDialog::Accepted; }

} // namespace orvia
