/*
 * Turns the fields of a dataset into a panel of check boxes and reports which ones were ticked. A
 * fill walks the fields once, drops those the filters refuse and appends each kept one to three
 * lists (box, field name, label). The getters read these lists by the same index, so entries must
 * be added and cleared together. Fill the dialog first, then run it, then ask for the checked
 * names or labels.
 */
#include "framework/forms/print/TSelectAddItemsDlg.h"

#include "framework/forms/print/DialogRunner.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "framework/print/CellText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

namespace {

std::function<int(TSelectAddItemsDlg&)>& runner()
{
    // Built on first use and shared by all dialogs of this class, so a runner stays set until it
    // is replaced.
    static std::function<int(TSelectAddItemsDlg&)> r;
    return r;
}

} // namespace

TSelectAddItemsDlg::TSelectAddItemsDlg(QWidget* parent) : QDialog(parent), m_area(new QScrollArea(this)), m_boxPanel(new QWidget)
{
    setObjectName(QStringLiteral("SelectAddItemsDlg"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    m_area->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area takes ownership of the panel, which was made without a parent.
    m_area->setWidget(m_boxPanel);
    layout->addWidget(m_area, 1);
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 360);
}

void TSelectAddItemsDlg::FillFields(TDataSet& ds) { fill(ds, false); }

void TSelectAddItemsDlg::FillNumericFields(TDataSet& ds) { fill(ds, true); }

void TSelectAddItemsDlg::fill(TDataSet& ds, bool numericOnly)
{
    // Deleting the boxes also takes them off the panel, so a second fill starts empty.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_nextLeft = 25;
    m_nextTop = 20;
    m_names.clear();
    m_labels.clear();
    // Names are compared in upper case but not trimmed: "a,b" allows A and B, while "a, b" leaves
    // " B", which matches only a name with that space.
    const QStringList allowed = AllowedFields.isEmpty() ? QStringList() : AllowedFields.toUpper().split(u',');
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        const QString label = f.DisplayLabel();
        if (label == QStringLiteral("NULL") || label == f.FieldName()) continue;
        if (!allowed.isEmpty() && !allowed.contains(f.FieldName().toUpper())) continue;
        if (numericOnly && !print::IsNumericField(f)) continue;
        const QString shown = numericOnly ? label : ReplaceIndividuationNames(label);
        // The shown label is written back to the dataset's field and stays there after the dialog
        // closes.
        f.SetDisplayLabel(shown);
        // Left to right from (25, 20); a new row 25 pixels lower once a box would start past 550.
        auto* box = new QCheckBox(shown, m_boxPanel);
        // Taken before the box is appended, so the tag equals its index in the lists.
        box->setProperty("tag", int(m_boxes.size()));
        box->adjustSize();
        // Only the start counts, not the width: a box 100 wide at 25 puts the next at 140, and one
        // starting at 550 still stays in its row.
        if (m_nextLeft > 550) {
            m_nextLeft = 25;
            m_nextTop += 25;
        }
        box->move(m_nextLeft, m_nextTop);
        // A child added to a panel already on screen stays hidden until it is shown.
        box->show();
        m_nextLeft = box->x() + box->width() + 15;
        m_boxes << box;
        m_names << f.FieldName();
        m_labels << shown;
    }
    // The scroll area leaves the panel's size alone, so it is set here: with two rows m_nextTop is
    // 45 and the height 85.
    m_boxPanel->resize(std::max(600, m_nextLeft), m_nextTop + 40);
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
