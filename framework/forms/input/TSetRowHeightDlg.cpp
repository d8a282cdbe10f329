/*
 * Asks for a row height in whole lines and sets it on one grid. ShowSetRowHeightDlg is the driver:
 * the buttons only set the modal result, and Apply writes to the grid after mrOk, so a cancelled
 * dialog changes nothing. The grid is held by reference and must outlive the dialog.
 */
#include "framework/forms/input/TSetRowHeightDlg.h"

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

TSetRowHeightDlg::TSetRowHeightDlg(TDBGrid& grid, QWidget* parent) : TForm(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("SetRowHeightDlg"));
    setCaption(QStringLiteral("行高"));
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_lines = new QSpinBox(this);
    m_lines->setObjectName(QStringLiteral("edtRowLines"));
    m_lines->setRange(1, 20);
    // A height that is not positive is taken as one GridRowLineUnit. The range is set first, so
    // the value is clamped to it: a count of 25 would show as 20.
    m_lines->setValue(gridRowLines(grid.RowHeight() > 0 ? grid.RowHeight() : GridRowLineUnit));
    fields->addRow(QStringLiteral("行数:"), m_lines);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TSetRowHeightDlg::Apply() { setGridRowLines(m_grid, m_lines->value()); }

bool ShowSetRowHeightDlg(TDBGrid& grid, QWidget* parent, const std::function<int(TForm&)>& run)
{
    TSetRowHeightDlg dialog(grid, parent);
    // What run returns is compared with mrOk, so it has to be a modal result.
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return false;
    dialog.Apply();
    return true;
}

} // namespace orvia
