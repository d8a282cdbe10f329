/*
 * Makes one check box for each summary column and a preview grid, and turns the ticks into one
 * unbroken run of columns. The opener sets GroupItems and ColumnKeys before the dialog is shown,
 * since FormShow runs Prepare, which reads them to make the boxes and the first preview. A click
 * goes through CheckBoxClick, which fills the gaps and rebuilds the preview; OK goes through
 * ActOkExecute, which writes the result fields. m_keys, m_names and m_boxes are read by the same
 * index, so the keys must come in the order in which the names are made.
 */
#include "framework/forms/reports/TVQUnitedColumnForm.h"

#include "framework/controls/LevelNumerals.h"
#include "framework/controls/TSelectItems.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvia {

TVQUnitedColumnForm::TVQUnitedColumnForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TVQUnitedColumnForm"));
    setCaption(QStringLiteral("合并汇总列"));
    auto* row = new QHBoxLayout(ClientArea());
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("请勾选需要合并的汇总列:"), ClientArea()));
    m_panel = new QWidget(ClientArea());
    m_panel->setObjectName(QStringLiteral("CheckBox_Panel"));
    new QVBoxLayout(m_panel);
    left->addWidget(m_panel, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("合并效果:"), ClientArea()));
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    right->addWidget(gridResult, 1);
    row->addLayout(left);
    row->addLayout(right, 1);
    m_ok = AddButton(QStringLiteral("ActOk"), QStringLiteral("确定"));
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { ActOkExecute(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] {
        MergedColumns.clear();
        setModalResult(mrCancel);
    });
    m_source.setDataSet(&Preview);
    gridResult->SetDataSource(&m_source);
    resize(520, 320);
}

void TVQUnitedColumnForm::FormShow()
{
    TvqDialog::FormShow();
    Prepare();
}

void TVQUnitedColumnForm::Prepare()
{
    // A second show must not append the boxes again, so the work is done once per dialog; later
    // changes to GroupItems or ColumnKeys have no effect.
    if (m_prepared)
        return;
    m_prepared = true;
    m_keys = ColumnKeys.split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_names.clear();
    if (GroupItems && m_keys.isEmpty()) {
        m_names << QStringLiteral("合计");
    } else if (GroupItems) {
        for (const TSelectItem* item : GroupItems->SelectedItems()) {
            if (item->Depth == -1) {
                m_names << item->Caption;
                continue;
            }
            // Levels run from OffIndex to Depth, while the checked flags count from 0: OffIndex 1
            // and Depth 3 ask for flags 0, 1 and 2.
            for (int level = item->OffIndex; level <= item->Depth; ++level) {
                if (!item->GetPeriodChecked(level - item->OffIndex))
                    continue;
                if (item->IsDateGroup)
                    m_names << TSelectItem::GetPeriodCaption(level - item->OffIndex);
                else
                    m_names << item->Caption + LevelNumeral(item->MultiDim ? level - 1 : level) + QStringLiteral("级");
            }
        }
    }
    for (int i = 0; i < m_names.size(); ++i) {
        auto* box = new QCheckBox(m_names[i] + QStringLiteral("      "), m_panel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setToolTip(m_names[i]);
        m_panel->layout()->addWidget(box);
        // clicked comes from the user's click and not from setChecked, so filling a gap in code
        // does not start this again.
        connect(box, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
        m_boxes.push_back(box);
    }
    buildPreview(false);
}

void TVQUnitedColumnForm::buildPreview(bool merged)
{
    Preview.Close();
    Preview.FieldDefs().Clear();
    QStringList labels;
    if (!merged) {
        for (int i = 0; i < m_names.size(); ++i) {
            Preview.FieldDefs().Add(QStringLiteral("ColumnCheck%1").arg(i + 1), ftString, 20);
            labels << m_names[i];
        }
    } else {
        // With names A, B, C, D and B, C ticked, the titles become A, B\C, D: the joined column
        // takes the place of the first ticked one.
        QStringList checked;
        for (size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i]->isChecked())
                checked << m_names[int(i)];
        bool unionPlaced = false;
        int other = 0;
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            if (m_boxes[i]->isChecked()) {
                if (!unionPlaced) {
                    Preview.FieldDefs().Add(QStringLiteral("UnionColumn"), ftString, 20);
                    labels << checked.join(QLatin1Char('\\'));
                    unionPlaced = true;
                }
            } else {
                Preview.FieldDefs().Add(QStringLiteral("ColumnCheck%1").arg(other++), ftString, 20);
                labels << m_names[int(i)];
            }
        }
    }
    Preview.CreateDataSet();
    for (int i = 0; i < Preview.FieldCount() && i < labels.size(); ++i) {
        Preview.Fields(i).SetDisplayLabel(labels[i]);
        Preview.Fields(i).SetDisplayWidth(6);
    }
    if (!merged)
        Preview.AppendRecord(std::vector<Variant>(size_t(Preview.FieldCount()), Variant::null()));
    gridResult->Columns().RebuildFromFields(Preview);
}

void TVQUnitedColumnForm::CheckBoxClick()
{
    std::vector<QSignalBlocker> quiet;
    for (QCheckBox* b : m_boxes)
        quiet.emplace_back(b);
    // Ticking the first and the fourth box ticks the two between them as well. A box unticked in
    // the middle of a run is therefore ticked again; a run shrinks from its ends.
    int first = -1, last = -1;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked()) {
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    m_ok->setEnabled(first >= 0);
    // A merge is always a run of neighbouring columns.
    for (int i = first; first >= 0 && i <= last; ++i)
        m_boxes[size_t(i)]->setChecked(true);
    buildPreview(true);
}

bool TVQUnitedColumnForm::ActOkExecute()
{
    QStringList keys;
    // Positions are 1-based, so 0 can stand for "none found yet".
    int first = 0, last = 0, count = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!m_boxes[i]->isChecked())
            continue;
        ++count;
        if (first == 0)
            first = int(i) + 1;
        last = int(i) + 1;
        keys << m_keys.value(int(i));
    }
    // Equal positions mean no tick (0 and 0) or a single one. The modal result stays unset, so the
    // dialog remains open for another try.
    if (first == last) {
        ShowMessage(QStringLiteral("请至少勾选两个汇总列！"), 0);
        MergedColumns.clear();
        FirstMerged = LastMerged = MergedCount = 0;
        return false;
    }
    MergedColumns = keys.join(QLatin1Char(','));
    FirstMerged = first;
    LastMerged = last;
    MergedCount = count;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia
